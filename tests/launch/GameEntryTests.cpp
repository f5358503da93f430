/*
 * Checks the launch scene from both sides: that GameEntry's static slots are filled in time, and
 * that scripts reach the same components, procedures, channels, assets and forms through the
 * bindings. The C++ tests start the scene and step it, while the script tests then lay a ScriptEnv
 * over the running scene and evaluate code in it. Results mostly come back as one joined string,
 * which Run produces, or as console lines gathered in a vector. Several settings touched here are
 * statics, so the tests that change them put them back.
 */
#include <gmock/gmock.h>

#include "LaunchFixture.h"
#include "launch/ApplicationEvent.h"
#include "launch/Bindings.h"
#include "launch/ButtonPointEvent.h"
#include "launch/TsLoader.h"
#include "launch/UGuiGroupHelper.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/framework/NullComponentError.h"
#include "platform/framework/UIComponent.h"
#include "platform/script/ScriptEnv.h"
#include "services/net/NetworkChannelHelper.h"
#include "util/AssetUtility.h"

namespace {

using HuntGame::GameEntry;
using launchtest::LaunchTest;
using ::testing::ElementsAre;

// The launch scene with a script environment over every layer's bindings.
class LaunchScriptTest : public LaunchTest {
 protected:
  // Declared before env and so destroyed after it, because the environment's console callback
  // writes into this vector.
  std::vector<std::string> console;
  std::unique_ptr<script::ScriptEnv> env;

  // The scene is started and stepped first, so the slots are filled before a script can look at
  // them. HG is a global shorthand that the script snippets below rely on.
  void SetUp() override {
    LaunchTest::SetUp();
    ASSERT_NE(StartLaunch(), nullptr);
    Step();
    script::ScriptEnvOptions options;
    options.consoleOut = [this](std::string_view line) { console.emplace_back(line); };
    env = std::make_unique<script::ScriptEnv>(
        std::make_shared<HuntGame::TsLoader>((stepper.dir().path() / "cache").string()), -1,
        launch::RegisterAllBindings(), options);
    env->Eval("globalThis.HG = host.HuntGame;");
    log.Clear();  // the launch's own progress lines are at error level
  }
  // The environment goes first, so script-held wrappers and delegates are released while the scene
  // they refer to still stands.
  void TearDown() override {
    env.reset();
    LaunchTest::TearDown();
  }
  // String(result) of an expression, or the thrown error's message.
  std::string Run(const std::string& code) {
    // The code must be a single expression; statements go through env->Eval. A list has to be an
    // array that is joined, because String would take only the first of several comma-separated
    // values. A thrown error comes back as its message, which lets a test match the text of an
    // expected failure.
    const std::string wrapped = "(() => { try { return String(" + code + "); } catch (e) { return e.message; } })()";
    return env->EvalAs<std::string>(wrapped).value_or("<no value>");
  }
};

// One step is enough to fill the slots, initialise both loaders and enter the first procedure. The
// order matters, since the procedure uses the slots as soon as it is entered.
TEST_F(LaunchTest, TheLaunchSceneFillsEverySlotBeforeTheEntranceIsEntered) {
  ASSERT_NE(StartLaunch(), nullptr);
  Step();
  EXPECT_TRUE(GameEntry::Base && GameEntry::Config && GameEntry::DataNode && GameEntry::DataTable &&
              GameEntry::Debugger && GameEntry::Download && GameEntry::Entity && GameEntry::Event &&
              GameEntry::FileSystem && GameEntry::Fsm && GameEntry::Localization && GameEntry::Network &&
              GameEntry::ObjectPool && GameEntry::Procedure && GameEntry::Resource && GameEntry::Scene &&
              GameEntry::Setting && GameEntry::Sound && GameEntry::UI && GameEntry::WebRequest);
  ASSERT_TRUE(GameEntry::BuiltinData && GameEntry::UIFormLoader && GameEntry::SceneLoader);
  EXPECT_TRUE(GameEntry::ApplicationEvent);
  EXPECT_TRUE(GameEntry::UIFormLoader->initialized());
  EXPECT_TRUE(GameEntry::SceneLoader->initialized());
  // The entrance ran in the first frame, after GameEntry's Start, so it found its slots filled.
  EXPECT_EQ(CurrentProcedure(), "HuntGame.ProcedureLaunch");
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "Current user version: "));
  // The debugger is there but closed: the default build shows no debug window.
  EXPECT_FALSE(GameEntry::Debugger->ActiveWindow());
}

