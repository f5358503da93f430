/*
 * Keeps a static map from category and serial to the areas registered under them; Awake fills it
 * and the lookups read it.
 */
#include "sim/UpgradeAreaInfo.h"

#include "platform/engine/GameObject.h"

namespace HuntSim {

std::string UpgradeAreaInfo::Category() const { return gameObject()->name; }

std::string UpgradeAreaInfo::CreateKey(const std::string& c, int s) { return c + "_" + std::to_string(s); }

// An absent key gets a new list here. Nothing filters duplicates, so registering one area twice
// lists it twice.
void UpgradeAreaInfo::Add(const std::string& key, UpgradeAreaInfo* area) { s_Areas[key].emplace_back(area); }

bool UpgradeAreaInfo::Exists(const std::string& key) { return s_Areas.contains(key); }

UpgradeAreaInfo* UpgradeAreaInfo::GetAreaInfo(const std::string& category, int serial) {
  return GetAreaInfo(CreateKey(category, serial));
}

// With several areas under one key, the first registered wins.
UpgradeAreaInfo* UpgradeAreaInfo::GetAreaInfo(const std::string& key) {
  const auto it = s_Areas.find(key);
  if (it == s_Areas.end() || it->second.empty()) return nullptr;
  return it->second.front().Get();
}

std::optional<UpgradeAreaInfo::AreaList> UpgradeAreaInfo::GetAreaInfos(const std::string& category, int serial) {
  const auto it = s_Areas.find(CreateKey(category, serial));
  if (it == s_Areas.end()) return std::nullopt;
  // The caller gets a copy of the list, so changing it leaves the map alone.
  return it->second;
}

engine::Transform* UpgradeAreaInfo::Focus() { return transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr; }

void UpgradeAreaInfo::Active(bool active) { gameObject()->SetActive(active); }

// The key is taken now: "Gate" with serial 2 goes under "Gate_2", and a later rename does not move
// it.
void UpgradeAreaInfo::Register() { Add(CreateKey(Category(), serial), this); }

void UpgradeAreaInfo::Awake() { Register(); }

void UpgradeAreaInfo::OnDestroy() {
  if (!s_Areas.empty()) s_Areas.clear();
}

}  // namespace HuntSim
