/*
 * Runs the task that glides a facility's sound pitch from a start to an end value and then either
 * stops the sound or leaves it playing. The task finds the audio control on its target object,
 * starts the sound in its first frame and succeeds once its time is up. Two clocks are involved:
 * the task counts unscaled time, while the glide follows game time, so they part when the time
 * scale is not 1.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HunterVehicleFixture.h"
#include "hunt/FacilityAudioTasks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/audio/AudioSource.h"
#include "ui/facility/SpecFacilityAuidoControl.h"

namespace huntvehicle {
namespace {

using engine::GameObject;

class FacilityAudioTest : public HunterVehicleTest {
 protected:
  FacilityAudioTest() {
    facility = GameObject::Create("Crane");
    // Added before the control, so the source is already there when the control arrives.
    source = facility->AddComponent<engine::AudioSource>();
    facility->AddComponent<HuntGame::SpecFacilityAuidoControl>();
  }
  // The time scale is global and would slow down later tests.
  ~FacilityAudioTest() override { engine::Time::SetTimeScale(1); }
  HuntSim::FadeFacilityAudioAction* Fade(json fields) {
    // The fields come by value, so adding the target leaves the caller's row untouched.
    fields["target"] = Var("Facility");
    auto* task = BeginAs<HuntSim::FadeFacilityAudioAction>({{"type", "FadeFacilityAudioAction"}, {"fields", fields}},
                                                          {VarDecl("Facility", "SceneObject")});
    Set("Facility", engine::Ref<GameObject>(facility));
    return task;
  }
  GameObject* facility = nullptr;
  engine::AudioSource* source = nullptr;
};

TEST_F(FacilityAudioTest, AFallingRampStopsTheSoundOtherRampsPlayOn) {
  struct Row {
    const char* name;
    json fields;
    float firstPitch;
    bool playingAfter;
  };
  const std::vector<Row> rows = {
      {"defaults 0 to 1", json::object(), 0.0f, true},
      {"1 to 0.2 stops", {{"start", 1}, {"end", 0.2}}, 1.0f, false},
      {"equal stays", {{"start", 0.5}, {"end", 0.5}}, 0.5f, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Silences the source first, so that sound after one step proves the task started it.
    source->Stop();
    auto* task = Fade(row.fields);
    stepper.Step();
    EXPECT_TRUE(source->isPlaying());
    std::vector<float> pitches;
    int frames = 0;
    // The limit of 40 keeps a task that never ends from hanging the test.
    while (task->IsRunning() && frames < 40) {
      pitches.push_back(source->pitch);
      stepper.Step();
      ++frames;
    }
    // 2 s of 0.125 s frames: the 16th tick has counted them all, the 17th answers.
    EXPECT_EQ(frames, 16);
    EXPECT_EQ(StatusText(task), "Success");
    EXPECT_EQ(source->isPlaying(), row.playingAfter);
    // A linear glide over the 16 frames, the first step taken in the frame the task started.
    ASSERT_EQ(pitches.size(), 16u);
    // After k + 1 steps the pitch has covered (k + 1)/16 of the way. For 1 to 0.2 the first value
    // is 1 - 0.8/16 = 0.95.
    for (std::size_t k = 0; k < pitches.size(); ++k)
      EXPECT_NEAR(pitches[k], row.firstPitch + (task->end - task->start) * static_cast<float>(k + 1) / 16, 1e-4f) << k;
    engine::DestroyImmediate(holder);
  }
}

TEST_F(FacilityAudioTest, TheRampCountsUnscaledTime) {
  // At half speed the 2 s ramp spans only 1 s of game time, so the pitch falls from 1 to about
  // 0.5. One frame moves it by 0.03125, which the tolerance below just allows.
  engine::Time::SetTimeScale(0.5f);
  auto* task = Fade({{"start", 1}, {"end", 0}});
  stepper.StepFrames(17);
  EXPECT_EQ(StatusText(task), "Success");
  EXPECT_FALSE(source->isPlaying());
  // The glide runs on game time: half way when the real-time ramp ends and stops the sound.
  EXPECT_NEAR(source->pitch, 0.5f, 0.04f);
}

TEST_F(FacilityAudioTest, AnEarlyEndResetsTheElapsedTime) {
  auto* task = Fade(json::object());
  stepper.StepFrames(6);
  EXPECT_GT(task->elapsed, 0.0f);
  // Six frames are 0.75 s of the 2 s, so the run is cut short here. The reset lets a later run
  // count its full time.
  Tree()->StopRun();
  EXPECT_EQ(task->elapsed, 0.0f);
}

TEST_F(FacilityAudioTest, WithoutTheControlTheTaskFailsWithOneError) {
  // The target itself exists, so the error has to name the missing control and not the object.
  GameObject* bare = GameObject::Create("Bare");
  auto* task = BeginAs<HuntSim::FadeFacilityAudioAction>(
      {{"type", "FadeFacilityAudioAction"}, {"fields", {{"target", Var("Facility")}}}}, {VarDecl("Facility", "SceneObject")});
  Set("Facility", engine::Ref<GameObject>(bare));
  stepper.Step();
  EXPECT_EQ(StatusText(task), "Failure");
  EXPECT_EQ(log.Count(engine::ELogLevel::Error,
                      "FadeFacilityAudioAction: SpecFacilityAuidoControl missing on " + engine::Object::ToString(bare)),
            1u);
}

TEST_F(FacilityAudioTest, EveryFieldIsRegistered) {
  // Trees give fields by name, so the names must match these strings; working values such as
  // elapsed are expected too.
  ExpectFields("FadeFacilityAudioAction", {"target", "start", "end", "time", "audioControl", "elapsed", "stopAtEnd"});
}

}  // namespace
}  // namespace huntvehicle
