#pragma once
// The one tap dispatcher of the scene: handlers by the name of the tapped object and a purpose key. Every
// frame it watches the touches; a finger that goes down and up within a few pixels, without much movement
// time and not over the UI, casts the main camera's ray, and of the hit objects with handlers the one with
// the highest RayPriority answers.
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"
#include "platform/engine/physics/Physics.h"
#include "platform/script/Delegate.h"

namespace HuntGame {

class RayManager : public engine::Behaviour {
  ENGINE_COMPONENT(RayManager, engine::Behaviour)

  using Handler = script::Delegate<void(engine::Transform*)>;
  // Finger ids from 0 to 99 are tracked; others never tap.
  static constexpr int kMaxFingers = 100;
  static constexpr int kMaxHits = 10;

  RayManager();

  // The last created dispatcher.
  static inline engine::Ref<RayManager> Instance;
  static void ResetStatics() { Instance = nullptr; }

  float threshold = 0.15f;  // kept for the scripts; the dispatch does not read it
  float maxAnswerClickTime = 0.5f;
  float maxAnswerDistance = 3;
  bool enable = true;

  void Awake() override { Instance = this; }
  void Update() override;

  // A second registration of the same pair keeps the first and logs an error.
  void Register(const std::string& colliderName, const std::string& usedFor, Handler handler);
  void Unregister(std::string_view colliderName, std::string_view usedFor);
  // Whether the name has a table, also an emptied one.
  bool Has(std::string_view colliderName) const;
  bool Has(std::string_view colliderName, std::string_view usedFor) const;
  // Runs the name's handlers in registration order; a C++ exception propagates, and a failed script call
  // ends the run and answers false.
  bool CallBack(std::string_view colliderName, engine::Transform* hit);
  static bool CheckPriority(const engine::Collider* a, const engine::Collider* b);
  static bool IsPointerOverUI();
  bool WillAnswerClick(const engine::Vector3& downPos, float pushDownTime, const engine::Vector3& currentPos) const;

  // Of the hit objects (in hit order) whose names have handlers, the one with the highest RayPriority answers.
  // False when none answered.
  bool DispatchHits(const std::vector<engine::Transform*>& hits);

  // Where each finger went down (x, y, 0) and how long it has moved since, by finger id.
  std::array<engine::Vector3, kMaxFingers> clickDownPosArray{};
  std::array<float, kMaxFingers> totalPushDownTimeArray{};

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Purposes = std::vector<std::pair<std::string, Handler>>;

  void Tap(const engine::Vector3& screenPoint);

  std::unordered_map<std::string, Purposes, NameHash, std::equal_to<>> _Handlers;
  std::array<engine::RaycastHit, kMaxHits> _hitResults{};
};

}  // namespace HuntGame
