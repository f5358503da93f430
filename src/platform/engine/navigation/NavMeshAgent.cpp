/*
 * Connects agent components to Detour's crowd and moves their transforms. An enabled agent
 * registers with the world and takes a crowd slot at the nearest mesh point; m_CrowdIndex below
 * zero means it is registered but has no slot. Step first carries transform changes of standing
 * agents into the crowd, then updates the crowd, then writes walking agents back to their
 * transforms. m_SyncedStamp and m_SyncedPosition record the transform as last seen, so that Step
 * can tell a move by game code from its own.
 */
#include "platform/engine/navigation/NavMeshAgent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/navigation/NavMesh.h"
#include "platform/engine/navigation/NavigationWorld.h"

namespace engine {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }

bool Pending(const dtCrowdAgent& ag) {
  return ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// A target that is planned or being planned.
bool HasTarget(const dtCrowdAgent& ag) { return ag.targetState == DT_CROWDAGENT_TARGET_VALID || Pending(ag); }

// Detour steers from the desired velocity through the adjusted one to the actual one, so all three
// are cleared. The target and the planned path stay.
void Halt(dtCrowdAgent& ag) {
  for (int k = 0; k < 3; ++k) ag.vel[k] = ag.nvel[k] = ag.dvel[k] = 0.0f;
}

// Sums the straightened corridor from the agent to its target: from (0,0,0) by (3,0,0) to (3,0,4)
// it is 3 + 4 = 7. Without a corridor, or when the query fails, the length is infinite, so no
// distance test takes it for arrival.
float CorridorLength(dtNavMeshQuery& query, const dtCrowdAgent& ag) {
  constexpr int kMax = detail::NavigationWorld::kMaxPathPolys;
  float points[kMax * 3];
  int count = 0;
  const dtPathCorridor& c = ag.corridor;
  if (c.getPathCount() == 0 ||
      dtStatusFailed(query.findStraightPath(ag.npos, c.getTarget(), c.getPath(), c.getPathCount(), points, nullptr,
                                            nullptr, &count, kMax)))
    return kInf;
  float sum = 0.0f;
  Vector3 prev = V(ag.npos);
  for (int i = 0; i < count; ++i) {
    const Vector3 p = V(points + i * 3);
    sum += Vector3::Distance(prev, p);
    prev = p;
  }
  return sum;
}

// Whether the end of a planned path is within d, walking the crowd's next corners first.
bool WithinOfEnd(dtNavMeshQuery& query, const dtCrowdAgent& ag, float d) {
  // A stopping distance of 0 never holds an agent, and a path still being planned has no end to
  // measure.
  if (d <= 0.0f || ag.targetState != DT_CROWDAGENT_TARGET_VALID) return false;
  if (ag.ncorners == 0) return Vector3::Distance(V(ag.npos), V(ag.targetPos)) <= d;
  float sum = 0.0f;
  Vector3 prev = V(ag.npos);
  for (int i = 0; i < ag.ncorners; ++i) {
    const Vector3 p = V(ag.cornerVerts + i * 3);
    sum += Vector3::Distance(prev, p);
    // The sum can only grow, so the first corner beyond d settles it without a query: with d = 2
    // and a corner 3 away the answer is false.
    if (sum > d) return false;
    // The end flag marks the path's last corner, so the sum is then the whole remaining length.
    if ((ag.cornerFlags[i] & DT_STRAIGHTPATH_END) != 0) return true;
    prev = p;
  }
  // The crowd keeps just the next few corners. When they run out within d before the end, the
  // whole corridor is measured.
  return CorridorLength(query, ag) <= d;
}

}  // namespace

