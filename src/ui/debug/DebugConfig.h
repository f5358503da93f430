#pragma once
// Developer switches. The statics are set by the launch from the debug configuration file; the instance
// fields belong to a data asset the scripts read and write.
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Vector.h"

namespace HuntGame {

class DebugConfig {
 public:
  DebugConfig() = default;

  bool EnableDebug = false;
  bool expDateEnable = false;
  std::string timeSource;
  std::string expDate;
  int timeOut = 3000;

  static inline bool EnableDebugByDebugConfigFile = false;
  static inline engine::Vector4 safe_area;
  // r, g, b, a.
  static inline engine::Vector4 safe_area_color;

  static void ResetStatics() {
    EnableDebugByDebugConfigFile = false;
    safe_area = {};
    safe_area_color = {};
  }

  // The asset form, a text asset: a JSON object with the five instance fields by name; a missing key keeps
  // its default. Null with `error` set when the text is not such an object.
  static std::shared_ptr<DebugConfig> Parse(std::string_view json, std::string& error);
};

}  // namespace HuntGame
