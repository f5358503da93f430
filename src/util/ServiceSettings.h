#pragma once
// The outside services' keys and ids: configuration of the build (HUNT_SERVICES_CONFIG,
// HUNT_INSTALL_REFERRER_KEY), never constants in the code and never written to a log. Read and
// configured on the main thread.
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ServiceKit {

struct ServiceSettings {
  std::string maxSdkKey;             // 86 of [A-Za-z0-9_-]
  std::string interstitialAdUnitId;  // 16 lower-case hexadecimal digits
  std::string rewardedAdUnitId;      // 16 lower-case hexadecimal digits
  std::string aihelpAppKey;          // account + "_app_" + 32 lower-case hexadecimal digits
  std::string aihelpDomain;          // a host name
  std::string aihelpAndroidAppId;    // account + "_platform_" + 32 lower-case hexadecimal digits
  std::string aihelpIosAppId;        // the same form
  std::string installReferrerKey;    // empty (nothing decrypts) or 64 hexadecimal digits
  // Product key -> six lower-case letters or digits, one distinct token for each of AdjustKeys().
  std::vector<std::pair<std::string, std::string>> adjustTokens;

  // The values the build was configured with.
  static ServiceSettings Build();
  // Empty when every value has its form, else "<key> must be <rule>" (never the value).
  std::string Check() const;

  static const ServiceSettings& Current();
  // Takes the settings when Check passes; otherwise logs the failure as an error and keeps the current ones.
  static bool Configure(ServiceSettings settings);
  // Back to Build().
  static void Reset();

  static std::span<const std::string_view> AdjustKeys();
};

}  // namespace ServiceKit