// Builds a framework object by hand with only a base component, a form loader and GameEntry. An
// empty slot can be tested without harm, but calling through it throws an error that carries the
// slot's name.
TEST_F(LaunchTest, AMissingComponentLeavesItsSlotEmptyAndReachingThroughItNamesTheSlot) {
  engine::GameObject* go = engine::GameObject::Create("Framework");
  go->AddComponent<framework::BaseComponent>();
  go->AddComponent<HuntGame::UIFormLoader>();
  go->AddComponent<GameEntry>();
  Step();
  EXPECT_TRUE(GameEntry::Base);
  EXPECT_EQ(GameEntry::Setting.get(), nullptr);
  try {
    GameEntry::Setting->Save();
    // Reached only if Save returns, so the test cannot pass without the exception.
    ADD_FAILURE() << "no throw";
  } catch (const framework::NullComponentError& e) {
    EXPECT_EQ(e.slot(), "Setting");
  }
  // The missing scene loader is only met at its own Init, after the form loader's Init has run.
  EXPECT_TRUE(GameEntry::UIFormLoader->initialized());
  EXPECT_EQ(GameEntry::SceneLoader.get(), nullptr);
  // Exactly one entry: the exception raised at the scene loader's Init is logged once and does not
  // escape from Step.
  EXPECT_EQ(log.Count(engine::ELogLevel::Error, "framework component 'SceneLoader' is missing"), 1u);
}

// A frame lasts 0.125 s unscaled. At scale 0 the first value is 0 while the second stays 0.125,
// and at scale 0.5 the first becomes 0.0625.
TEST_F(LaunchTest, FrameEventsCarryScaledAndUnscaledDeltasAlsoAtTimeScaleZero) {
  ASSERT_NE(StartLaunch(), nullptr);
  std::vector<std::pair<float, float>> updates;
  std::vector<bool> focus;
  HuntGame::ApplicationEvent::AddListener_OnUpdate([&](float dt, float unscaled) { updates.emplace_back(dt, unscaled); });
  HuntGame::ApplicationEvent::AddListener_OnApplicationFocus([&](bool f) { focus.push_back(f); });
  Step();
  engine::Time::SetTimeScale(0);
  Step();
  engine::Time::SetTimeScale(0.5f);
  Step();
  EXPECT_THAT(updates, ::testing::ElementsAre(std::pair{0.125f, 0.125f}, std::pair{0.0f, 0.125f},
                                              std::pair{0.0625f, 0.125f}));
  // Focus changes reach the listeners during the call itself, as no step follows before the check.
  engine::Application::SetFocus(true);
  engine::Application::SetFocus(false);
  EXPECT_THAT(focus, ::testing::ElementsAre(true, false));
  // Listeners stay for the process; later tests must not see this one's vectors.
  updates.clear();
  // The listeners hold references to this test's local vectors, so a frame stepped after the test
  // would write to dead memory if they stayed.
  HuntGame::ApplicationEvent::SOnUpdate.RemoveAllListeners();
  HuntGame::ApplicationEvent::SOnApplicationFocus.RemoveAllListeners();
}

