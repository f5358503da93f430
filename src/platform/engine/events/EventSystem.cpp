#include "platform/engine/events/EventSystem.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/events/BaseInputModule.h"
#include "platform/engine/events/BaseRaycaster.h"
#include "platform/engine/events/ExecuteEvents.h"

namespace engine {
namespace {

// The per-engine lists and the Input-phase hook.
class EventSystemRegistry {
 public:
  explicit EventSystemRegistry(Engine& engine) : m_Engine(engine) {
    m_Hook = engine.AddPhaseHook(EFramePhase::Input, 0, "EventSystem", [] {
      if (EventSystem* es = EventSystem::current()) es->Process();
    });
  }
  ~EventSystemRegistry() { m_Engine.RemovePhaseHook(m_Hook); }
  EventSystemRegistry(const EventSystemRegistry&) = delete;
  EventSystemRegistry& operator=(const EventSystemRegistry&) = delete;

  static EventSystemRegistry* Current() {
    Engine* e = Engine::Current();
    return e != nullptr ? &e->Service<EventSystemRegistry>() : nullptr;
  }

  std::vector<Ref<EventSystem>> systems;
  std::vector<Ref<BaseRaycaster>> raycasters;
  // Each raycaster's hierarchy path, kept while no transform changed, no behaviour turned on or off and its
  // object stayed in the same scene.
  struct Path {
    std::uint64_t stamp = 0;
    std::uint32_t serial = 0;
    const Scene* scene = nullptr;
    std::vector<int> path;
  };
  std::vector<Path> paths;  // beside raycasters

 private:
  Engine& m_Engine;
  int m_Hook = 0;
};

// Where a raycaster's object comes in hierarchy pre-order: scene, then sibling indices from the root.
void HierarchyPath(const GameObject* go, std::vector<int>& path) {
  path.clear();
  for (const Transform* t = go->transform(); t != nullptr; t = t->parent()) path.push_back(t->GetSiblingIndex());
  int sceneIndex = 0;
  if (Engine* e = Engine::Current()) {
    const auto& scenes = e->scenes();
    sceneIndex = static_cast<int>(scenes.size());  // the persistent scene comes last
    for (std::size_t i = 0; i < scenes.size(); ++i)
      if (scenes[i].get() == go->scene()) sceneIndex = static_cast<int>(i);
  }
  path.push_back(sceneIndex);
  std::reverse(path.begin(), path.end());
}

}  // namespace

PointerEventData& ExecuteEvents::Pointer(BaseEventData& d) { return static_cast<PointerEventData&>(d); }

EventSystem* EventSystem::current() {
  EventSystemRegistry* r = EventSystemRegistry::Current();
  if (r == nullptr) return nullptr;
  for (const Ref<EventSystem>& es : r->systems)
    if (EventSystem* p = es.Get()) return p;
  return nullptr;
}

void EventSystem::OnEnable() {
  EventSystemRegistry* r = EventSystemRegistry::Current();
  if (r == nullptr) return;
  if (EventSystem* first = current(); first != nullptr && first != this)
    Debug::LogWarning("EventSystem \"" + gameObject()->name + "\" stays idle: \"" + first->gameObject()->name +
                      "\" is the current event system");
  if (std::find(r->systems.begin(), r->systems.end(), Ref<EventSystem>(this)) == r->systems.end())
    r->systems.emplace_back(this);
}

void EventSystem::OnDisable() {
  if (EventSystemRegistry* r = EventSystemRegistry::Current())
    std::erase_if(r->systems, [this](const Ref<EventSystem>& es) { return es.Get() == nullptr || es.Get() == this; });
}

void EventSystem::AddRaycaster(BaseRaycaster* raycaster) {
  EventSystemRegistry* r = EventSystemRegistry::Current();
  if (r == nullptr || raycaster == nullptr) return;
  if (std::find(r->raycasters.begin(), r->raycasters.end(), Ref<BaseRaycaster>(raycaster)) == r->raycasters.end()) {
    r->raycasters.emplace_back(raycaster);
    r->paths.emplace_back();
  }
}

void EventSystem::RemoveRaycaster(BaseRaycaster* raycaster) {
  EventSystemRegistry* r = EventSystemRegistry::Current();
  if (r == nullptr) return;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < r->raycasters.size(); ++i) {
    BaseRaycaster* rc = r->raycasters[i].Get();
    if (rc == nullptr || rc == raycaster) continue;
    r->raycasters[kept] = r->raycasters[i];
    r->paths[kept] = std::move(r->paths[i]);
    ++kept;
  }
  r->raycasters.resize(kept);
  r->paths.resize(kept);
}

