/*
 * Checks a facility's sound control and the component that fills world-space signs with localized
 * text. The sound tests create a game object, usually with an audio source, call the control and
 * then step frames, because pitch glides advance and destroyed objects go during a step. The sign
 * tests assign the key while the object is inactive, then activate and step it, since the text is
 * found on activation and written at Start. The mute flag and the localization table are static
 * state shared by the tests, so both fixtures write to them again on the way out.
 */
#include <gmock/gmock.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/render/WorldText.h"
#include "platform/script/EngineBindings.h"
#include "platform/script/ScriptEnv.h"
#include "ui/Bindings.h"
#include "ui/localization/LocalizationRead.h"
#include "ui/UiFixture.h"
#include "ui/UiScripts.h"
#include "ui/UiTypes.h"
#include "ui/facility/MeshTextLocalization.h"
#include "ui/facility/SpecFacilityAuidoControl.h"
#include "util/Bindings.h"

namespace {

using engine::Vector3;
using HuntGame::MeshTextLocalization;
using HuntGame::SpecFacilityAuidoControl;

class FacilityTest : public testsupport::UiFixture {
 protected:
  // Mute is one flag for all facilities and outlives the test, so a test that set it must not pass
  // it on.
  ~FacilityTest() override { SpecFacilityAuidoControl::Mute = false; }

  // The source is added before the control, so it is there from the control's first moment. Each
  // call that adds one overwrites the fixture's pointer; a call without one leaves the pointer as
  // it was.
  SpecFacilityAuidoControl* Facility(const Vector3& at, bool withSource = true) {
    engine::GameObject* go = engine::GameObject::Create("Facility");
    go->transform()->SetPosition(at);
    if (withSource) source = go->AddComponent<engine::AudioSource>();
    return go->AddComponent<SpecFacilityAuidoControl>();
  }

