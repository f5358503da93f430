/*
 * Turns JSON text into a configuration object, stopping at the first problem. Each failure fills
 * the error and returns null, so a caller never receives a half-read object.
 */
#include "ui/debug/DebugConfig.h"

#include "platform/engine/JsonReader.h"

namespace HuntGame {

std::shared_ptr<DebugConfig> DebugConfig::Parse(std::string_view json, std::string& error) {
  engine::JsonReadResult read = engine::JsonReader::Parse(json);
  if (!read.ok()) {
    error = read.error;
    return nullptr;
  }
  const nlohmann::json& v = read.value;
  if (!v.is_object()) {
    error = "a debug configuration is a JSON object";
    return nullptr;
  }
  auto config = std::make_shared<DebugConfig>();
  auto readBool = [&](const char* key, bool& out) {
    // The presence test must precede the lookup, since indexing a const JSON object with a missing
    // key is undefined. A wrong type is refused, not converted: a value of 1 for EnableDebug gives
    // "'EnableDebug' is not a boolean".
    if (!v.contains(key)) return true;
    if (!v[key].is_boolean()) {
      error = std::string("'") + key + "' is not a boolean";
      return false;
    }
    out = v[key].get<bool>();
    return true;
  };
  auto readText = [&](const char* key, std::string& out) {
    if (!v.contains(key)) return true;
    if (!v[key].is_string()) {
      error = std::string("'") + key + "' is not a text";
      return false;
    }
    out = v[key].get<std::string>();
    return true;
  };
  if (!readBool("EnableDebug", config->EnableDebug) || !readBool("expDateEnable", config->expDateEnable) ||
      !readText("timeSource", config->timeSource) || !readText("expDate", config->expDate))
    return nullptr;
  if (v.contains("timeOut")) {
    // ReadInt answers with an error text, where empty means success.
    error = engine::JsonReader::ReadInt(v["timeOut"], "timeOut", config->timeOut);
    if (!error.empty()) return nullptr;
  }
  return config;
}

}  // namespace HuntGame
