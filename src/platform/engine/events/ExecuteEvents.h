#pragma once
// Sending an event to a scene object: every component of the object that implements the handler interface T
// gets it, in component order. Each handler is looked up again through its handle before it is called, so a
// handler may destroy the object, or the others, mid-event. An exception from a handler is logged and the next
// handler still runs.
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/events/EventInterfaces.h"
#include "platform/engine/events/PointerEventData.h"

namespace engine {

class ExecuteEvents {
 public:
  template <class T>
  using EventFunction = void (*)(T& handler, BaseEventData& eventData);

  static void pointerEnterHandler(IPointerEnterHandler& h, BaseEventData& d) { h.OnPointerEnter(Pointer(d)); }
  static void pointerExitHandler(IPointerExitHandler& h, BaseEventData& d) { h.OnPointerExit(Pointer(d)); }
  static void pointerDownHandler(IPointerDownHandler& h, BaseEventData& d) { h.OnPointerDown(Pointer(d)); }
  static void pointerUpHandler(IPointerUpHandler& h, BaseEventData& d) { h.OnPointerUp(Pointer(d)); }
  static void pointerClickHandler(IPointerClickHandler& h, BaseEventData& d) { h.OnPointerClick(Pointer(d)); }
  static void initializePotentialDrag(IInitializePotentialDragHandler& h, BaseEventData& d) {
    h.OnInitializePotentialDrag(Pointer(d));
  }
  static void beginDragHandler(IBeginDragHandler& h, BaseEventData& d) { h.OnBeginDrag(Pointer(d)); }
  static void dragHandler(IDragHandler& h, BaseEventData& d) { h.OnDrag(Pointer(d)); }
  static void endDragHandler(IEndDragHandler& h, BaseEventData& d) { h.OnEndDrag(Pointer(d)); }

  // Whether `go` has a live component that takes T (a behaviour must be active and enabled).
  template <class T>
  static bool CanHandleEvent(const GameObject* go) {
    if (go == nullptr || !go->IsAlive() || !go->activeInHierarchy()) return false;
    for (const auto& c : go->components())
      if (Takes<T>(c.get())) return true;
    return false;
  }

  // The nearest object from `root` up its parents that takes T, or null.
  template <class T>
  static GameObject* GetEventHandler(GameObject* root) {
    if (root == nullptr || !root->IsAlive()) return nullptr;
    for (Transform* t = root->transform(); t != nullptr; t = t->parent())
      if (CanHandleEvent<T>(t->gameObject())) return t->gameObject();
    return nullptr;
  }

  // Sends the event to every handler of T on `target`; true when there was one. `functor(T&, BaseEventData&)`.
  template <class T, class F>
  static bool Execute(GameObject* target, BaseEventData& eventData, F&& functor) {
    if (target == nullptr || !target->IsAlive() || !target->activeInHierarchy()) return false;
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target->components())
      if (Takes<T>(c.get())) handlers.emplace_back(c.get());
    for (const Ref<Component>& ref : handlers) {
      Component* c = ref.Get();
      if (!Takes<T>(c)) continue;  // destroyed or switched off by an earlier handler
      T* handler = dynamic_cast<T*>(c);
      Engine::Guard("HandleEvent", c, [&] { functor(*handler, eventData); });
    }
    return !handlers.empty();
  }

  // Execute on the nearest object from `root` up that takes T; answers that object, or null.
  template <class T, class F>
  static GameObject* ExecuteHierarchy(GameObject* root, BaseEventData& eventData, F&& functor) {
    if (root == nullptr || !root->IsAlive()) return nullptr;
    for (Transform* t = root->transform(); t != nullptr; t = t->parent()) {
      GameObject* go = t->gameObject();
      if (Execute<T>(go, eventData, functor)) return go;
    }
    return nullptr;
  }

 private:
  template <class T>
  static bool Takes(Component* c) {
    if (c == nullptr || !c->IsAlive() || dynamic_cast<T*>(c) == nullptr) return false;
    if (c->IsA<Behaviour>() && !static_cast<Behaviour*>(c)->isActiveAndEnabled()) return false;
    return true;
  }
  static PointerEventData& Pointer(BaseEventData& d);
};

}  // namespace engine
