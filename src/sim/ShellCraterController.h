#pragma once
// The shell marker of a crater facility: its first child rides a named waypoint path on this object's path
// mover, can slide over the ground to a target and tweens back to its resting place, then reports once.
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"
#include "platform/packages/Tween.h"

namespace pkg {
class SplineMove;
}

namespace HuntSim {

class ShellCraterController : public engine::Behaviour {
  ENGINE_COMPONENT(ShellCraterController, engine::Behaviour)

  ShellCraterController() = default;
  ShellCraterController(const ShellCraterController& other) : engine::Behaviour(other) {}

  std::function<void()> OnMoveShellCompleteHandler;

  void Awake() override;
  void Update() override;

  // Sets the path, then shows the shell 0.1 s (scaled) later. An unknown path logs and changes nothing.
  void Move(std::string_view pathName, bool moveToPath);
  void Pause();
  void Resume();
  // Also cancels a show still pending from Move.
  void Stop(bool shellActive);
  void MoveShellTo(engine::Transform* target, float speed);
  void MoveToOrigin();
  void OnMoveShellComplete();

  engine::Vector3 ShellPos() const;
  engine::Transform* ShellTransform() const { return _Shell.Get(); }
  bool sliding() const { return _StartMove; }

 private:
  // False (after one log) when the object has no child to move.
  bool HasShell();
  engine::Routine ShowShellObjectNextFrame();

  engine::Ref<pkg::SplineMove> _Spline;
  engine::Ref<engine::Transform> _Shell;
  engine::Ref<engine::Transform> _Target;
  bool _StartMove = false;
  float _MoveSpeed = 0;
  engine::Vector3 _Pos{};
  engine::Coroutine m_Show;
  bool m_ShowPending = false;
  bool m_LoggedNoShell = false;
  pkg::Tween m_Return;
};

}  // namespace HuntSim
