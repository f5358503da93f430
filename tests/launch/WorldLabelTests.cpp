/*
 * Drives world-space labels through simulated frames and checks where they land on the screen, how
 * large they are, how they turn and when they stop. The first half configures a label by hand
 * while it is inactive, activates it, steps a fixed time and compares it with a world point
 * projected by the fixture's camera. The second half sends requests through TSBridge to a script
 * module that creates, ends and reuses the labels. The screen size is shared state, so both
 * fixtures reset it in TearDown.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "LaunchFixture.h"
#include "bridge/TSBridge.h"
#include "launch/ApplicationEventComponent.h"
#include "launch/Bindings.h"
#include "launch/LaunchTypes.h"
#include "launch/TsLoader.h"
#include "launch/WorldUIComponentCs.h"
#include "launch/WorldUIComponentCsAimUi.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/script/ScriptEnv.h"
#include "support/AllocationCounter.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"
#include "util/TweenFuns.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using HuntGame::TweenFuns;
using HuntGame::WorldUIComponentCs;
using HuntGame::WorldUIComponentCsAimUi;

// Positions are compared in pixels and scales as plain factors, so this means 0.002 pixel for the
// one and 0.2 per cent of full size for the other.
constexpr float kTol = 2e-3f;
// The rise of 2 units follows a quarter sine: at half the running time it has reached 2 x 0.7071 =
// 1.414 units.
const float kSin45 = std::sqrt(0.5f);

// Compares component by component with EXPECT, so one call can report up to three failures and the
// test goes on.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tol = kTol) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

// A main camera looking along +z from (0, 0, -10), orthographic with the nominal size 18, over a
// 1080 x 1920 screen: a world unit is 1920 / 36 pixels, the origin at the screen's centre.
class WorldLabelTest : public ::testing::Test {
 public:
  testsupport::LogCapture log;
  testsupport::FrameStepper stepper;
  Camera* camera = nullptr;
  // MakeLabel hands this to a label at the moment of the call; reassigning it affects later labels
  // and leaves earlier ones as they are.
  engine::Transform* target = nullptr;

  void SetUp() override {
    HuntGame::RegisterLaunchTypes();
    engine::Screen::Reset();
    engine::Screen::SetResolution(1080, 1920);
    camera = MakeCamera("Main Camera", Vector3(0, 0, -10), Quaternion::identity());
    // Labels find their camera by this tag, not by name: the late camera in a test below has
    // another name and is still picked up.
    camera->gameObject()->SetTag("MainCamera");
    target = GameObject::Create("Target")->transform();
    // At 1920/36 = 53.33 pixels per unit this projects to x = 540 + 160 = 700 and y = 960 - 106.67
    // = 853.33.
    target->SetPosition(Vector3(3, -2, 0));
  }
  void TearDown() override { engine::Screen::Reset(); }

  // The orthographic size is half the height in view, so 18 shows 36 units. Static, because the
  // module fixture further down calls it without deriving from this class.
  static Camera* MakeCamera(const std::string& name, const Vector3& position, const Quaternion& rotation) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPositionAndRotation(position, rotation);
    auto* cam = go->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 18;
    return cam;
  }

  // Configured while inactive, so OnEnable reads the fields as a script would have set them.
  template <class T = WorldUIComponentCs, class F>
  T* MakeLabel(F configure, engine::Transform* parent = nullptr) {
    GameObject* go = GameObject::CreateUI("Label");
    if (parent != nullptr) go->transform()->SetParent(parent, false);
    go->SetActive(false);
    T* label = go->AddComponent<T>();
    // Set before configure runs, so a test can still replace the target or clear it with nullptr.
    label->target = target;
    configure(*label);
    go->SetActive(true);
    return label;
  }
  template <class T = WorldUIComponentCs>
  T* MakeLabel() {
    return MakeLabel<T>([](T&) {});
  }

  // The position a label should have for a world point: it sits at the projected pixel with z = 0,
  // so the depth is dropped. The camera field is read on each call, so a test that replaces the
  // camera must assign the new one first.
  Vector3 OnScreen(const Vector3& world) const {
    const Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y, 0};
  }
  // 0.125 is exact in binary, so adding up frames brings no rounding error: three frames are
  // exactly 0.375 s and eight are 1 s.
  void Step(int frames = 1, double dt = 0.125) { stepper.StepFrames(frames, dt); }
};

Vector3 Scale(const WorldUIComponentCs& label) { return label.transform()->localScale(); }
Vector3 Position(const WorldUIComponentCs& label) { return label.transform()->position(); }

// A row builds its label, steps its frames and then checks the result. The members are plain
// function pointers, so the lambdas in the rows can't capture and get the fixture as an argument
// instead.
struct EdgeCase {
  const char* name;
  WorldUIComponentCs* (*make)(WorldLabelTest&);
  int frames;
  double dt;
  void (*expect)(WorldLabelTest&, WorldUIComponentCs&);
};

WorldUIComponentCs* MoneyLabel(WorldLabelTest& t) {
  return t.MakeLabel([](WorldUIComponentCs& l) { l.SetTranslationIncrementExtra("MoneyUI"); });
}
// Opened at 0, fully open at 1 s, then closing from there.
WorldUIComponentCs* ClosingLabel(WorldLabelTest& t) {
  WorldUIComponentCs* label = t.MakeLabel();
  // These eight frames run before the row's own, so the frames and dt of a closing row count from
  // the start of the close.
  t.Step(8);
  label->PlayCloseAnim();
  return label;
}

TEST_F(WorldLabelTest, EdgeCasesOfTheLabel) {
  const EdgeCase cases[] = {
      {"a MoneyUI label starts at its point", MoneyLabel, 0, 0.125,
       [](WorldLabelTest&, WorldUIComponentCs& l) { ExpectNear(l.TranslationIncrementExtra(), Vector3::zero()); }},
      {"after half a second it is 2 sin 45 above", MoneyLabel, 4, 0.125,
       [](WorldLabelTest& t, WorldUIComponentCs& l) {
         ExpectNear(l.TranslationIncrementExtra(), Vector3(0, 2 * kSin45, 0));
         // The rise is added in world units before the projection, so 1.414 units become about 75
         // pixels.
         ExpectNear(Position(l), t.OnScreen(Vector3(3, -2 + 2 * kSin45, 0)));
       }},
      {"after one second it is 2 above", MoneyLabel, 8, 0.125,
       [](WorldLabelTest& t, WorldUIComponentCs& l) { ExpectNear(Position(l), t.OnScreen(Vector3(3, 0, 0))); }},
      {"and stays there", MoneyLabel, 16, 0.125,
       [](WorldLabelTest& t, WorldUIComponentCs& l) {
         // Sixteen frames are 2 s, yet the running time stops at 1, which holds the rise at its
         // full 2 units.
         EXPECT_FLOAT_EQ(l.curTime, 1);
         ExpectNear(Position(l), t.OnScreen(Vector3(3, 0, 0)));
       }},
      {"followPos places it over TranslationIncrement whatever target holds",
       [](WorldLabelTest& t) {
         return t.MakeLabel([](WorldUIComponentCs& l) {
           // MakeLabel has already set the target at (3, -2, 0), so landing on (10, 0, 5) shows
           // that this mode doesn't place the label by it.
           l.followType = WorldUIComponentCs::followPos;
           l.TranslationIncrement = Vector3(10, 0, 5);
         });
       },
       1, 0.125,
       [](WorldLabelTest& t, WorldUIComponentCs& l) { ExpectNear(Position(l), t.OnScreen(Vector3(10, 0, 5))); }},
      {"at T + 0.375 the open animation is half way", [](WorldLabelTest& t) { return t.MakeLabel(); }, 3, 0.125,
       [](WorldLabelTest&, WorldUIComponentCs& l) {
         // Opening takes 0.75 s. x and y follow different curves, elastic and bounce, so the two
         // scales differ on the way while z stays 1.
         ExpectNear(Scale(l), Vector3(TweenFuns::Elastic::easeOut(0.5f, 0, 1, 1),
                                      TweenFuns::Bounce::easeOut(0.5f, 0, 1, 1), 1));
       }},
      {"from T + 0.75 the label is at full size", [](WorldLabelTest& t) { return t.MakeLabel(); }, 6, 0.125,
       [](WorldLabelTest&, WorldUIComponentCs& l) { ExpectNear(Scale(l), Vector3::one()); }},
      {"at C + 0.2 the close animation is half way", ClosingLabel, 1, 0.2,
       [](WorldLabelTest&, WorldUIComponentCs& l) {
         // The close takes 0.4 s, so one frame of 0.2 s is the half-way mark. Both axes share one
         // curve, subtracted from full size.
         const float s = 1 - TweenFuns::Back::easeIn(0.5f, 0, 1, 1);
         ExpectNear(Scale(l), Vector3(s, s, 1));
       }},
      {"at C + 0.4 it is back at full size", ClosingLabel, 2, 0.2,
       [](WorldLabelTest&, WorldUIComponentCs& l) { ExpectNear(Scale(l), Vector3::one()); }},
      {"and later too", ClosingLabel, 3, 0.25,
       [](WorldLabelTest&, WorldUIComponentCs& l) { ExpectNear(Scale(l), Vector3::one()); }},
      {"a scope-scene label has the size factor 18/37",
       [](WorldLabelTest& t) {
         // The scope camera made below gets no tag, so the names and nesting of this chain are
         // what a label with isFpsCamera has to go by.
         GameObject* scene = GameObject::Create("ShootingGameScene");
         engine::Transform* parent = scene->transform();
         for (const char* name : {"CAMERA", "CamPar"}) {
           engine::Transform* child = GameObject::Create(name)->transform();
           child->SetParent(parent, false);
           parent = child;
         }
         Camera* scope = WorldLabelTest::MakeCamera("Camera", Vector3(0, 0, -10), Quaternion::identity());
         scope->orthographicSize = 37;
         scope->transform()->SetParent(parent, false);
         return t.MakeLabel([](WorldUIComponentCs& l) { l.isFpsCamera = true; });
       },
       8, 0.125,
       [](WorldLabelTest& t, WorldUIComponentCs& l) {
         EXPECT_NE(l._camera.Get(), t.camera);
         EXPECT_EQ(l.isFpsCameraInt, 1);
         // Eight frames are past the 0.75 s of opening, so the animation contributes 1 and the
         // camera factor is what remains: 18/37 = 0.486.
         ExpectNear(Scale(l), Vector3::one() * (18.0f / 37.0f));
       }},
      {"an aim card 26 units from CamPos has the extra scale 0.8 x TargetRarityScale",
       [](WorldLabelTest& t) -> WorldUIComponentCs* {
         // The lambda spells out its return type because this call yields the derived pointer, and
         // converting to the row's function pointer needs the exact type.
         return t.MakeLabel<WorldUIComponentCsAimUi>([](WorldUIComponentCsAimUi& l) {
           // CamPos and the target differ in z alone, which makes the distance exactly 26. The 0.8
           // lies half way between the factors 1 and 0.6 of a near and a far card, and 0.8 x 1.5 =
           // 1.2.
           l.CamPos = Vector3(3, -2, -26);
           l.TargetRarityScale = 1.5f;
         });
       },
       8, 0.125,
       [](WorldLabelTest&, WorldUIComponentCs& l) {
         EXPECT_NEAR(l.GetExtraScale(), 1.2f, 1e-5f);
         ExpectNear(Scale(l), Vector3::one() * 1.2f);
       }},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    WorldUIComponentCs* label = c.make(*this);
    Step(c.frames, c.dt);
    c.expect(*this, *label);
    // The rows share one fixture and its clock, so the label goes before the next row and takes no
    // part in later frames. The scope scene stays, but the last row doesn't set isFpsCamera.
    engine::DestroyImmediate(label->gameObject());
  }
  // The log isn't cleared between rows, so this one check covers them all.
  EXPECT_TRUE(log.Entries(engine::ELogLevel::Warning).empty());
}

// The expected turn is the imitated orientation seen in the camera's frame, inverse(camera) x
// imitated. For turns about x the angles subtract: 90 - 45 = 45 and 0 - 45 = -45.
struct TurnRow {
  const char* name;
  Quaternion camera;
  Quaternion imitated;  // the matrix's rotation
  bool turn;            // isLookLikeRotateWorld
  Quaternion expected;
};

TEST_F(WorldLabelTest, TheTurnSeesTheImitatedOrientationFromTheCamera) {
  // A tilt about z that none of the turning rows expects, so a label left unturned can't pass by
  // chance.
  const Quaternion start = Quaternion::Euler(0, 0, 30);
  const TurnRow rows[] = {
      {"weight 0 keeps the rotation", Quaternion::Euler(45, 0, 0), Quaternion::Euler(90, 0, 0), false, start},
      {"a camera looking down, the matrix 90 about x: identity", Quaternion::Euler(90, 0, 0),
       Quaternion::Euler(90, 0, 0), true, Quaternion::identity()},
      {"a 45 degree camera, the identity matrix", Quaternion::Euler(45, 0, 0), Quaternion::identity(), true,
       Quaternion::Euler(-45, 0, 0)},
      {"a 45 degree camera, the matrix 90 about x", Quaternion::Euler(45, 0, 0), Quaternion::Euler(90, 0, 0), true,
       Quaternion::Euler(45, 0, 0)},
  };
  for (const TurnRow& row : rows) {
    SCOPED_TRACE(row.name);
    camera->transform()->SetRotation(row.camera);
    WorldUIComponentCs* label = MakeLabel([&](WorldUIComponentCs& l) {
      l.isLookLikeRotateWorld = row.turn;
      l.isLookLikeRotateMatrix = engine::Matrix4x4::Rotate(row.imitated);
      l.transform()->SetRotation(start);
    });
    // The weight is worked out from the flag on enabling, hence the check before any frame has
    // run.
    EXPECT_EQ(label->LookLikeRotateWorldLrp, row.turn ? 1.0f : 0.0f);
    Step();
    // The angle is in degrees and compares the two orientations as a whole, not their four
    // numbers.
    EXPECT_LT(Quaternion::Angle(label->transform()->rotation(), row.expected), 0.05f);
    engine::DestroyImmediate(label->gameObject());
  }
}

TEST_F(WorldLabelTest, ALostTargetEndsTheUpdatesOnceAndSilently) {
  int lost = 0;
  WorldUIComponentCs* label = MakeLabel([&](WorldUIComponentCs& l) {
    l.onTargetNullEvent = script::Delegate<void()>([&lost] { ++lost; });
  });
  // A fixed point needs no target.
  WorldUIComponentCs* fixed = MakeLabel([](WorldUIComponentCs& l) {
    l.target = nullptr;
    l.followType = WorldUIComponentCs::followPos;
    l.time = 10;
  });
  Step(2);
  const Vector3 placed = Position(*label);
  // This is 0.25 after two frames. The frame that finds the target gone must not add to it, so the
  // later comparison is exact.
  const float ran = label->curTime;
  engine::DestroyImmediate(target->gameObject());
  Step(3);
  // Three frames pass without the target, yet the event fires once: the first of them clears
  // isContinue and the label then stands still.
  EXPECT_EQ(lost, 1);
  EXPECT_FALSE(label->isContinue);
  ExpectNear(Position(*label), placed);
  EXPECT_EQ(label->curTime, ran);
  EXPECT_TRUE(fixed->isContinue);
  // Five frames of 0.125 s: this label kept running while the other one had stopped.
  EXPECT_FLOAT_EQ(fixed->curTime, 0.625f);
  EXPECT_TRUE(log.Entries().empty());

  // Enabling again revives it; the next frame finds the target still gone and reports again.
  label->SetEnabled(false);
  label->SetEnabled(true);
  Step();
  EXPECT_EQ(lost, 2);
}

TEST_F(WorldLabelTest, TheRiseTypesAndTheWarningForAnyOther) {
  for (const char* type : {"MoneyUI", "LevelUpImgUi", "AddAttackUi", "AimUI"}) {
    SCOPED_TRACE(type);
    WorldUIComponentCs* label = MakeLabel([&](WorldUIComponentCs& l) { l.SetTranslationIncrementExtra(type); });
    // Setting the time by hand is enough, as the rise is computed from curTime when asked for. All
    // four names give the same curve.
    label->curTime = 0.5f;
    ExpectNear(label->TranslationIncrementExtra(), Vector3(0, 2 * kSin45, 0));
  }
  EXPECT_TRUE(log.Entries().empty());

  struct Row {
    const char* type;
    const char* warning;
  };
  // Names match exactly, with case, and the empty name counts as unknown too.
  const Row rows[] = {
      {"Bogus", "未知 WorldUI Type: Bogus, SetTranslationIncrementExtra = (0,0,0)"},
      {"moneyui", "未知 WorldUI Type: moneyui, SetTranslationIncrementExtra = (0,0,0)"},
      {"", "未知 WorldUI Type: , SetTranslationIncrementExtra = (0,0,0)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    log.Clear();
    // A label that rose before loses its rise.
    WorldUIComponentCs* label = MakeLabel([](WorldUIComponentCs& l) { l.SetTranslationIncrementExtra("MoneyUI"); });
    // The warning comes from this call. Creating the label with a known type adds none, so exactly
    // one entry is expected since Clear.
    label->SetTranslationIncrementExtra(row.type);
    label->curTime = 0.5f;
    ExpectNear(label->TranslationIncrementExtra(), Vector3::zero());
    EXPECT_EQ(log.Count(engine::ELogLevel::Warning, row.warning), 1u);
  }
}

TEST_F(WorldLabelTest, WithoutACameraOnlyTheRunningTimeAdvancesUntilOneAppears) {
  // The camera field dangles from here until the test assigns a new camera, so OnScreen can't be
  // used in between.
  engine::DestroyImmediate(camera->gameObject());
  WorldUIComponentCs* label = MakeLabel([](WorldUIComponentCs& l) { l.SetTranslationIncrementExtra("MoneyUI"); });
  label->transform()->SetPosition(Vector3(7, 7, 7));
  Step(2);
  EXPECT_FLOAT_EQ(label->curTime, 0.25f);
  ExpectNear(Position(*label), Vector3(7, 7, 7));
  // The opening animation waits for a camera as well; at 0.25 s it would otherwise be under way.
  ExpectNear(Scale(*label), Vector3::one());
  EXPECT_TRUE(log.Entries().empty());

  camera = MakeCamera("Late Camera", Vector3(0, 0, -10), Quaternion::identity());
  camera->gameObject()->SetTag("MainCamera");
  Step();
  EXPECT_EQ(label->_camera.Get(), camera);
  // The time that ran without a camera counts: three frames give 0.375, sin(33.75 degrees) =
  // 0.556, so a rise of 1.11 and a height of -0.89.
  const float rise = 2 * TweenFuns::Sine::easeOut(0.375f, 0, 1, 1);
  ExpectNear(Position(*label), OnScreen(Vector3(3, -2 + rise, 0)));
}

TEST_F(WorldLabelTest, ZeroLengthRangesGiveFiniteResults) {
  for (float length : {0.0f, -1.0f}) {
    SCOPED_TRACE(length);
    WorldUIComponentCs* label = MakeLabel([&](WorldUIComponentCs& l) {
      l.time = length;
      l.SetTranslationIncrementExtra("MoneyUI");
    });
    // A plain curTime / time would divide by zero or turn negative here. The fraction is 1
    // instead, so the rise is complete from the start.
    EXPECT_EQ(label->RunningFraction(), 1.0f);
    Step();
    ExpectNear(label->TranslationIncrementExtra(), Vector3(0, 2, 0));
    ExpectNear(Position(*label), OnScreen(Vector3(3, 0, 0)));
    engine::DestroyImmediate(label->gameObject());
  }

  struct Row {
    float distance;
    float scale;
  };
  // CamDstMin = CamDstMax = 20: near below 20, far from 20 on.
  const Row rows[] = {{10, 1.0f}, {19.99f, 1.0f}, {20, 0.6f}, {30, 0.6f}};
  auto* card = MakeLabel<WorldUIComponentCsAimUi>([](WorldUIComponentCsAimUi& l) {
    l.CamDstMin = 20;
    l.CamDstMax = 20;
  });
  for (const Row& row : rows) {
    SCOPED_TRACE(row.distance);
    // Moves CamPos back from the target along z, so the distance is the row's number.
    // GetExtraScale works it out anew on each call, with no frame needed, and with equal limits it
    // steps from 1 to 0.6 with nothing between.
    card->CamPos = target->position() + Vector3(0, 0, -row.distance);
    EXPECT_FLOAT_EQ(card->GetExtraScale(), row.scale);
  }
}

TEST_F(WorldLabelTest, TheRectangleIsCentredOnTheProjectedPointAt1080x1920) {
  GameObject* canvasObject = GameObject::CreateUI("WorldUICanvas");
  canvasObject->AddComponent<engine::Canvas>();
  auto* label = MakeLabel([](WorldUIComponentCs& l) { l.TranslationIncrement = Vector3(0, 1, 0); },
                          canvasObject->transform());
  auto* rect = static_cast<engine::RectTransform*>(label->transform());
  rect->SetSizeDelta(engine::Vector2(200, 80));
  // One second is past the opening; a label still growing would make the rectangle differ from 200
  // x 80.
  Step(8);
  const auto corners = rect->GetWorldCorners();
  // Corners 0 and 2 are diagonal opposites, so their mean is the centre.
  const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
  // (3, -1) in the world: 540 + 3 x 1920/36 and 960 - 1920/36 pixels.
  ExpectNear(centre, Vector3(700, 960 - 1920.0f / 36, 0), 0.01f);
  EXPECT_NEAR(corners[2].x - corners[0].x, 200, 0.01f);
  EXPECT_NEAR(corners[2].y - corners[0].y, 80, 0.01f);
}

TEST_F(WorldLabelTest, ALabelFrameAllocatesNothing) {
  std::vector<engine::Transform*> targets;
  for (int i = 0; i < 40; ++i) {
    targets.push_back(GameObject::Create("Mover")->transform());
    // MakeLabel reads this field, so each label follows a mover of its own.
    target = targets.back();
    if (i % 2 == 0)
      MakeLabel([](WorldUIComponentCs& l) {
        l.SetTranslationIncrementExtra("MoneyUI");
        l.isLookLikeRotateWorld = true;
      });
    else
      MakeLabel<WorldUIComponentCsAimUi>([](WorldUIComponentCsAimUi& l) { l.SetTranslationIncrementExtra("AimUI"); });
  }
  // The first two frames run before counting starts, so work done once at the beginning is left
  // out.
  Step(2);
  long allocations = 0;
  {
    // The count is copied out before the block ends, which keeps EXPECT_EQ and whatever it
    // allocates outside the measurement. The four frames run from 0.25 to 0.75 s, so labels are
    // opening and rising while they are counted.
    testsupport::AllocationCounter counter;
    for (int frame = 0; frame < 4; ++frame) {
      // Moving the targets gives each frame new points to project.
      for (std::size_t i = 0; i < targets.size(); ++i) targets[i]->SetPosition(Vector3(float(i), float(frame), 0));
      Step();
    }
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0);
}

TEST_F(WorldLabelTest, TemplatesFillTheScalarFields) {
  const char* json = R"({"root": {"name": "AimCard", "rect": {}, "components": [{"type": "HuntGame.WorldUIComponentCsAimUi",
    "fields": {"isFpsCamera": true, "speed": 2, "followType": 1, "TranslationIncrement": [1, 2, 3], "time": 3,
               "curTime": 0.5, "isLookLikeRotateWorld": true, "CamPos": [0, 5, 0], "CamScaleMax": 1.2,
               "CamScaleMin": 0.5, "CamDstMin": 5, "CamDstMax": 50, "TargetRarityScale": 1.5}}]}})";
  engine::AssetResult loaded = engine::ObjectTemplate::FromJson(json, "AimCard");
  // Stops the test on a bad template, because the asset is dereferenced next.
  ASSERT_TRUE(loaded.ok()) << loaded.message;
  GameObject* copy = engine::Instantiate(*std::static_pointer_cast<engine::ObjectTemplate>(loaded.asset));
  auto* card = copy->GetComponent<WorldUIComponentCsAimUi>();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->isFpsCamera && card->isLookLikeRotateWorld);
  // This value and the weight below are absent from the JSON: enabling derives them from the two
  // flags, so the template must fill the fields before the component is enabled.
  EXPECT_EQ(card->isFpsCameraInt, 1);
  EXPECT_EQ(card->LookLikeRotateWorldLrp, 1.0f);
  EXPECT_EQ(card->followType, WorldUIComponentCs::followPos);
  EXPECT_EQ(card->speed, 2.0f);
  EXPECT_EQ(card->time, 3.0f);
  // The given start time survives instantiation; enabling doesn't set it back to 0.
  EXPECT_EQ(card->curTime, 0.5f);
  ExpectNear(card->TranslationIncrement, Vector3(1, 2, 3));
  ExpectNear(card->CamPos, Vector3(0, 5, 0));
  EXPECT_EQ(card->CamScaleMax, 1.2f);
  EXPECT_EQ(card->CamScaleMin, 0.5f);
  EXPECT_EQ(card->CamDstMin, 5.0f);
  EXPECT_EQ(card->CamDstMax, 50.0f);
  EXPECT_EQ(card->TargetRarityScale, 1.5f);
}

TEST_F(WorldLabelTest, ScriptsReachEveryMember) {
  // Held through the base pointer, but the object is of the derived type, whose CamPos and
  // distances the script sets.
  WorldUIComponentCs* label = MakeLabel<WorldUIComponentCsAimUi>([](WorldUIComponentCsAimUi&) {});
  label->gameObject()->name = "ScriptLabel";
  script::ScriptEnv env(std::make_shared<HuntGame::TsLoader>((stepper.dir().path() / "cache").string()), -1,
                        launch::RegisterAllBindings());
  // The script changes a live label, so it disables and enables it to make OnEnable read the
  // fields again. The sixteen numbers are column-major: 1 at index 6 and -1 at index 9 make a turn
  // of 90 degrees about x.
  ASSERT_TRUE(env.Eval(R"(
    const L = host.HuntGame.WorldUIComponentCs;
    globalThis.label = host.engine.GameObject.Find("ScriptLabel").GetComponent("HuntGame.WorldUIComponentCsAimUi");
    globalThis.lost = 0;
    label.SetTranslationIncrementExtra(null);
    label.followType = L.followPos;
    label.TranslationIncrement = {x: 10, y: 0, z: 5};
    label.translationIncrementExtra = f => ({x: 0, y: 4 * f, z: 0});
    label.onTargetNullEvent = () => { lost += 1; };
    label.time = 2;
    label.isLookLikeRotateWorld = true;
    label.isLookLikeRotateMatrix = [1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1];
    label.CamDstMin = 1; label.CamDstMax = 3; label.CamPos = {x: 3, y: -2, z: -2};
    label.enabled = false;
    label.enabled = true;
  )"));
  // null arrives in C++ as the empty name. The script's own function then replaces the rise this
  // call had set.
  EXPECT_EQ(log.Count(engine::ELogLevel::Warning, "未知 WorldUI Type: , SetTranslationIncrementExtra = (0,0,0)"), 1u);
  Step(4);
  // Four frames are 0.5 s of the 2 s, a fraction of 0.25. The script's function returns 4 x 0.25 =
  // 1, which lifts (10, 0, 5) to y = 1.
  ExpectNear(Position(*label), OnScreen(Vector3(10, 1, 5)));
  // The 0.80 is the distance scale: CamPos lies 2 from the target, half way between the limits 1
  // and 3, so the scale is half way between 1 and 0.6. The target still sets this distance
  // although the label follows a fixed point.
  EXPECT_EQ(env.EvalAs<std::string>(
                "[L.followTarget, L.followPos, label.OpenDuration(), label.CloseDuration().toFixed(2), label.ScaleNormalCamSize(),"
                " label.GetCameraOrthographicSize(), label.curTime, label.LookLikeRotateWorldLrp,"
                " label.GetExtraScale().toFixed(2), label.TranslationIncrementExtra().y, label.isContinue,"
                " label._camera !== null, label.isLookLikeRotateMatrix[6]].join(' ')")
                .value_or(""),
            "0 1 0.75 0.40 18 18 0.5 1 0.80 1 true true 1");
  // An array of the wrong length throws into the script, so the catch returns the message and
  // 'set' isn't reached.
  EXPECT_EQ(env.EvalAs<std::string>("(() => { try { label.isLookLikeRotateMatrix = [1, 2]; return 'set'; }"
                                    " catch (e) { return e.message; } })()")
                .value_or(""),
            "HuntGame.WorldUIComponentCs.isLookLikeRotateMatrix: expected 16 numbers (column-major), got 2");
  // The switch back to followTarget matters, because a label on a fixed point runs on without a
  // target and would report no loss.
  env.Eval("label.followType = L.followTarget; label.target = null; label.PlayCloseAnim();");
  Step();
  EXPECT_EQ(env.EvalAs<int>("lost").value_or(-1), 1);
  // The close is stamped when the script calls it, before the last Step, so it lies four frames
  // after the opening. Multiples of 0.125 are exact, which is why === can hold.
  EXPECT_EQ(env.EvalAs<std::string>("String(label.CloseBegin === label.OpenBegin + 0.5)").value_or(""), "true");
}

}  // namespace

// The demo's label module over the demo package: the bridge's requests from C++, the labels the module
// instantiates from Prefabs/WorldUI under "WorldUICanvas", their texts, ends, closes and reuse.

namespace {

using HuntGame::TSBridge;

// The environment writes to console through a callback that captures the fixture, and the bridge's
// static actions hold script functions. TearDown therefore has to take these apart in order:
// actions first, then the environment, then the base fixture.
class WorldLabelsModuleTest : public launchtest::LaunchTest {
 protected:
  std::unique_ptr<script::ScriptEnv> env;
  std::vector<std::string> console;
  Camera* camera = nullptr;
  engine::Transform* target = nullptr;

  void SetUp() override {
    LaunchTest::SetUp();
    engine::Screen::SetResolution(1080, 1920);
    GameObject* framework = GameObject::Create("Framework");
    framework->AddComponent<framework::BaseComponent>();
    framework->AddComponent<framework::ResourceComponent>();
    framework->AddComponent<HuntGame::ApplicationEventComponent>();
    camera = WorldLabelTest::MakeCamera("Main Camera", Vector3(0, 0, -10), Quaternion::identity());
    camera->gameObject()->SetTag("MainCamera");
    GameObject::CreateUI("WorldUICanvas")->AddComponent<engine::Canvas>();
    target = GameObject::Create("Target")->transform();
    target->SetPosition(Vector3(3, -2, 0));
    Step();
    script::ScriptEnvOptions options;
    options.consoleOut = [this](std::string_view line) { console.emplace_back(line); };
    env = std::make_unique<script::ScriptEnv>(
        std::make_shared<HuntGame::TsLoader>((Package() / "Assets/_Project_Assets/TsScripts").string()), -1,
        launch::RegisterAllBindings(), options);
    // A failure here skips the test body, while TearDown still runs.
    ASSERT_TRUE(env->Eval("globalThis.labels = require('worldlabels'); labels.install();"));
  }
  void TearDown() override {
    // The actions are static and outlast this fixture, so they are cleared while the environment
    // that owns their functions still exists.
    env->Eval(
        "for (const s of ['CircleAction', 'CircleIconAction', 'ProgressBarAction', 'EmotionAction', 'AimUIAction',"
        " 'FightSliderAction', 'CustomStrUiAction']) host.HuntGame.TSBridge[s] = null;");
    // Reset explicitly, because console is declared after env and would otherwise be destroyed
    // before it.
    env.reset();
    engine::Screen::Reset();
    LaunchTest::TearDown();
  }

  // A failed script gives -1, which can't be mistaken for having no labels.
  int Live() { return env->EvalAs<int>("labels.liveCount()").value_or(-1); }
  // The active label made from the template `kind`.
  WorldUIComponentCs* LabelOf(const std::string& kind) {
    // Matches the start of the name, so a suffix is allowed, and CircleUI doesn't match
    // CircleIconUI. A label put away for reuse is inactive and is passed over.
    for (WorldUIComponentCs* l : engine::FindObjectsOfType<WorldUIComponentCs>())
      if (l->gameObject()->activeSelf() && l->gameObject()->name.rfind(kind, 0) == 0) return l;
    return nullptr;
  }
  static engine::Text* TextOf(WorldUIComponentCs* label, const char* child = "Text") {
    engine::Transform* t = label->transform()->Find(child);
    return t != nullptr ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
  }
  Vector3 OnScreen(const Vector3& world) const {
    const Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y, 0};
  }
};

TEST_F(WorldLabelsModuleTest, EachKindFollowsWritesEndsClosesAndIsReused) {
  std::vector<std::string> ends;
  const Vector3 up(0, 1, 0);
  // Five of the seven requests record their end. The aim card and the custom text pass no
  // callback, hence five entries in ends against seven labels.
  TSBridge::Circle(target, 1, [&](std::string info) { ends.push_back("circle '" + info + "'"); }, up, {});
  TSBridge::CircleIcon(target, 1, [&](std::string info) { ends.push_back("icon '" + info + "'"); }, {}, up, "speed");
  TSBridge::ProgressBar(target, "happy", 1, [&] { ends.push_back("bar"); });
  TSBridge::Emotion(target, "angry", 1, [&] { ends.push_back("emotion"); });
  auto aim = TSBridge::ShowAimUI(target, 1, up, {}, 42, 1.5f, 3);
  TSBridge::ShowFightSlider(target, 1, up, "fight", 12, 34, [&] { ends.push_back("slider"); }, {});
  TSBridge::ShowCustomStrUi("Miss", engine::Color(1, 0, 0, 1), engine::Color(0, 0, 0, 1), target, Vector3(0, 2, 0));
  // The labels exist as soon as the calls return, before any frame has run.
  EXPECT_EQ(Live(), 7);
  Step();

  struct Row {
    const char* kind;
    Vector3 offset;
    const char* text;
  };
  // CircleUI has to stay first, because firstObjects[0] is compared with the reused object below.
  const Row rows[] = {{"CircleUI", up, "1s"},          {"CircleIconUI", up, "1s"},
                      {"ProgressBarUI", {}, "0%"},      {"EmotionUI", {}, "angry"},
                      {"AimUI", up, "42"},              {"FightSliderUI", up, "12 : 34"},
                      {"CustomStrUI", {0, 2, 0}, "Miss"}};
  std::vector<GameObject*> firstObjects;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind);
    WorldUIComponentCs* label = LabelOf(row.kind);
    ASSERT_NE(label, nullptr);
    firstObjects.push_back(label->gameObject());
    EXPECT_EQ(label->transform()->parent()->gameObject()->name, "WorldUICanvas");
    const auto corners = static_cast<engine::RectTransform*>(label->transform())->GetWorldCorners();
    ExpectNear((corners[0] + corners[2]) * 0.5f, OnScreen(target->position() + row.offset), 0.01f);
    ASSERT_NE(TextOf(label), nullptr);
    EXPECT_EQ(TextOf(label)->text(), row.text);
  }
  engine::Text* outline = TextOf(LabelOf("CustomStrUI"), "Outline");
  ASSERT_NE(outline, nullptr);
  EXPECT_EQ(outline->text(), "Miss");
  EXPECT_EQ(outline->color(), engine::Color(0, 0, 0, 1));
  // The first colour of the request goes to the text and the second to the Outline child.
  EXPECT_EQ(TextOf(LabelOf("CustomStrUI"))->color(), engine::Color(1, 0, 0, 1));
  Step();
  // An eighth of the one-second duration is 12.5 per cent, shown as 13%.
  EXPECT_EQ(TextOf(LabelOf("ProgressBarUI"))->text(), "13%");

  // One second in, each record hears its end once; the close takes CloseDuration().
  Step(7);
  EXPECT_THAT(ends, ::testing::UnorderedElementsAre("circle ''", "icon ''", "bar", "emotion", "slider"));
  // Ended but not yet gone: the labels are still playing their close.
  EXPECT_EQ(Live(), 7);
  Step(4);
  EXPECT_EQ(Live(), 0);
  EXPECT_EQ(LabelOf("CircleUI"), nullptr);
  // The close itself reports nothing more.
  EXPECT_EQ(ends.size(), 5u);
  (void)aim;

  // The next request takes the freed object.
  TSBridge::Circle(target, 2, {}, up, {});
  Step();
  ASSERT_NE(LabelOf("CircleUI"), nullptr);
  EXPECT_EQ(LabelOf("CircleUI")->gameObject(), firstObjects[0]);
  // The reused object must show the new request's two seconds, not what it held before.
  EXPECT_EQ(TextOf(LabelOf("CircleUI"))->text(), "2s");

  // A destroyed target frees its label at once.
  engine::DestroyImmediate(target->gameObject());
  Step();
  // One frame is enough here, where a normal end plays the close animation first.
  EXPECT_EQ(Live(), 0);
  EXPECT_EQ(LabelOf("CircleUI"), nullptr);
  EXPECT_TRUE(log.Entries(engine::ELogLevel::Error).empty());
  EXPECT_TRUE(log.Entries(engine::ELogLevel::Warning).empty());
}

TEST_F(WorldLabelsModuleTest, AnAimCardClosesWhenItsRecordSaysSo) {
  // Thirty seconds is far longer than the test runs, so running out of time can't be what closes
  // the card.
  auto aim = TSBridge::ShowAimUI(target, 30, Vector3::zero(), {}, 7, 1, 0);
  Step();
  ASSERT_NE(LabelOf("AimUI"), nullptr);
  EXPECT_NE(dynamic_cast<WorldUIComponentCsAimUi*>(LabelOf("AimUI")), nullptr);
  // Closing the record held in C++ reaches the label on the script side, and the frames that
  // follow cover the close animation.
  aim->CloseUI();
  Step(4);
  EXPECT_EQ(Live(), 0);
}

}  // namespace
