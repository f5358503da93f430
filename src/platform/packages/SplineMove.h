#pragma once
// The waypoint path package's mover: in Update it travels at `speed` (scaled time) along its path's points,
// raising events[i] on reaching waypoint i (several in one frame in path order) and stopping after the
// last. With `moveToPath` it first travels straight from where it stands to `startPoint`; else it is placed
// there.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Vector.h"

namespace pkg {

class WaypointPath;

enum class EPathMode : std::int32_t { None = 0, ToPath = 1 };

class SplineMove : public engine::Behaviour {
  ENGINE_COMPONENT(SplineMove, engine::Behaviour)

 public:
  SplineMove() = default;
  // A copy takes the settings and as many events, never the original's listeners.
  SplineMove(const SplineMove& other)
      : engine::Behaviour(other),
        speed(other.speed),
        startPoint(other.startPoint),
        moveToPath(other.moveToPath),
        pathMode(other.pathMode),
        pathContainer(other.pathContainer),
        events(other.events.size()) {}

  void Update() override;

  // Stops, takes the path and starts on it.
  void SetPath(WaypointPath* path);
  void StartMove();
  // Stays where it is; StartMove begins again.
  void Stop();
  // 0: until Resume; else resumes by itself after that many seconds of scaled time.
  void Pause(float seconds = 0);
  void Resume();
  void ChangeSpeed(float value) { speed = value; }

  bool IsPaused() const { return m_Paused; }
  // On a path and not paused.
  bool IsMoving() const { return m_Moving && !m_Paused; }
  // The waypoint reached last; startPoint before the first.
  int currentPoint = 0;

  float speed = 5.0f;
  int startPoint = 0;
  bool moveToPath = false;
  EPathMode pathMode = EPathMode::None;
  engine::Ref<WaypointPath> pathContainer;
  std::vector<engine::Event<>> events;

 private:
  void Raise(int waypoint);

  std::vector<engine::Vector3> m_Points;
  std::vector<int> m_PointWaypoint;  // the waypoint at each point, or -1
  std::size_t m_Next = 0;
  bool m_Moving = false;
  bool m_Paused = false;
  float m_PauseLeft = 0;
  std::uint32_t m_Run = 0;  // changes whenever a listener restarts, stops or re-paths the mover
};

}  // namespace pkg
