/*
 * Turns each GameAnalytics call into one journal line and keeps the little state that can be asked
 * for later: the initialised flag and the custom dimensions. Events are recorded whether or not
 * Initialize was called. The journal is written before m_Mutex is taken, so that lock covers only
 * the flag and the dimensions, not the order of journal lines against state changes.
 */
#include "platform/sdk/GameAnalyticsStandIn.h"

namespace sdk {

std::string_view EnumName(GAResourceFlowType flow) {
  switch (flow) {
    case GAResourceFlowType::Source: return "Source";
    case GAResourceFlowType::Sink: return "Sink";
    // Leaves the switch to share the final return with values outside the enumerators; having no
    // default label lets compilers warn when a new enumerator is not handled.
    case GAResourceFlowType::Undefined: break;
  }
  return "Undefined";
}

std::string_view EnumName(GAProgressionStatus status) {
  switch (status) {
    case GAProgressionStatus::Start: return "Start";
    case GAProgressionStatus::Complete: return "Complete";
    case GAProgressionStatus::Fail: return "Fail";
    case GAProgressionStatus::Undefined: break;
  }
  return "Undefined";
}

void GameAnalyticsStandIn::Initialize() {
  m_Journal->Append(CallLine("GameAnalytics", "Initialize").str());
  std::lock_guard lock(m_Mutex);
  m_Initialized = true;
}

void GameAnalyticsStandIn::NewDesignEvent(std::string_view eventId) {
  m_Journal->Append(CallLine("GameAnalytics", "NewDesignEvent").Text(eventId).str());
}

void GameAnalyticsStandIn::NewResourceEvent(GAResourceFlowType flow, std::string_view currency, float amount,
                                            std::string_view itemType, std::string_view itemId) {
  m_Journal->Append(CallLine("GameAnalytics", "NewResourceEvent")
                        .Raw(EnumName(flow))
                        .Text(currency)
                        .F32(amount)
                        .Text(itemType)
                        .Text(itemId)
                        .str());
}

void GameAnalyticsStandIn::NewProgressionEvent(GAProgressionStatus status, std::string_view progression01,
                                               const std::optional<std::string>& progression02,
                                               const std::optional<std::string>& progression03,
                                               std::int32_t score) {
  // Absent levels are left out, as the SDK's shorter overloads do.
  CallLine line("GameAnalytics", "NewProgressionEvent");
  line.Raw(EnumName(status)).Text(progression01);
  // Each optional level is tested for presence, not for emptiness, so an empty string still adds a
  // field. With Start, "w1", "s2", no third level and score 5, the line gets Start, w1, s2 and 5.
  if (progression02) line.Text(*progression02);
  if (progression03) line.Text(*progression03);
  // The score is written even when it is 0.
  m_Journal->Append(line.I32(score).str());
}

void GameAnalyticsStandIn::NewBusinessEventGooglePlay(std::string_view currency, std::int32_t amount,
                                                      std::string_view itemType, std::string_view itemId,
                                                      std::string_view cartType, std::string_view receipt,
                                                      std::string_view signature) {
  m_Journal->Append(CallLine("GameAnalytics", "NewBusinessEventGooglePlay")
                        .Text(currency)
                        .I32(amount)
                        .Text(itemType)
                        .Text(itemId)
                        .Text(cartType)
                        .Text(receipt)
                        .Text(signature)
                        .str());
}

// The index counts from 1 and must be 1 to 3; the three public setters pass just those. Index 2 is
// journalled as SetCustomDimension02 and stored in slot 1.
void GameAnalyticsStandIn::SetDimension(int index, std::string_view dimension) {
  m_Journal->Append(CallLine("GameAnalytics", "SetCustomDimension0" + std::to_string(index)).Text(dimension).str());
  std::lock_guard lock(m_Mutex);
  m_Dimensions[static_cast<std::size_t>(index - 1)] = std::string(dimension);
}

std::string GameAnalyticsStandIn::CustomDimension(int index) const {
  // Checked before the subtraction, since index 0 would give -1, which becomes a huge value as
  // std::size_t.
  if (index < 1 || index > 3) return {};
  std::lock_guard lock(m_Mutex);
  // The copy is made while the lock is held, so a setter on another thread cannot change the text
  // midway.
  return m_Dimensions[static_cast<std::size_t>(index - 1)];
}

bool GameAnalyticsStandIn::IsInitialized() const {
  std::lock_guard lock(m_Mutex);
  return m_Initialized;
}

}  // namespace sdk
