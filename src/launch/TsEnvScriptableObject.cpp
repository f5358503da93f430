#include "launch/TsEnvScriptableObject.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Asset.h"
#include "platform/engine/BuiltinResources.h"
#include "platform/framework/Log.h"

namespace HuntGame {
namespace {

template <class T>
void Read(const nlohmann::json& object, const char* key, T& field, std::string_view where) {
  auto it = object.find(key);
  if (it == object.end()) return;
  try {
    field = it->get<T>();
  } catch (const nlohmann::json::exception&) {
    framework::Log::Warning("{0}: '{1}' has the wrong type; keeping {2}", where, key, nlohmann::json(field).dump());
  }
}

}  // namespace

std::shared_ptr<TsEnvScriptableObject> TsEnvScriptableObject::FromJson(std::string_view json, std::string_view where) {
  auto config = std::make_shared<TsEnvScriptableObject>();
  nlohmann::json object;
  try {
    object = nlohmann::json::parse(json);
  } catch (const nlohmann::json::parse_error& e) {
    framework::Log::Error("{0} is not valid JSON: {1}", where, e.what());
    return config;
  }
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
  return config;
}

std::shared_ptr<TsEnvScriptableObject> TsEnvScriptableObject::Load(std::string_view path) {
  auto asset = engine::BuiltinResources::Load<engine::TextAsset>(path);
  if (!asset) return std::make_shared<TsEnvScriptableObject>();
  return FromJson(asset->text(), path);
}

}  // namespace HuntGame
