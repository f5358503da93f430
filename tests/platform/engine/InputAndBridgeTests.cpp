#include <gtest/gtest.h>

#include "platform/engine/AndroidBridge.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "support/FrameStepper.h"

namespace {

using engine::AndroidBridge;
using engine::AndroidJavaObject;

TEST(InputTest, TestsSetTouchesAndButtons) {
  engine::Input::Reset();
  EXPECT_EQ(engine::Input::touchCount(), 0);
  EXPECT_TRUE(engine::Input::mousePosition() == engine::Vector3::zero());
  engine::Input::SetMousePosition({540, 960, 0});
  EXPECT_TRUE(engine::Input::mousePosition() == engine::Vector3(540, 960, 0));
  engine::Input::SetTouchCount(2);
  engine::Input::SetMouseButtonDown(0, true);
  EXPECT_EQ(engine::Input::touchCount(), 2);
  EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
  EXPECT_FALSE(engine::Input::GetMouseButtonDown(1));
  EXPECT_FALSE(engine::Input::GetMouseButtonDown(7));
  engine::Input::Reset();
  EXPECT_FALSE(engine::Input::GetMouseButtonDown(0));
  EXPECT_EQ(engine::Input::touchCount(), 0);
  EXPECT_TRUE(engine::Input::mousePosition() == engine::Vector3::zero());
}

TEST(AndroidBridgeTest, RecordsCallsAndAnswersWhatTheTestSet) {
  testsupport::FrameStepper stepper;
  AndroidBridge::Reset();
  AndroidBridge::SetAnswer("android.os.Process", "myPid", std::int32_t{4242});
  AndroidBridge::SetAnswer("currentActivity", "getPackageManager", AndroidJavaObject("pm"));
  const AndroidJavaObject activity = AndroidBridge::CurrentActivity();
  const AndroidJavaObject pm = AndroidBridge::CallObject(activity, "getPackageManager");
  const AndroidJavaObject intent = AndroidBridge::CallObject(pm, "getLaunchIntentForPackage", {std::string("com.hunt")});
  EXPECT_EQ(pm.id(), "pm");
  EXPECT_EQ(intent.id(), "pm.getLaunchIntentForPackage");
  const auto pid = AndroidBridge::CallStatic("android.os.Process", "myPid");
  EXPECT_EQ(std::get<std::int32_t>(pid), 4242);
  EXPECT_FALSE(engine::Application::quitRequested());
  AndroidBridge::CallStatic("android.os.Process", "killProcess", {pid});
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_EQ(AndroidBridge::CallTexts(),
            (std::vector<std::string>{"currentActivity.getPackageManager()", "pm.getLaunchIntentForPackage(\"com.hunt\")",
                                      "android.os.Process.myPid()", "android.os.Process.killProcess(4242)"}));

  AndroidBridge::SetFailure("pm", "boom", "java.lang.SecurityException");
  EXPECT_THROW(AndroidBridge::Call(pm, "boom"), engine::AndroidJavaException);
  EXPECT_THROW(AndroidBridge::Call(AndroidJavaObject(), "finish"), engine::AndroidJavaException);
  AndroidBridge::Reset();
  EXPECT_TRUE(AndroidBridge::Calls().empty());
}

}  // namespace
