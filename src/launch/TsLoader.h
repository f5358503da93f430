#pragma once
// The script environment's module loader. Paths under the built-in prefix come from the engine resource
// folder; every other path is a file under the loader's folder. Absolute and climbing paths are refused:
// FileExists answers false and ReadFile throws.
#include <string>

#include "platform/script/ILoader.h"

namespace HuntGame {

class TsLoader : public script::ILoader {
 public:
  // The folder of the scripts' own built-in modules, in the engine resource folder.
  static constexpr const char* kBuiltinPrefix = "builtin/";
  // Where a built-in module's debug path points, under the application data path.
  static constexpr const char* kBuiltinSourceFolder = "ScriptBuiltins";

  explicit TsLoader(std::string directory);

  bool FileExists(const std::string& filepath) override;
  // Throws std::runtime_error when the path is refused or the text cannot be read.
  std::string ReadFile(const std::string& filepath, std::string& debugpath) override;
  std::string GetScriptDebugPath(const std::string& filepath) const;

  const std::string& Directory() const { return _Directory; }

 private:
  std::string _Directory;
};

}  // namespace HuntGame
