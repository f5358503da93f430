/*
 * Forwards the game's sound calls to pkg::AudioManager, choosing the manager function by where the
 * sound plays: without a position, at a point, at a transform or following one. Stopping, fading
 * and bus calls go straight through by name, and the class keeps no record of what is playing.
 * MuteAll is the exception to plain forwarding: it turns a flag into two volume settings.
 */
#include "util/TypedMasterAudio.h"

#include <utility>

namespace HuntSim {

using pkg::AudioManager;

// The result is the manager's own, so a caller learns from it, not from this layer, how the
// request went. The variation name arrives by value and is moved on, which spares a second string
// copy.
pkg::PlayResult TypedMasterAudio::PlaySound(const std::string& sType, float volumePercentage,
                                            std::optional<float> pitch, float delaySoundTime,
                                            std::optional<std::string> variationName,
                                            std::optional<double> timeToSchedulePlay, bool isChaining,
                                            bool isSingleSubscribedPlay) {
  return AudioManager::Play2D(sType, volumePercentage, pitch, delaySoundTime, std::move(variationName),
                              timeToSchedulePlay, isChaining, isSingleSubscribedPlay);
}

// The position is handed over as a point, with no transform involved. This form has no chaining or
// single-subscription flags, so it cannot pass them on.
pkg::PlayResult TypedMasterAudio::PlaySound3DAtVector3(const std::string& sType, const engine::Vector3& sourcePosition,
                                                       float volumePercentage, std::optional<float> pitch,
                                                       float delaySoundTime, std::optional<std::string> variationName,
                                                       std::optional<double> timeToSchedulePlay) {
  return AudioManager::PlayAtPoint(sType, sourcePosition, volumePercentage, pitch, delaySoundTime,
                                   std::move(variationName), timeToSchedulePlay);
}

// Returns nothing, so a caller that must know whether the sound started needs one of the other
// play functions. The transform pointer is passed on unchecked.
void TypedMasterAudio::PlaySound3DAtTransform(const std::string& sType, engine::Transform* sourceTrans,
                                              float volumePercentage, std::optional<float> pitch, float delaySoundTime,
                                              std::optional<std::string> variationName,
                                              std::optional<double> timeToSchedulePlay, bool isChaining,
                                              bool isSingleSubscribedPlay) {
  AudioManager::PlayAtTransform(sType, sourceTrans, volumePercentage, pitch, delaySoundTime, std::move(variationName),
                                timeToSchedulePlay, isChaining, isSingleSubscribedPlay);
}

// Answers the manager's bool instead of a PlayResult, so the caller gets no further details of the
// play.
bool TypedMasterAudio::PlaySound3DFollowTransformAndForget(const std::string& sType, engine::Transform* sourceTrans,
                                                           float volumePercentage, std::optional<float> pitch,
                                                           float delaySoundTime,
                                                           std::optional<std::string> variationName,
                                                           std::optional<double> timeToSchedulePlay, bool isChaining) {
  return AudioManager::PlayFollowingAndForget(sType, sourceTrans, volumePercentage, pitch, delaySoundTime,
                                              std::move(variationName), timeToSchedulePlay, isChaining);
}

void TypedMasterAudio::StopAllOfSound(const std::string& sType) { AudioManager::StopGroup(sType); }

// The transform comes first here, unlike in the play functions, where the sound type leads.
void TypedMasterAudio::StopSoundGroupOfTransform(engine::Transform* sourceTrans, const std::string& sType) {
  AudioManager::StopGroupOnTransform(sourceTrans, sType);
}

void TypedMasterAudio::FadeOutAllOfSound(const std::string& sType, float fadeTime) {
  AudioManager::FadeOutGroup(sType, fadeTime);
}

void TypedMasterAudio::MuteBus(const std::string& busName) { AudioManager::MuteBus(busName); }

// The flag is the manager's to interpret; this layer does not look at the bus state itself.
void TypedMasterAudio::UnmuteBus(const std::string& busName, bool shouldCheckMuteStatus) {
  AudioManager::UnmuteBus(busName, shouldCheckMuteStatus);
}

bool TypedMasterAudio::SoundGroupExists(const std::string& sType) { return AudioManager::GroupExists(sType); }

// Works on volumes and not on bus mutes, so it neither calls nor undoes MuteBus.
void TypedMasterAudio::MuteAll(bool mute) {
  const float volume = mute ? 0.0f : 1.0f;
  // Sounds and playlists have separate master volumes; setting only one would leave the other
  // audible.
  AudioManager::SetMasterVolume(volume);
  AudioManager::SetPlaylistMasterVolume(volume);
}

}  // namespace HuntSim
