#pragma once
// Optional members of the launch's JSON records: an absent or null member keeps the default, a member of
// another type (or a number the field cannot hold) makes the whole record unreadable.
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/JsonReader.h"

namespace HuntGame::RecordFields {

inline bool ReadString(const nlohmann::json& doc, const char* key, std::string& out) {
  auto it = doc.find(key);
  if (it == doc.end() || it->is_null()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

inline bool ReadInt(const nlohmann::json& doc, const char* key, int& out) {
  auto it = doc.find(key);
  if (it == doc.end() || it->is_null()) return true;
  return engine::JsonReader::ReadInt(*it, key, out).empty();
}

inline bool ReadBool(const nlohmann::json& doc, const char* key, bool& out) {
  auto it = doc.find(key);
  if (it == doc.end() || it->is_null()) return true;
  if (!it->is_boolean()) return false;
  out = it->get<bool>();
  return true;
}

inline bool ReadList(const nlohmann::json& doc, const char* key, std::vector<std::string>& out) {
  auto it = doc.find(key);
  if (it == doc.end() || it->is_null()) return true;
  if (!it->is_array()) return false;
  std::vector<std::string> items;
  for (const nlohmann::json& item : *it) {
    if (!item.is_string()) return false;
    items.push_back(item.get<std::string>());
  }
  out = std::move(items);
  return true;
}

}  // namespace HuntGame::RecordFields
