/*
 * Looks scene objects up by path through one finder that is made on first use and dropped by
 * ResetStatics; the map keeps handles, so caching an object does not stop it from being destroyed.
 */
#include "sim/BehaviorPointFinder.h"

namespace HuntSim {

BehaviorPointFinder& BehaviorPointFinder::instance() { return *shared(); }

std::shared_ptr<BehaviorPointFinder> BehaviorPointFinder::shared() {
  if (!_instance) _instance = std::make_shared<BehaviorPointFinder>();
  return _instance;
}

engine::Ref<engine::GameObject> BehaviorPointFinder::FindPoint(const std::string& posStr) {
  auto cached = cachedPoints.find(posStr);
  if (cached != cachedPoints.end()) return cached->second;
  engine::Ref<engine::GameObject> found(engine::GameObject::Find(posStr));
  if (found) cachedPoints.emplace(posStr, found);
  return found;
}

void BehaviorPointFinder::ResetStatics() { _instance.reset(); }

}  // namespace HuntSim