TEST_F(LaunchScriptTest, TheEntrySlotsAndTheLaunchMembersReachTheScripts) {
  // Every slot holds its component; the custom ones cross as their own classes, the framework's as components.
  EXPECT_EQ(Run("['Base', 'Config', 'DataNode', 'DataTable', 'Debugger', 'Download', 'Entity', 'Event',"
                " 'FileSystem', 'Fsm', 'Localization', 'Network', 'ObjectPool', 'Procedure', 'Resource', 'Scene',"
                " 'Setting', 'Sound', 'UI', 'WebRequest', 'BuiltinData', 'UIFormLoader', 'SceneLoader']"
                ".filter(n => !(HG.GameEntry[n] instanceof host.engine.Component)).join()"),
            "");
  // The last entry reads one slot twice: both reads must give the same script object, or comparing
  // and storing components in scripts would not work.
  EXPECT_EQ(Run("[HG.GameEntry.BuiltinData instanceof HG.BuiltinDataComponent,"
                " HG.GameEntry.UIFormLoader instanceof HG.UIFormLoader,"
                " HG.GameEntry.SceneLoader instanceof HG.SceneLoader,"
                " HG.GameEntry.Resource === HG.GameEntry.Resource].join()"),
            "true,true,true,true");
  // The hunts' scripts fire their events through the entry's event component.
  EXPECT_EQ(Run("(() => { const ev = HG.GameEntry.Event, S = host.HuntSim, e = S.GunShotEventArgs.Create(1, null, 2);"
                " ev.Fire(null, e);"
                " return [ev instanceof host.framework.EventComponent, ev.EventCount, e.Id === S.GunShotEventArgs.EventId];"
                " })().join()"),
            "true,1,true");
  // The slots are read-only; the ApplicationEvent field can be assigned.
  env->Eval("try { HG.GameEntry.Resource = null; } catch (e) {}");
  EXPECT_EQ(Run("HG.GameEntry.Resource !== null"), "true");
  EXPECT_EQ(Run("HG.GameEntry.ApplicationEvent instanceof HG.ApplicationEventComponent"), "true");
  // The component is kept in a script global first, so that it can be put back after the null has
  // been seen to reach the C++ slot.
  env->Eval("globalThis.events = HG.GameEntry.ApplicationEvent; HG.GameEntry.ApplicationEvent = null;");
  EXPECT_FALSE(GameEntry::ApplicationEvent);
  env->Eval("HG.GameEntry.ApplicationEvent = events;");
  EXPECT_TRUE(GameEntry::ApplicationEvent);

  // The running procedure answers UseNativeDialog.
  EXPECT_EQ(Run("[HG.GameEntry.Procedure.CurrentProcedure instanceof HG.ProcedureBase,"
                " HG.GameEntry.Procedure.CurrentProcedure.UseNativeDialog].join()"),
            "true,true");

  EXPECT_EQ(Run("HG.StaticProp.FAInit"), "false");
  // Written from the script and read in C++, then the other way round. The reset also keeps the
  // static from leaking into later tests.
  env->Eval("HG.StaticProp.FAInit = true;");
  EXPECT_TRUE(HuntGame::StaticProp::FAInit);
  HuntGame::StaticProp::FAInit = false;
  EXPECT_EQ(Run("HG.StaticProp.FAInit"), "false");

  // Errors (0) and exceptions (4) become crash reports; a warning (2) does not.
  sdks.journal().Clear();
  // The message becomes the key and the stack its value, and the exception text is both put
  // together: "broke" and " at x" give "broke at x".
  env->Eval("HG.ProcedureLaunch.LogMultiThreadCallback('warned', 'w', 2);"
            "HG.ProcedureLaunch.LogMultiThreadCallback('broke', ' at x', 0);"
            "HG.ProcedureLaunch.LogMultiThreadCallback('threw', ' at y', 4);");
  EXPECT_THAT(sdks.Lines(), ElementsAre("Crashlytics.SetCustomKey(\"broke\", \" at x\")",
                                        "Crashlytics.LogException(\"broke at x\")",
                                        "Crashlytics.SetCustomKey(\"threw\", \" at y\")",
                                        "Crashlytics.LogException(\"threw at y\")"));

  // A button's relays are script functions, run by the button's own events.
  auto* button = engine::GameObject::Create("Button")->AddComponent<HuntGame::ButtonPointEvent>();
  const auto wire = env->EvalAs<script::Delegate<void(engine::Ref<HuntGame::ButtonPointEvent>)>>(
      "(b) => { globalThis.up = () => console.log('up'); b.downAction = () => console.log('down'); b.upAction = up; }");
  ASSERT_TRUE(wire && wire->IsSet());
  (*wire)(engine::Ref<HuntGame::ButtonPointEvent>(button));
  // Called from C++, so the script functions run with no script on the stack.
  button->OnDown();
  button->OnUp();
  // Calls OnDown from the script this time, which accounts for the second "down" in the console.
  const auto same = env->EvalAs<script::Delegate<bool(engine::Ref<HuntGame::ButtonPointEvent>)>>(
      "(b) => { b.OnDown(); return b.upAction === up; }");
  ASSERT_TRUE(same);
  EXPECT_TRUE((*same)(engine::Ref<HuntGame::ButtonPointEvent>(button)));
  EXPECT_THAT(console, ElementsAre("down", "up", "down"));
  log.ExpectNoErrors();
}

