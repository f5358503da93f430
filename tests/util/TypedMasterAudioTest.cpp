/*
 * Checks that the audio wrapper forwards its calls to AudioManager with the right operation,
 * arguments and defaults. AudioManager keeps its groups, volumes and call log in static state, so
 * the fixture resets it around each test and registers one group, "Shot". A test then makes a
 * wrapper call and reads the newest log record through Last().
 */
#include "util/TypedMasterAudio.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "support/FrameStepper.h"

namespace HuntSim {
namespace {

using pkg::AudioManager;

class TypedMasterAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioManager::Reset();
    AudioManager::AddGroup("Shot");
  }
  void TearDown() override { AudioManager::Reset(); }
  // Needs at least one recorded call, since back() on an empty log is undefined.
  const pkg::AudioCall& Last() const { return AudioManager::Calls().back(); }
};

TEST_F(TypedMasterAudioTest, DefaultsPassThrough) {
  const pkg::PlayResult played = TypedMasterAudio::PlaySound("Shot");
  EXPECT_TRUE(played.SoundPlayed);
  const auto& c = Last();
  EXPECT_EQ(c.op, "Play2D");
  EXPECT_EQ(c.name, "Shot");
  EXPECT_EQ(c.volumePercentage, 1.0f);
  EXPECT_FALSE(c.pitch);
  EXPECT_EQ(c.delaySoundTime, 0.0f);
  EXPECT_FALSE(c.variationName);
  EXPECT_FALSE(c.timeToSchedulePlay);
  EXPECT_FALSE(c.isChaining);
  EXPECT_FALSE(c.isSingleSubscribedPlay);

  // "Missing" was never added as a group, so the play is refused through the result, not by an
  // exception.
  EXPECT_FALSE(TypedMasterAudio::PlaySound("Missing").SoundPlayed);
  TypedMasterAudio::UnmuteBus("Music");
  EXPECT_EQ(Last().op, "UnmuteBus");
  EXPECT_TRUE(Last().shouldCheckMuteStatus);
}

TEST_F(TypedMasterAudioTest, ArgumentsPassUnchanged) {
  // With a delay and a schedule time given, the result reports SoundScheduled, where the default
  // call reported SoundPlayed.
  const pkg::PlayResult scheduled =
      TypedMasterAudio::PlaySound("Shot", 0.5f, 1.25f, 0.125f, std::string("Far"), 2.0, true, true);
  EXPECT_TRUE(scheduled.SoundScheduled);
  // A copy, so that c can be assigned the next record further down.
  auto c = Last();
  EXPECT_EQ(c.volumePercentage, 0.5f);
  EXPECT_EQ(c.pitch, 1.25f);
  EXPECT_EQ(c.delaySoundTime, 0.125f);
  EXPECT_EQ(c.variationName, "Far");
  EXPECT_EQ(c.timeToSchedulePlay, 2.0);
  EXPECT_TRUE(c.isChaining);
  EXPECT_TRUE(c.isSingleSubscribedPlay);

  TypedMasterAudio::PlaySound3DAtVector3("Shot", engine::Vector3(1, 2, 3), 0.25f);
  c = Last();
  EXPECT_EQ(c.op, "PlayAtPoint");
  EXPECT_TRUE(engine::Vector3::ExactlyEquals(*c.position, engine::Vector3(1, 2, 3)));
  EXPECT_EQ(c.volumePercentage, 0.25f);

  TypedMasterAudio::FadeOutAllOfSound("Shot", 1.5f);
  EXPECT_EQ(Last().op, "FadeOutGroup");
  EXPECT_EQ(Last().fadeTime, 1.5f);
  // Passes the flag explicitly, the opposite of the default true checked in DefaultsPassThrough.
  TypedMasterAudio::UnmuteBus("Music", false);
  EXPECT_FALSE(Last().shouldCheckMuteStatus);
}

TEST_F(TypedMasterAudioTest, TransformCalls) {
  testsupport::FrameStepper stepper;
  engine::GameObject* gun = engine::GameObject::Create("Gun");
  gun->transform()->SetPosition(engine::Vector3(4, 0, 2));

  TypedMasterAudio::PlaySound3DAtTransform("Shot", gun->transform());
  EXPECT_EQ(Last().op, "PlayAtTransform");
  EXPECT_EQ(Last().transform.Get(), gun->transform());
  EXPECT_TRUE(TypedMasterAudio::PlaySound3DFollowTransformAndForget("Shot", gun->transform(), 0.5f));
  EXPECT_EQ(Last().op, "PlayFollowingAndForget");
  // The follow variant returns a plain bool, so an unknown group shows up as false.
  EXPECT_FALSE(TypedMasterAudio::PlaySound3DFollowTransformAndForget("Missing", gun->transform()));
  TypedMasterAudio::StopSoundGroupOfTransform(gun->transform(), "Shot");
  EXPECT_EQ(Last().op, "StopGroupOnTransform");
  EXPECT_EQ(Last().name, "Shot");
  EXPECT_EQ(Last().transform.Get(), gun->transform());
}

TEST_F(TypedMasterAudioTest, GroupsBusesAndStops) {
  EXPECT_TRUE(TypedMasterAudio::SoundGroupExists("Shot"));
  EXPECT_FALSE(TypedMasterAudio::SoundGroupExists("Missing"));
  // Queries are logged too, also when the group does not exist.
  EXPECT_EQ(Last().op, "GroupExists");
  TypedMasterAudio::StopAllOfSound("Shot");
  EXPECT_EQ(Last().op, "StopGroup");
  TypedMasterAudio::MuteBus("Music");
  EXPECT_EQ(Last().op, "MuteBus");
  EXPECT_EQ(Last().name, "Music");
}

TEST_F(TypedMasterAudioTest, MuteAllSetsBothVolumesAndRestoresToOne) {
  // Starting away from 1 shows that unmuting sets both volumes to 1 and does not bring back 0.4
  // and 0.7.
  AudioManager::SetMasterVolume(0.4f);
  AudioManager::SetPlaylistMasterVolume(0.7f);
  TypedMasterAudio::MuteAll(true);
  EXPECT_EQ(AudioManager::MasterVolume(), 0.0f);
  EXPECT_EQ(AudioManager::PlaylistMasterVolume(), 0.0f);
  TypedMasterAudio::MuteAll(false);
  EXPECT_EQ(AudioManager::MasterVolume(), 1.0f);
  EXPECT_EQ(AudioManager::PlaylistMasterVolume(), 1.0f);
}

}  // namespace
}  // namespace HuntSim
