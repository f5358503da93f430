/*
 * Turns JSON text into a settings object that starts out with its defaults. Load fetches the text
 * from the built-in resources and hands it to FromJson, which parses it and passes each key to
 * Read. Problems are logged and cost only the value concerned, or all values when the text is no
 * JSON object, so callers get a usable object either way.
 */
#include "launch/TsEnvScriptableObject.h"

#include <nlohmann/json.hpp>
#include <type_traits>

#include "platform/engine/Asset.h"
#include "platform/engine/BuiltinResources.h"
#include "platform/engine/JsonReader.h"
#include "platform/framework/Log.h"

namespace HuntGame {
namespace {

// Overwrites `field` only when the key exists and its value fits. A missing key is silent; a
// refused value is logged together with the value the field keeps.
template <class T>
void Read(const nlohmann::json& object, const char* key, T& field, std::string_view where) {
  auto it = object.find(key);
  if (it == object.end()) return;
  // Numbers only through the checked readers: a value the field cannot hold is refused, not converted.
  std::string refused;
  if constexpr (std::is_same_v<T, float>) {
    refused = engine::JsonReader::ReadFloat(*it, std::string("'") + key + "'", field);
  } else if constexpr (std::is_same_v<T, double>) {
    refused = engine::JsonReader::ReadDouble(*it, std::string("'") + key + "'", field);
  } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
    refused = engine::JsonReader::ReadInt(*it, std::string("'") + key + "'", field);
  } else {
    try {
      // Strings and bools come this way. A mismatch throws before the assignment, so the field
      // still holds its default.
      field = it->get<T>();
    } catch (const nlohmann::json::exception&) {
      refused = std::string("'") + key + "' has the wrong type";
    }
  }
  if (!refused.empty())
    framework::Log::Warning("{0}: {1}; keeping {2}", where, refused,
                            engine::JsonReader::Excerpt(nlohmann::json(field)));
}

}  // namespace

std::shared_ptr<TsEnvScriptableObject> TsEnvScriptableObject::FromJson(std::string_view json, std::string_view where) {
  auto config = std::make_shared<TsEnvScriptableObject>();
  const engine::JsonReadResult read = engine::JsonReader::Parse(json);
  if (!read.ok()) {
    framework::Log::Error("{0} is not valid JSON: {1}", where, read.error);
    return config;
  }
  for (const engine::JsonWarning& warning : read.warnings)
    framework::Log::Warning("{0}: {1}", where, warning.ToString());
  const nlohmann::json& object = read.value;
  if (!object.is_object()) {
    framework::Log::Error("{0} is not a JSON object", where);
    return config;
  }
  Read(object, "assetBundlePath", config->assetBundlePath, where);
  Read(object, "chunk", config->chunk, where);
  Read(object, "debugDirectory", config->debugDirectory, where);
  // Integral only: a JSON 8080.5 must not become a port silently.
  if (auto it = object.find("debuggerPort"); it != object.end() && !it->is_number_integer())
    framework::Log::Warning("{0}: '{1}' has the wrong type; keeping {2}", where, "debuggerPort", config->debuggerPort);
  else
    Read(object, "debuggerPort", config->debuggerPort, where);
  Read(object, "debugScript", config->debugScript, where);
  Read(object, "scriptBudgetSeconds", config->scriptBudgetSeconds, where);
  // Written as a negated comparison so that NaN, for which `>= 0` is false, is caught as well. A
  // budget of -1 becomes 10, while 0 passes.
  if (!(config->scriptBudgetSeconds >= 0)) {
    framework::Log::Warning("{0}: 'scriptBudgetSeconds' must be 0 or more; keeping 10", where);
    config->scriptBudgetSeconds = 10;
  }
  return config;
}

std::shared_ptr<TsEnvScriptableObject> TsEnvScriptableObject::Load(std::string_view path) {
  auto asset = engine::BuiltinResources::Load<engine::TextAsset>(path);
  // A missing asset is not logged here; the caller notices it by the empty assetBundlePath.
  if (!asset) return std::make_shared<TsEnvScriptableObject>();
  return FromJson(asset->text(), path);
}

}  // namespace HuntGame
