#include "util/RayManager.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "util/RayPriority.h"

namespace HuntGame {

const RayManager::Entry* RayManager::Find(std::string_view colliderName) const {
  for (const Entry& e : m_Handlers)
    if (e.colliderName == colliderName) return &e;
  return nullptr;
}

void RayManager::Register(const std::string& colliderName, const std::string& usedFor, Handler handler) {
  Entry* entry = Find(colliderName);
  if (entry == nullptr) entry = &m_Handlers.emplace_back(Entry{colliderName, {}});
  for (const auto& [purpose, existing] : entry->handlers) {
    if (purpose == usedFor) {
      engine::Debug::LogError("func Register -> " + colliderName + " - " + usedFor + " same handler exist !");
      return;
    }
  }
  entry->handlers.emplace_back(usedFor, std::move(handler));
}

bool RayManager::Has(std::string_view colliderName, std::string_view usedFor) const {
  const Entry* entry = Find(colliderName);
  if (entry == nullptr) return false;
  for (const auto& [purpose, handler] : entry->handlers)
    if (purpose == usedFor) return true;
  return false;
}

bool RayManager::DispatchHits(const std::vector<engine::Transform*>& hits) {
  engine::Transform* picked = nullptr;
  int best = 0;
  for (engine::Transform* hit : hits) {
    if (hit == nullptr || Find(hit->gameObject()->name) == nullptr) continue;
    const RayPriority* priority = hit->GetComponent<RayPriority>();
    const int value = priority != nullptr ? priority->Priority : 0;
    if (picked == nullptr || value > best) {
      picked = hit;
      best = value;
    }
  }
  if (picked == nullptr) return false;
  // A handler may register more handlers; run those that were there when the tap came.
  const std::vector<std::pair<std::string, Handler>> handlers = Find(picked->gameObject()->name)->handlers;
  for (const auto& [purpose, handler] : handlers)
    if (handler) handler(picked);
  return true;
}

}  // namespace HuntGame
