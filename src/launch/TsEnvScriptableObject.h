#pragma once
// The script environment's settings, shipped as "Env/TsEnvConfig" in the engine resource folder: a JSON
// object keyed by field name. The launch reads assetBundlePath and scriptBudgetSeconds; scripts may read and
// write every field.
#include <memory>
#include <string>
#include <string_view>

namespace HuntGame {

class TsEnvScriptableObject {
 public:
  TsEnvScriptableObject() = default;

  std::string assetBundlePath;
  std::string chunk = "require('bundle')";
  std::string debugDirectory;
  int debuggerPort = 8080;
  bool debugScript = false;
  // Wall time one call into script may run before it is ended; 0 turns the limit off.
  double scriptBudgetSeconds = 10;

  // The settings at `path` in the engine resource folder. A missing key keeps its default; a missing or
  // unparsable asset gives the defaults, so its assetBundlePath reads empty. Never null.
  static std::shared_ptr<TsEnvScriptableObject> Load(std::string_view path);
  // The same from JSON text; `where` names the source in the log.
  static std::shared_ptr<TsEnvScriptableObject> FromJson(std::string_view json, std::string_view where);
};

}  // namespace HuntGame
