#pragma once
// Keys in memory (tests) or, for the host, in <persistent>/keystore/<alias>.key with mode 0600: a
// stand-in for the device's key storage, not protection. Key bytes never reach the journal.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sdk/CallJournal.h"
#include "platform/sdk/IKeyStore.h"

namespace sdk {

class KeyStoreStandIn final : public IKeyStore {
 public:
  explicit KeyStoreStandIn(std::shared_ptr<CallJournal> journal) : m_Journal(std::move(journal)) {}

  std::vector<std::uint8_t> GetOrCreateKey(std::string_view alias) override;

  // Keys go to files under the application's persistent folder.
  void UseFiles(bool files);

 private:
  std::vector<std::uint8_t> FromFile(const std::string& alias);

  std::shared_ptr<CallJournal> m_Journal;
  std::mutex m_Mutex;
  bool m_Files = false;
  std::map<std::string, std::vector<std::uint8_t>, std::less<>> m_Keys;
};

}  // namespace sdk
