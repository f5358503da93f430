#pragma once
// Product key -> the attribution service's event token, from the build's settings.
#include <string>
#include <string_view>

namespace HuntGame {

class AdjustIds {
 public:
  AdjustIds() = default;
  // Exact, case-sensitive; "Unknown" for any other key, the empty one included.
  static std::string GetAdjustId(std::string_view envetid);
};

}  // namespace HuntGame
