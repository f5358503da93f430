#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "platform/engine/AndroidBridge.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/TouchGestures.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"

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
  // A button number far beyond the ones in use answers false instead of failing.
  EXPECT_FALSE(engine::Input::GetMouseButtonDown(7));
  engine::Input::Reset();
  EXPECT_FALSE(engine::Input::GetMouseButtonDown(0));
  EXPECT_EQ(engine::Input::touchCount(), 0);
  EXPECT_TRUE(engine::Input::mousePosition() == engine::Vector3::zero());
}

TEST(InputTest, MousePositionFollowsThePrimaryTouchWhileThereIsOne) {
  using engine::Input;
  using engine::Touch;
  using engine::TouchPhase;
  Input::Reset();
  Input::SetMousePosition({10, 20, 0});
  Input::SetTouches({Touch{7, {300, 400}, {0, 0}, TouchPhase::Began, 1}, Touch{8, {500, 600}, {}, TouchPhase::Began, 1}});
  // The first touch in the list gives the position, with z at 0. The mouse position set earlier is
  // hidden, not overwritten.
  EXPECT_TRUE(Input::mousePosition() == engine::Vector3(300, 400, 0));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 8);
  testsupport::LogCapture log;
  EXPECT_EQ(Input::GetTouch(2).fingerId, 0);  // out of range: logged, a default touch
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "Input.GetTouch: index 2 out of range, touchCount is 2"));
  Input::SetTouches({});
  // With no touches left, the stored mouse position shows through again.
  EXPECT_TRUE(Input::mousePosition() == engine::Vector3(10, 20, 0));
  Input::Reset();
}

TEST(InputTest, ButtonsKeysAndAxesAreSettableOneByOne) {
  using engine::Input;
  using engine::KeyCode;
  Input::Reset();
  Input::SetMouseButton(1, true);
  Input::SetMouseButtonUp(2, true);
  EXPECT_TRUE(Input::GetMouseButton(1));
  // Held, pressed and released are separate flags: setting one does not imply another, so a test
  // must set each state that the code under test reads.
  EXPECT_FALSE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::GetMouseButtonUp(2));
  EXPECT_FALSE(Input::GetMouseButton(3));
  for (KeyCode key : {KeyCode::Space, KeyCode::LeftAlt, KeyCode::LeftControl, KeyCode::A, KeyCode::C, KeyCode::D,
                      KeyCode::X}) {
    Input::SetKeyDown(key, true);
    EXPECT_TRUE(Input::GetKeyDown(key)) << static_cast<int>(key);
    EXPECT_FALSE(Input::GetKey(key));
    EXPECT_FALSE(Input::GetKeyUp(key));
    // Cleared within the loop so that each key is tested without the earlier ones still down.
    Input::SetKeyDown(key, false);
  }
  Input::SetKey(KeyCode::X, true);
  EXPECT_TRUE(Input::GetKey(KeyCode::X));
  EXPECT_FALSE(Input::GetKey(KeyCode::D));
  Input::SetAxis("Mouse X", 0.5f);
  Input::SetAxis("Mouse ScrollWheel", -1.0f);
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.5f);
  // A known axis that was never set reads as zero without an error, unlike the unknown axis below,
  // which also reads as zero but is logged.
  EXPECT_EQ(Input::GetAxis("Mouse Y"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), -1.0f);
  testsupport::LogCapture log;
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "Input Axis Horizontal is not setup."));
  Input::Reset();
  EXPECT_FALSE(Input::GetKey(KeyCode::X));
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

