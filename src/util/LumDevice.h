#pragma once
// What the game runs on and how it reaches the network.
#include <string>
#include <string_view>

namespace ServiceKit {

class LumDevice {
 public:
  static constexpr std::string_view UNIQUE_ID = "UniqueID";
  static std::string countryCode;

  // "Android", "iOS", "Editor" (any editor), ...; "Unknown" for any other platform number.
  static std::string platform();
  static bool noNetwork();
  static bool hasNetwork();
  static bool isWifi();
  static bool isCarrierData();
};

}  // namespace ServiceKit
