#pragma once
// Reads tree assets ("format": "hunt-bt/1"; see docs/tree-assets.md). A parse yields an asset or the list of
// everything wrong with the text, each with the asset path, the JSON pointer and the reason.
#include <string>
#include <string_view>
#include <vector>

#include "platform/bt/TreeAsset.h"

namespace bt {

class TreeAssetParser {
 public:
  static constexpr std::string_view kFormat = "hunt-bt/1";

  struct Result {
    TreeAssetPtr asset;  // null when any error was found
    std::vector<std::string> errors;
    std::vector<std::string> warnings;  // skipped unknown fields
  };

  // Logs nothing.
  static Result Parse(std::string_view text, const std::string& assetPath);
  // Logs each error (Error) and skipped field (Warning); answers the asset or nothing.
  static TreeAssetPtr Load(std::string_view text, const std::string& assetPath);
};

}  // namespace bt
