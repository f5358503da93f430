#pragma once
// The Singular attribution SDK, as the game calls it.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sdk {

struct SingularAdData {
  std::string adPlatform;
  std::string currency;
  double revenue = 0;
};

// The store's record of a purchased product.
struct StoreProduct {
  std::string definitionId;
  std::string transactionId;
  std::string receipt;
  double price = 0;
  std::string isoCurrencyCode;
};

using SingularAttributes = std::vector<std::pair<std::string, std::string>>;

class ISingular {
 public:
  virtual ~ISingular() = default;
  virtual void InitializeSingularSDK() = 0;
  virtual void Event(std::string_view name) = 0;
  virtual void AdRevenue(const SingularAdData& data) = 0;
  virtual void InAppPurchase(std::string_view productId, const StoreProduct& product,
                             const std::optional<SingularAttributes>& attributes, bool isRestored) = 0;
};

}  // namespace sdk
