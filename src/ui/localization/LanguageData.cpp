/*
 * Converts a language table between its stored lists and its lookup table, and to and from JSON.
 * The JSON functions touch only the lists, so OnBeforeSerialize has to run before writing and
 * OnAfterDeserialize after reading.
 */
#include "ui/localization/LanguageData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/engine/Debug.h"

namespace HuntGame {

void LanguageData::OnBeforeSerialize() {
  // A null table becomes an empty one, so both lists are emptied instead of keeping old content.
  if (!data) data = std::make_shared<TextTable>();
  dataKeys = data->keys();
  dataValues = data->values();
}

void LanguageData::OnAfterDeserialize() {
  data = std::make_shared<TextTable>();
  const std::size_t n = std::min(dataKeys.size(), dataValues.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (!data->add(dataKeys[i], dataValues[i]))
      engine::Debug::LogWarning("Localization table '" + type + "' repeats key '" + dataKeys[i] + "'");
  }
}

std::string LanguageData::ToString() const {
  std::string out = "Type:" + type;
  if (!data) return out;
  for (const TextTable::Entry& e : data->entries()) out += "\nKey:[" + e.first + "] ==> Value:[" + e.second + "]";
  return out;
}

void to_json(nlohmann::json& j, const LanguageData& d) {
  j = nlohmann::json{{"type", d.type}, {"dataKeys", d.dataKeys}, {"dataValues", d.dataValues}};
}

void from_json(const nlohmann::json& j, LanguageData& d) {
  if (!j.is_object()) throw nlohmann::json::type_error::create(302, "a language table must be an object", &j);
  // Starts from a fresh record, so members absent from the JSON keep nothing of d's earlier
  // content.
  d = LanguageData{};
  if (auto it = j.find("type"); it != j.end()) d.type = it->get<std::string>();
  if (auto it = j.find("dataKeys"); it != j.end()) d.dataKeys = it->get<std::vector<std::string>>();
  if (auto it = j.find("dataValues"); it != j.end()) d.dataValues = it->get<std::vector<std::string>>();
}

}  // namespace HuntGame
