/*
 * Parses a weighted list of versions, draws one at random and keeps its name in a stored property.
 * Instance creates the manager and runs Construct, which loads the configuration, fills the alias
 * table, opens the property and draws only while the stored name is empty. Version answers from
 * that property afterwards.
 */
#include "launch/VersionTestManager.h"

#include <cmath>
#include <deque>

#include <nlohmann/json.hpp>

#include "platform/engine/BuiltinResources.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/engine/Asset.h"
#include "services/analytics/AnalyticsHub.h"

namespace HuntGame {

namespace {
// A function-local static is built at first use, so the slot does not depend on the order of
// static initialisation.
std::unique_ptr<VersionTestManager>& Slot() {
  static std::unique_ptr<VersionTestManager> instance;
  return instance;
}
}  // namespace

std::shared_ptr<VersionTestConfig> VersionTestConfig::FromJson(std::string_view text) {
  // With exceptions off, broken syntax yields a discarded value, which is no object and fails the
  // check below.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  auto fail = [](const std::string& why) {
    engine::Debug::LogError("VersionTestConfig: " + why);
    return std::shared_ptr<VersionTestConfig>();
  };
  if (!json.is_object()) return fail("not a JSON object");
  auto config = std::make_shared<VersionTestConfig>();
  if (auto it = json.find("enable"); it != json.end()) {
    if (!it->is_boolean()) return fail("'enable' is not a bool");
    config->enable = it->get<bool>();
  }
  if (auto it = json.find("versions"); it != json.end()) {
    if (!it->is_array()) return fail("'versions' is not an array");
    for (const nlohmann::json& v : *it) {
      if (!v.is_object()) return fail("a version is not an object");
      VersionTest test;
      if (auto n = v.find("name"); n != v.end()) {
        if (!n->is_string()) return fail("a version's 'name' is not a string");
        test.name = n->get<std::string>();
      }
      if (auto w = v.find("weight"); w != v.end()) {
        // Checked before get<int>, which would narrow silently: 3000000000 is refused, and so is
        // 1.5.
        if (!w->is_number_integer() || *w > INT32_MAX || *w < INT32_MIN) return fail("a version's 'weight' is not an int");
        test.weight = w->get<int>();
      }
      config->versions.push_back(std::move(test));
    }
  }
  return config;
}

VersionTestManager& VersionTestManager::Instance() {
  std::unique_ptr<VersionTestManager>& slot = Slot();
  if (!slot) {
    // The slot is filled before Construct runs, so a nested Instance call would get this object
    // and not build a second one.
    slot = std::make_unique<VersionTestManager>();
    slot->Construct();
  }
  return *slot;
}

void VersionTestManager::ResetInstance() { Slot().reset(); }

const std::shared_ptr<VersionTestConfig>& VersionTestManager::Config() {
  if (!_Config && !m_ConfigRead) {
    // Set before the load, so a missing or rejected asset is tried and logged once, and later
    // calls just return null.
    m_ConfigRead = true;
    if (auto asset = engine::BuiltinResources::Load<engine::TextAsset>("VersionTestConfig"))
      _Config = VersionTestConfig::FromJson(asset->text());
  }
  return _Config;
}

bool VersionTestManager::Enable() { return Config() != nullptr && Config()->enable; }

std::string VersionTestManager::Version() {
  if (!Enable() || !m_Drawable || !_VersionPP) return std::string();
  return _VersionPP->Value().value_or(std::string());
}

