#pragma once
// The split test's version of this player. No split test is configured in this build, so the test is off and
// every player has the empty version.
#include <string>

namespace HuntGame {

class VersionTestManager {
 public:
  static VersionTestManager& Instance();

  bool Enable() const { return false; }
  // The stored version while the test is enabled, else "".
  std::string Version() const;

 private:
  VersionTestManager() = default;
};

}  // namespace HuntGame
