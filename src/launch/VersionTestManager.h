#pragma once
// The split test: each player is drawn once, with a chance proportional to its weight, into one version of
// the game, kept in the save front as "VersionTestMgr.Version". The draw uses Vose's alias method. A test that
// is switched off clears the stored version; a configuration that cannot be drawn from (no versions, all
// weights 0, a negative weight) draws nothing and keeps what is stored, and Version answers "".
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "observable/PrefsProperties.h"

namespace HuntGame {

struct VersionTest {
  std::string name;
  int weight = 0;
};

// BuiltinResources/VersionTestConfig.json.
struct VersionTestConfig {
  bool enable = true;
  std::vector<VersionTest> versions;

  // nullptr, with the reason logged, when the text is not such a record.
  static std::shared_ptr<VersionTestConfig> FromJson(std::string_view text);
};

class VersionTestManager {
 public:
  static VersionTestManager& Instance();
  // Forgets the instance, so that the next Instance() loads and draws again (a new start, in tests).
  static void ResetInstance();

  // The configuration asset "VersionTestConfig", loaded at the first read; nullptr when there is none.
  const std::shared_ptr<VersionTestConfig>& Config();
  bool Enable();
  // The stored version while the test is enabled and can be drawn from, else "".
  std::string Version();

  // Builds the alias table: one (chance of its own index, the index used otherwise) column per weight.
  void InitAdRewardWeight(const std::vector<int>& weightList);
  int GetRandomIndex() const;
  const std::vector<std::pair<float, int>>& AliasTable() const { return _prepareAdRewardWeight; }

  VersionTestManager() = default;

 private:
  void Construct();

  std::shared_ptr<VersionTestConfig> _Config;
  bool m_ConfigRead = false;
  bool m_Drawable = false;
  std::shared_ptr<PrefsStringProperty> _VersionPP;
  std::vector<std::pair<float, int>> _prepareAdRewardWeight;
};

}  // namespace HuntGame
