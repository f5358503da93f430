/*
 * Keeps one provider's token record in three forms: sealed in the preferences, as JSON text in
 * memory, and as a parsed map. The constructor opens the stored text, Data parses it on demand,
 * and Entry looks up single values in the map. SetJsonData replaces the text, drops the map and
 * seals the new text.
 */
#include "services/signin/OAuthAgent.h"

#include <stdexcept>

#include "platform/engine/Debug.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/Preferences.h"
#include "platform/sdk/Sdks.h"
#include "services/analytics/AesGcm256.h"
#include "util/Base64.h"
#include "util/EvpHelpers.h"

namespace HuntGame {
namespace {

constexpr std::string_view kMarker = "gcm1:";
constexpr std::size_t kNonceBytes = 12;

std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

// m_Name has to be initialized before m_JsonData, since GetData builds the preference key from it.
OAuthAgent::OAuthAgent(std::string name) : m_Name(std::move(name)), m_JsonData(GetData()) {}

void OAuthAgent::SetJsonData(std::string json) {
  m_JsonData = std::move(json);
  m_Data.reset();
  m_DataRead = false;
  // A failed save is only logged, so the new record still serves until the agent goes.
  SaveData(m_JsonData);
}

const std::optional<std::map<std::string, std::string>>& OAuthAgent::Data() {
  if (m_DataRead) return m_Data;
  if (m_JsonData.empty()) return m_Data;
  engine::JsonReadResult read = engine::JsonReader::Parse(m_JsonData);
  if (!read.ok()) throw std::runtime_error("OAuth record of " + m_Name + ": " + read.error);
  if (!read.value.is_object()) throw std::runtime_error("OAuth record of " + m_Name + " is not an object");
  std::map<std::string, std::string> data;
  for (const auto& [key, value] : read.value.items()) {
    // {"user_id": 12} throws here, as 12 is a number. m_DataRead is still false then, so the next
    // read parses and throws again.
    if (!value.is_string()) throw std::runtime_error("OAuth record of " + m_Name + ": " + key + " is not a text");
    data.emplace(key, value.get<std::string>());
  }
  m_Data = std::move(data);
  m_DataRead = true;
  return m_Data;
}

std::string OAuthAgent::Entry(const std::string& key) {
  const auto& data = Data();
  if (!data) return {};
  auto it = data->find(key);
  if (it == data->end()) throw std::out_of_range("OAuth record of " + m_Name + " has no " + key);
  return it->second;
}

std::string OAuthAgent::GetData() const {
  const std::string key = GetDataKey();
  const std::string stored = engine::Preferences::GetString(key);
  if (!stored.starts_with(kMarker)) return stored;  // an older plain record
  std::vector<std::uint8_t> sealed;
  const std::vector<std::uint8_t> secret = sdk::Sdks::KeyStore().GetOrCreateKey("OAuth");
  // A blob of 12 bytes or fewer has nothing after its nonce and counts as unreadable.
  if (!secret.empty() && Base64::TryDecode(std::string_view(stored).substr(kMarker.size()), sealed) &&
      sealed.size() > kNonceBytes) {
    const std::span<const std::uint8_t> all(sealed);
    if (auto plain = AesGcm256::Open(secret, all.first(kNonceBytes), all.subspan(kNonceBytes), AsBytes(key)))
      return std::string(plain->begin(), plain->end());
  }
  engine::Debug::LogError("OAuth record unreadable: " + key);
  return {};
}

void OAuthAgent::SaveData(const std::string& data) const {
  const std::string key = GetDataKey();
  const std::vector<std::uint8_t> secret = sdk::Sdks::KeyStore().GetOrCreateKey("OAuth");
  if (secret.empty()) {
    // Never fall back to plain text: the record is simply not kept.
    engine::Debug::LogError("OAuth record not stored, no key: " + key);
    return;
  }
  try {
    // Each write takes a fresh nonce, as GCM loses its protection when a nonce repeats under one
    // key. It is stored in front of the ciphertext, where GetData splits it off.
    std::vector<std::uint8_t> out = EvpHelpers::RandomBytes(kNonceBytes);
    const std::vector<std::uint8_t> sealed = AesGcm256::Seal(secret, out, AsBytes(data), AsBytes(key));
    out.insert(out.end(), sealed.begin(), sealed.end());
    engine::Preferences::SetString(key, std::string(kMarker) + Base64::Encode(out));
    engine::Preferences::Save();
  } catch (const std::exception& e) {
    engine::Debug::LogError("OAuth record not stored: " + key + ": " + e.what());
  }
}

}  // namespace HuntGame
