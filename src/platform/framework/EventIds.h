/*
 * Turns event class names into int ids by hashing them at compile time. The constants and FromName
 * go through the same function, so a name gives the same id wherever it is used, with no table to
 * register in and no dependence on declaration order. Event argument types return these ids from
 * Id(), and the event component uses them as keys of its handler map, so two names with an equal
 * hash would share one handler list.
 */
#pragma once
// Event ids of the framework's events. A game event type takes FromName of its class name; ids only need to
// be unique among the types that are fired.
#include <cstdint>
#include <string_view>

namespace framework {

// 32-bit FNV-1a of the name.
constexpr int EventIdFromName(std::string_view name) {
  // The FNV offset basis, which is also the hash of an empty name. The state is unsigned because
  // the multiplication below is meant to wrap modulo 2^32; signed overflow is not allowed in a
  // constant expression.
  std::uint32_t h = 2166136261u;
  for (const char c : name) {
    // The cast keeps bytes from 0x80 up from being sign-extended where char is signed: 0xE9 would
    // otherwise flip the upper 24 bits as well. For "a", 0x811C9DC5 becomes 0x811C9DA4 here and
    // 0xE40C292C after the multiplication.
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  // Hashes from 2^31 up become negative ids: "a" gives -468965076. Code that handles ids must
  // therefore not treat negative values as invalid.
  return static_cast<int>(h);
}

struct EventIds {
  // For event types without a constant below. FromName("DownloadStartEventArgs") equals
  // DownloadStart.
  static constexpr int FromName(std::string_view name) { return EventIdFromName(name); }

  // The text in quotes decides the id, not the name of the constant. Here and below it is the
  // constant's name followed by "EventArgs"; changing the text changes the id.
  static constexpr int WebRequestStart = EventIdFromName("WebRequestStartEventArgs");
  static constexpr int WebRequestSuccess = EventIdFromName("WebRequestSuccessEventArgs");
  static constexpr int WebRequestFailure = EventIdFromName("WebRequestFailureEventArgs");
  static constexpr int DownloadStart = EventIdFromName("DownloadStartEventArgs");
  static constexpr int DownloadUpdate = EventIdFromName("DownloadUpdateEventArgs");
  static constexpr int DownloadSuccess = EventIdFromName("DownloadSuccessEventArgs");
  static constexpr int DownloadFailure = EventIdFromName("DownloadFailureEventArgs");
  static constexpr int ResourceUpdateStart = EventIdFromName("ResourceUpdateStartEventArgs");
  static constexpr int ResourceUpdateChanged = EventIdFromName("ResourceUpdateChangedEventArgs");
  static constexpr int ResourceUpdateSuccess = EventIdFromName("ResourceUpdateSuccessEventArgs");
  static constexpr int ResourceUpdateFailure = EventIdFromName("ResourceUpdateFailureEventArgs");
  static constexpr int LoadSceneSuccess = EventIdFromName("LoadSceneSuccessEventArgs");
  static constexpr int LoadSceneFailure = EventIdFromName("LoadSceneFailureEventArgs");
  static constexpr int LoadSceneUpdate = EventIdFromName("LoadSceneUpdateEventArgs");
  static constexpr int UnloadSceneSuccess = EventIdFromName("UnloadSceneSuccessEventArgs");
  static constexpr int UnloadSceneFailure = EventIdFromName("UnloadSceneFailureEventArgs");
  static constexpr int OpenUIFormSuccess = EventIdFromName("OpenUIFormSuccessEventArgs");
  static constexpr int OpenUIFormFailure = EventIdFromName("OpenUIFormFailureEventArgs");
  static constexpr int CloseUIFormComplete = EventIdFromName("CloseUIFormCompleteEventArgs");
  static constexpr int NetworkConnected = EventIdFromName("NetworkConnectedEventArgs");
  static constexpr int NetworkClosed = EventIdFromName("NetworkClosedEventArgs");
  static constexpr int NetworkMissHeartBeat = EventIdFromName("NetworkMissHeartBeatEventArgs");
  static constexpr int NetworkError = EventIdFromName("NetworkErrorEventArgs");
  static constexpr int NetworkCustomError = EventIdFromName("NetworkCustomErrorEventArgs");
  static constexpr int LoadDataTableSuccess = EventIdFromName("LoadDataTableSuccessEventArgs");
  static constexpr int LoadDataTableFailure = EventIdFromName("LoadDataTableFailureEventArgs");
  static constexpr int LoadDictionarySuccess = EventIdFromName("LoadDictionarySuccessEventArgs");
  static constexpr int LoadDictionaryFailure = EventIdFromName("LoadDictionaryFailureEventArgs");
  static constexpr int LoadConfigSuccess = EventIdFromName("LoadConfigSuccessEventArgs");
  static constexpr int LoadConfigFailure = EventIdFromName("LoadConfigFailureEventArgs");
  static constexpr int PlaySoundSuccess = EventIdFromName("PlaySoundSuccessEventArgs");
  static constexpr int PlaySoundFailure = EventIdFromName("PlaySoundFailureEventArgs");
  static constexpr int ShowEntitySuccess = EventIdFromName("ShowEntitySuccessEventArgs");
  static constexpr int ShowEntityFailure = EventIdFromName("ShowEntityFailureEventArgs");
  static constexpr int HideEntityComplete = EventIdFromName("HideEntityCompleteEventArgs");
};

}  // namespace framework
