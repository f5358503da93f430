#pragma once
// What tasks, scripts and test scripts ask of an actor's mover, whichever mover it carries.
#include <functional>
#include <string>

#include "platform/engine/Vector.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace HuntSim {

using MoveCallback = std::function<void()>;

class IMove {
 public:
  virtual ~IMove() = default;
  virtual void Warp(engine::Vector3 pos) = 0;
  virtual void MoveTo(engine::Vector3 pos, std::string showMsg, MoveCallback onArrive, float offset = 0.0f) = 0;
  virtual void ChangeSpeed(float sp) = 0;
  virtual void StopMove() = 0;
  virtual void SetIgnoreZ(bool v) = 0;
  virtual void MoveToWithoutSample(engine::Vector3 pos, std::string showMsg, MoveCallback onArrive, float offset) = 0;
  virtual void SetCheckArrivedInterval(float time) = 0;
  virtual void SetStopDistance(float val) = 0;
  virtual float GetCurMoveSpeed() = 0;

  // The object's first component that implements IMove, or nullptr.
  static IMove* Of(const engine::GameObject* object);
};

}  // namespace HuntSim