  engine::AudioSource* source = nullptr;
};

TEST_F(FacilityTest, PlayStopAndALinearPitchGlidePerFrame) {
  SpecFacilityAuidoControl* f = Facility({0, 0, 0});
  stepper.Step(dt);
  f->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(f->isPlaying());

  // The start pitch is set within the call, and each step then adds its share. The expected values
  // rise by 0.125 a frame: a span of 1 over 1 second in steps of dt gives 1.125 after one frame
  // and 2 after eight.
  f->PitchTransition(1.0f, 2.0f, 1.0f);
  EXPECT_FLOAT_EQ(source->pitch, 1.0f);
  std::vector<float> pitches;
  // The ninth step comes after the glide has ended and shows that the pitch holds at 2 instead of
  // running past it.
  for (int i = 0; i < 9; ++i) {
    stepper.Step(dt);
    pitches.push_back(source->pitch);
  }
  EXPECT_THAT(pitches, ::testing::Pointwise(::testing::FloatEq(),
                                            std::vector<float>{1.125f, 1.25f, 1.375f, 1.5f, 1.625f, 1.75f, 1.875f, 2.0f,
                                                               2.0f}));
  // A new glide replaces one still running instead of fighting it.
  f->PitchTransition(2.0f, 1.0f, 1.0f);
  stepper.Step(dt);
  // The replaced glide has run one frame, down to 1.875. Left running through the next four it
  // would pull the pitch to 1.375, so reading exactly 0.5 shows that it was dropped.
  f->PitchTransition(0.5f, 0.5f, 0.25f);
  stepper.StepFrames(4, dt);
  EXPECT_FLOAT_EQ(source->pitch, 0.5f);

  f->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(f->isPlaying());
}

TEST_F(FacilityTest, WithoutASourceOnlyTheFlagMoves) {
  SpecFacilityAuidoControl* f = Facility({0, 0, 0}, false);
  stepper.Step(dt);
  EXPECT_EQ(f->Source(), nullptr);
  f->Play();
  EXPECT_TRUE(f->isPlaying());
  // With nothing to write to, the glide still has to get through its frames without an error,
  // which the last line of the test checks.
  f->PitchTransition(1.0f, 2.0f, 1.0f);
  stepper.StepFrames(2, dt);
  f->Stop();
  EXPECT_FALSE(f->isPlaying());
  // A source added later is found on next use.
  auto* late = f->gameObject()->AddComponent<engine::AudioSource>();
  // The earlier failed lookup is not remembered: Play looks again and starts the source that has
  // just been added.
  f->Play();
  EXPECT_TRUE(late->isPlaying());
  log.ExpectNoErrors();
}

TEST_F(FacilityTest, DestroyingAnyFacilityClearsTheSharedMute) {
  SpecFacilityAuidoControl* a = Facility({0, 0, 0});
  // This second facility stays alive, yet the flag still clears: the destruction of one is enough,
  // whatever the others are doing.
  Facility({5, 0, 0});
  stepper.Step(dt);
  SpecFacilityAuidoControl::Mute = true;
  engine::Destroy(a->gameObject());
  EXPECT_TRUE(SpecFacilityAuidoControl::Mute);  // until the destruction happens at the end of the frame
  stepper.Step(dt);
  EXPECT_FALSE(SpecFacilityAuidoControl::Mute);
}

TEST_F(FacilityTest, DistanceToTheScreenCentreUnderTheGameCamera) {
  // No controller, no camera: nothing to measure against.
  SpecFacilityAuidoControl* early = Facility({10, 0, 0});
  stepper.Step(dt);
  EXPECT_EQ(early->GetDistanceToCam(), 0.0f);

  // The rig has to come after the first check, which needs a scene without a camera to get its 0.
  CameraRig();  // orthographic, looking at the origin along (0, -1, 1), x to the right
  struct Row {
    Vector3 at;
    float distance;
  };
  // The distance is measured across the view, with depth left out. The fourth row lies along the
  // camera's up direction, (0, 1, 1) normalised, at length 10 because 7.0710678 squared twice is
  // 100. The last row is (4, 0, 0) plus an offset along the view line, so 4 remains.
  const Row rows[] = {
      {{0, 0, 0}, 0.0f},
      {{10, 0, 0}, 10.0f},
      {{-3, 0, 0}, 3.0f},
      {{0, 7.0710678f, 7.0710678f}, 10.0f},  // the camera's up
      {{0, -20, 20}, 0.0f},                  // further along the view line
      {{4, 50, -50}, 4.0f},                  // at the camera's own plane
  };
  for (const Row& row : rows) {
    SpecFacilityAuidoControl* f = Facility(row.at);
    stepper.Step(dt);
    EXPECT_NEAR(f->GetDistanceToCam(), row.distance, 1e-3f) << row.at.x << "," << row.at.y << "," << row.at.z;
  }
  // Under a perspective camera both points land on the camera itself at depth 0.
  camera->orthographic = false;
  EXPECT_NEAR(Facility({10, 0, 0})->GetDistanceToCam(), 0.0f, 1e-4f);
}

class MeshTextTest : public testsupport::UiFixture {
 protected:
  // The table outlives the test, so the entry that the tests change is overwritten here.
  ~MeshTextTest() override { HuntGame::LocalizationRead::SetText("Sign_Camp", ""); }
};

TEST_F(MeshTextTest, TheFirstWorldTextIsFilledOnceAtStart) {
  // In the raw string \n and \t are two characters each, as a text table would hold them. The
  // expected texts below contain a real line break and a real tab, so the conversion happens
  // between the table and the sign.
  HuntGame::LocalizationRead::SetText("Sign_Camp", R"(Camp\nsite\tone)");
  struct Row {
    const char* label;
    bool onSelf;
    const char* key;
    const char* text;
  };
  const Row rows[] = {
      {"on itself", true, "Sign_Camp", "Camp\nsite\tone"},
      {"in a child", false, "Sign_Camp", "Camp\nsite\tone"},
      {"an unknown key", true, "Sign_None", "[NoDefine]Sign_None"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    engine::GameObject* go = engine::GameObject::Create("Sign");
    engine::GameObject* holder = go;
    // The label sits on a child here, which shows that the search for the text goes below the
    // object itself.
    if (!row.onSelf) {
      holder = engine::GameObject::Create("Label");
      holder->transform()->SetParent(go->transform(), false);
    }
    auto* text = holder->AddComponent<engine::WorldText>();
    text->text = "placeholder";
    // Adding the component to an active object would wake it before its key is set. While inactive
    // it waits, and activation then runs the lookup checked next.
    go->SetActive(false);
    auto* mesh = go->AddComponent<MeshTextLocalization>();
    mesh->key = row.key;
    go->SetActive(true);
    EXPECT_EQ(mesh->textMesh(), text);
    EXPECT_EQ(text->text, "placeholder");  // until Start
    stepper.Step(dt);
    EXPECT_EQ(text->text, row.text);
  }
  // A later change of the table does not refresh a started text.
  engine::GameObject* go = engine::GameObject::Create("Later");
  auto* text = go->AddComponent<engine::WorldText>();
  go->SetActive(false);
  go->AddComponent<MeshTextLocalization>()->key = "Sign_Camp";
  go->SetActive(true);
  stepper.Step(dt);
  HuntGame::LocalizationRead::SetText("Sign_Camp", "Other");
  // Two further frames give a repeated lookup the chance to show itself. The old text staying in
  // place proves that the table is read once.
  stepper.StepFrames(2, dt);
  EXPECT_EQ(text->text, "Camp\nsite\tone");
}

// A sign without a text component keeps a null textMesh, and its Start passes over that without an
// error.
TEST_F(MeshTextTest, WithoutAWorldTextNothingHappens) {
  engine::GameObject* go = engine::GameObject::Create("Bare");
  auto* mesh = go->AddComponent<MeshTextLocalization>();
  stepper.Step(dt);
  EXPECT_EQ(mesh->textMesh(), nullptr);
  log.ExpectNoErrors();
}

TEST_F(FacilityTest, ScriptsMakeAFacilityAndKeepTheMuteFlag) {
  HuntGame::RegisterUiTypes();
  script::BindingTable table;
  script::RegisterEngineBindings(table);
  HuntGame::RegisterUtilBindings(table);
  HuntGame::RegisterUiBindings(table);
  auto env = std::make_unique<script::ScriptEnv>(std::make_shared<testsupport::NoScriptModules>(), -1, table, script::ScriptEnvOptions{});
  engine::GameObject* go = engine::GameObject::Create("Facility");
  source = go->AddComponent<engine::AudioSource>();
  // The script returns the message of anything it throws, so a failed binding appears in the
  // comparison below as readable text instead of as a missing result.
  const auto out = env->EvalAs<std::string>(R"((() => { try {
      const F = host.HuntGame.SpecFacilityAuidoControl;
      const go = host.engine.GameObject.Find("Facility");
      const f = go.AddComponent(F);
      f.Play();
      f.PitchTransition(0.5, 1.5, 1);
      F.Mute = true;
      return [F.Mute, f.spreadDistanceMin, f.spreadDistanceMax].join();
    } catch (e) { return e.message; } })())");
  ASSERT_TRUE(out.has_value());
  // The two numbers are the distance defaults of a control made by a script, read before anything
  // has assigned them.
  EXPECT_EQ(*out, "true,1,10");
  EXPECT_TRUE(SpecFacilityAuidoControl::Mute);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->pitch, 0.5f);
  stepper.Step(dt);
  // The glide started by the script runs in the engine's frames: from 0.5 towards 1.5 over 1
  // second, one step of 0.125 seconds gives 0.625.
  EXPECT_FLOAT_EQ(source->pitch, 0.625f);
  env.reset();
}

}  // namespace