void VersionTestManager::Construct() {
  if (!Config()) {
    engine::Debug::LogError("VersionTestMgr > load VersionTestConfig fail ~");
    return;
  }
  std::vector<int> weights;
  long long sum = 0;
  bool negative = false;
  for (const VersionTest& v : _Config->versions) {
    weights.push_back(v.weight);
    // Summed as long long, since several large int weights could overflow an int.
    sum += v.weight;
    negative = negative || v.weight < 0;
  }
  // Single zero weights are fine, as in 3 and 0; 3 and -1 is refused although its sum is positive.
  m_Drawable = !weights.empty() && sum > 0 && !negative;
  if (m_Drawable) InitAdRewardWeight(weights);
  try {
    _VersionPP = PrefsStringProperty::Create("VersionTestMgr.Version", std::string(), false);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("VersionTestMgr > the stored version cannot be read: ") + e.what());
    return;
  }
  // Tested before m_Drawable, so switching the test off clears the stored name even when the
  // weights are unusable.
  if (!Enable()) {
    _VersionPP->Value(std::string());
    return;
  }
  if (!m_Drawable) {
    engine::Debug::LogError("VersionTestMgr > VersionTestConfig has no version to draw ~");
    return;
  }
  // A stored name is kept even if the configuration no longer lists it. A version with an empty
  // name counts as undrawn and is drawn again at the next construction.
  if (_VersionPP->Value().value_or(std::string()).empty()) {
    const int i = GetRandomIndex();
    _VersionPP->Value(_Config->versions[static_cast<std::size_t>(i)].name);
    AnalyticsHub::SetCustomDimension(1, "User" + _Config->versions[static_cast<std::size_t>(i)].name);
  }
}

// Gives each index a column of equal width and lets indices above the average fill the gaps of
// those below. Weights 1 and 3 average 2: column 0 becomes {0.5, 1}, the large one keeps 3 - 2 + 1
// = 2, and column 1 becomes {1, 1}. The sum must be positive, because the average is a divisor.
void VersionTestManager::InitAdRewardWeight(const std::vector<int>& weightList) {
  const int n = static_cast<int>(weightList.size());
  _prepareAdRewardWeight.assign(static_cast<std::size_t>(n), {0.0f, 0});
  if (n == 0) return;
  float sum = 0;
  for (int w : weightList) sum += static_cast<float>(w);
  const float average = sum / static_cast<float>(n);
  std::deque<std::pair<float, int>> small, large;
  for (int i = 0; i < n; ++i) {
    const float w = static_cast<float>(weightList[static_cast<std::size_t>(i)]);
    (w <= average ? small : large).emplace_back(w, i);
  }
  // Each pass completes one column, so n passes are enough.
  for (int k = 0; k < n; ++k) {
    if (small.empty() && large.empty()) break;
    if (small.empty()) {
      const auto [r, j] = large.front();
      _prepareAdRewardWeight[static_cast<std::size_t>(j)] = {r / average, j};
      large.pop_front();
    } else if (large.empty()) {
      const auto [r, i] = small.front();
      _prepareAdRewardWeight[static_cast<std::size_t>(i)] = {r / average, i};
      small.pop_front();
    } else {
      const auto [r, i] = small.front();
      std::pair<float, int>& big = large.front();
      _prepareAdRewardWeight[static_cast<std::size_t>(i)] = {r / average, big.second};
      big.first = big.first - average + r;
      // The tolerance keeps rounding noise from moving a remainder that is really average. The
      // pair is copied to small before the pop, after which big no longer refers to anything.
      if (average - big.first > 0.0000001f) {
        small.push_back(big);
        large.pop_front();
      }
      small.pop_front();
    }
  }
}

// One random number serves twice: its whole part picks the column, its fraction decides between
// that column and the alias. With weights 1 and 3, u = 0.1 gives x = 0.2 and index 0, while u =
// 0.4 gives x = 0.8 and index 1.
int VersionTestManager::GetRandomIndex() const {
  const int n = static_cast<int>(_prepareAdRewardWeight.size());
  if (n == 0) return 0;
  float u = engine::Random::Value();
  // Value() may answer 1; the draw needs [0, 1).
  if (u >= 1.0f) u = std::nextafter(1.0f, 0.0f);
  const float x = u * static_cast<float>(n);
  int b = static_cast<int>(std::floor(x));
  if (b >= n) b = n - 1;
  const auto& column = _prepareAdRewardWeight[static_cast<std::size_t>(b)];
  // The strict comparison sends a column with chance 0 to its alias even when the fraction is 0.
  return column.first > x - static_cast<float>(b) ? b : column.second;
}

}  // namespace HuntGame