// Copies settings but not the world, crowd slot or destination: a slot belongs to one agent, and
// the copy gets its own when it registers.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Behaviour(other),
      autoBraking(other.autoBraking),
      avoidancePriority(other.avoidancePriority),
      m_Speed(other.m_Speed),
      m_Acceleration(other.m_Acceleration),
      m_AngularSpeed(other.m_AngularSpeed),
      m_StoppingDistance(other.m_StoppingDistance),
      m_Radius(other.m_Radius),
      m_Height(other.m_Height),
      m_IsStopped(other.m_IsStopped) {}

// The world holds plain pointers to its agents, so one that is still registered must leave before
// its memory goes.
NavMeshAgent::~NavMeshAgent() {
  if (m_World != nullptr) m_World->Unregister(*this);
}

void NavMeshAgent::OnEnable() {
  if (detail::NavigationWorld* world = detail::NavigationWorld::Current()) world->Register(*this);
}

void NavMeshAgent::OnDisable() {
  if (m_World != nullptr) m_World->Unregister(*this);
}

// Without a slot nothing is sent; the setters still store their value, and it reaches the crowd
// when the agent gets a slot.
void NavMeshAgent::PushParams() {
  if (m_World == nullptr || m_CrowdIndex < 0) return;
  dtCrowdAgentParams p{};
  p.radius = m_Radius;
  p.height = m_Height;
  p.maxAcceleration = m_Acceleration;
  // A held agent keeps its target but may not move, so it can walk on once released.
  p.maxSpeed = m_Held ? 0.0f : m_Speed;
  // Both ranges grow with the agent: a radius of 0.5 looks 6 around for neighbours and 15 along
  // the path for shortcuts.
  p.collisionQueryRange = m_Radius * 12.0f;
  p.pathOptimizationRange = m_Radius * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  m_World->crowd().updateAgentParameters(m_CrowdIndex, &p);
}

void NavMeshAgent::SetSpeed(float v) {
  m_Speed = v;
  PushParams();
}
void NavMeshAgent::SetAcceleration(float v) {
  m_Acceleration = v;
  PushParams();
}
void NavMeshAgent::SetRadius(float v) {
  m_Radius = v;
  PushParams();
}
void NavMeshAgent::SetHeight(float v) {
  m_Height = v;
  PushParams();
}

// A slot alone is not enough: Detour marks an agent invalid when its polygon is gone and it finds
// no other nearby.
bool NavMeshAgent::isOnNavMesh() const {
  if (m_World == nullptr || m_CrowdIndex < 0) return false;
  return m_World->crowd().getAgent(m_CrowdIndex)->state != DT_CROWDAGENT_STATE_INVALID;
}

// Answers true when the call must be refused. m_Warned keeps a caller that asks each frame from
// filling the log.
bool NavMeshAgent::RefuseOffMesh() {
  if (isOnNavMesh()) return false;
  if (!m_Warned) {
    m_Warned = true;
    Debug::LogError("NavMeshAgent \"" + gameObject()->name + "\" is not on the navigation mesh");
  }
  return true;
}

// Snaps p to a polygon, which Detour needs for a target. With radius 0.5 and height 2 the search
// reaches 1 to each side and 2 up and down. A refused request leaves m_Destination as it was.
bool NavMeshAgent::SetDestination(const Vector3& p) {
  if (RefuseOffMesh()) return false;
  Vector3 nearest;
  const std::uint32_t ref = m_World->Nearest(p, Vector3(2 * m_Radius, m_Height, 2 * m_Radius),
                                             *m_World->crowd().getFilter(0), nearest);
  if (ref == 0) return false;
  const float pos[3] = {nearest.x, nearest.y, nearest.z};
  if (!m_World->crowd().requestMoveTarget(m_CrowdIndex, ref, pos)) return false;
  m_Destination = nearest;
  return true;
}

Vector3 NavMeshAgent::destination() const {
  if (m_World != nullptr && m_CrowdIndex >= 0 && HasTarget(*m_World->crowd().getAgent(m_CrowdIndex)))
    return m_Destination;
  return nextPosition();
}