// Code opens a channel; scripts find it through GameEntry.Network, tune it, fail a connect by name, and a
// wrapper kept past the channel's destruction throws instead of reaching freed memory.
TEST_F(LaunchScriptTest, ScriptsReachTheNetworkChannelsThatCodeOpened) {
  // The channel is created in C++ only; from here on the script finds it by name. Asking for an
  // unknown name gives null and does not throw.
  ASSERT_TRUE(GameEntry::Network);
  ASSERT_NE(GameEntry::Network->CreateNetworkChannel("Js", std::make_unique<HuntGame::NetworkChannelHelper>()),
            nullptr);
  EXPECT_EQ(Run("[HG.GameEntry.Network instanceof host.framework.NetworkComponent,"
                " HG.GameEntry.Network.NetworkChannelCount, HG.GameEntry.Network.HasNetworkChannel('Js'),"
                " HG.GameEntry.Network.GetNetworkChannel('None') === null].join()"),
            "true,1,true,true");
  // The first six facts are read before any change and so show the defaults: a heartbeat of 30,
  // packets up to 65535 and no missed beats. Connect is given a host name, not a numeric address,
  // and fails without throwing, since the push after it still runs and finds no connection and an
  // empty end point.
  env->Eval(R"(
    globalThis.channel = HG.GameEntry.Network.GetNetworkChannel('Js');
    globalThis.facts = [channel instanceof host.framework.NetworkChannel, channel.Name, channel.Connected,
                        channel.HeartBeatInterval, channel.MaxPacketLength, channel.MissHeartBeatCount];
    channel.HeartBeatInterval = 5;
    channel.MaxPacketLength = 1024;
    channel.Connect('localhost', 80, 'js');
    facts.push(channel.Connected, channel.RemoteEndPoint === '');
  )");
  EXPECT_EQ(Run("facts.join()"), "true,Js,false,30,65535,0,false,true");
  // Reads the script's changes back from the native object, which proves that the wrapper works on
  // the channel itself and not on a copy.
  auto* channel = GameEntry::Network->GetNetworkChannel("Js");
  ASSERT_NE(channel, nullptr);
  EXPECT_EQ(channel->HeartBeatInterval, 5.0f);
  EXPECT_EQ(channel->MaxPacketLength, 1024);
  // The C++ pointer above is dead after this call, so the next check asks the component by name.
  EXPECT_EQ(Run("HG.GameEntry.Network.DestroyNetworkChannel('Js')"), "true");
  EXPECT_FALSE(GameEntry::Network->HasNetworkChannel("Js"));
  EXPECT_THAT(Run("channel.Name"), ::testing::HasSubstr("has been destroyed"));
}

