/*
 * A Singular SDK whose only member is the shared journal, so its calls can be read back there in
 * order with those of the other SDKs.
 */
#pragma once
// Records the program's Singular calls.
#include <memory>

#include "platform/sdk/CallJournal.h"
#include "platform/sdk/ISingular.h"

namespace sdk {

class SingularStandIn final : public ISingular {
 public:
  explicit SingularStandIn(std::shared_ptr<CallJournal> journal) : m_Journal(std::move(journal)) {}

  void InitializeSingularSDK() override;
  // Inside this class the name Event means this method and hides the sdk::Event template.
  void Event(std::string_view name) override;
  void AdRevenue(const SingularAdData& data) override;
  void InAppPurchase(std::string_view productId, const StoreProduct& product,
                     const std::optional<SingularAttributes>& attributes, bool isRestored) override;

 private:
  std::shared_ptr<CallJournal> m_Journal;
};

}  // namespace sdk
