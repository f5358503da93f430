#pragma once
// Records each read and holds it until the test answers it; the host's set answers at once from the
// package folder. The stand-in keeps only weak hold of a read, so a reader that drops it closes it.
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/CallJournal.h"
#include "platform/sdk/IAssetDelivery.h"

namespace sdk {

class AssetDeliveryStandIn final : public IAssetDelivery {
 public:
  explicit AssetDeliveryStandIn(std::shared_ptr<CallJournal> journal) : m_Journal(std::move(journal)) {}

  std::shared_ptr<AssetPackRead> Read(std::string_view address) override;

  // Test side: answer the oldest open read of `address`; false when there is none.
  bool Answer(std::string_view address, std::string bytes);
  bool AnswerShort(std::string_view address, std::string bytes, std::size_t declaredSize);
  bool Fail(std::string_view address, std::string error);
  // Reads neither answered nor dropped by their reader.
  int OpenReads() const;

  // Every later read answers at once with the file after "!/" under Application::dataPath().
  void AnswerFromFiles(bool files);

 private:
  struct Pending {
    std::string address;
    std::weak_ptr<AssetPackRead> read;
  };
  std::shared_ptr<AssetPackRead> TakeOpen(std::string_view address);
  static void ReadFile(std::string_view address, AssetPackRead& read);

  std::shared_ptr<CallJournal> m_Journal;
  mutable std::mutex m_Mutex;
  bool m_Files = false;
  std::vector<Pending> m_Pending;
};

}  // namespace sdk
