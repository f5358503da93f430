#pragma once
// One per-frame walk that calls OnUpdate of every registered actor whose own active flag is set. The list
// keeps its nodes for reuse, so registration, removal and the walk allocate nothing in the steady state.
#include <cstddef>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace HuntSim {

class HuntActor;

class HuntableObjectEventDispatcher : public engine::Behaviour {
  ENGINE_COMPONENT(HuntableObjectEventDispatcher, engine::Behaviour)

  HuntableObjectEventDispatcher() = default;
  HuntableObjectEventDispatcher(const HuntableObjectEventDispatcher& other) : engine::Behaviour(other) {}

  static inline engine::Ref<HuntableObjectEventDispatcher> sInstance;
  static inline bool sInitialized = false;

  // The first registration makes the dispatcher's object. No duplicate check: twice registered, twice updated.
  static void Register(HuntActor* obj);
  // Removes the first occurrence; nothing when absent.
  static void Unregister(HuntActor* obj);
  // Registered actors, in order (removed ones excluded).
  static std::size_t Count();

  // The live list is walked: an actor registered during the walk is updated in the same frame. An actor
  // removed or destroyed during the walk is skipped from then on and unlinked after the walk; the rest of
  // the list is still updated.
  void Update() override;
  void OnDestroy() override;

  static void ResetStatics();
};

}  // namespace HuntSim
