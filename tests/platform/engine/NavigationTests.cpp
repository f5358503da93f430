/*
 * Checks walkable mesh building, path and position queries, agent movement, point file parsing and
 * the surface component that turns such files into tiles. Tests feed triangles through the
 * builder, add the resulting tiles to the shared static mesh, then query it or place an agent on
 * it. A new destination is planned during a frame step, so order matters: build, create, request,
 * step, check. One step is 0.125 s at normal time scale, the figure behind several distance
 * bounds. The point surface tests reuse the same fixture but get their tiles by instantiating a
 * template.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/AssetTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Transform.h"
#include "platform/engine/navigation/NavMesh.h"
#include "platform/engine/navigation/NavMeshAgent.h"
#include "platform/engine/navigation/NavMeshBuilder.h"
#include "platform/engine/navigation/NavMeshPointSurface.h"
#include "platform/engine/navigation/PointFile.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"

namespace {

using engine::GameObject;
using engine::NavMesh;
using engine::NavMeshAgent;
using engine::NavMeshBuilder;
using engine::NavMeshHit;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::NavMeshTriangles;
using engine::PointFile;
using engine::Vector3;

constexpr float kInf = std::numeric_limits<float>::infinity();

// A horizontal rectangle facing up.
void AddRect(NavMeshTriangles& t, float x0, float z0, float x1, float z1, float y = 0.0f) {
  const int base = static_cast<int>(t.vertices.size());
  t.vertices.insert(t.vertices.end(), {{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}});
  // base lets one triangle list hold several rectangles. With x0 < x1 and z0 < z1 both triangles
  // face up: corner 3 minus 0, crossed with corner 2 minus 0, has a positive y. Swapping just one
  // pair of bounds would make a ceiling, which the builder drops.
  for (int i : {0, 3, 2, 0, 2, 1}) t.indices.push_back(base + i);
}

// Sums the straight legs between corners; zero for an empty or one-corner path, as the loop starts
// at the second corner.
float PathLength(const std::vector<Vector3>& corners) {
  float sum = 0;
  for (std::size_t i = 1; i < corners.size(); ++i) sum += Vector3::Distance(corners[i - 1], corners[i]);
  return sum;
}

// Distance in the ground plane. Height is left out because a transform may stand above the agent's
// mesh position, as in the test that raises it by 0.25.
float Planar(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

class NavigationTest : public ::testing::Test {
 protected:
  testsupport::FrameStepper stepper;

  // Fatal assertions return from this helper alone, so the calling test goes on after a failed
  // build. errors.front() is evaluated just on failure, when the list has an entry.
  void Add(const NavMeshTriangles& triangles) {
    engine::NavMeshBuildResult built = NavMeshBuilder::Build(triangles);
    ASSERT_TRUE(built.errors.empty()) << built.errors.front();
    ASSERT_FALSE(built.tiles.empty());
    NavMesh::AddTiles(built.tiles);
  }
  // 40 x 40 m around the origin: it spans four tiles.
  void FlatPlane() {
    NavMeshTriangles t;
    AddRect(t, -20, -20, 20, 20);
    Add(t);
  }
  // A wall along z = 0 from x = -10 to 10 with a 2 m gap at x in [2, 4].
  void WallWithGap() {
    // The rectangles touch along border lines but share no vertices, so the builder has to join
    // them. The third one is the bridge through the wall, wide enough to stay passable after
    // erosion.
    NavMeshTriangles t;
    AddRect(t, -10, -10, 10, -0.5f);
    AddRect(t, -10, 0.5f, 10, 10);
    AddRect(t, 2, -0.5f, 4, 0.5f);
    Add(t);
  }
  void TwoIslands() {
    NavMeshTriangles t;
    AddRect(t, -10, -5, -2, 5);
    AddRect(t, 2, -5, 10, 5);
    Add(t);
  }
  // The position is set before the component is added, because the agent joins the mesh where its
  // transform is at that moment; tests read isOnNavMesh() without a step in between.
  NavMeshAgent* MakeAgent(const Vector3& at, const std::string& name = "Walker") {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    return go->AddComponent<NavMeshAgent>();
  }
  // A pending path counts as moving, since an agent waiting for its plan has zero velocity too.
  // The default limit of 400 frames is 50 s at 0.125 s a frame.
  bool WalkUntilStill(NavMeshAgent* agent, int maxFrames = 400) {
    // Without this step, an agent just released from a stop could meet the condition before it has
    // moved: no path pending, velocity still zero.
    stepper.Step();
    return stepper.StepUntil(
        [&] { return !agent->pathPending() && agent->velocity().sqrMagnitude() == 0.0f; }, maxFrames);
  }
};

TEST_F(NavigationTest, AFloorTriangleWalksOnlyWhenItsFrontFacesUp) {
  // The mesh convention: front where (v1 - v0) x (v2 - v0) points; clockwise seen from above faces up.
  const std::vector<Vector3> verts = {{0, 0, 0}, {0, 0, 8}, {8, 0, 0}};
  // (0, 0, 8) x (8, 0, 0) = (0, 64, 0), so the order 0, 1, 2 faces up. The order 0, 2, 1 gives -64
  // and must yield no tile.
  const Vector3 normal = Vector3::Cross(verts[1] - verts[0], verts[2] - verts[0]);
  ASSERT_GT(normal.y, 0.0f);
  EXPECT_EQ(NavMeshBuilder::Build(engine::Mesh(verts, {0, 1, 2})).tiles.size(), 1u);
  EXPECT_TRUE(NavMeshBuilder::Build(engine::Mesh(verts, {0, 2, 1})).tiles.empty()) << "a ceiling is not a floor";

  NavMeshTriangles square;
  square.AddSquare({16, 0, 16}, 4);
  EXPECT_EQ(NavMeshBuilder::Build(square).tiles.size(), 1u);

  // Three vertices allow indices 0 to 2. The message names the slot first, then the value in it:
  // slot 2 holds 3.
  NavMeshTriangles bad{verts, {0, 1, 3}};
  EXPECT_THAT(NavMeshBuilder::Build(bad).errors, ::testing::ElementsAre("index 2 (3) is outside the vertices"));
}

TEST_F(NavigationTest, PathsGoAroundWallsAndStopShortOfGaps) {
  WallWithGap();
  NavMeshPath path;
  const Vector3 from(-8, 0, -5), to(-8, 0, 5);
  ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  ASSERT_GE(path.corners.size(), 3u);
  // Straight across is 10 m. The gap starts 10 m to the side, so each leg is about 11 m and the
  // whole way about 23 m, clear of the 18 m bound.
  EXPECT_GT(PathLength(path.corners), Vector3::Distance(from, to) + 8.0f) << "through the gap at x 2..4";
  EXPECT_LT(Planar(path.corners.front(), from), 0.01f);
  EXPECT_LT(Planar(path.corners.back(), to), 0.01f);

  // No area but 0 exists: a mask without it finds nothing.
  EXPECT_FALSE(NavMesh::CalculatePath(from, to, ~1, path));
  // path still held the complete route of the first query, so a failing query has to overwrite the
  // status.
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);

  // An end off the mesh: invalid, corners cleared.
  EXPECT_FALSE(NavMesh::CalculatePath(from, {-8, 30, 5}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
  EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavigationTest, AnotherIslandGivesAPartialPathToTheNearestShore) {
  TwoIslands();
  NavMeshPath path;
  // A partial path counts as success: the call returns true, and the status tells the caller that
  // the goal was not reached.
  ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
  ASSERT_FALSE(path.corners.empty());
  EXPECT_NEAR(path.corners.back().x, -2.75f, 0.01f) << "the eroded edge of the first island";
}

TEST_F(NavigationTest, SamplePositionFindsTheMeshAtTheEdgeOfItsRadius) {
  FlatPlane();
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({3, 5, 3}, hit, 10, NavMesh::AllAreas));
  const float floorY = hit.position.y;
  EXPECT_EQ(floorY, 0.0f) << "the mesh lies at the floor's height";
  EXPECT_NEAR(hit.position.x, 3.0f, 1e-4f);

  const Vector3 above(3, floorY + 1.5f, 3);
  // The radius is inclusive: a point 1.5 m up is found with 1.5 and missed with 1.49. A miss must
  // also overwrite the hit left by the earlier success, with no hit and an infinite distance.
  ASSERT_TRUE(NavMesh::SamplePosition(above, hit, 1.5f, NavMesh::AllAreas));
  EXPECT_TRUE(hit.hit);
  EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
  EXPECT_FALSE(NavMesh::SamplePosition(above, hit, 1.49f, NavMesh::AllAreas));
  EXPECT_FALSE(hit.hit);
  EXPECT_EQ(hit.distance, kInf);

  // Beside the edge that erosion left: a box corner is not within the radius.
  ASSERT_TRUE(NavMesh::SamplePosition({30, floorY, 0}, hit, 20, NavMesh::AllAreas));
  // The edge is measured, not computed, because it may differ from the agent radius by up to 0.25
  // m. The 1.0 and 0.99 checks below need the real edge.
  const float edge = hit.position.x;
  EXPECT_NEAR(edge, 20.0f - engine::navsettings::kAgentRadius, 0.25f + 1e-4f);
  EXPECT_TRUE(NavMesh::SamplePosition({edge + 1, floorY, 0}, hit, 1.0f, NavMesh::AllAreas));
  EXPECT_NEAR(hit.distance, 1.0f, 1e-4f);
  EXPECT_FALSE(NavMesh::SamplePosition({edge + 1, floorY, 0}, hit, 0.99f, NavMesh::AllAreas));
  // 0.8 m out and 0.8 m up is about 1.13 m away: inside a box of half size 1, outside a sphere of
  // radius 1.
  EXPECT_FALSE(NavMesh::SamplePosition({edge + 0.8f, floorY + 0.8f, 0}, hit, 1.0f, NavMesh::AllAreas));
  EXPECT_FALSE(NavMesh::SamplePosition({3, floorY, 3}, hit, 1.0f, 0)) << "an empty area mask";
  EXPECT_TRUE(NavMesh::SamplePosition({3, floorY, 3}, hit, kInf, NavMesh::AllAreas));
}

TEST_F(NavigationTest, AnAgentWalksAndStopsWithinItsStoppingDistance) {
  FlatPlane();
  NavMeshAgent* agent = MakeAgent({-10, 0, 0});
  ASSERT_TRUE(agent->isOnNavMesh());
  agent->SetStoppingDistance(2.0f);
  ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
  EXPECT_TRUE(agent->pathPending());
  // Infinity keeps an arrival check such as remaining <= stopping distance false until the route
  // is planned.
  EXPECT_EQ(agent->remainingDistance(), kInf) << "never 0 on the frame of a new destination";
  EXPECT_FALSE(agent->hasPath());

  stepper.Step();
  EXPECT_FALSE(agent->pathPending());
  EXPECT_TRUE(agent->hasPath());
  // The straight way is 20 m; the tolerance leaves room for movement in this same frame.
  EXPECT_NEAR(agent->remainingDistance(), 20.0f, 0.5f);
  EXPECT_NEAR(agent->destination().x, 10.0f, 1e-3f);

  ASSERT_TRUE(WalkUntilStill(agent));
  const Vector3 at = agent->transform()->position();
  EXPECT_LE(Planar(at, {10, 0, 0}), 2.0f + 1e-3f);
  // The agent may end inside the 2 m circle by no more than one frame of travel, speed times 0.125
  // s.
  EXPECT_GE(Planar(at, {10, 0, 0}), 2.0f - agent->speed() * 0.125f);
  EXPECT_TRUE(agent->hasPath()) << "the path is kept";
  EXPECT_LT(Planar(at, agent->nextPosition()), 1e-5f);
  EXPECT_NEAR(agent->transform()->forward().x, 1.0f, 1e-3f) << "turned toward its motion";
  stepper.StepFrames(8);
  EXPECT_LT(Planar(agent->transform()->position(), at), 1e-5f) << "held there";
}

TEST_F(NavigationTest, StoppedAgentsHoldAndResume) {
  FlatPlane();
  NavMeshAgent* agent = MakeAgent({-10, 0, 0});
  ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
  stepper.StepFrames(10);
  agent->SetIsStopped(true);
  // The stop zeroes the velocity at once, before another step runs.
  EXPECT_EQ(agent->velocity().sqrMagnitude(), 0.0f);
  const Vector3 held = agent->transform()->position();
  stepper.StepFrames(10);
  EXPECT_EQ(agent->velocity().sqrMagnitude(), 0.0f);
  EXPECT_LT(Planar(agent->transform()->position(), held), 1e-5f);
  EXPECT_TRUE(agent->hasPath());

  ASSERT_TRUE(agent->SetDestination({10, 0, 5}));
  EXPECT_TRUE(agent->isStopped()) << "a new destination keeps the stop";
  agent->SetIsStopped(false);
  ASSERT_TRUE(WalkUntilStill(agent));
  EXPECT_LT(Planar(agent->transform()->position(), {10, 0, 5}), 0.3f);
}

TEST_F(NavigationTest, WarpDropsThePathAndResetPathToo) {
  FlatPlane();
  NavMeshAgent* agent = MakeAgent({-10, 0, 0});
  ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
  stepper.StepFrames(2);
  ASSERT_TRUE(agent->hasPath());
  // Warp takes effect without a step. Remaining distance falls to 0, unlike the infinity of a
  // pending request, and the frames that follow show that the agent does not resume toward (10, 0,
  // 0).
  ASSERT_TRUE(agent->Warp({0, 0.5f, 7}));
  EXPECT_FALSE(agent->hasPath());
  EXPECT_FALSE(agent->pathPending());
  EXPECT_EQ(agent->remainingDistance(), 0.0f);
  EXPECT_LT(Planar(agent->transform()->position(), {0, 0, 7}), 1e-5f);
  stepper.StepFrames(4);
  EXPECT_LT(Planar(agent->transform()->position(), {0, 0, 7}), 1e-5f);

  EXPECT_FALSE(agent->Warp({0, 30, 7})) << "out of reach: nothing changes";
  EXPECT_LT(Planar(agent->nextPosition(), {0, 0, 7}), 1e-5f);

  ASSERT_TRUE(agent->SetDestination({10, 0, 7}));
  stepper.Step();
  agent->ResetPath();
  EXPECT_FALSE(agent->hasPath());
  // Without a path, destination() reports the agent's own position.
  EXPECT_LT(Planar(agent->destination(), agent->nextPosition()), 1e-5f);
}

TEST_F(NavigationTest, DisablingLeavesTheCrowdAndEnablingRejoinsWhereTheTransformIs) {
  FlatPlane();
  NavMeshAgent* agent = MakeAgent({-10, 0, 0});
  ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
  // Disabled before a step has planned the route. The request does not survive: once enabled
  // again, the agent has no path and needs a new destination.
  agent->SetEnabled(false);
  EXPECT_FALSE(agent->isOnNavMesh());
  agent->transform()->SetPosition({5, 0, -5});
  stepper.StepFrames(4);
  EXPECT_EQ(agent->transform()->position().x, 5.0f) << "a disabled agent moves nothing";
  agent->SetEnabled(true);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->hasPath());
  EXPECT_LT(Planar(agent->nextPosition(), {5, 0, -5}), 1e-5f);
  EXPECT_TRUE(agent->SetDestination({5, 0, 5}));
}

TEST_F(NavigationTest, ASpeedChangeTakesEffectOnTheNextStep) {
  FlatPlane();
  NavMeshAgent* agent = MakeAgent({-15, 0, 0});
  // At 1000 the agent can gain 125 m/s in one 0.125 s frame, so it is at full speed at once and a
  // frame's travel is plain speed times time: 0.25 m at speed 2, 0.75 m at 6. The goal 30 m away
  // keeps braking out of the measured frames.
  agent->SetAcceleration(1000);
  agent->SetSpeed(2);
  ASSERT_TRUE(agent->SetDestination({15, 0, 0}));
  stepper.StepFrames(4);
  float x = agent->transform()->position().x;
  stepper.Step();
  EXPECT_NEAR(agent->transform()->position().x - x, 2 * 0.125f, 1e-3f);
  agent->SetSpeed(6);
  x = agent->transform()->position().x;
  stepper.Step();
  EXPECT_NEAR(agent->transform()->position().x - x, 6 * 0.125f, 1e-3f);
  EXPECT_NEAR(agent->velocity().magnitude(), 6.0f, 1e-3f);
}

TEST_F(NavigationTest, TheCrowdStepsWithScaledTime) {
  FlatPlane();
  NavMeshAgent* agent = MakeAgent({-15, 0, 0});
  agent->SetAcceleration(1000);
  ASSERT_TRUE(agent->SetDestination({15, 0, 0}));
  stepper.StepFrames(4);
  engine::Time::SetTimeScale(0);
  const Vector3 at = agent->transform()->position();
  // Frames still run at time scale 0, but no time passes for the crowd, so x must stay exactly
  // equal.
  stepper.StepFrames(4);
  EXPECT_EQ(agent->transform()->position().x, at.x);
  engine::Time::SetTimeScale(2);
  // Scale 2 makes the 0.125 s frame count as 0.25 s. The walk goes on after the pause without a
  // new destination.
  stepper.Step();
  EXPECT_NEAR(agent->transform()->position().x - at.x, agent->speed() * 0.25f, 1e-3f);
}

TEST_F(NavigationTest, RefusedDestinationsAndAgentsOffTheMesh) {
  FlatPlane();
  testsupport::LogCapture log;
  NavMeshAgent* agent = MakeAgent({0, 0, 0});
  EXPECT_FALSE(agent->SetDestination({0, 20, 0})) << "nothing within the placement box";
  EXPECT_FALSE(agent->SetDestination({40, 0, 0}));
  EXPECT_TRUE(agent->SetDestination({5, 0, 0}));

  NavMeshAgent* lost = MakeAgent({100, 0, 100}, "Lost");
  EXPECT_FALSE(lost->isOnNavMesh());
  EXPECT_FALSE(lost->SetDestination({0, 0, 0}));
  NavMeshPath path;
  EXPECT_FALSE(lost->CalculatePath({0, 0, 0}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
  // One message covers the agent's creation and both refused calls; it is not repeated for each
  // call.
  EXPECT_EQ(log.Count(engine::ELogLevel::Error, "NavMeshAgent \"Lost\" is not on the navigation mesh"), 1u);
  stepper.StepFrames(2);
  EXPECT_EQ(lost->transform()->position().x, 100.0f);

  // A warp within reach of the mesh is enough to place a lost agent; it need not be disabled and
  // enabled.
  EXPECT_TRUE(lost->Warp({1, 0.5f, 1}));
  EXPECT_TRUE(lost->isOnNavMesh());
  EXPECT_TRUE(lost->CalculatePath({8, 0, 8}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  EXPECT_LT(Planar(path.corners.back(), {8, 0, 8}), 1e-3f);
}

TEST_F(NavigationTest, AStandingAgentFollowsATransformThatGameCodeMoved) {
  FlatPlane();
  NavMeshAgent* agent = MakeAgent({0, 0, 0});
  agent->transform()->SetPosition({3, 0.25f, -4});
  // With no path to walk, the step takes the transform as the truth and moves the agent to it.
  // While walking it is the other way round: the agent moves the transform.
  stepper.Step();
  EXPECT_LT(Planar(agent->nextPosition(), {3, 0, -4}), 1e-5f);
  EXPECT_EQ(agent->transform()->position().y, 0.25f) << "the transform is not written back";

  // Stopped with a path: re-placed, and the destination is still planned.
  ASSERT_TRUE(agent->SetDestination({10, 0, -4}));
  agent->SetIsStopped(true);
  stepper.Step();
  agent->transform()->SetPosition({3, 0, 6});
  stepper.Step();
  EXPECT_LT(Planar(agent->nextPosition(), {3, 0, 6}), 1e-5f);
  agent->SetIsStopped(false);
  ASSERT_TRUE(WalkUntilStill(agent));
  EXPECT_LT(Planar(agent->transform()->position(), {10, 0, -4}), 0.3f);

  // Carried off the mesh, then back within reach.
  agent->ResetPath();
  // x = 60 is 40 m beyond the plane, too far to be placed. Moving the transform back is enough to
  // rejoin on the next step, without Warp.
  agent->transform()->SetPosition({60, 0, 0});
  stepper.Step();
  EXPECT_FALSE(agent->isOnNavMesh());
  agent->transform()->SetPosition({-5, 0, 0});
  stepper.Step();
  EXPECT_TRUE(agent->isOnNavMesh());
}

TEST_F(NavigationTest, AnAgentMadeBeforeTheMeshJoinsItOnceTilesArrive) {
  // A transform never moved: the retry must not wait for a move.
  auto* agent = GameObject::Create("Early")->AddComponent<NavMeshAgent>();
  EXPECT_FALSE(agent->isOnNavMesh());
  FlatPlane();
  stepper.Step();
  EXPECT_TRUE(agent->isOnNavMesh());
}

// Point files: every reading and refusal rule.
struct PointFileCase {
  // Becomes the suffix of the test's name, so it must be unique and hold just letters, digits or
  // underscores.
  const char* name;
  const char* text;
  const char* error;  // a part of the error, or nullptr when the file reads
  // Expected points in file order, compared when error is nullptr.
  std::vector<engine::NavPoint> points;
};

class PointFileTable : public ::testing::TestWithParam<PointFileCase> {};

TEST_P(PointFileTable, ReadsOrRefusesTheWholeFile) {
  const PointFileCase& c = GetParam();
  engine::PointFileResult r = PointFile::Parse(c.text, "g.json");
  if (c.error == nullptr) {
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.points.size(), c.points.size());
    for (std::size_t i = 0; i < c.points.size(); ++i) {
      // Exact comparison works because the table's coordinates, such as 1.5 and -0.5, have exact
      // float values.
      EXPECT_TRUE(Vector3::ExactlyEquals(r.points[i].position, c.points[i].position)) << i;
      EXPECT_EQ(r.points[i].w, c.points[i].w) << i;
    }
  } else {
    EXPECT_FALSE(r.ok());
    EXPECT_THAT(r.error, ::testing::StartsWith("g.json: "));
    EXPECT_THAT(r.error, ::testing::HasSubstr(c.error));
    // All or nothing: in EntryNotObject the first entry is good, yet it must not be returned.
    EXPECT_TRUE(r.points.empty());
  }
}

// w is truncated toward zero before its range check: 1023.99 reads as 1023 and -0.5 as 0, while
// 1024 and -1 are refused. WHuge is 2 to the power 32, which would wrap to 0 if narrowed to 32
// bits before the check. 1e39 is valid JSON but above the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Rules, PointFileTable,
    ::testing::Values(
        PointFileCase{"Empty", R"({"points": []})", nullptr, {}},
        PointFileCase{"Full", R"({"points": [{"x": 1.5, "y": -0.5, "z": 3, "w": 273}]})", nullptr,
                      {{{1.5f, -0.5f, 3}, 273}}},
        PointFileCase{"WTruncates", R"({"points": [{"w": 17.9}, {"w": 1023.99}, {"w": -0.5}]})", nullptr,
                      {{{0, 0, 0}, 17}, {{0, 0, 0}, 1023}, {{0, 0, 0}, 0}}},
        PointFileCase{"MissingReadZero", R"({"points": [{}, {"y": 2}]})", nullptr,
                      {{{0, 0, 0}, 0}, {{0, 2, 0}, 0}}},
        PointFileCase{"ExtraIgnored", R"({"format": "x", "points": [{"x": 1, "v": "a", "n": {"m": 1}}]})", nullptr,
                      {{{1, 0, 0}, 0}}},
        PointFileCase{"NotJson", R"({"points": [)", "line 1", {}},
        PointFileCase{"TopLevelArray", R"([{"x": 1}])", "the top level is not an object", {}},
        PointFileCase{"NoPoints", R"({"pts": []})", "no \"points\" array", {}},
        PointFileCase{"PointsNotArray", R"({"points": {"x": 1}})", "no \"points\" array", {}},
        PointFileCase{"EntryNotObject", R"({"points": [{"x": 1}, [1, 2, 3, 4]]})", "points[1] is not an object", {}},
        PointFileCase{"MemberString", R"({"points": [{"x": 1}, {"z": "3"}]})", "points[1].z: expected a number", {}},
        PointFileCase{"MemberNull", R"({"points": [{"y": null}]})", "points[0].y: expected a number", {}},
        PointFileCase{"MemberBool", R"({"points": [{"w": true}]})", "points[0].w: expected a number", {}},
        PointFileCase{"BeyondFloat", R"({"points": [{"x": 1e39}]})", "points[0].x: 1e+39 does not fit a float", {}},
        PointFileCase{"WTooBig", R"({"points": [{"w": 1024}]})", "points[0].w: 1024 is outside 0-1023", {}},
        PointFileCase{"WNegative", R"({"points": [{"w": 5}, {"w": -1}]})", "points[1].w: -1 is outside 0-1023", {}},
        PointFileCase{"WHuge", R"({"points": [{"w": 4294967296}]})", "is outside 0-1023", {}}),
    [](const ::testing::TestParamInfo<PointFileCase>& info) { return std::string(info.param.name); });

class PointSurfaceTest : public NavigationTest {
 protected:
  // Builds the asset in memory; its name is what the surface puts in front of that file's errors.
  std::shared_ptr<engine::TextAsset> File(const std::string& text, const std::string& name) {
    auto asset = std::make_shared<engine::TextAsset>(text);
    asset->name = name;
    return asset;
  }
  // pointFiles is set on a template because the live copy builds its tiles during Instantiate:
  // tests query the mesh right after, with no step. The returned component belongs to the copy,
  // not to the template.
  engine::NavMeshPointSurface* Surface(std::vector<std::shared_ptr<engine::TextAsset>> files) {
    GameObject* go = GameObject::CreateTemplate("Game1NavMesh");
    auto* s = go->AddComponent<engine::NavMeshPointSurface>();
    s->pointFiles = std::move(files);
    GameObject* live = engine::Instantiate(go);
    return live->GetComponent<engine::NavMeshPointSurface>();
  }
};

TEST_F(PointSurfaceTest, OnlyRanksUpToMaxRankWalk) {
  // One point per rank, 10 m apart; the bucket and flag bits above the rank do not count.
  std::string text = R"({"points": [)";
  // The low four bits hold the rank. Rank 5 is written as 5 | 0x70 | 0x300 = 885, within the limit
  // of 1023, and must still walk.
  for (int rank = 0; rank < 16; ++rank)
    text += (rank ? "," : "") + std::string(R"({"x": )") + std::to_string(rank * 10) + R"(, "y": 0, "z": 0, "w": )" +
            std::to_string(rank | 0x70 | 0x300) + "}";
  text += "]}";
  engine::NavMeshPointSurface* surface = Surface({File(text, "ranks.json")});
  ASSERT_NE(surface, nullptr);
  for (int rank = 0; rank < 16; ++rank) {
    NavMeshHit hit;
    // Points are 10 m apart and the radius is 0.5 m, so a neighbour cannot answer for a refused
    // rank. maxRank is not set here; its default lets 5 through and stops 6.
    EXPECT_EQ(NavMesh::SamplePosition({rank * 10.0f, 0, 0}, hit, 0.5f, NavMesh::AllAreas), rank <= 5)
        << "rank " << rank;
  }
}

TEST_F(PointSurfaceTest, AFailingFileIsLoggedAndTheOthersAreBuilt) {
  testsupport::LogCapture log;
  // The bad file comes first, so the good one is built just if the loop goes on after a failure.
  engine::NavMeshPointSurface* surface =
      Surface({File(R"({"points": [{"w": 2000}]})", "bad.json"),
               File(R"({"points": [{"x": 8, "y": 0, "z": 8}, {"x": 10, "y": 0, "z": 8}]})", "good.json")});
  EXPECT_TRUE(log.Contains(
      engine::ELogLevel::Error,
      "NavMeshPointSurface \"Game1NavMesh(Clone)\": bad.json: points[0].w: 2000 is outside 0-1023"));
  EXPECT_EQ(surface->tileCount(), 1);
  EXPECT_EQ(NavMesh::tileCount(), 1);
  NavMeshHit hit;
  // Neighbours' squares overlap: the mesh runs unbroken between the two points.
  EXPECT_TRUE(NavMesh::SamplePosition({9, 0, 8}, hit, 0.01f, NavMesh::AllAreas));
  // The mesh reaches at least 0.25 m past the last point.
  EXPECT_TRUE(NavMesh::SamplePosition({10.25f, 0, 8}, hit, 0.01f, NavMesh::AllAreas));

  // Destroying the surface takes its tiles out of the shared mesh in the same call, with no step
  // needed.
  engine::DestroyImmediate(surface->gameObject());
  EXPECT_EQ(NavMesh::tileCount(), 0);
  EXPECT_FALSE(NavMesh::SamplePosition({9, 0, 8}, hit, 0.1f, NavMesh::AllAreas));
}

// The demo's first ground from content/demo, through the template fields the hunting scene uses: an agent
// crosses it around the unwalkable strip at x = 7.
TEST_F(PointSurfaceTest, TheDemoGroundIsCrossedAroundItsStrip) {
  const char* source = std::getenv("HUNT_SOURCE_DIR");
  ASSERT_NE(source, nullptr) << "CTest sets HUNT_SOURCE_DIR";
  const std::string points = "Assets/_Project_Assets/Json/1/HuntGroundPoints/HuntGround0UniformedPoints.json";
  // The quotes around the path belong to the raw strings on either side of points. The prefab goes
  // into a temporary package folder, while the point file comes from the demo content; the store
  // is given both roots.
  stepper.dir().Write("package/Game1NavMesh.prefab",
                      R"({"root": {"name": "Game1NavMesh", "components": [{"type": "engine.NavMeshPointSurface",
                          "fields": {"pointFiles": [{"asset": ")" + points + R"("}], "pointInterval": 2,
                                     "maxRank": 5}}]}})");
  engine::AssetStore store({stepper.dir().path() / "package", std::filesystem::path(source) / "content/demo"});
  auto file = store.Load<engine::TextAsset>(points);
  ASSERT_TRUE(file);
  // Parsing the file directly first separates a fault in the data from one in the surface.
  engine::PointFileResult read = PointFile::Parse(file->text());
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(read.points.size(), 400u);

  // Capture starts before the prefab is loaded, so errors from loading and from building the tiles
  // both count.
  testsupport::LogCapture log;
  engine::AssetResult prefab = store.Load("Game1NavMesh.prefab", "ObjectTemplate");
  ASSERT_TRUE(prefab.ok()) << prefab.message;
  GameObject* ground = engine::Instantiate(*std::static_pointer_cast<engine::ObjectTemplate>(prefab.asset));
  ASSERT_NE(ground->GetComponent<engine::NavMeshPointSurface>(), nullptr);
  log.ExpectNoErrors();
  EXPECT_GT(NavMesh::tileCount(), 0);
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({7, -0.5f, -5}, hit, 0.5f, NavMesh::AllAreas)) << "the strip";
  EXPECT_TRUE(NavMesh::SamplePosition({7, -0.5f, 17}, hit, 0.5f, NavMesh::AllAreas)) << "its open end";
  EXPECT_EQ(hit.position.y, -0.5f);

  NavMeshAgent* agent = MakeAgent({-17, -0.5f, -5});
  agent->SetSpeed(5);
  ASSERT_TRUE(agent->isOnNavMesh());
  ASSERT_TRUE(agent->SetDestination({17, -0.5f, -5}));
  // Starts far below the z = -5 of the walk, so the first frame replaces it.
  float northmost = -100;
  // Written out instead of using WalkUntilStill because z has to be recorded on each check. The
  // path still pending from SetDestination keeps the condition false at the start.
  ASSERT_TRUE(stepper.StepUntil(
      [&] {
        northmost = std::max(northmost, agent->transform()->position().z);
        return !agent->pathPending() && agent->velocity().sqrMagnitude() == 0.0f;
      },
      400));
  EXPECT_LT(Planar(agent->transform()->position(), {17, -0.5f, -5}), 0.3f);
  // Start and goal both lie at z = -5, so a straight walk would stay there; passing z = 11 proves
  // the detour.
  EXPECT_GT(northmost, 11.0f) << "walked round the north end of the strip";
}

}  // namespace
