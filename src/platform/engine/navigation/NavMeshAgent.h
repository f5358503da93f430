#pragma once
// A crowd agent on the engine's navigation mesh. While enabled it is in the crowd when a mesh polygon lies
// within its placement box (2 radius, height, 2 radius) of it; else it is off the mesh until a Warp or a
// move of its transform brings it within reach. The crowd steps in the NavigationCrowd phase.
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

namespace engine {

class NavMeshPath;

namespace detail {
class NavigationWorld;
}  // namespace detail

class NavMeshAgent : public Behaviour {
  ENGINE_COMPONENT(NavMeshAgent, Behaviour)

  NavMeshAgent() = default;
  NavMeshAgent(const NavMeshAgent& other);
  ~NavMeshAgent() override;

  float speed() const { return m_Speed; }
  void SetSpeed(float v);
  float acceleration() const { return m_Acceleration; }
  void SetAcceleration(float v);
  float angularSpeed() const { return m_AngularSpeed; }
  void SetAngularSpeed(float v) { m_AngularSpeed = v; }
  float stoppingDistance() const { return m_StoppingDistance; }
  void SetStoppingDistance(float v) { m_StoppingDistance = v; }
  float radius() const { return m_Radius; }
  void SetRadius(float v);
  float height() const { return m_Height; }
  void SetHeight(float v);
  // Only stored: nothing reads them.
  bool autoBraking = true;
  int avoidancePriority = 50;

  bool isOnNavMesh() const;
  // False, logged once per agent, when the agent is off the mesh; false when no polygon lies within the
  // placement box of p.
  bool SetDestination(const Vector3& p);
  // The requested point on the mesh while there is a target, else the agent's position.
  Vector3 destination() const;
  bool isStopped() const { return m_IsStopped; }
  void SetIsStopped(bool v);
  // Places the agent at the mesh point nearest p (within the placement box) and drops its path; the transform
  // follows. False, and nothing changes, when no polygon is in reach.
  bool Warp(const Vector3& p);
  void ResetPath();
  bool CalculatePath(const Vector3& target, NavMeshPath& path);

  Vector3 nextPosition() const;
  Vector3 velocity() const;
  bool hasPath() const;
  bool pathPending() const;
  // Along the corridor, computed when read; +inf while the path is pending or when it failed, 0 without one.
  float remainingDistance() const;

  void OnEnable() override;
  void OnDisable() override;

  static void RegisterTypes();

 private:
  friend class detail::NavigationWorld;
  bool RefuseOffMesh();
  void PushParams();

  float m_Speed = 3.5f;
  float m_Acceleration = 8.0f;
  float m_AngularSpeed = 120.0f;
  float m_StoppingDistance = 0.0f;
  float m_Radius = 0.5f;
  float m_Height = 2.0f;
  bool m_IsStopped = false;

  detail::NavigationWorld* m_World = nullptr;  // set while registered
  int m_CrowdIndex = -1;                       // -1 while off the mesh
  bool m_Held = false;                         // in the crowd at zero speed this step
  bool m_Warned = false;
  std::uint64_t m_SyncedStamp = 0;  // the transform's chain stamp when the agent last matched it
  Vector3 m_SyncedPosition;         // and its position then: a turn alone re-places nothing
  Vector3 m_Destination;
};

}  // namespace engine
