/*
 * Pins down in which update a Timer callback runs. Callbacks write "name@frame" into a journal,
 * and the tests advance the engine in steps of an eighth of a second, which a float holds exactly,
 * so the expected frame numbers can be counted by hand.
 */
#include <gmock/gmock.h>

#include "FrameworkFixture.h"
#include "platform/engine/Time.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/framework/Timer.h"

namespace {

using framework::Timer;
using fwtest::Journal;
using ::testing::ElementsAre;

class TimerTest : public fwtest::FrameworkTest {
 protected:
  Journal journal;
  void SetUp() override {
    FrameworkTest::SetUp();
    Base();
    // This step is frame 1, so a test's own first Step is frame 2.
    Step();
  }
  std::function<void()> Noting(const std::string& name) {
    return [this, name] { journal.push_back(name + "@" + std::to_string(engine::Time::frameCount())); };
  }
};

TEST_F(TimerTest, AQuarterSecondAtAnEighthFiresInTheSecondUpdateAfterRegistering) {
  Timer::Once(0.25f, Noting("tuner"));
  Step();
  EXPECT_TRUE(journal.empty());
  Step();
  EXPECT_THAT(journal, ElementsAre("tuner@3"));
  Step(4);
  EXPECT_EQ(journal.size(), 1u) << "one shot";
}

TEST_F(TimerTest, TheRegisteringUpdateIsNotCounted) {
  // Registered from an asset completion, which runs in the same update before the timers.
  auto* resources = Add<framework::ResourceComponent>();
  Write("package/a.txt", "a");
  framework::LoadAssetCallbacks callbacks;
  // The callback registers in frame 2, which does not count; frames 3 and 4 add up to 0.25.
  // Counting frame 2 would give "inner@3".
  callbacks.success = [this](auto&&...) { Timer::Once(0.25f, Noting("inner")); };
  resources->LoadAsset("a.txt", callbacks);
  Step();
  Step();
  EXPECT_TRUE(journal.empty());
  Step();
  EXPECT_THAT(journal, ElementsAre("inner@4"));
}

TEST_F(TimerTest, RealTimeTimersCountWhileGameTimeStands) {
  engine::Time::SetTimeScale(0);
  Timer::Once(0.25f, Noting("scaled"));
  Timer::Once(0.25f, Noting("real"), true);
  // Frames 2 and 3 pass with game time at zero; the scaled timer needs frames 4 and 5.
  Step(2);
  EXPECT_THAT(journal, ElementsAre("real@3"));
  engine::Time::SetTimeScale(1);
  Step(2);
  EXPECT_THAT(journal, ElementsAre("real@3", "scaled@5"));
}

TEST_F(TimerTest, TimersDueTogetherFireInRegistrationOrderAndCancelHolds) {
  Timer::Once(0.25f, Noting("first"));
  // 0.2 is not reached after one step (0.125) but is after two (0.25), so it falls due together
  // with "first" and still runs after it, despite its shorter delay.
  Timer::Once(0.2f, Noting("second"));
  const int cancelled = Timer::Once(0.125f, Noting("cancelled"));
  EXPECT_TRUE(Timer::Cancel(cancelled));
  EXPECT_FALSE(Timer::Cancel(cancelled));
  Step(2);
  EXPECT_THAT(journal, ElementsAre("first@3", "second@3"));
  EXPECT_EQ(Timer::PendingCount(), 0u);
}

}  // namespace
