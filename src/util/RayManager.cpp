/*
 * Turns finished touches into calls of handlers registered under object names. Update keeps a down
 * position and a moving time per finger and passes each accepted release to Tap, which casts a
 * ray, picks one hit and runs its handlers through CallBack. DispatchHits makes the same choice
 * from a ready list of transforms, without touches or a ray. Both paths share the handler table
 * and the RayPriority ranking.
 */
#include "util/RayManager.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/events/EventSystem.h"
#include "util/PointerOverUiChecker.h"
#include "util/RayPriority.h"

namespace HuntGame {

namespace {

int PriorityOf(const engine::GameObject* go) {
  const RayPriority* p = go != nullptr ? go->GetComponent<RayPriority>() : nullptr;
  return p != nullptr ? p->Priority : 0;
}

}  // namespace

RayManager::RayManager() = default;

void RayManager::Register(const std::string& colliderName, const std::string& usedFor, Handler handler) {
  auto it = _Handlers.find(std::string_view(colliderName));
  // The name gets its table here on first use; afterwards the one-argument Has answers true for
  // it, and its objects can be picked by a tap.
  if (it == _Handlers.end()) it = _Handlers.emplace(colliderName, Purposes{}).first;
  for (const auto& [purpose, existing] : it->second) {
    if (purpose == usedFor) {
      engine::Debug::LogError("func Register -> " + colliderName + " - " + usedFor + " same handler exist !");
      return;
    }
  }
  it->second.emplace_back(usedFor, std::move(handler));
}

// An unknown name returns silently, while a known name without this purpose logs an error.
// Removing the last purpose leaves the empty table in place, so objects of that name can still be
// picked and then run nothing.
void RayManager::Unregister(std::string_view colliderName, std::string_view usedFor) {
  auto it = _Handlers.find(colliderName);
  if (it == _Handlers.end()) return;
  Purposes& purposes = it->second;
  for (auto p = purposes.begin(); p != purposes.end(); ++p) {
    if (p->first == usedFor) {
      purposes.erase(p);
      return;
    }
  }
  engine::Debug::LogError("RayManager > Unregister > Unregister fail Used For " + std::string(usedFor));
}

bool RayManager::Has(std::string_view colliderName) const { return _Handlers.find(colliderName) != _Handlers.end(); }

bool RayManager::Has(std::string_view colliderName, std::string_view usedFor) const {
  auto it = _Handlers.find(colliderName);
  if (it == _Handlers.end()) return false;
  for (const auto& [purpose, handler] : it->second)
    if (purpose == usedFor) return true;
  return false;
}

// A name without a table counts as success: false is kept for a handler whose call failed, and the
// handlers after that one do not run.
bool RayManager::CallBack(std::string_view colliderName, engine::Transform* hit) {
  auto it = _Handlers.find(colliderName);
  if (it == _Handlers.end()) return true;
  // The inner list may change under a handler (map nodes stay put): walk it by index, on a copy of each, and
  // only over the handlers there were when the tap came.
  const Purposes& purposes = it->second;
  const std::size_t count = purposes.size();
  // The second test is for a list that shrank under a handler; without it the index would run past
  // the end.
  for (std::size_t i = 0; i < count && i < purposes.size(); ++i) {
    const Handler handler = purposes[i].second;
    if (!handler.TryCall(hit)) return false;
  }
  return true;
}

// Whether a ranks strictly below b. Equal priorities give false, so a caller that replaces its
// choice on true keeps the earlier one. A null collider ranks as 0.
bool RayManager::CheckPriority(const engine::Collider* a, const engine::Collider* b) {
  return PriorityOf(a != nullptr ? a->gameObject() : nullptr) < PriorityOf(b != nullptr ? b->gameObject() : nullptr);
}

bool RayManager::IsPointerOverUI() {
  return PointerOverUiChecker::IsPointerOverUIObject(engine::EventSystem::current());
}

// Both limits are inclusive. With the default distance of 3, a finger from (100, 100) to (102,
// 102) has gone about 2.83 and passes, while one to (103, 101) has gone about 3.16 and does not.
bool RayManager::WillAnswerClick(const engine::Vector3& downPos, float pushDownTime,
                                 const engine::Vector3& currentPos) const {
  return engine::Vector3::Distance(downPos, currentPos) <= maxAnswerDistance && pushDownTime <= maxAnswerClickTime;
}

void RayManager::Update() {
  if (!enable || engine::Input::touchCount() == 0 || IsPointerOverUI()) return;
  const std::vector<engine::Touch>& touches = engine::Input::touches();
  // Kept by finger id: per-frame indices shift when fingers lift out of order.
  for (const engine::Touch& touch : touches) {
    // The id indexes the two arrays directly, so anything outside 0 to 99 has to be dropped first.
    if (touch.fingerId < 0 || touch.fingerId >= kMaxFingers) continue;
    const auto id = static_cast<std::size_t>(touch.fingerId);
    // Ids are reused by later touches; without this reset the moving time of an earlier touch
    // would count against the new one.
    if (touch.phase == engine::TouchPhase::Began) {
      clickDownPosArray[id] = engine::Vector3(touch.position.x, touch.position.y, 0);
      totalPushDownTimeArray[id] = 0;
    }
    // Only frames in phase Moved add time, so a finger resting in place can stay down longer than
    // maxAnswerClickTime and still tap.
    if (touch.phase == engine::TouchPhase::Moved) totalPushDownTimeArray[id] += engine::Time::unscaledDeltaTime();
  }
  for (std::size_t i = 0; i < touches.size(); ++i) {
    const engine::Touch& touch = touches[i];
    if (touch.phase != engine::TouchPhase::Ended || touch.fingerId < 0 || touch.fingerId >= kMaxFingers) continue;
    const auto id = static_cast<std::size_t>(touch.fingerId);
    const engine::Vector3 p(touch.position.x, touch.position.y, 0);
    // The UI is asked again for each release, since a handler run by an earlier tap in this loop
    // may have changed what lies under the pointer.
    if (!WillAnswerClick(clickDownPosArray[id], totalPushDownTimeArray[id], p) || IsPointerOverUI()) continue;
    Tap(p);
  }
}

void RayManager::Tap(const engine::Vector3& screenPoint) {
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return;
  // The buffer holds kMaxHits results, so at most ten hits compete for the tap.
  const int count = engine::Physics::RaycastNonAlloc(camera->ScreenPointToRay(screenPoint), _hitResults);
  const engine::RaycastHit* best = nullptr;
  for (int j = 0; j < count; ++j) {
    const engine::RaycastHit& hit = _hitResults[static_cast<std::size_t>(j)];
    if (hit.collider == nullptr || !Has(hit.collider->gameObject()->name)) continue;
    // Only a strictly higher priority replaces the choice: hits with priorities 0, 5, 5 leave the
    // second one as best.
    if (best == nullptr || CheckPriority(best->collider, hit.collider)) best = &hit;
  }
  if (best == nullptr) return;
  // Copied: a handler may rename or destroy the object.
  const std::string name = best->collider->gameObject()->name;
  // The transform is fetched before any handler runs; after the call only the copied name is used,
  // not the hit.
  if (!CallBack(name, best->collider->transform())) return;
  engine::Debug::LogError("Hit ------ $" + name);
}

bool RayManager::DispatchHits(const std::vector<engine::Transform*>& hits) {
  engine::Transform* picked = nullptr;
  int best = 0;
  for (engine::Transform* hit : hits) {
    if (hit == nullptr || !Has(hit->gameObject()->name)) continue;
    const int value = PriorityOf(hit->gameObject());
    if (picked == nullptr || value > best) {
      picked = hit;
      best = value;
    }
  }
  if (picked == nullptr) return false;
  // The result is dropped, so true from DispatchHits means that a target was picked, even if one
  // of its handlers failed. CallBack needs the name only for its lookup, before any handler can
  // change it.
  CallBack(picked->gameObject()->name, picked);
  return true;
}

}  // namespace HuntGame
