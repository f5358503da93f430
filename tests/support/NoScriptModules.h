#pragma once
// A script loader with no modules: script tests that evaluate code directly never require one.
#include <stdexcept>
#include <string>

#include "platform/script/ILoader.h"

namespace testsupport {

class NoScriptModules : public script::ILoader {
 public:
  bool FileExists(const std::string&) override { return false; }
  std::string ReadFile(const std::string& path, std::string&) override { throw std::runtime_error("no module " + path); }
};

}  // namespace testsupport
