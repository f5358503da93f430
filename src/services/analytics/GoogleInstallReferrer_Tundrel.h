#pragma once
// Reports an ad-driven install's campaign once: the store's referrer carries it AES-256-GCM sealed under
// the build's install-referrer key. The preference "TundrelResponseInstallReferrer" becomes 1, saved at
// once, after a complete handling, so a later crash cannot report twice. Main thread: the Android
// listener posts the referrer text to it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AndroidBridge.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace HuntGame {

class ActionQueues;

// The listener handed to the Android receiver. Java calls OnCallBack on a thread of its own, so it only
// posts the text to the main thread's update queue; without a MessageManager it is dropped.
class InstallReferrerListenerProxy : public engine::AndroidJavaProxy {
 public:
  static constexpr const char* kInterface = "com.hunt.host.IGooglePlayInstallReferrerReceiverListener";

  explicit InstallReferrerListenerProxy(std::function<void(std::string)> onCallBack);
  void OnCallBack(const std::string& msg);
  engine::AndroidValue Invoke(const std::string& methodName, const std::vector<engine::AndroidValue>& args) override;

  std::function<void(std::string)> onCallBack;
};

class GoogleInstallReferrer_Tundrel : public engine::Behaviour {
  ENGINE_COMPONENT(GoogleInstallReferrer_Tundrel, engine::Behaviour)

 public:
  static constexpr const char* kPreference = "TundrelResponseInstallReferrer";
  static constexpr const char* kReceiverClass = "com.hunt.host.GooglePlayInstallReferrerReceiver";

  // Asks the receiver for the referrer 20 seconds of game time after start, until one was handled.
  void Start() override;
  static inline std::int32_t hasResponseInstallReferrer = 0;

  // The 32-byte key, read from the settings on first use; empty when none is configured.
  static const std::vector<std::uint8_t>& KEY();
  // Every failure is caught: "AAA123444", then the failure as an error.
  static void ReceiveReferrerUrl(const std::string& url);
  // The text between "key":" and the next quote; an absent key or an open end throws std::runtime_error.
  static std::string GetJsonValueByKey(std::string_view jsonString, std::string_view key);
  static void AnalyticCampaign(const std::string& campaign);

  // Percent escapes and "+" undone; an escape that is not two hexadecimal digits stays as written.
  static std::string UrlDecode(std::string_view text);
  static void ResetStatics();

 private:
  engine::Routine AskForReferrer();
};

}  // namespace HuntGame
