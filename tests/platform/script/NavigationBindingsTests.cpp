#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/navigation/NavMesh.h"
#include "platform/engine/navigation/NavMeshAgent.h"
#include "platform/engine/navigation/NavMeshBuilder.h"
#include "platform/script/Binder.h"
#include "platform/script/EngineBindings.h"
#include "ScriptFixture.h"

namespace {

using engine::GameObject;
using engine::NavMeshAgent;

NavMeshAgent* g_Agent = nullptr;
struct AgentProbe {};

class NavigationBindingsTest : public scripttest::ScriptFixture {
 protected:
  void SetUp() override {
    script::RegisterEngineBindings(table);
    script::Class<AgentProbe>(table, "test.AgentProbe", script::ByRef)
        .Function("agent", [] { return engine::Ref<NavMeshAgent>(g_Agent); });
    engine::NavMeshTriangles plane;
    plane.AddSquare({0, 0, 0}, 20);
    engine::NavMeshBuildResult built = engine::NavMeshBuilder::Build(plane);
    engine::NavMesh::AddTiles(built.tiles);
    GameObject* go = GameObject::Create("Walker");
    go->transform()->SetPosition({-5, 0, 0});
    g_Agent = go->AddComponent<NavMeshAgent>();
  }
  void TearDown() override { g_Agent = nullptr; }

  std::string Run(const std::string& code) {
    return env()
        .EvalAs<std::string>("(() => { try { return String(" + code +
                             "); } catch (e) { return e.name + ': ' + e.message; } })()")
        .value_or("<no value>");
  }
};

TEST_F(NavigationBindingsTest, ScriptsSampleAndFillTheirOwnPaths) {
  EXPECT_EQ(Run(R"((() => {
    const E = host.engine;
    const hit = E.NavMesh.SamplePosition(new E.Vector3(1, 2, 1), 3, E.NavMesh.AllAreas);
    const miss = E.NavMesh.SamplePosition(new E.Vector3(1, 9, 1), 3, E.NavMesh.AllAreas);
    const path = new E.NavMeshPath();
    const before = [path.corners.length, path.status];
    const found = E.NavMesh.CalculatePath(new E.Vector3(-5, 0, -5), new E.Vector3(5, 0, 5), -1, path);
    const corners = path.corners;
    const last = corners[corners.length - 1];
    const invalid = new E.NavMeshPath();
    const none = E.NavMesh.CalculatePath(new E.Vector3(-5, 9, -5), new E.Vector3(5, 0, 5), -1, invalid);
    path.ClearCorners();
    return [hit.hit, hit.distance, hit.position.y, miss.hit, before.join('/'), found, Array.isArray(corners),
            corners.length, last.x, last.z, path.status === E.NavMeshPathStatus.PathComplete, path.corners.length,
            none, invalid.status === E.NavMeshPathStatus.PathInvalid].join(',');
  })())"),
            "true,2,0,false,0/2,true,true,2,5,5,true,0,false,true");
}

TEST_F(NavigationBindingsTest, ScriptsDriveAnAgent) {
  EXPECT_EQ(Run(R"((() => {
    const E = host.engine;
    const a = host.test.AgentProbe.agent();
    a.speed = 5;
    a.stoppingDistance = 0.5;
    a.autoBraking = false;
    a.avoidancePriority = 20;
    const ok = a.SetDestination(new E.Vector3(5, 0, 0));
    const path = new E.NavMeshPath();
    const planned = a.CalculatePath(new E.Vector3(5, 0, 3), path);
    return [a.isOnNavMesh, ok, a.pathPending, a.remainingDistance, a.hasPath, a.destination.x, planned,
            path.corners.length, a.speed, a.acceleration, a.angularSpeed, a.radius, a.height, a.autoBraking,
            a.avoidancePriority, a.isStopped].join(',');
  })())"),
            "true,true,true,Infinity,false,5,true,2,5,8,120,0.5,2,false,20,false");
  EXPECT_EQ(g_Agent->speed(), 5.0f);
  stepper.StepFrames(40);
  EXPECT_EQ(Run(R"((() => {
    const a = host.test.AgentProbe.agent();
    const at = a.nextPosition;
    a.isStopped = true;
    const warped = a.Warp(new host.engine.Vector3(0, 0, 4));
    a.ResetPath();
    return [Math.abs(5 - at.x) <= 0.5 && Math.abs(at.z) < 1e-3, a.velocity.x, warped, a.transform.position.z,
            a.hasPath].join(',');
  })())"),
            "true,0,true,4,false");
}

}  // namespace