TEST(TouchGesturesTest, BuildsFramesOfTouches) {
  using engine::Input;
  using engine::TouchPhase;
  using engine::Vector2;
  Input::Reset();
  engine::TouchGestures g;
  // Queues frames without touching Input: one for the press, three for the move and one for the
  // release, which makes the five rows below.
  g.Press({100, 100}).Move({130, 100}, 3).Release();
  struct Row {
    TouchPhase phase;
    float x;
    float dx;
  };
  // The move covers 30 units in 3 frames, so x goes 110, 120, 130 with a delta of 10 each. The
  // release stays at 130 with no delta.
  const Row rows[] = {{TouchPhase::Began, 100, 0}, {TouchPhase::Moved, 110, 10}, {TouchPhase::Moved, 120, 10},
                      {TouchPhase::Moved, 130, 10}, {TouchPhase::Ended, 130, 0}};
  for (const Row& row : rows) {
    ASSERT_TRUE(g.Apply());
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, row.phase);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, row.x);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, row.dx);
  }
  // When the queue is empty, Apply returns false and also clears the touches, so the ended touch
  // does not linger.
  EXPECT_FALSE(g.Apply());
  EXPECT_EQ(Input::touchCount(), 0);

  // A second finger rests while the first one moves; a pinch moves both at once.
  g.Press({0, 0}, 0).Press({50, 50}, 1).Move({10, 0}, 1, 0);
  g.Apply();
  g.Apply();
  ASSERT_TRUE(g.Apply());
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
  g.Cancel(0).Release(1);
  g.Apply();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  g.Apply();
  // The cancelled finger is gone a frame later, so the remaining finger moves down to index 0.
  // Index and finger are not the same thing.
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

  // The distance is split evenly around the centre: 100 puts the fingers at x 450 and 550, and 300
  // puts them at 350 and 650. The two steps come after the frame in which both begin.
  g.Pinch({500, 500}, 100, 300, 2);
  g.Apply();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_TRUE(Input::GetTouch(0).position == Vector2(450, 500));
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  g.Apply();
  g.Apply();
  EXPECT_TRUE(Input::GetTouch(0).position == Vector2(350, 500));
  EXPECT_TRUE(Input::GetTouch(1).position == Vector2(650, 500));
  // The pinch releases its fingers itself, so no Release call is needed before the queue runs dry.
  g.Apply();
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
  EXPECT_FALSE(g.Apply());
  Input::Reset();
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
  // A call without a preset answer gives an object named after the target and the method, so a
  // chain of Java calls can go on without setting up every link.
  EXPECT_EQ(intent.id(), "pm.getLaunchIntentForPackage");
  const auto pid = AndroidBridge::CallStatic("android.os.Process", "myPid");
  // The answer must be read as the exact type it was stored with, since std::get throws on any
  // other alternative.
  EXPECT_EQ(std::get<std::int32_t>(pid), 4242);
  EXPECT_FALSE(engine::Application::quitRequested());
  // Killing the process is turned into a quit request, which lets the test see it and carry on.
  AndroidBridge::CallStatic("android.os.Process", "killProcess", {pid});
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_EQ(AndroidBridge::CallTexts(),
            (std::vector<std::string>{"currentActivity.getPackageManager()", "pm.getLaunchIntentForPackage(\"com.hunt\")",
                                      "android.os.Process.myPid()", "android.os.Process.killProcess(4242)"}));

  AndroidBridge::SetFailure("pm", "boom", "java.lang.SecurityException");
  EXPECT_THROW(AndroidBridge::Call(pm, "boom"), engine::AndroidJavaException);
  // Calling on an empty object throws even though no failure was set for it, like a null reference
  // in Java.
  EXPECT_THROW(AndroidBridge::Call(AndroidJavaObject(), "finish"), engine::AndroidJavaException);
  AndroidBridge::Reset();
  EXPECT_TRUE(AndroidBridge::Calls().empty());
}

// A listener handed to Java is kept by interface name; Java calls it back from a thread of its own.
TEST(AndroidBridgeTest, ProxiesPassedAreFoundAndCalledBackFromAnyThread) {
  struct Listener : engine::AndroidJavaProxy {
    Listener() : AndroidJavaProxy("com.hunt.IListener") {}
    engine::AndroidValue Invoke(const std::string& method, const std::vector<engine::AndroidValue>& args) override {
      // Other methods go to the base class, which throws for a method it does not handle; the last
      // Invoke below relies on that.
      if (method != "OnCallBack") return AndroidJavaProxy::Invoke(method, args);
      heard = std::get<std::string>(args.at(0));
      return {};
    }
    std::string heard;
  };
  AndroidBridge::Reset();
  auto listener = std::make_shared<Listener>();
  AndroidBridge::CallStatic("com.hunt.Receiver", "AddListener", {listener});
  AndroidBridge::CallStatic("com.hunt.Other", "AddListener", {std::make_shared<engine::AndroidJavaProxy>("com.hunt.IOther")});
  EXPECT_EQ(AndroidBridge::CallTexts(),
            (std::vector<std::string>{"com.hunt.Receiver.AddListener(proxy(com.hunt.IListener))",
                                      "com.hunt.Other.AddListener(proxy(com.hunt.IOther))"}));
  ASSERT_EQ(AndroidBridge::ProxiesPassed().size(), 2u);
  const auto found = AndroidBridge::ProxiesPassed("com.hunt.IListener");
  ASSERT_EQ(found.size(), 1u);
  // The same instance comes back, not a copy, so what Java would call is the listener the test
  // holds.
  EXPECT_EQ(found[0], listener);
  // The join comes before heard is read, so the write on the other thread is finished and visible
  // without a lock.
  std::thread([&] { found[0]->Invoke("OnCallBack", {std::string("referrer")}); }).join();
  EXPECT_EQ(listener->heard, "referrer");
  EXPECT_THROW(found[0]->Invoke("Other", {}), engine::AndroidJavaException);
  AndroidBridge::Reset();
  EXPECT_TRUE(AndroidBridge::ProxiesPassed().empty());
}

TEST(ApplicationTest, RuntimePlatformNames) {
  EXPECT_EQ(engine::RuntimePlatformName(engine::RuntimePlatform::IPhonePlayer), "IPhonePlayer");
  EXPECT_EQ(engine::RuntimePlatformName(engine::RuntimePlatform::LinuxEditor), "LinuxEditor");
  // A value outside the enum falls back to its number, so the name is never empty.
  EXPECT_EQ(engine::RuntimePlatformName(static_cast<engine::RuntimePlatform>(99)), "99");
}

}  // namespace
