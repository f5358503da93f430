#pragma once
// The audio manager package: named sound groups on buses, played in 2D, at points or on transforms. Nothing
// sounds; every call is recorded in order for tests to read.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"

namespace pkg {

// A play of an existing group is played, or scheduled when it was given a time to play at.
struct PlayResult {
  bool SoundPlayed = false;
  bool SoundScheduled = false;
};

struct AudioCall {
  std::string op;
  // The group, or the bus for the bus calls.
  std::string name;
  std::optional<engine::Vector3> position;
  engine::Ref<engine::Transform> transform;
  float volumePercentage = 1.0f;
  std::optional<float> pitch;
  float delaySoundTime = 0.0f;
  std::optional<std::string> variationName;
  std::optional<double> timeToSchedulePlay;
  bool isChaining = false;
  bool isSingleSubscribedPlay = false;
  float fadeTime = 0.0f;
  bool shouldCheckMuteStatus = false;
  float volume = 0.0f;
};

class AudioManager {
 public:
  static void AddGroup(std::string name);
  static bool GroupExists(std::string_view name);

  static PlayResult Play2D(std::string_view group, float volumePercentage, std::optional<float> pitch,
                           float delaySoundTime, std::optional<std::string> variationName,
                           std::optional<double> timeToSchedulePlay, bool isChaining, bool isSingleSubscribedPlay);
  static PlayResult PlayAtPoint(std::string_view group, const engine::Vector3& position, float volumePercentage,
                                std::optional<float> pitch, float delaySoundTime,
                                std::optional<std::string> variationName, std::optional<double> timeToSchedulePlay);
  static PlayResult PlayAtTransform(std::string_view group, engine::Transform* transform, float volumePercentage,
                                    std::optional<float> pitch, float delaySoundTime,
                                    std::optional<std::string> variationName,
                                    std::optional<double> timeToSchedulePlay, bool isChaining,
                                    bool isSingleSubscribedPlay);
  // Answers whether the group exists.
  static bool PlayFollowingAndForget(std::string_view group, engine::Transform* transform, float volumePercentage,
                                     std::optional<float> pitch, float delaySoundTime,
                                     std::optional<std::string> variationName,
                                     std::optional<double> timeToSchedulePlay, bool isChaining);

  static void StopGroup(std::string_view group);
  static void StopGroupOnTransform(engine::Transform* transform, std::string_view group);
  static void FadeOutGroup(std::string_view group, float fadeTime);
  static void MuteBus(std::string_view bus);
  static void UnmuteBus(std::string_view bus, bool shouldCheckMuteStatus);

  static float MasterVolume();
  static void SetMasterVolume(float volume);
  static float PlaylistMasterVolume();
  static void SetPlaylistMasterVolume(float volume);

  static const std::vector<AudioCall>& Calls();
  // Groups, volumes (1) and the record back to the start.
  static void Reset();
};

}  // namespace pkg
