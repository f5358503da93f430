#include "launch/VersionTestManager.h"

namespace HuntGame {

VersionTestManager& VersionTestManager::Instance() {
  static VersionTestManager instance;
  return instance;
}

std::string VersionTestManager::Version() const { return std::string(); }

}  // namespace HuntGame
