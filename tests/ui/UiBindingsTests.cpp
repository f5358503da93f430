/*
 * Runs JavaScript snippets against the native UI classes and compares the text they return with
 * what is expected. UiBindings fills a binding table and builds a script environment from it.
 * GuideBindings adds the demo's guide assets and the framework objects that load them. A test
 * builds its scene in C++, lets a script register callbacks, plays touches through the fixture,
 * then reads the results with another Run call. Scripts keep their records on globalThis, which is
 * how a later snippet sees what an earlier one collected.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "platform/engine/physics/Physics.h"
#include "platform/script/EngineBindings.h"
#include "platform/script/ScriptEnv.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/FrameworkEntry.h"
#include "platform/framework/ResourceComponent.h"
#include "ui/Bindings.h"
#include "ui/UiTypes.h"
#include "util/ResourceLoader.h"
#include "ui/UiFixture.h"
#include "ui/UiScripts.h"
#include "util/Bindings.h"

namespace {

using namespace HuntGame;
using engine::ELogLevel;

class UiBindings : public testsupport::UiFixture {
 protected:
  // The three Register calls must come before the ScriptEnv is built, since the environment is
  // given the table they fill.
  void SetUp() override {
    script::RegisterEngineBindings(table);
    RegisterUtilBindings(table);
    RegisterUiBindings(table);
    env = std::make_unique<script::ScriptEnv>(std::make_shared<testsupport::NoScriptModules>(), -1, table, script::ScriptEnvOptions{});
  }
  // Ends the environment, and the script callbacks with it, while the stepper and log still exist;
  // the base destructor resets the UI statics after this.
  void TearDown() override { env.reset(); }
  // The code is pasted into String(...), so it must be a single expression. Snippets with several
  // statements are therefore arrow functions called on the spot. An exception comes back as its
  // message, so a failing comparison shows what the script threw.
  std::string Run(const std::string& code) {
    return testsupport::RunAsText(*env, code);
  }

  // Declared before env, so it is also destroyed after it.
  script::BindingTable table;
  std::unique_ptr<script::ScriptEnv> env;
};

TEST_F(UiBindings, AScriptHandlerOnRayManagerGetsATap) {
  CameraRig();
  engine::GameObject* deer = engine::GameObject::Create("GuideDeer");
  // The box stays at the origin. The rig's camera stands at (0, 50, -50) and looks 45 degrees
  // down, so its centre ray falls 50 while moving 50 forward and meets the deer.
  deer->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 2});
  engine::GameObject::Create("RayManager")->AddComponent<RayManager>();
  EXPECT_EQ(Run(R"((() => { const rays = host.HuntGame.RayManager.Instance;
      globalThis.taps = [];
      rays.Register("GuideDeer", "guide", t => taps.push(t.gameObject.name));
      rays.maxAnswerDistance = 4;
      return [rays.Has("GuideDeer"), rays.Has("Rock"), rays.maxAnswerDistance, rays.enable].join(); })())"),
            "true,false,4,true");
  // (540, 960) is the middle of the 1080 x 1920 screen, where the ray through the origin starts.
  engine::TouchGestures g;
  g.Tap({540, 960});
  Play(g);
  EXPECT_EQ(Run("taps.join()"), "GuideDeer");
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "Hit ------ $GuideDeer"));
  // A throwing script handler ends the call without the hit line.
  EXPECT_EQ(Run(R"((() => { const rays = host.HuntGame.RayManager.Instance; rays.Unregister("GuideDeer", "guide");
      rays.Register("GuideDeer", "boom", t => { throw new Error("boom"); }); return "ok"; })())"),
            "ok");
  // The first tap has already logged this line, so Contains could not tell whether the second tap
  // adds one. Comparing counts can.
  const std::size_t hits = log.Count(ELogLevel::Error, "Hit ------ $GuideDeer");
  g.Tap({540, 960});
  Play(g);
  EXPECT_EQ(log.Count(ELogLevel::Error, "Hit ------ $GuideDeer"), hits);
}

TEST_F(UiBindings, ScriptsReachTheCameraScreenAndMarkers) {
  CameraRig();
  engine::GameObject::Create("Dest")->transform()->SetPosition({0, 0, 50});
  // No frame is stepped after FollowTarget, so followingTarget is already true while the camera
  // still has size 50 and looks at ground z = -50 + 50 = 0. Math.round hides the float error of
  // the rotation, and join prints a negative zero as 0 too.
  EXPECT_EQ(Run(R"((() => { const C = host.HuntGame.CameraMoverAndZoomer; const c = C.instance;
      const t = C.FollowTarget(host.engine.GameObject.Find("Dest").transform, 20, 0, false, true);
      return [t, c.followingTarget, c.GetCamSize(), C.GetDefaultSize(), Math.round(c.GetLookAtV3H0().z), c.cam.orthographicSize].join(); })())"),
            "5,true,50,60,0,50");
  // expStatic reads back 3, the third argument of Set, and is read from the class, not from the
  // instance.
  EXPECT_EQ(Run(R"((() => { const c = host.HuntGame.CameraMoverAndZoomer.instance; c.StopFollowTarget();
      c.Set(1, 2, 3); return [c.followingTarget, host.HuntGame.CameraMoverAndZoomer.expStatic].join(); })())"),
            "false,3");

  engine::GameObject::Create("UIAdapter")->AddComponent<UIAdapter>();
  // InitDone turns true during the frames stepped here, not when the component is added.
  stepper.StepFrames(3);
  EXPECT_EQ(Run(R"((() => { const a = host.HuntGame.UIAdapter.Instance; const v = a.GetAnchor();
      return [a.InitDone, a.GetDefaultWidth(), v.w, a.GetWorldUiScale()].join(); })())"),
            "true,1080,1,1");

  engine::GameObject* go = engine::GameObject::Create("Marker");
  // The object is inactive while area and serial are filled in, so the component first becomes
  // active with the values it is looked up by.
  go->SetActive(false);
  auto* marker = go->AddComponent<BuildAreaInfo>();
  marker->area = "Lake";
  marker->serial = 2;
  go->SetActive(true);
  // The marker is found by area and serial or by the joined key "Lake_2", and an unknown key gives
  // null. The joined lookup runs after Active(false), so a switched-off marker must still be
  // found.
  EXPECT_EQ(Run(R"((() => { const B = host.HuntGame.BuildAreaInfo; const m = B.GetAreaInfo("Lake", 2);
      m.Active(false); return [m.area, m.serial, B.GetAreaInfo("Lake_2").serial, B.GetAreaInfo("Lake_9") === null].join(); })())"),
            "Lake,2,2,true");
  // Checks from the native side that the script's Active(false) switched off the game object
  // itself.
  EXPECT_FALSE(go->activeSelf());

  engine::GameObject* areaGo = engine::GameObject::Create("Audio");
  // Same order as for the marker: Category and Serial are set first, then the object is activated,
  // and "Forest_1" finds it.
  areaGo->SetActive(false);
  auto* area = areaGo->AddComponent<AudioAreaRange>();
  area->Category = "Forest";
  area->Serial = 1;
  area->RangeTransforms.push_back(engine::GameObject::Create("c")->transform());
  areaGo->SetActive(true);
  // Range reads two entries here although one transform was added, so its length can't stand in
  // for that of RangeTransforms.
  EXPECT_EQ(Run(R"((() => { const a = host.HuntGame.AudioAreaRange.GetRange("Forest_1");
      return [a.Category, a.Serial, a.Range.length, a.RangeTransforms.length].join(); })())"),
            "Forest,1,2,1");
}

}  // namespace

namespace {

// The demo's guide templates, read from the package as the host does, driven through the bindings.
class GuideBindings : public UiBindings {
 protected:
  // The base set-up runs first because it creates the script environment. HUNT_SOURCE_DIR must
  // name the source tree that contains content/demo.
  void SetUp() override {
    UiBindings::SetUp();
    HuntGame::RegisterUiTypes();
    const std::filesystem::path demo = std::filesystem::path(std::getenv("HUNT_SOURCE_DIR")) / "content/demo";
    for (const char* file : {"Prefabs/Guide/GuideCanvas.prefab", "Prefabs/Guide/GuideHighlight.prefab",
                             "Prefabs/Demo/GuideDemo.prefab", "Animation/Timeline/GuideDemo.playable"}) {
      // The same relative path is used for reading and writing, so each asset lies under package/
      // just as it does in the demo. Binary mode keeps the bytes unchanged.
      const std::string path = std::string("Assets/_Project_Assets/") + file;
      std::ifstream in(demo / path, std::ios::binary);
      stepper.dir().Write("package/" + path, std::string(std::istreambuf_iterator<char>(in), {}));
    }
    engine::GameObject* fw = engine::GameObject::Create("Framework");
    fw->AddComponent<framework::BaseComponent>();
    fw->AddComponent<framework::ResourceComponent>();
    AddEventSystem();
  }
  // The script environment ends first, while the framework and loader its scripts used are still
  // up. Those two are cleared through static calls because their state would otherwise outlast the
  // test.
  void TearDown() override {
    UiBindings::TearDown();
    framework::FrameworkEntry::Shutdown();
    ResourceLoader::Reset();
  }
  void TapAt(engine::Vector2 at) {
    engine::TouchGestures g;
    g.Tap(at);
    Play(g);
  }
};

TEST_F(GuideBindings, AScriptGuideStepOpensAHoleThatOnlyItsButtonPassesThrough) {
  // The hint list is split at '|'. Canvas/Missing names no object and adds no highlight, so one
  // remains. Both buttons and the PopUp callback push into the same clicks array, which therefore
  // records their order as well.
  EXPECT_EQ(Run(R"((() => { const H = host.HuntGame; const E = host.engine;
      const load = name => H.ResourceLoader.LoadAsset(H.AssetUtility.GetPrefabAsset(name), 'ObjectTemplate');
      const demo = E.Object.Instantiate(load('Demo/GuideDemo'));
      globalThis.clicks = [];
      for (const b of ['StartButton', 'ShopButton'])
        E.GameObject.Find('Canvas/' + b).GetComponent('engine.Button').onClick.AddListener(() => clicks.push(b));
      const M = H.GuideObjectManager.GetInstance();
      M.Init(load('Guide/GuideCanvas'));
      M.ShowHints('Canvas/StartButton|Canvas/Missing', null);
      M.Show();
      const c = M.GetGuideCanvas();
      M.ShowCurrentGuideName('Hunt', 'Start', '');
      E.GameObject.Find('Director').GetComponent('HuntGame.GuideSignalReceiver').OnPopUp = () => clicks.push('PopUp');
      return [c.highlights.length, c.root.name, c.Mask.raycastTarget, c.currentGuideStepName,
              H.GuideSetting.GetSaveKey('Hunt'), H.GuideSetting.GetIsSkip('Hunt')].join(); })())"),
            "1,Highlights,true,Start,HuntSkip,false");
  stepper.StepFrames(2);
  TapAt({740, 960});  // ShopButton: outside the hole
  // Had the mask let the tap before this one through, ShopButton would appear in clicks too.
  TapAt({340, 960});  // StartButton: inside
  // The timeline's PopUp marker (0.5 s) came between the two taps.
  EXPECT_EQ(Run("clicks.join()"), "PopUp,StartButton");
  // Hidden, the overlay lets everything through; the callbacks the scripts set read back.
  EXPECT_EQ(Run(R"((() => { const M = host.HuntGame.GuideObjectManager.GetInstance(); M.Hide();
      const r = host.engine.GameObject.Find('Director').GetComponent('HuntGame.GuideSignalReceiver');
      return [M.GetGuideCanvas().Mask.raycastTarget, typeof r.OnPopUp].join(); })())"),
            "false,function");
  // The same point as the first tap, which the mask swallowed. With the overlay hidden it now
  // reaches ShopButton.
  TapAt({740, 960});
  EXPECT_EQ(Run("clicks.join()"), "PopUp,StartButton,ShopButton");
}

}  // namespace
