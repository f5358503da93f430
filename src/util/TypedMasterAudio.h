/*
 * Declares a stateless set of static functions over the audio manager and holds the default
 * arguments for its optional settings. Callers name a sound group and add only what differs from
 * the defaults, in declaration order.
 */
#pragma once
// The game's fixed entry into the audio manager: sound groups by name, arguments passed through unchanged.
#include <optional>
#include <string>

#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"
#include "platform/packages/AudioManager.h"

namespace HuntSim {

// Lives in HuntSim, not in HuntGame like the other classes of this library, so callers elsewhere
// must qualify it.
class TypedMasterAudio {
 public:
  // The default volume is 1.0, not 100. An empty optional stays distinct from a zero pitch, an
  // empty name or a schedule time of 0, since each reaches the manager as an optional. Setting a
  // later argument means writing out all those before it.
  static pkg::PlayResult PlaySound(const std::string& sType, float volumePercentage = 1.0f,
                                   std::optional<float> pitch = std::nullopt, float delaySoundTime = 0.0f,
                                   std::optional<std::string> variationName = std::nullopt,
                                   std::optional<double> timeToSchedulePlay = std::nullopt, bool isChaining = false,
                                   bool isSingleSubscribedPlay = false);
  // Takes its position by reference for this call; there is no object for the sound to follow.
  static pkg::PlayResult PlaySound3DAtVector3(const std::string& sType, const engine::Vector3& sourcePosition,
                                              float volumePercentage = 1.0f, std::optional<float> pitch = std::nullopt,
                                              float delaySoundTime = 0.0f,
                                              std::optional<std::string> variationName = std::nullopt,
                                              std::optional<double> timeToSchedulePlay = std::nullopt);
  // Accepts the same settings as PlaySound, with the transform inserted after the sound type.
  static void PlaySound3DAtTransform(const std::string& sType, engine::Transform* sourceTrans,
                                     float volumePercentage = 1.0f, std::optional<float> pitch = std::nullopt,
                                     float delaySoundTime = 0.0f, std::optional<std::string> variationName = std::nullopt,
                                     std::optional<double> timeToSchedulePlay = std::nullopt, bool isChaining = false,
                                     bool isSingleSubscribedPlay = false);
  // Has isChaining but no isSingleSubscribedPlay, so an argument list copied from
  // PlaySound3DAtTransform with both flags does not compile.
  static bool PlaySound3DFollowTransformAndForget(const std::string& sType, engine::Transform* sourceTrans,
                                                  float volumePercentage = 1.0f,
                                                  std::optional<float> pitch = std::nullopt,
                                                  float delaySoundTime = 0.0f,
                                                  std::optional<std::string> variationName = std::nullopt,
                                                  std::optional<double> timeToSchedulePlay = std::nullopt,
                                                  bool isChaining = false);
  // Acts on the whole named group, while the next function narrows the stop to one transform.
  static void StopAllOfSound(const std::string& sType);
  static void StopSoundGroupOfTransform(engine::Transform* sourceTrans, const std::string& sType);
  // The fade time has no default, so the caller must choose it.
  static void FadeOutAllOfSound(const std::string& sType, float fadeTime);
  static void MuteBus(const std::string& busName);
  // The check is on unless a caller passes false.
  static void UnmuteBus(const std::string& busName, bool shouldCheckMuteStatus = true);
  static bool SoundGroupExists(const std::string& sType);
  // Both master volumes to 0 or back to 1, whatever they were before.
  static void MuteAll(bool mute);
};

}  // namespace HuntSim
