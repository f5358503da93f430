#pragma once
// The record of one language table as stored: a label, the keys and the texts in two parallel lists.
// `data` is the lookup form, built after parsing and not itself stored.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ui/localization/TextTable.h"

namespace HuntGame {

struct LanguageData {
  std::string type;
  std::shared_ptr<TextTable> data = std::make_shared<TextTable>();
  std::vector<std::string> dataKeys;
  std::vector<std::string> dataValues;

  void OnBeforeSerialize();
  // Pairs the lists up to the shorter one; a repeated key keeps its first text and is warned about.
  void OnAfterDeserialize();
  std::string ToString() const;
};

// A missing member reads as empty; a member of another kind throws (nlohmann::json::type_error).
void to_json(nlohmann::json& j, const LanguageData& d);
void from_json(const nlohmann::json& j, LanguageData& d);

}  // namespace HuntGame
