/*
 * Defines the calls through which game code reports design, resource, progression and business
 * events, and sets custom dimensions, without depending on a concrete implementation. The enums
 * give the direction of a resource flow and the stage of a progression, and EnumName turns either
 * into text.
 */
#pragma once
// GameAnalytics, as the game calls it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

enum class GAResourceFlowType { Undefined = 0, Source = 1, Sink = 2 };
enum class GAProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
// The overload is picked by the enum type; being scoped enums, neither accepts a plain integer
// without a cast.
std::string_view EnumName(GAResourceFlowType flow);
std::string_view EnumName(GAProgressionStatus status);

class IGameAnalytics {
 public:
  virtual ~IGameAnalytics() = default;
  virtual void Initialize() = 0;
  virtual void NewDesignEvent(std::string_view eventId) = 0;
  virtual void NewResourceEvent(GAResourceFlowType flow, std::string_view currency, float amount,
                                std::string_view itemType, std::string_view itemId) = 0;
  // Only the first progression level is required; std::nullopt marks a level as absent, which is
  // distinct from an empty string.
  virtual void NewProgressionEvent(GAProgressionStatus status, std::string_view progression01,
                                   const std::optional<std::string>& progression02,
                                   const std::optional<std::string>& progression03, std::int32_t score) = 0;
  virtual void NewBusinessEventGooglePlay(std::string_view currency, std::int32_t amount, std::string_view itemType,
                                          std::string_view itemId, std::string_view cartType,
                                          std::string_view receipt, std::string_view signature) = 0;
  virtual void SetCustomDimension01(std::string_view dimension) = 0;
  virtual void SetCustomDimension02(std::string_view dimension) = 0;
  virtual void SetCustomDimension03(std::string_view dimension) = 0;
};

}  // namespace sdk
