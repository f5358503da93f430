#pragma once
// Developer switches set by the debug configuration file at launch; only the scripts read them.
#include "platform/engine/Vector.h"

namespace HuntGame {

class DebugConfig {
 public:
  static inline bool EnableDebugByDebugConfigFile = false;
  static inline engine::Vector4 safe_area;
  // r, g, b, a.
  static inline engine::Vector4 safe_area_color;
};

}  // namespace HuntGame