// The script keeps the procedure but does not own it. Once the component is destroyed, reading a
// property must give an error message instead of the old value.
TEST_F(LaunchScriptTest, AProcedureHeldByAScriptReadsDestroyedOnceTheFrameworkIsGone) {
  env->Eval("globalThis.proc = HG.GameEntry.Procedure.CurrentProcedure;");
  ASSERT_EQ(Run("proc.UseNativeDialog"), "true");
  engine::DestroyImmediate(GameEntry::Procedure->gameObject());
  Step();
  EXPECT_THAT(Run("proc.UseNativeDialog"), ::testing::HasSubstr("has been destroyed"));
}

// Goes from pure path building through a direct load, its count and its release to loads with
// callbacks, all on files written by the test.
TEST_F(LaunchScriptTest, AssetPathsAndTheResourceLoaderReachTheScripts) {
  using HuntGame::AssetUtility;
  // Each expected value comes from the C++ function itself, so the table checks that the binding
  // passes the right arguments to the right function and not what the paths look like.
  const std::pair<const char*, std::string> paths[] = {
      {"GetConfigAsset('c', true)", AssetUtility::GetConfigAsset("c", true)},
      {"GetConfigAsset('c', false)", AssetUtility::GetConfigAsset("c", false)},
      {"GetDataTableAsset('t', true)", AssetUtility::GetDataTableAsset("t", true)},
      {"GetJsonAsset('j')", AssetUtility::GetJsonAsset("j")},
      {"GetDictionaryAsset('Menu', false)", AssetUtility::GetDictionaryAsset("Menu", false)},
      {"GetFontAsset('f')", AssetUtility::GetFontAsset("f")},
      {"GetSceneAsset('s')", AssetUtility::GetSceneAsset("s")},
      {"GetMusicAsset('m.ogg')", AssetUtility::GetMusicAsset("m.ogg")},
      {"GetSoundAsset('s.wav')", AssetUtility::GetSoundAsset("s.wav")},
      {"GetEntityAsset('e')", AssetUtility::GetEntityAsset("e")},
      {"GetPrefabAsset('Animals/meat/meatblocker')", AssetUtility::GetPrefabAsset("Animals/meat/meatblocker")},
      {"GetUIFormAsset('u')", AssetUtility::GetUIFormAsset("u")},
      {"GetSpriteAsset('p')", AssetUtility::GetSpriteAsset("p")},
      {"GetUISoundAsset('k')", AssetUtility::GetUISoundAsset("k")},
      {"GetMaterialAsset('m')", AssetUtility::GetMaterialAsset("m")},
      {"GetBehaviorTreeAsset('b')", AssetUtility::GetBehaviorTreeAsset("b")},
      {"GetTimelineAsset('t')", AssetUtility::GetTimelineAsset("t")},
  };
  for (const auto& [call, path] : paths) EXPECT_EQ(Run(std::string("HG.AssetUtility.") + call), path) << call;

  WriteData("Assets/t.txt", "hello");
  env->Eval("globalThis.R = HG.ResourceLoader; globalThis.held = R.LoadAsset('Assets/t.txt', 'TextAsset');");
  EXPECT_EQ(Run("[held instanceof host.engine.TextAsset, held instanceof host.engine.Asset, held.text, held.path]"
                ".join()"),
            "true,true,hello,Assets/t.txt");
  // The second argument names the type wanted, so a scene file can be loaded as a template just as
  // a text file is as a TextAsset.
  EXPECT_EQ(Run("R.LoadAsset('Launch/Launch.scene.json', 'ObjectTemplate') instanceof host.engine.ObjectTemplate"),
            "true");
  // A failed direct load returns null to the script and leaves an error in the log.
  EXPECT_EQ(Run("R.LoadAsset('Assets/none.txt', 'TextAsset')"), "null");
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "LoadAsset为空:Assets/none.txt"));
  // The shared pointer keeps the asset alive beyond the unload, so its address is still good for
  // the second count. The count drops from 1 to 0 because the script made one load and one unload.
  const auto asset = env->EvalAs<std::shared_ptr<engine::Asset>>("held");
  ASSERT_TRUE(asset && *asset);
  EXPECT_EQ(GameEntry::Resource->LoadedCount(asset->get()), 1);
  env->Eval("R.UnloadAsset(held);");
  EXPECT_EQ(GameEntry::Resource->LoadedCount(asset->get()), 0);

  // Callers of one path share its load; a throwing one is logged and the rest are still answered.
  env->Eval("R.LoadAsset('Assets/t.txt', 'TextAsset', (name, a) => console.log('first', name, a.text));"
            "R.LoadAsset('Assets/t.txt', 'TextAsset', () => { throw new Error('boom'); });"
            "R.LoadAsset('Assets/t.txt', 'TextAsset', (name, a) => console.log('third', a === held));"
            "R.LoadAsset('Assets/none.txt', 'TextAsset', null, (name, error) => console.log('failed', name));"
            "R.LoadAsset('Assets/none.txt', 'TextAsset', (name) => console.log('never', name));");
  // None of the callbacks has to run before this step; the console is read only after it.
  Step();
  EXPECT_THAT(console, ElementsAre("first Assets/t.txt hello", "third true", "failed Assets/none.txt"));
}

}  // namespace

