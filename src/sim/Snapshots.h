#pragma once
// What a task records of an object before it changes it, so that a revert can put it back.
#include <cstdint>

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "platform/packages/SplineMove.h"
#include "sim/MoveAgent.h"

namespace HuntSim {

enum class ESnapType : std::int32_t { Destroy = 0, Position = 1, Animator = 2, NavMove = 3, SplineMove = 4 };

class SnapshotBase {
 public:
  virtual ~SnapshotBase() = default;
  virtual HuntSim::ESnapType ESnapType() const = 0;
  virtual void Revert() = 0;
  virtual void Record() = 0;
};

// Reverting destroys an object the task created (at the end of the frame).
class DestroySnapshot : public SnapshotBase {
 public:
  explicit DestroySnapshot(engine::GameObject* go) : _go(go) {}
  HuntSim::ESnapType ESnapType() const override { return ESnapType::Destroy; }
  void Revert() override;
  void Record() override {}

  engine::Ref<engine::GameObject> _go;
};

// Counts as a Destroy snapshot, so an object keeps only the first of destroy, active and position.
class ActiveSnapshot : public SnapshotBase {
 public:
  explicit ActiveSnapshot(engine::GameObject* go) : _go(go) {}
  HuntSim::ESnapType ESnapType() const override { return ESnapType::Destroy; }
  void Revert() override;
  void Record() override;

  engine::Ref<engine::GameObject> _go;
  bool isActive = false;
};

// Counts as a Destroy snapshot too, not as Position.
class PositionSnapshot : public SnapshotBase {
 public:
  explicit PositionSnapshot(engine::GameObject* go) : _go(go) {}
  HuntSim::ESnapType ESnapType() const override { return ESnapType::Destroy; }
  void Revert() override;
  void Record() override;

  engine::Ref<engine::GameObject> _go;
  engine::Vector3 _position;
};

class AnimatorSnapshot : public SnapshotBase {
 public:
  explicit AnimatorSnapshot(engine::Animator* animator) : _animator(animator) {}
  HuntSim::ESnapType ESnapType() const override { return ESnapType::Animator; }
  void Revert() override;
  void Record() override;

  engine::Ref<engine::Animator> _animator;
  int _animNameHash = 0;
  float _speed = 0;
};

// Records nothing and reverts nothing yet: what a revert should do to a movement agent is open.
class NavMoveSnapshot : public SnapshotBase {
 public:
  explicit NavMoveSnapshot(MoveAgent* navMove) : _navMove(navMove) {}
  HuntSim::ESnapType ESnapType() const override { return ESnapType::NavMove; }
  void Revert() override {}
  void Record() override {}

  engine::Ref<MoveAgent> _navMove;
};

class SplineMoveSnapshot : public SnapshotBase {
 public:
  explicit SplineMoveSnapshot(pkg::SplineMove* splineMove) : _splineMove(splineMove) {}
  HuntSim::ESnapType ESnapType() const override { return ESnapType::SplineMove; }
  void Revert() override;
  void Record() override {}

  engine::Ref<pkg::SplineMove> _splineMove;
};

}  // namespace HuntSim
