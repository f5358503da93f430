#pragma once
// One sign-in provider's agent. Its token record lives under "OAuth." + name in the preferences,
// sealed with AES-256-GCM under the key store's key "OAuth" ("gcm1:" + Base64(nonce, ciphertext, tag),
// the preference key as associated data). An unmarked record is an older plain one: read as it is,
// sealed at the next write. Main thread; agents are held by shared_ptr, so that a late SDK answer finds
// out whether its agent still exists.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace HuntGame {

class OAuthAgent : public std::enable_shared_from_this<OAuthAgent> {
 public:
  using Complete = std::function<void()>;
  using Failure = std::function<void()>;

  explicit OAuthAgent(std::string name);
  virtual ~OAuthAgent() = default;

  const std::string& name() const { return m_Name; }
  // Empty when there is no record.
  const std::string& jsonData() const { return m_JsonData; }
  // Stores the record at once, and forgets the parsed form so the next read sees the new one.
  void SetJsonData(std::string json);
  // The record as a map of texts, parsed on first read; none without a record. A record that is not
  // a JSON object of texts throws std::runtime_error.
  const std::optional<std::map<std::string, std::string>>& Data();

  virtual void OAuth(Complete complete, Failure failure) = 0;
  virtual void LoginOut() = 0;
  virtual std::string GetUserId() = 0;
  virtual std::string GetToken() = 0;

  std::string GetDataKey() const { return "OAuth." + m_Name; }
  // The stored record opened; empty when absent or unreadable (logged).
  std::string GetData() const;
  // Seals and stores `data` at once; jsonData is left as it is.
  void SaveData(const std::string& data) const;

 protected:
  // The record's entry; throws std::out_of_range when absent.
  std::string Entry(const std::string& key);

 private:
  std::string m_Name;
  std::string m_JsonData;
  std::optional<std::map<std::string, std::string>> m_Data;
  bool m_DataRead = false;
};

}  // namespace HuntGame
