/*
 * Turns each Singular call into one journal line and does nothing else: no state is kept and no
 * answer is given. Structured arguments are first built into a text of their own, then placed in
 * the line as a single argument.
 */
#include "platform/sdk/SingularStandIn.h"

namespace sdk {

void SingularStandIn::InitializeSingularSDK() {
  m_Journal->Append(CallLine("Singular", "InitializeSingularSDK").str());
}

void SingularStandIn::Event(std::string_view name) { m_Journal->Append(CallLine("Singular", "Event").Text(name).str()); }

void SingularStandIn::AdRevenue(const SingularAdData& data) {
  const std::string record = RecordText()
                                 .Field("adPlatform", QuoteText(data.adPlatform))
                                 .Field("currency", QuoteText(data.currency))
                                 .Field("revenue", TypedF64(data.revenue))
                                 .str();
  // Raw, because the record is already finished text whose string fields were quoted one by one.
  m_Journal->Append(CallLine("Singular", "AdRevenue").Raw(record).str());
}

// The line holds four arguments in this order: product id, product record, attributes, restored
// flag. Of the product, only the five fields named here are written.
void SingularStandIn::InAppPurchase(std::string_view productId, const StoreProduct& product,
                                    const std::optional<SingularAttributes>& attributes, bool isRestored) {
  const std::string record = RecordText()
                                 .Field("definitionId", QuoteText(product.definitionId))
                                 .Field("transactionId", QuoteText(product.transactionId))
                                 .Field("receipt", QuoteText(product.receipt))
                                 .Field("price", TypedF64(product.price))
                                 .Field("isoCurrencyCode", QuoteText(product.isoCurrencyCode))
                                 .str();
  // Stays "null" when no attributes were passed; otherwise the entries are listed in the order the
  // container gives them.
  std::string attributeText = "null";
  if (attributes) {
    ParameterListText list;
    for (const auto& [name, value] : *attributes) list.Entry(name, QuoteText(value));
    attributeText = list.str();
  }
  m_Journal->Append(
      CallLine("Singular", "InAppPurchase").Text(productId).Raw(record).Raw(attributeText).Bool(isRestored).str());
}

}  // namespace sdk