// Clears the velocity at once; the next Step sets the speed limit to zero. The target is kept, so
// switching back to false resumes the walk.
void NavMeshAgent::SetIsStopped(bool v) {
  m_IsStopped = v;
  if (v && m_World != nullptr && m_CrowdIndex >= 0) Halt(*m_World->crowd().getEditableAgent(m_CrowdIndex));
}

// Also serves a registered agent without a slot, as a way back onto the mesh. The search comes
// before anything changes, so a miss leaves agent and transform in place.
bool NavMeshAgent::Warp(const Vector3& p) {
  if (m_World == nullptr) return false;
  Vector3 nearest;
  if (m_World->Nearest(p, Vector3(2 * m_Radius, m_Height, 2 * m_Radius), *m_World->crowd().getFilter(0),
                       nearest) == 0)
    return false;
  dtCrowd& crowd = m_World->crowd();
  // The agent is placed anew by removing and adding it, which drops its target.
  if (m_CrowdIndex >= 0) crowd.removeAgent(m_CrowdIndex);
  // Reset before PushParams, which would otherwise give the new slot a speed of zero. Step works
  // out the hold again.
  m_Held = false;
  const float pos[3] = {nearest.x, nearest.y, nearest.z};
  m_CrowdIndex = -1;
  dtCrowdAgentParams params{};
  m_CrowdIndex = crowd.addAgent(pos, &params);
  if (m_CrowdIndex < 0) {
    Debug::LogError("NavMeshAgent \"" + gameObject()->name + "\": the crowd is full");
    return false;
  }
  PushParams();
  transform()->SetPosition(nearest);
  // Read after SetPosition, so the next Step does not take the warp for a move by game code and
  // place the agent again.
  m_SyncedStamp = transform()->chainStamp();
  m_SyncedPosition = transform()->position();
  return true;
}

void NavMeshAgent::ResetPath() {
  if (m_World != nullptr && m_CrowdIndex >= 0) m_World->crowd().resetMoveTarget(m_CrowdIndex);
}

// Plans from the crowd's own polygon and position, so the start needs no search. The agent's
// current target is untouched.
bool NavMeshAgent::CalculatePath(const Vector3& target, NavMeshPath& path) {
  path.ClearCorners();
  path.status = NavMeshPathStatus::PathInvalid;
  if (RefuseOffMesh()) return false;
  const dtCrowdAgent& ag = *m_World->crowd().getAgent(m_CrowdIndex);
  const dtQueryFilter& filter = *m_World->crowd().getFilter(0);
  Vector3 end;
  const std::uint32_t endRef = m_World->Nearest(target, Vector3(2 * m_Radius, m_Height, 2 * m_Radius), filter, end);
  if (endRef == 0 || ag.corridor.getPathCount() == 0) return false;
  return m_World->PathBetween(ag.corridor.getFirstPoly(), V(ag.npos), endRef, end, filter, path);
}

// Can differ from the transform while the agent stands, since Step writes back just agents that
// have a target and are not stopped.
Vector3 NavMeshAgent::nextPosition() const {
  if (m_World != nullptr && m_CrowdIndex >= 0) return V(m_World->crowd().getAgent(m_CrowdIndex)->npos);
  return transform()->position();
}

Vector3 NavMeshAgent::velocity() const {
  if (m_World != nullptr && m_CrowdIndex >= 0) return V(m_World->crowd().getAgent(m_CrowdIndex)->vel);
  return Vector3::zero();
}

bool NavMeshAgent::hasPath() const {
  return m_World != nullptr && m_CrowdIndex >= 0 &&
         m_World->crowd().getAgent(m_CrowdIndex)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshAgent::pathPending() const {
  return m_World != nullptr && m_CrowdIndex >= 0 && Pending(*m_World->crowd().getAgent(m_CrowdIndex));
}

// Infinite while planning or after a failed plan, so a comparison with the stopping distance does
// not pass too early. Without a target it is 0, which does pass.
float NavMeshAgent::remainingDistance() const {
  if (m_World == nullptr || m_CrowdIndex < 0) return 0.0f;
  const dtCrowdAgent& ag = *m_World->crowd().getAgent(m_CrowdIndex);
  if (Pending(ag) || ag.targetState == DT_CROWDAGENT_TARGET_FAILED) return kInf;
  if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) return 0.0f;
  return CorridorLength(m_World->query(), ag);
}