namespace {

// The launch scene's UI component takes the launch helper; scripts open a form through the loader, read it
// back with its group, hook its update, and reach the scene component.
TEST_F(LaunchScriptTest, ScriptsOpenFormsThroughTheLoaderAndReadTheirGroups) {
  // Written into the package folder under the path that the script opens. The prefab needs only a
  // root with a TsUIForm component.
  stepper.dir().Write("package/Assets/_Project_Assets/UI/UIForms/JsForm.prefab",
                      R"({"root": {"name": "JsForm", "rect": {}, "components": [{"type": "HuntGame.TsUIForm"}]}})");
  // The open callback stores five facts and hooks the form's update. The length test lets just one
  // update line in, however many frames follow, so the result has seven parts with added in front.
  // The group was made with depth 4, and its only form has depth 1 inside it.
  env->Eval(R"(
    globalThis.got = [];
    globalThis.added = HG.GameEntry.UI.AddUIGroup('Js', 4);
    HG.GameEntry.UIFormLoader.OpenUIForm('Assets/_Project_Assets/UI/UIForms/JsForm.prefab', 'Js', false, 'js', f => {
      const form = f.UIForm;
      got.push(f instanceof HG.TsUIForm, form.SerialId > 0, form.UIGroup.Name, form.UIGroup.Depth, form.DepthInUIGroup);
      f.onUpdate = (e, r) => { if (got.length < 6) got.push('update ' + r); };
    });
  )");
  // More than one frame, because the form has to be loaded and opened before its first update can
  // be recorded.
  Step(3);
  EXPECT_EQ(Run("[added].concat(got).join()"), "true,true,true,Js,4,1,update 0.125");
  EXPECT_EQ(Run("[HG.GameEntry.UI instanceof host.framework.UIComponent,"
                " HG.GameEntry.UI.GetUIGroup('Js').UIFormCount,"
                " HG.GameEntry.Scene instanceof host.framework.SceneComponent,"
                " host.framework.SceneComponent.GetSceneName('Assets/_Project_Assets/Scenes/DemoGround.tessel')].join()"),
            "true,1,true,DemoGround");
  auto* ui = GameEntry::UI.get();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->UIGroupHelperTypeName(), "HuntGame.UGuiGroupHelper");
  // The type name alone is only a setting, so the cast checks that the group was really given a
  // helper of that class.
  EXPECT_NE(dynamic_cast<HuntGame::UGuiGroupHelper*>(ui->GetUIGroup("Js")->Helper()), nullptr);
}

}  // namespace
