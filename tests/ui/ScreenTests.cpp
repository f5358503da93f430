/*
 * Checks how screen measurements reach the UI: the safe area below a notch, the resolution factor,
 * the scaler's match value and the time seen by shaders. Tests set up the simulated device first,
 * then create the component and step frames where the value is worked out in an update. Screen
 * size, Android answers and time scale are static state, so the order of these steps matters.
 */
#include <gmock/gmock.h>

#include "platform/engine/AndroidBridge.h"
#include "platform/engine/QualitySettings.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "ui/UiFixture.h"
#include "ui/screen/UIAdapter.h"

namespace {

using namespace HuntGame;
using engine::AndroidBridge;
using engine::ELogLevel;
using engine::Vector4;

// The fixture shares its name with the engine's class, which is why that one is written
// engine::Screen in the tests.
class Screen : public testsupport::UiFixture {
 protected:
  static constexpr const char* kNotch = UIAdapter::kNotchClass;
  UIAdapter* MakeAdapter() { return engine::GameObject::Create("UIAdapter")->AddComponent<UIAdapter>(); }
};

TEST_F(Screen, TheNotchBandIsCutFromTheTopOfTheSafeArea) {
  struct Row {
    const char* what;
    int notch;  // < 0: no notch
    int framesUntilInit;
    Vector4 anchor;
  };
  // The anchor's last value is the top edge as a fraction of the height: 2340 - 80 = 2260, and
  // 2260 / 2340 is about 0.966.
  for (const Row& r : {Row{"80-pixel notch", 80, 0, {0, 0, 1, 2260.0f / 2340}},
                       Row{"notch after two polls", 80, 2, {0, 0, 1, 2260.0f / 2340}},
                       Row{"no notch", -1, 0, {0, 0, 1, 1}}}) {
    SCOPED_TRACE(r.what);
    AndroidBridge::Reset();
    engine::Screen::SetResolution(1080, 2340);
    AndroidBridge::SetAnswer(kNotch, "isInitDone", r.framesUntilInit == 0);
    AndroidBridge::SetAnswer(kNotch, "hasNotch", r.notch >= 0);
    AndroidBridge::SetAnswer(kNotch, "getNotchHeight", std::int32_t{r.notch});
    UIAdapter* adapter = MakeAdapter();
    // Until the safe area is applied the forms keep the full screen.
    EXPECT_EQ(adapter->GetAnchor(), Vector4(0, 0, 1, 1));
    for (int i = 0; i < r.framesUntilInit; ++i) {
      stepper.Step(dt);
      // The adapter asks again each frame and must not finish while the notch class still answers
      // false.
      EXPECT_FALSE(adapter->InitDone);
    }
    AndroidBridge::SetAnswer(kNotch, "isInitDone", true);
    stepper.StepFrames(3);
    EXPECT_TRUE(adapter->InitDone);
    const Vector4 a = adapter->GetAnchor();
    EXPECT_FLOAT_EQ(a.w, r.anchor.w);
    EXPECT_EQ(a.x, 0);
    EXPECT_EQ(a.z, 1);
    if (r.notch > 0) {
      // Only the height shrinks and y stays 0, because y counts from the bottom of the screen.
      EXPECT_EQ(adapter->LastSafeArea, engine::Rect(0, 0, 1080, 2260));
      EXPECT_TRUE(log.Contains(ELogLevel::Info,
                               "New safe area applied to UIAdapter: x=0, y=0, w=1080, h=2260 on full extents w=1080, h=2340"));
    }
    engine::DestroyImmediate(adapter->gameObject());
  }
  EXPECT_THAT(AndroidBridge::CallTexts(), ::testing::Contains("com.utils.notch.NotchUtils.init(currentActivity)"));
}

TEST_F(Screen, WithoutANotchClassTheFullScreenIsTheSafeAreaAfterOneFrame) {
  engine::Screen::SetResolution(1080, 2340);
  UIAdapter* adapter = MakeAdapter();
  EXPECT_FALSE(adapter->InitDone);
  stepper.StepFrames(3);
  EXPECT_TRUE(adapter->InitDone);
  EXPECT_EQ(adapter->GetAnchor(), Vector4(0, 0, 1, 1));
  EXPECT_EQ(adapter->LastSafeArea, engine::Rect(0, 0, 1080, 2340));
  // Re-enabling measures again; an unchanged safe area applies nothing new.
  const std::size_t lines = log.Count(ELogLevel::Info,
                                      "New safe area applied to UIAdapter: x=0, y=0, w=1080, h=2340 on full extents w=1080, h=2340");
  // Three frames ran, yet the area was logged once, when it was first applied.
  EXPECT_EQ(lines, 1u);
  adapter->SetEnabled(false);
  engine::Screen::SetResolution(1440, 2560);
  adapter->SetEnabled(true);
  // The new width is known as soon as the component is enabled, before any frame has run.
  EXPECT_EQ(adapter->GetDefaultWidth(), 1440);
  stepper.StepFrames(3);
  EXPECT_EQ(adapter->LastSafeArea, engine::Rect(0, 0, 1440, 2560));
  EXPECT_EQ(adapter->GetAnchor(), Vector4(0, 0, 1, 1));
}

TEST_F(Screen, ResolutionFactorAndWorldScale) {
  engine::Screen::SetDpi(400);
  UIAdapter* adapter = MakeAdapter();
  EXPECT_EQ(UIAdapter::Instance.Get(), adapter);
  adapter->SetResolutionMul(0.8f);
  EXPECT_FLOAT_EQ(engine::QualitySettings::resolutionScalingFixedDPIFactor, 0.32f);
  EXPECT_EQ(adapter->resolutionMul, 0.8f);
  EXPECT_EQ(adapter->GetWorldUiScale(), 1);
  adapter->worldUiScale = -2.5f;
  // A negative scale is read back as its magnitude.
  EXPECT_EQ(adapter->GetWorldUiScale(), 2.5f);
}

TEST_F(Screen, TheScalerMatchFollowsTheAspect) {
  struct Row {
    int w, h;
    float match;
    bool tablet;
  };
  // The match rises linearly with width / height, from 0 at 0.5625 to 1 at 0.75: 1440x2160 gives
  // (0.6667 - 0.5625) / 0.1875 = 0.5556. Tablets get 1 outright. The widths 1170 and 1169 at
  // height 1600 enclose that limit, as 0.73125 counts as a tablet and 0.730625 does not.
  for (const Row& r : {Row{1080, 1920, 0, false}, Row{1536, 2048, 1, true}, Row{1440, 2160, 0.5556f, false},
                       Row{1600, 2200, 0.8788f, false}, Row{1170, 1600, 1, true}, Row{1169, 1600, 0.8967f, false},
                       Row{1920, 1080, 1, true}}) {
    SCOPED_TRACE(testing::Message() << r.w << "x" << r.h);
    engine::Screen::SetResolution(r.w, r.h);
    engine::GameObject* go = engine::GameObject::CreateUI("Canvas");
    go->AddComponent<engine::Canvas>();
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    auto* match = go->AddComponent<CanvasScalerAutoMatch>();
    stepper.Step(dt);
    EXPECT_NEAR(scaler->matchWidthOrHeight(), r.match, 1e-4f);
    EXPECT_EQ(match->isIPad(), r.tablet);
    EXPECT_EQ(CanvasScalerAutoMatch::Instance.Get(), match);
    // Removed at once, so that Instance can refer to the next row's component.
    engine::DestroyImmediate(go);
  }
}

TEST_F(Screen, TheShadersSeeTheUnscaledTime) {
  engine::GameObject::Create("Clock")->AddComponent<SetUnscaledTime>();
  // Scaled time stands still at 0, so a value that still grows can only come from the unscaled
  // clock.
  engine::Time::SetTimeScale(0);
  stepper.StepFrames(3);
  EXPECT_EQ(engine::Shader::GetGlobalFloat("_UnscaledTime"), static_cast<float>(engine::Time::unscaledTime()));
  EXPECT_GT(engine::Shader::GetGlobalFloat("_UnscaledTime"), 0);
  // The time scale is static and would otherwise stay at 0 for later tests.
  engine::Time::SetTimeScale(1);
}

}  // namespace