std::vector<BaseRaycaster*> EventSystem::GetRaycasters() {
  std::vector<BaseRaycaster*> out;
  if (EventSystemRegistry* r = EventSystemRegistry::Current())
    for (const Ref<BaseRaycaster>& rc : r->raycasters)
      if (BaseRaycaster* p = rc.Get()) out.push_back(p);
  return out;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
  results.clear();
  EventSystemRegistry* r = EventSystemRegistry::Current();
  if (r == nullptr) return;
  // Each raycaster's hits are contiguous; they are ordered as blocks, then by depth inside a block. A filter may
  // run code that switches raycasters (or raycasts again), so the list is copied and the blocks are local.
  struct Block {
    Ref<BaseRaycaster> raycaster;
    std::size_t begin, end;
    int sortOrder;
    const std::vector<int>* path;
  };
  const std::vector<Ref<BaseRaycaster>> raycasters = r->raycasters;
  std::vector<Block> blocks;
  for (const Ref<BaseRaycaster>& ref : raycasters) {
    BaseRaycaster* rc = ref.Get();
    if (rc == nullptr || !rc->isActiveAndEnabled()) continue;
    const std::size_t begin = results.size();
    rc->Raycast(eventData, results);
    if (results.size() != begin) blocks.push_back({ref, begin, results.size(), rc->sortOrderPriority(), nullptr});
  }
  if (results.empty()) return;
  if (blocks.size() > 1) {
    const std::uint64_t stamp = Transform::latestStamp();
    const std::uint32_t serial = Engine::Current()->behaviourStateSerial();
    static const std::vector<int> kNone;
    for (Block& b : blocks) {
      b.path = &kNone;
      BaseRaycaster* rc = b.raycaster.Get();
      auto it = std::find(r->raycasters.begin(), r->raycasters.end(), b.raycaster);
      if (rc == nullptr || it == r->raycasters.end()) continue;
      EventSystemRegistry::Path& p = r->paths[static_cast<std::size_t>(it - r->raycasters.begin())];
      if (p.path.empty() || p.stamp != stamp || p.serial != serial || p.scene != rc->gameObject()->scene()) {
        HierarchyPath(rc->gameObject(), p.path);
        p.stamp = stamp;
        p.serial = serial;
        p.scene = rc->gameObject()->scene();
      }
      b.path = &p.path;
    }
  }
  if (results.empty()) return;
  for (Block& b : blocks)
    std::stable_sort(results.begin() + static_cast<std::ptrdiff_t>(b.begin),
                     results.begin() + static_cast<std::ptrdiff_t>(b.end),
                     [](const RaycastResult& a, const RaycastResult& c) { return a.depth > c.depth; });
  if (blocks.size() > 1) {
    std::stable_sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) {
      if (a.sortOrder != b.sortOrder) return a.sortOrder > b.sortOrder;
      return *a.path > *b.path;  // later in the hierarchy is drawn later
    });
    thread_local std::vector<RaycastResult> sorted;
    sorted.clear();
    for (const Block& b : blocks)
      sorted.insert(sorted.end(), results.begin() + static_cast<std::ptrdiff_t>(b.begin),
                    results.begin() + static_cast<std::ptrdiff_t>(b.end));
    results.swap(sorted);
  }
  for (std::size_t i = 0; i < results.size(); ++i) results[i].index = static_cast<int>(i);
}

BaseInputModule* EventSystem::currentInputModule() const {
  for (const auto& c : gameObject()->components())
    if (c->IsA<BaseInputModule>() && static_cast<BaseInputModule*>(c.get())->isActiveAndEnabled())
      return static_cast<BaseInputModule*>(c.get());
  return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  BaseInputModule* module = currentInputModule();
  if (module == nullptr) return false;
  const PointerEventData* data = module->GetPointerData(pointerId);
  return data != nullptr && data->pointerEnter.Get() != nullptr;
}

void EventSystem::Process() {
  if (BaseInputModule* module = currentInputModule()) Engine::Guard("Process", module, [module] { module->Process(); });
}

void EventSystem::RegisterType() {
  ComponentTypes::Register<EventSystem>("engine.EventSystem").Field("m_DragThreshold", &EventSystem::m_DragThreshold);
}

BaseEventData::BaseEventData(EventSystem* eventSystem) : m_EventSystem(eventSystem) {}

EventSystem* BaseEventData::eventSystem() const { return m_EventSystem.Get(); }

EventSystem* BaseInputModule::eventSystem() const { return GetComponent<EventSystem>(); }

void BaseRaycaster::OnEnable() { EventSystem::AddRaycaster(this); }

void BaseRaycaster::OnDisable() { EventSystem::RemoveRaycaster(this); }

Camera* PointerEventData::pressEventCamera() const {
  BaseRaycaster* rc = pointerPressRaycast.module.Get();
  return rc != nullptr ? rc->eventCamera() : nullptr;
}

Camera* PointerEventData::enterEventCamera() const {
  BaseRaycaster* rc = pointerCurrentRaycast.module.Get();
  return rc != nullptr ? rc->eventCamera() : nullptr;
}

}  // namespace engine
