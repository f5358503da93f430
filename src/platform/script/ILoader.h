#pragma once
// Where the environment's `require` finds module text.
#include <string>

namespace script {

class ILoader {
 public:
  virtual ~ILoader() = default;
  // Asked first, for each candidate path of a module id.
  virtual bool FileExists(const std::string& path) = 0;
  // The module text (UTF-8); debugPath is the name that errors and stacks show for it. May throw.
  virtual std::string ReadFile(const std::string& path, std::string& debugPath) = 0;
};

}  // namespace script
