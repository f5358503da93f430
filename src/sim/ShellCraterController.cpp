/*
 * Drives a child transform in two separate ways. Path calls go to the SplineMove on this object,
 * with a delayed coroutine that makes the child visible. A slide is armed by MoveShellTo, stepped
 * by Update on the ground plane and ended by a tween to the local origin, whose completion calls
 * the handler. Awake must have found the child first, as the public calls that move, show or hide
 * it do nothing without one.
 */
#include "sim/ShellCraterController.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/packages/SplineMove.h"
#include "platform/packages/WaypointPath.h"

namespace HuntSim {

void ShellCraterController::Awake() {
  _Shell = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
  _Spline = gameObject()->GetComponent<pkg::SplineMove>();
}

bool ShellCraterController::HasShell() {
  if (_Shell.Get() != nullptr) return true;
  if (!m_LoggedNoShell) {
    m_LoggedNoShell = true;
    engine::Debug::LogWarning("ShellCraterController: " + gameObject()->name + " has no shell child; calls are ignored");
  }
  return false;
}

void ShellCraterController::Move(std::string_view pathName, bool moveToPath) {
  if (!HasShell()) return;
  pkg::WaypointPath* path = pkg::WaypointPaths::Get(pathName);
  if (path == nullptr) {
    engine::Debug::LogWarning("ShellCraterController: no waypoint path " + std::string(pathName));
    return;
  }
  if (pkg::SplineMove* spline = _Spline.Get()) {
    spline->moveToPath = moveToPath;
    spline->SetPath(path);
  }
  // A second Move restarts the wait: calls at 0 s and 0.06 s show the shell at about 0.16 s, not
  // 0.1 s.
  if (m_ShowPending) StopCoroutine(m_Show);
  m_ShowPending = true;
  m_Show = StartCoroutine(ShowShellObjectNextFrame());
}

engine::Routine ShellCraterController::ShowShellObjectNextFrame() {
  co_await engine::WaitForSeconds{0.1f};
  m_ShowPending = false;
  // Looked up again after the wait, since the shell may have gone in the meantime.
  if (engine::Transform* shell = _Shell.Get()) shell->gameObject()->SetActive(true);
}

void ShellCraterController::Pause() {
  if (!HasShell()) return;
  if (pkg::SplineMove* spline = _Spline.Get()) spline->Pause();
}

void ShellCraterController::Resume() {
  if (!HasShell()) return;
  if (pkg::SplineMove* spline = _Spline.Get()) spline->Resume();
}

void ShellCraterController::Stop(bool shellActive) {
  if (!HasShell()) return;
  // A show still waiting would otherwise undo a hide made right after Move.
  if (m_ShowPending) {
    StopCoroutine(m_Show);
    m_ShowPending = false;
  }
  _Shell.Get()->gameObject()->SetActive(shellActive);
  if (pkg::SplineMove* spline = _Spline.Get()) spline->Stop();
}

void ShellCraterController::MoveShellTo(engine::Transform* target, float speed) {
  if (!HasShell()) return;
  _Target = target;
  _MoveSpeed = speed;
  _StartMove = true;
  // The slide steps from this stored position, not from the shell's own x and z, so another
  // mover's changes to those do not add to it.
  _Pos = _Shell.Get()->position();
}

void ShellCraterController::Update() {
  if (!_StartMove) return;
  engine::Transform* shell = _Shell.Get();
  if (shell == nullptr) {
    _StartMove = false;
    return;
  }
  // Heights are flattened on both ends, so only ground distance counts: from (3, 10, 4) to (0, 2,
  // 0) is 5.
  engine::Vector3 from = _Pos;
  from.y = 0;
  engine::Transform* target = _Target.Get();
  engine::Vector3 to{};
  if (target != nullptr) {
    to = target->position();
    to.y = 0;
  }
  // Within 0.1 of the target, or with the target gone, the slide ends and the shell goes home.
  if (target != nullptr && engine::Vector3::Distance(from, to) > 0.1f) {
    engine::Vector3 next = engine::Vector3::MoveTowards(from, to, _MoveSpeed * engine::Time::deltaTime());
    next.y = shell->position().y;
    _Pos = next;
    shell->SetPosition(next);
  } else {
    // Cleared first, so the next Update does not start the return again.
    _StartMove = false;
    MoveToOrigin();
  }
}

void ShellCraterController::MoveToOrigin() {
  engine::Transform* shell = _Shell.Get();
  if (shell == nullptr) return;
  m_Return.Kill();
  // The tween can outlive this component, so the callback holds a Ref and checks it instead of
  // capturing a bare this.
  const engine::Ref<ShellCraterController> self(this);
  m_Return = pkg::Tweens::LocalMove(shell, engine::Vector3(0, 0, 0), _MoveSpeed)
                 .SetSpeedBased(true)
                 .OnComplete([self] {
                   if (ShellCraterController* c = self.Get()) c->OnMoveShellComplete();
                 });
}

void ShellCraterController::OnMoveShellComplete() {
  // Calling an empty std::function throws, so having no handler is allowed for here.
  if (OnMoveShellCompleteHandler) OnMoveShellCompleteHandler();
}

engine::Vector3 ShellCraterController::ShellPos() const {
  const engine::Transform* shell = _Shell.Get();
  return shell != nullptr ? shell->position() : engine::Vector3{};
}

}  // namespace HuntSim