void NavMeshAgent::RegisterTypes() {
  ComponentTypes::Register<NavMeshAgent>("engine.NavMeshAgent")
      .Field("m_Speed", &NavMeshAgent::m_Speed)
      .Field("m_Acceleration", &NavMeshAgent::m_Acceleration)
      .Field("m_AngularSpeed", &NavMeshAgent::m_AngularSpeed)
      .Field("m_StoppingDistance", &NavMeshAgent::m_StoppingDistance)
      .Field("m_Radius", &NavMeshAgent::m_Radius)
      .Field("m_Height", &NavMeshAgent::m_Height)
      .Field("m_AutoBraking", &NavMeshAgent::autoBraking)
      .Field("m_AvoidancePriority", &NavMeshAgent::avoidancePriority);
}

namespace detail {

// The agent is listed even when no polygon is near. The stamp is recorded before the search, so a
// miss is not repeated each step: it waits for a move, a Warp or new tiles.
void NavigationWorld::Register(NavMeshAgent& a) {
  if (a.m_World != nullptr) return;
  a.m_World = this;
  a.m_CrowdIndex = -1;
  a.m_Held = false;
  m_Agents.push_back(&a);
  a.m_SyncedStamp = a.transform()->chainStamp();
  a.m_SyncedPosition = a.transform()->position();
  Vector3 nearest;
  if (Nearest(a.transform()->position(), Vector3(2 * a.m_Radius, a.m_Height, 2 * a.m_Radius),
              *m_Crowd->getFilter(0), nearest) == 0)
    return;
  const float pos[3] = {nearest.x, nearest.y, nearest.z};
  dtCrowdAgentParams p{};
  a.m_CrowdIndex = m_Crowd->addAgent(pos, &p);
  if (a.m_CrowdIndex < 0) {
    Debug::LogError("NavMeshAgent \"" + a.gameObject()->name + "\": the crowd is full");
    return;
  }
  a.PushParams();
}

// Erases from the list Step loops over, so it must not run inside those loops.
void NavigationWorld::Unregister(NavMeshAgent& a) {
  if (a.m_World != this) return;
  if (a.m_CrowdIndex >= 0) m_Crowd->removeAgent(a.m_CrowdIndex);
  a.m_CrowdIndex = -1;
  a.m_World = nullptr;
  std::erase(m_Agents, &a);
}

void NavigationWorld::Step(float dt) {
  // Agents standing still follow their transform: game code may have moved it.
  for (NavMeshAgent* a : m_Agents) {
    Transform* t = a->transform();
    dtCrowdAgent* ag = a->m_CrowdIndex >= 0 ? m_Crowd->getEditableAgent(a->m_CrowdIndex) : nullptr;
    if (a->m_IsStopped || ag == nullptr || !HasTarget(*ag)) {
      const std::uint64_t stamp = t->chainStamp();
      // All ones is the mark AddTiles leaves on agents without a slot. It skips the position test,
      // because the mesh changed and not the agent.
      const bool retry = a->m_SyncedStamp == ~std::uint64_t{0};
      if (stamp != a->m_SyncedStamp && (retry || !Vector3::ExactlyEquals(t->position(), a->m_SyncedPosition))) {
        a->m_SyncedPosition = t->position();
        Vector3 nearest;
        if (Nearest(t->position(), Vector3(2 * a->m_Radius, a->m_Height, 2 * a->m_Radius), *m_Crowd->getFilter(0),
                    nearest) != 0) {
          // A target can exist here only if the agent is stopped. It is copied out before the
          // removal because ag points into the slot, which addAgent may fill again, and is
          // requested anew afterwards.
          const bool keep = ag != nullptr && HasTarget(*ag);
          const dtPolyRef targetRef = keep ? ag->targetRef : 0;
          float targetPos[3] = {0, 0, 0};
          if (keep) dtVcopy(targetPos, ag->targetPos);
          if (ag != nullptr) m_Crowd->removeAgent(a->m_CrowdIndex);
          const float pos[3] = {nearest.x, nearest.y, nearest.z};
          dtCrowdAgentParams p{};
          a->m_CrowdIndex = m_Crowd->addAgent(pos, &p);
          a->m_Held = false;
          if (a->m_CrowdIndex >= 0) {
            a->PushParams();
            if (keep && targetRef != 0) m_Crowd->requestMoveTarget(a->m_CrowdIndex, targetRef, targetPos);
          }
        } else if (ag != nullptr) {
          // Moved out of reach of the mesh: off it until a Warp or another move.
          m_Crowd->removeAgent(a->m_CrowdIndex);
          a->m_CrowdIndex = -1;
        }
        // The slot may have changed or gone above, so the old pointer must not be used further.
        ag = a->m_CrowdIndex >= 0 ? m_Crowd->getEditableAgent(a->m_CrowdIndex) : nullptr;
      }
      // Stored whether or not a polygon was found, so each change is tried once and the retry mark
      // is used up.
      a->m_SyncedStamp = stamp;
    }
    if (ag == nullptr) continue;
    const bool held = a->m_IsStopped || WithinOfEnd(*m_Query, *ag, a->m_StoppingDistance);
    // Parameters are sent just when the hold begins or ends, not each step.
    if (held != a->m_Held) {
      a->m_Held = held;
      a->PushParams();
    }
    // Without this the agent would glide on while braking: at speed 4 and acceleration 8, for half
    // a second.
    if (held) Halt(*ag);
  }

  m_Crowd->update(dt, nullptr);

  for (NavMeshAgent* a : m_Agents) {
    if (a->m_CrowdIndex < 0) continue;
    dtCrowdAgent& ag = *m_Crowd->getEditableAgent(a->m_CrowdIndex);
    if (ag.state == DT_CROWDAGENT_STATE_INVALID) continue;
    // The update may have brought the agent within its stopping distance. It is halted now; m_Held
    // and the speed limit follow in the next step.
    if (a->m_Held || WithinOfEnd(*m_Query, ag, a->m_StoppingDistance)) Halt(ag);
    // The transform of a stopped or targetless agent belongs to game code, so the crowd's position
    // is not written to it.
    if (a->m_IsStopped || !HasTarget(ag)) continue;
    Transform* t = a->transform();
    const Vector3 pos = V(ag.npos);
    if (!Vector3::ExactlyEquals(t->position(), pos)) t->SetPosition(pos);
    // Height is left out, so an agent on a slope turns without tilting.
    const Vector3 heading(ag.vel[0], 0.0f, ag.vel[2]);
    // The limit is on the squared speed, so it means 0.0001. Below it there is no usable direction
    // and the agent keeps its facing.
    if (heading.sqrMagnitude() > 1e-8f && a->m_AngularSpeed > 0.0f) {
      const Quaternion now = t->rotation();
      // The turn is limited per step: an angular speed of 120 with dt 0.02 allows 2.4.
      const Quaternion turned =
          Quaternion::RotateTowards(now, Quaternion::LookRotation(heading), a->m_AngularSpeed * dt);
      if (turned.x != now.x || turned.y != now.y || turned.z != now.z || turned.w != now.w) t->SetRotation(turned);
    }
    // Taken after both writes, so that when the target ends, the first loop does not see them as a
    // move from outside.
    a->m_SyncedStamp = t->chainStamp();
    a->m_SyncedPosition = pos;
  }
}

}  // namespace detail

}  // namespace engine
