/*
 * Fetches the install referrer from an Android receiver, unseals the campaign name in it and
 * reports that name to analytics. Start launches a routine that waits, checks the saved preference
 * and, if nothing was handled yet, registers a listener and asks the receiver. The answer comes in
 * through the proxy's Invoke and OnCallBack and is queued for ReceiveReferrerUrl, which decodes,
 * splits, decrypts and reports. The preference is written last, so a failed attempt is repeated on
 * a later start.
 */
#include "services/analytics/GoogleInstallReferrer_Tundrel.h"

#include <map>
#include <optional>
#include <stdexcept>

#include "platform/engine/Debug.h"
#include "platform/engine/Preferences.h"
#include "platform/sdk/Sdks.h"
#include "services/analytics/AesGcm256.h"
#include "services/analytics/AnalyticsHub.h"
#include "services/queue/MessageManager.h"
#include "util/ServiceSettings.h"

namespace HuntGame {
namespace {

// Unset means the settings have not been read yet; an empty vector means they were read and hold
// no key, so they are not read again.
std::optional<std::vector<std::uint8_t>>& Key() {
  static std::optional<std::vector<std::uint8_t>> key;
  return key;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void Trace(std::string_view text) { engine::Debug::Log(text); }

}  // namespace

const std::vector<std::uint8_t>& GoogleInstallReferrer_Tundrel::KEY() {
  // The reference handed out points into the cached value, so it must not be kept across
  // ResetStatics.
  if (!Key()) Key() = AesGcm256::HexToByte(ServiceKit::ServiceSettings::Current().installReferrerKey);
  return *Key();
}

void GoogleInstallReferrer_Tundrel::ResetStatics() {
  Key().reset();
  hasResponseInstallReferrer = 0;
}

std::string GoogleInstallReferrer_Tundrel::UrlDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      // For %2B this is 2 * 16 + 11 = 43, a plus sign. Both digits are then skipped, or they would
      // be copied out as text too.
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

std::string GoogleInstallReferrer_Tundrel::GetJsonValueByKey(std::string_view jsonString, std::string_view key) {
  Trace("AAA123555");
  // This is a text search, not a parser: {"data":"ab"} yields ab, while a space after the colon or
  // a number as the value counts as an absent key.
  const std::string pattern = "\"" + std::string(key) + "\":\"";
  const std::size_t at = jsonString.find(pattern);
  if (at == std::string_view::npos) throw std::runtime_error("no text value \"" + std::string(key) + "\"");
  const std::size_t start = at + pattern.size();
  const std::size_t end = jsonString.find('"', start);
  if (end == std::string_view::npos) throw std::runtime_error("unterminated value \"" + std::string(key) + "\"");
  return std::string(jsonString.substr(start, end - start));
}

// The checks are independent and share dimension 1, so a name with several marks sets it several
// times, in the order below; a name with none leaves it alone.
void GoogleInstallReferrer_Tundrel::AnalyticCampaign(const std::string& campaign) {
  Trace("AAA123666");
  if (campaign.find("_fb_fps") != std::string::npos) {
    Trace("AAA123777");
    AnalyticsHub::SetCustomDimension(1, "fbfps");
  }
  if (campaign.find("_fb_aeo") != std::string::npos) {
    Trace("AAA123888");
    AnalyticsHub::SetCustomDimension(1, "fbaeo");
  }
  if (campaign.find("_fb_normal") != std::string::npos) {
    Trace("AAA123999");
    AnalyticsHub::SetCustomDimension(1, "fbnormal");
  }
  Trace("AAA123456");
}

InstallReferrerListenerProxy::InstallReferrerListenerProxy(std::function<void(std::string)> onCallBack)
    : AndroidJavaProxy(kInterface), onCallBack(std::move(onCallBack)) {}

void InstallReferrerListenerProxy::OnCallBack(const std::string& msg) {
  if (onCallBack) onCallBack(msg);
}

engine::AndroidValue InstallReferrerListenerProxy::Invoke(const std::string& methodName,
                                                          const std::vector<engine::AndroidValue>& args) {
  if (methodName != "OnCallBack" || args.size() != 1) return AndroidJavaProxy::Invoke(methodName, args);
  // An argument that is not text is passed on as an empty string, which ReceiveReferrerUrl then
  // rejects as a piece without '='.
  const auto* msg = std::get_if<std::string>(&args[0]);
  OnCallBack(msg != nullptr ? *msg : std::string());
  return {};
}

void GoogleInstallReferrer_Tundrel::Start() { StartCoroutine(AskForReferrer()); }

engine::Routine GoogleInstallReferrer_Tundrel::AskForReferrer() {
  Trace("AAA111");
  co_await engine::WaitForSeconds{20};
  hasResponseInstallReferrer = engine::Preferences::GetInt(kPreference, 0);
  Trace("AAA111222");
  if (hasResponseInstallReferrer == 0) {
    Trace("AAA333");
    const engine::AndroidJavaObject activity = engine::AndroidBridge::CurrentActivity();
    Trace("AAABBB");
    // Taken here, on the main thread: Java's thread only posts through it.
    MessageManager* manager = MessageManager::instance();
    std::shared_ptr<ActionQueues> queues = manager != nullptr ? manager->Queues() : nullptr;
    // The proxy holds its own share of the queues, so they still exist if the answer comes after
    // the MessageManager is gone.
    auto proxy = std::make_shared<InstallReferrerListenerProxy>([queues](std::string url) {
      if (queues)
        queues->Post([url = std::move(url)] { ReceiveReferrerUrl(url); }, MessageManager::updateQueue);
    });
    // Added before the request goes out, so that a quick answer already finds its listener.
    engine::AndroidBridge::CallStatic(kReceiverClass, "AddListener", {proxy});
    Trace("AAACCC");
    engine::AndroidBridge::CallStatic(kReceiverClass, "ResponseInstallReferrer", {activity});
    Trace("AAA444");
  }
  Trace("AAAXXX");
}

void GoogleInstallReferrer_Tundrel::ReceiveReferrerUrl(const std::string& url) {
  Trace("AAA555");
  try {
    const std::string text = UrlDecode(url);
    std::map<std::string, std::string> pairs;
    std::size_t start = 0;
    while (start <= text.size()) {
      std::size_t end = text.find('&', start);
      // The last piece runs to the end of the text; start then becomes size + 1 and ends the loop.
      // A trailing '&' leaves an empty piece, which throws below.
      if (end == std::string::npos) end = text.size();
      const std::string_view piece = std::string_view(text).substr(start, end - start);
      const std::size_t eq = piece.find('=');
      if (eq == std::string_view::npos) throw std::runtime_error("referrer piece without '='");
      const std::size_t next = piece.find('=', eq + 1);
      std::string name(piece.substr(0, eq));
      // A value stops at a second '=': for a=b=c, eq is 1 and next is 3, so one character, b, is
      // kept.
      std::string value(piece.substr(eq + 1, next == std::string_view::npos ? std::string_view::npos : next - eq - 1));
      if (!pairs.emplace(name, std::move(value)).second) throw std::runtime_error("referrer name twice: " + name);
      start = end + 1;
    }
    auto content = pairs.find("utm_content");
    if (content == pairs.end()) throw std::runtime_error("referrer without utm_content");
    const std::string data = GetJsonValueByKey(content->second, "data");
    const std::string nonce = GetJsonValueByKey(content->second, "nonce");
    Trace("AAA123123");
    const std::string plain = AesGcm256::decrypt(data, KEY(), AesGcm256::HexToByte(nonce));
    const std::string campaign = GetJsonValueByKey(plain, "campaign_group_name");
    Trace(campaign);
    Trace("AAA123222");
    AnalyticsHub::LogEvent("campaign_group_name", campaign, 0.0f);
    sdk::Sdks::Firebase().SetUserProperty("fbcamp", campaign);
    AnalyticCampaign(campaign);
    // Reached only when nothing above threw. hasResponseInstallReferrer is not changed here; it
    // picks up the 1 when the routine next reads the preference.
    engine::Preferences::SetInt(kPreference, 1);
    engine::Preferences::Save();
    Trace("AAA123333");
  } catch (const std::exception& e) {
    Trace("AAA123444");
    engine::Debug::LogError(e.what());
  }
}

}  // namespace HuntGame
