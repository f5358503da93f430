/*
 * Declares a recording implementation of IGameAnalytics that can be queried for its dimensions and
 * initialised flag. Calls go to a journal held by shared_ptr, so other recorders can write to the
 * same one, while the queryable state stays in this object under its own mutex.
 */
#pragma once
// Records the program's GameAnalytics calls and keeps the three custom dimensions.
#include <array>
#include <memory>
#include <mutex>
#include <string>

#include "platform/sdk/CallJournal.h"
#include "platform/sdk/IGameAnalytics.h"

namespace sdk {

class GameAnalyticsStandIn final : public IGameAnalytics {
 public:
  explicit GameAnalyticsStandIn(std::shared_ptr<CallJournal> journal) : m_Journal(std::move(journal)) {}

  void Initialize() override;
  void NewDesignEvent(std::string_view eventId) override;
  void NewResourceEvent(GAResourceFlowType flow, std::string_view currency, float amount, std::string_view itemType,
                        std::string_view itemId) override;
  void NewProgressionEvent(GAProgressionStatus status, std::string_view progression01,
                           const std::optional<std::string>& progression02,
                           const std::optional<std::string>& progression03, std::int32_t score) override;
  void NewBusinessEventGooglePlay(std::string_view currency, std::int32_t amount, std::string_view itemType,
                                  std::string_view itemId, std::string_view cartType, std::string_view receipt,
                                  std::string_view signature) override;
  // The three setters differ only in the index they pass on, so journalling and storing stay in
  // one place.
  void SetCustomDimension01(std::string_view dimension) override { SetDimension(1, dimension); }
  void SetCustomDimension02(std::string_view dimension) override { SetDimension(2, dimension); }
  void SetCustomDimension03(std::string_view dimension) override { SetDimension(3, dimension); }

  // Dimension 1, 2 or 3; "" until set (and for any other index).
  std::string CustomDimension(int index) const;
  bool IsInitialized() const;

 private:
  void SetDimension(int index, std::string_view dimension);

  std::shared_ptr<CallJournal> m_Journal;
  // Guards m_Dimensions and m_Initialized; mutable so that the const queries can lock it.
  mutable std::mutex m_Mutex;
  // Slot 0 holds dimension 1, so an index from the interface is reduced by one.
  std::array<std::string, 3> m_Dimensions;
  bool m_Initialized = false;
};

}  // namespace sdk
