#pragma once
// The one tap dispatcher of the scene: handlers by the name of the tapped object and a purpose key. The taps
// themselves (ray through the touch point) come with the camera; DispatchHits takes the objects a ray hit.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace HuntGame {

class RayManager : public engine::Behaviour {
  ENGINE_COMPONENT(RayManager, engine::Behaviour)

  using Handler = std::function<void(engine::Transform*)>;

  RayManager() = default;

  static inline engine::Ref<RayManager> Instance;

  void Awake() override { Instance = this; }

  // A second registration of the same pair keeps the first and logs an error.
  void Register(const std::string& colliderName, const std::string& usedFor, Handler handler);
  bool Has(std::string_view colliderName, std::string_view usedFor) const;

  // Of the hit objects (in hit order) whose names have handlers, the one with the highest RayPriority answers
  // (the first on equal values): every handler of its name runs with its transform. False when none answered.
  bool DispatchHits(const std::vector<engine::Transform*>& hits);

 private:
  struct Entry {
    std::string colliderName;
    std::vector<std::pair<std::string, Handler>> handlers;  // by purpose, in registration order
  };
  const Entry* Find(std::string_view colliderName) const;
  Entry* Find(std::string_view colliderName) {
    return const_cast<Entry*>(static_cast<const RayManager*>(this)->Find(colliderName));
  }

  std::vector<Entry> m_Handlers;
};

}  // namespace HuntGame
