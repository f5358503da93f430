/*
 * Builds the service settings from the macros of a generated header, validates replacements and
 * keeps one current copy for the whole process. The copy is built on first use; Configure replaces
 * it only with settings that pass Check, and Reset goes back to the built values. Current returns
 * a reference to that single object, so a later Configure or Reset changes what its holders see.
 * There is no lock around replacement, so it must not overlap with reads on other threads.
 */
#include "util/ServiceSettings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <set>

#include "platform/engine/Debug.h"

#if !__has_include("util/ServiceSettingsDefaults.h")
#error "util/ServiceSettingsDefaults.h is made by src/util/ServiceSettings.cmake, which CMake has not run"
#endif
#include "util/ServiceSettingsDefaults.h"

namespace ServiceKit {
namespace {

// Matching is case-sensitive. The number 32 also stands in the messages of Check, so a change to
// this list must be made there too.
constexpr std::array<std::string_view, 32> kAdjustKeys = {
    "limitgiftpack1", "limitgiftpack2", "limitgiftpack3", "giftpack1",   "giftpack2",   "giftpack3",
    "giftpack4",      "gem1",           "gem2",           "gem3",        "gem4",        "gem5",
    "gem6",           "vault1",         "vault2",         "vault3",      "builder1",    "builder2",
    "builder3",       "researcher1",    "researcher2",    "researcher3", "online1",     "online2",
    "IMP6",           "IMP11",          "IMP17",          "noads",       "piggybank",   "UnlockBuffet1",
    "RepairCenter1Rank2", "Track1Rank2"};

bool IsLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
// The cast is needed because std::isalnum is undefined for negative values, which a plain char can
// hold.
bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Empty text passes, so callers test the length or emptiness themselves.
bool AllOf(std::string_view text, bool (*pred)(char)) { return std::all_of(text.begin(), text.end(), pred); }

bool IsLowerHexOf(std::string_view text, std::size_t length) {
  return text.size() == length && AllOf(text, IsLowerHex);
}

// account + marker + 32 lower-case hexadecimal digits
bool IsAccountId(std::string_view text, std::string_view marker) {
  // An account may hold only letters and digits, so the first marker is the only possible split.
  // For "studio_app_" plus digits, the marker is at 6 and the digits start at 11.
  const std::size_t at = text.find(marker);
  if (at == std::string_view::npos || at == 0) return false;
  return AllOf(text.substr(0, at), IsAlnum) && IsLowerHexOf(text.substr(at + marker.size()), 32);
}

bool IsHostName(std::string_view text) {
  if (text.empty() || text.size() > 253 || text.find('.') == std::string_view::npos) return false;
  std::size_t start = 0;
  // The bound includes the size so that a trailing dot is caught: in "a.b." the start reaches 4,
  // which equals the size, and the empty last label is refused. In "a.b" the start goes from 2 to
  // 4, past the size of 3, and the loop ends.
  while (start <= text.size()) {
    std::size_t end = text.find('.', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view label = text.substr(start, end - start);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    if (!AllOf(label, [](char c) { return IsAlnum(c) || c == '-'; })) return false;
    start = end + 1;
  }
  return true;
}

// A function-local static is initialised on the first call, so its use does not depend on the
// order in which globals are set up.
ServiceSettings& Stored() {
  static ServiceSettings settings = ServiceSettings::Build();
  return settings;
}

}  // namespace

ServiceSettings ServiceSettings::Build() {
  ServiceSettings s;
  s.maxSdkKey = SVC_MAX_SDK_KEY;
  s.interstitialAdUnitId = SVC_MAX_INTERSTITIAL;
  s.rewardedAdUnitId = SVC_MAX_REWARDED;
  s.aihelpAppKey = SVC_AIHELP_APP_KEY;
  s.aihelpDomain = SVC_AIHELP_DOMAIN;
  s.aihelpAndroidAppId = SVC_AIHELP_ANDROID;
  s.aihelpIosAppId = SVC_AIHELP_IOS;
  s.installReferrerKey = SVC_INSTALL_REFERRER_KEY;
  // The macro expands inside the braces, so it has to supply the list entries themselves.
  s.adjustTokens = {SVC_ADJUST_TOKENS};
  return s;
}

// Returns the message for the first rule broken, or an empty string when all hold.
std::string ServiceSettings::Check() const {
  if (maxSdkKey.size() != 86 || !AllOf(maxSdkKey, [](char c) { return IsAlnum(c) || c == '-' || c == '_'; }))
    return "max.sdkKey must be 86 letters, digits, '-' or '_'";
  if (!IsLowerHexOf(interstitialAdUnitId, 16)) return "max.interstitialAdUnitId must be 16 lower-case hexadecimal digits";
  if (!IsLowerHexOf(rewardedAdUnitId, 16)) return "max.rewardedAdUnitId must be 16 lower-case hexadecimal digits";
  if (!IsAccountId(aihelpAppKey, "_app_"))
    return "aihelp.appKey must be account name + \"_app_\" + 32 lower-case hexadecimal digits";
  if (!IsHostName(aihelpDomain)) return "aihelp.domain must be a host name";
  if (!IsAccountId(aihelpAndroidAppId, "_platform_"))
    return "aihelp.androidAppId must be account name + \"_platform_\" + 32 lower-case hexadecimal digits";
  if (!IsAccountId(aihelpIosAppId, "_platform_"))
    return "aihelp.iosAppId must be account name + \"_platform_\" + 32 lower-case hexadecimal digits";
  // An empty key is accepted, and unlike the ids above this one may use upper-case digits.
  if (!installReferrerKey.empty() &&
      (installReferrerKey.size() != 64 ||
       !AllOf(installReferrerKey, [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; })))
    return "HUNT_INSTALL_REFERRER_KEY must be empty or 64 hexadecimal digits";
  if (adjustTokens.size() != kAdjustKeys.size()) return "adjustTokens must hold exactly the 32 product keys";
  // Both sets hold views onto strings in adjustTokens, which outlives them and is not changed
  // here.
  std::set<std::string_view> keys;
  std::set<std::string_view> tokens;
  for (const auto& [key, token] : adjustTokens) {
    // With the size already equal to the list's, refusing unknown and repeated keys also proves
    // that none is missing.
    if (std::find(kAdjustKeys.begin(), kAdjustKeys.end(), key) == kAdjustKeys.end() || !keys.insert(key).second)
      return "adjustTokens must hold exactly the 32 product keys";
    if (token.size() != 6 || !AllOf(token, [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }))
      return "adjustTokens." + key + " must be 6 lower-case letters or digits";
    if (!tokens.insert(token).second) return "adjustTokens." + key + " must differ from every other token";
  }
  return {};
}

const ServiceSettings& ServiceSettings::Current() { return Stored(); }

bool ServiceSettings::Configure(ServiceSettings settings) {
  // The check comes before the stored copy is touched, so a refusal leaves the current settings in
  // force.
  if (std::string failure = settings.Check(); !failure.empty()) {
    engine::Debug::LogError("[ServiceSettings] refused: " + failure);
    return false;
  }
  Stored() = std::move(settings);
  return true;
}

// The built values are stored without a call to Check.
void ServiceSettings::Reset() { Stored() = Build(); }

// The span stays valid for the whole run because the array has static storage.
std::span<const std::string_view> ServiceSettings::AdjustKeys() { return kAdjustKeys; }

}  // namespace ServiceKit
