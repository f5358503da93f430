/*
 * Keeps one static list of category and object pairs, which components join in Awake and leave in
 * OnDestroy; lookups scan it linearly.
 */
#include "util/AreaRegistry.h"

#include <algorithm>

namespace AreaKit {

AreaRegistry::AreaMap AreaRegistry::After;

namespace {
AreaRegistry::AreaMap::iterator FindEntry(std::string_view key) {
  return std::find_if(AreaRegistry::After.begin(), AreaRegistry::After.end(),
                      [&](const auto& entry) { return entry.first == key; });
}
}  // namespace

void AreaRegistry::Add(const std::string& category, engine::GameObject* gameObject) {
  // A later object with a taken category is dropped, not queued: once the first leaves, the
  // category stays empty until another Add.
  if (FindEntry(category) != After.end()) return;
  After.emplace_back(category, gameObject);
}

std::vector<std::string> AreaRegistry::GetKeys() {
  std::vector<std::string> keys;
  keys.reserve(After.size());
  for (const auto& entry : After) keys.push_back(entry.first);
  return keys;
}

engine::GameObject* AreaRegistry::GetValue(std::string_view key) {
  const auto it = FindEntry(key);
  return it == After.end() ? nullptr : it->second.Get();
}

void AreaRegistry::Awake() { Add(category, gameObject()); }

void AreaRegistry::OnDestroy() {
  // Only this object's own category: another registry sharing the object keeps its entry.
  const auto it = FindEntry(category);
  // The object is compared too, so a component whose Add was ignored does not erase the first
  // owner's entry.
  if (it != After.end() && it->second == engine::Ref<engine::GameObject>(gameObject())) After.erase(it);
}

}  // namespace AreaKit
