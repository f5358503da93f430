/*
 * Answers audio calls from one shared state that holds the groups, the call records and two
 * volumes. A play, stop, fade, mute or volume change appends a record first, and the method then
 * fills in the arguments it was given. What a play answers depends on the groups added so far, so
 * AddGroup has to run before a play can report success. Reading a volume or the records, and
 * Reset, add no record.
 */
#include "platform/packages/AudioManager.h"

#include <algorithm>
#include <utility>

namespace pkg {
namespace {

struct State {
  std::vector<std::string> groups;
  std::vector<AudioCall> calls;
  float masterVolume = 1.0f;
  float playlistMasterVolume = 1.0f;
};

// Built on first use, so it exists even when a call arrives during static initialisation
// elsewhere. Nothing here locks the contents, so calls must not overlap across threads.
State& S() {
  static State state;
  return state;
}

// Exact, case-sensitive match that adds no record. Inner checks use it instead of GroupExists,
// which would put a call in the log that the caller did not make.
bool Exists(std::string_view name) {
  const auto& g = S().groups;
  return std::find(g.begin(), g.end(), name) != g.end();
}

// The reference points into the calls vector and the next Record may move its elements, so fill
// the entry in before anything else records. Fields left alone keep their defaults.
AudioCall& Record(std::string op, std::string_view name) {
  AudioCall call;
  call.op = std::move(op);
  call.name = std::string(name);
  return S().calls.emplace_back(std::move(call));
}

// An unknown group leaves both flags false. The choice goes by whether a time was given, not by
// its value: a time of 0.0 on an existing group sets SoundScheduled and leaves SoundPlayed false.
PlayResult ResultFor(std::string_view group, const std::optional<double>& timeToSchedulePlay) {
  PlayResult r;
  if (!Exists(group)) return r;
  (timeToSchedulePlay ? r.SoundScheduled : r.SoundPlayed) = true;
  return r;
}

}  // namespace

void AudioManager::AddGroup(std::string name) {
  // Recorded before the duplicate check, so adding a name twice gives two records but one group.
  // Record copies the name, which leaves it free to be moved on the next line.
  Record("AddGroup", name);
  if (!Exists(name)) S().groups.push_back(std::move(name));
}

bool AudioManager::GroupExists(std::string_view name) {
  Record("GroupExists", name);
  return Exists(name);
}

PlayResult AudioManager::Play2D(std::string_view group, float volumePercentage, std::optional<float> pitch,
                                float delaySoundTime, std::optional<std::string> variationName,
                                std::optional<double> timeToSchedulePlay, bool isChaining,
                                bool isSingleSubscribedPlay) {
  AudioCall& c = Record("Play2D", group);
  c.volumePercentage = volumePercentage;
  c.pitch = pitch;
  c.delaySoundTime = delaySoundTime;
  c.variationName = std::move(variationName);
  c.timeToSchedulePlay = timeToSchedulePlay;
  c.isChaining = isChaining;
  c.isSingleSubscribedPlay = isSingleSubscribedPlay;
  return ResultFor(group, timeToSchedulePlay);
}

PlayResult AudioManager::PlayAtPoint(std::string_view group, const engine::Vector3& position, float volumePercentage,
                                     std::optional<float> pitch, float delaySoundTime,
                                     std::optional<std::string> variationName,
                                     std::optional<double> timeToSchedulePlay) {
  AudioCall& c = Record("PlayAtPoint", group);
  c.position = position;
  c.volumePercentage = volumePercentage;
  c.pitch = pitch;
  c.delaySoundTime = delaySoundTime;
  c.variationName = std::move(variationName);
  c.timeToSchedulePlay = timeToSchedulePlay;
  return ResultFor(group, timeToSchedulePlay);
}

PlayResult AudioManager::PlayAtTransform(std::string_view group, engine::Transform* transform, float volumePercentage,
                                         std::optional<float> pitch, float delaySoundTime,
                                         std::optional<std::string> variationName,
                                         std::optional<double> timeToSchedulePlay, bool isChaining,
                                         bool isSingleSubscribedPlay) {
  AudioCall& c = Record("PlayAtTransform", group);
  c.transform = transform;
  // Keeps the position as it was at the call, so later movement does not change the record. A null
  // transform leaves position empty.
  if (transform != nullptr) c.position = transform->position();
  c.volumePercentage = volumePercentage;
  c.pitch = pitch;
  c.delaySoundTime = delaySoundTime;
  c.variationName = std::move(variationName);
  c.timeToSchedulePlay = timeToSchedulePlay;
  c.isChaining = isChaining;
  c.isSingleSubscribedPlay = isSingleSubscribedPlay;
  return ResultFor(group, timeToSchedulePlay);
}

bool AudioManager::PlayFollowingAndForget(std::string_view group, engine::Transform* transform, float volumePercentage,
                                          std::optional<float> pitch, float delaySoundTime,
                                          std::optional<std::string> variationName,
                                          std::optional<double> timeToSchedulePlay, bool isChaining) {
  AudioCall& c = Record("PlayFollowingAndForget", group);
  c.transform = transform;
  if (transform != nullptr) c.position = transform->position();
  c.volumePercentage = volumePercentage;
  c.pitch = pitch;
  c.delaySoundTime = delaySoundTime;
  c.variationName = std::move(variationName);
  c.timeToSchedulePlay = timeToSchedulePlay;
  c.isChaining = isChaining;
  // A scheduled play and an immediate one give the same answer here, and a null transform does not
  // change it.
  return Exists(group);
}

void AudioManager::StopGroup(std::string_view group) { Record("StopGroup", group); }

void AudioManager::StopGroupOnTransform(engine::Transform* transform, std::string_view group) {
  Record("StopGroupOnTransform", group).transform = transform;
}

void AudioManager::FadeOutGroup(std::string_view group, float fadeTime) {
  Record("FadeOutGroup", group).fadeTime = fadeTime;
}

void AudioManager::MuteBus(std::string_view bus) { Record("MuteBus", bus); }

void AudioManager::UnmuteBus(std::string_view bus, bool shouldCheckMuteStatus) {
  Record("UnmuteBus", bus).shouldCheckMuteStatus = shouldCheckMuteStatus;
}

float AudioManager::MasterVolume() { return S().masterVolume; }

// The value is stored as given, with no clamping: 2.5 reads back as 2.5.
void AudioManager::SetMasterVolume(float volume) {
  Record("SetMasterVolume", "").volume = volume;
  S().masterVolume = volume;
}

float AudioManager::PlaylistMasterVolume() { return S().playlistMasterVolume; }

void AudioManager::SetPlaylistMasterVolume(float volume) {
  Record("SetPlaylistMasterVolume", "").volume = volume;
  S().playlistMasterVolume = volume;
}

// This is the live list: it grows with later calls, and references to its elements do not outlast
// the next recorded call.
const std::vector<AudioCall>& AudioManager::Calls() { return S().calls; }

// Assigns over the same object, so a reference obtained from Calls stays bound and then shows an
// empty list.
void AudioManager::Reset() { S() = State{}; }

}  // namespace pkg
