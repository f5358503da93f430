/*
 * Exercises two movers that drive a navigation agent, MoveAgent and SimpleMoveAgent, and the
 * NavMeshSampler that picks reachable points on a circle. Fixtures build flat meshes in code,
 * create a game object with its agent ahead of the component under test, and then alternate calls
 * on that component with frames run by the stepper. Results are read back from the transform, the
 * agent, the captured log and callback counters. Mesh, platform and time scale are set through
 * static calls and not on an object, so a test sets them before the calls that depend on them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Time.h"
#include "platform/engine/navigation/NavMesh.h"
#include "platform/engine/navigation/NavMeshAgent.h"
#include "platform/engine/navigation/NavMeshBuilder.h"
#include "sim/IMove.h"
#include "sim/MoveAgent.h"
#include "sim/NavMeshSampler.h"
#include "sim/SimTypes.h"
#include "sim/SimpleMoveAgent.h"
#include "support/AllocationCounter.h"
#include "support/ScriptedRandom.h"
#include "support/SimFixture.h"

namespace simtest {
namespace {

using engine::ELogLevel;
using engine::Vector3;
using HuntSim::MoveAgent;
using HuntSim::NavMeshSampler;
using HuntSim::SimpleMoveAgent;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Appends one flat quad at height 0 as two triangles. Indices are offset by the vertices already
// present: a second quad starts at base 4 and adds 4, 7, 6, 4, 6, 5. With x0 < x1 and z0 < z1 the
// cross product of both triangles' edges points to +y; swapped corners would turn the faces
// downwards.
void AddRect(engine::NavMeshTriangles& t, float x0, float z0, float x1, float z1) {
  const int base = static_cast<int>(t.vertices.size());
  t.vertices.insert(t.vertices.end(), {{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}});
  for (int i : {0, 3, 2, 0, 2, 1}) t.indices.push_back(base + i);
}

// Shared ground for the mover tests: a 40 by 40 plane centred on the origin and a 10 by 10 island
// beyond a 10 unit gap. Targets such as z = 60 or x = 100 are therefore far off the mesh, which is
// how the tests provoke failed sampling.
class MoveAgentTest : public testsupport::SimTest {
 protected:
  MoveAgentTest() {
    engine::NavMeshTriangles t;
    AddRect(t, -20, -20, 20, 20);
    // An island that no path from the plane reaches.
    AddRect(t, 30, -5, 40, 5);
    engine::NavMeshBuildResult built = engine::NavMeshBuilder::Build(t);
    engine::NavMesh::AddTiles(built.tiles);
  }
  // The position is set before the agent is added, so a start such as (0, 0, 100) creates the
  // agent away from the mesh. The agent comes before the mover because callers read mover->agent
  // straight after this returns, without running a frame.
  MoveAgent* Walker(const Vector3& at = Vector3(-10, 0, 0)) {
    engine::GameObject* go = engine::GameObject::Create("Walker");
    go->transform()->SetPosition(at);
    go->AddComponent<engine::NavMeshAgent>();
    return go->AddComponent<MoveAgent>();
  }
  // Copies the text of the error entries so that a test can compare whole messages. Tests with
  // several failures either match the full list, which also proves that nothing else was reported,
  // or look at back() for the latest one.
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& e : log.Entries(ELogLevel::Error)) out.push_back(e.text);
    return out;
  }
};

TEST_F(MoveAgentTest, ChangeSpeedAndTheOffsetSetTheStoppingAndArrivalDistances) {
  MoveAgent* mover = Walker();
  struct Row {
    float speed, timeScale, stopping;
  };
  // The expected stopping distance has a floor and a ceiling: speeds 1 and 5 both give 0.3, speed
  // 20 gives 1.2, and speed 50 at double time scale gives 2.0. The time scale is set before
  // ChangeSpeed, and the agent is read without running a frame, so the values must be applied
  // inside the call.
  for (const Row& r : {Row{5, 1, 0.3f}, Row{50, 2, 2.0f}, Row{20, 1, 1.2f}, Row{1, 1, 0.3f}}) {
    engine::Time::SetTimeScale(r.timeScale);
    mover->ChangeSpeed(r.speed);
    EXPECT_FLOAT_EQ(mover->agent.Get()->stoppingDistance(), r.stopping) << r.speed;
    EXPECT_EQ(mover->GetCurMoveSpeed(), r.speed);
  }
  engine::Time::SetTimeScale(1);
  struct Offset {
    float stopping, offset, arrive;
  };
  // In these rows the arrival distance equals the largest of the stopping distance, the offset and
  // 0.5: (0.2, 0.1) gives 0.5, (0.2, 3) gives 3 and (1.5, 0.7) gives 1.5.
  for (const Offset& o : {Offset{0.2f, 0.1f, 0.5f}, Offset{0.2f, 3, 3}, Offset{1.5f, 0.7f, 1.5f}}) {
    mover->SetStopDistance(o.stopping);
    mover->MoveTo(Vector3(5, 0, 5), "offset", nullptr, o.offset);
    EXPECT_FLOAT_EQ(mover->waitArriveOffset, o.arrive) << o.stopping << " " << o.offset;
  }
}

TEST_F(MoveAgentTest, AnArrivalIsReportedInAnUpdateAfterTheCrowdStepAndOnlyForTheLastMove) {
  MoveAgent* mover = Walker();
  stepper.Step();
  mover->ChangeSpeed(5);
  std::vector<std::string> journal;
  // Captured by reference, so the second callback writes the number of the frame in which it runs.
  // The journal can then be matched against arrivedAt, which the loop records on its own.
  int frame = 0;
  mover->MoveTo(Vector3(10, 0, 10), "first", [&] { journal.push_back("first"); });
  // Replaces the first move before any frame has run. The first callback must never reach the
  // journal.
  mover->MoveTo(Vector3(-10, 0, 4), "second", [&] { journal.push_back("second at " + std::to_string(frame)); });
  EXPECT_TRUE(mover->onWaitArrive);
  EXPECT_EQ(mover->msg, "second");
  int arrivedAt = -1;
  float previous = mover->agent.Get()->remainingDistance();
  // The loop ends on arrival or after 200 frames. arrivedAt is stored inside the body, before
  // frame is incremented, so it matches the number the callback wrote.
  for (frame = 1; frame <= 200 && arrivedAt < 0; ++frame) {
    // Update polls before the crowd steps: it sees what the previous frame's crowd step left.
    const float before = mover->agent.Get()->remainingDistance();
    stepper.Step();
    if (!journal.empty()) {
      arrivedAt = frame;
      // Together these two checks pin the report to the earliest possible frame: the distance
      // polled in this frame is within the arrival offset, while the one polled a frame earlier
      // was still outside it.
      EXPECT_LE(before, mover->waitArriveOffset);
      EXPECT_GT(previous, mover->waitArriveOffset);
    }
    previous = before;
  }
  // Stops the test if arrivedAt is still -1, and also rules out a report in the first frame,
  // before the agent could have travelled.
  ASSERT_GT(arrivedAt, 1);
  EXPECT_THAT(journal, ElementsAre("second at " + std::to_string(arrivedAt)));
  EXPECT_TRUE(mover->agent.Get()->isStopped());
  EXPECT_LT(engine::Vector3::Distance(mover->transform()->position(), Vector3(-10, 0, 4)), 1.0f);
  // Extra frames after the arrival show that the callback is not repeated while the agent rests
  // within the arrival distance.
  stepper.StepFrames(5);
  EXPECT_EQ(journal.size(), 1u);
  log.ExpectNoErrors();
}

TEST_F(MoveAgentTest, ARefusedMoveEitherTeleportsAndArrivesOrAwaitsNothing) {
  // The platform decides the wording of the failure message. In the editor form a marker result is
  // appended after the method name, so the exact strings expected below hold for the player form.
  engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
  MoveAgent* mover = Walker();
  stepper.Step();
  int arrivals = 0;
  // Without sampling, a point off the mesh: placed there, called back inside the call.
  mover->MoveToWithoutSample(Vector3(100, 0, 100), "jump", [&] { ++arrivals; }, 0);
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(mover->transform()->position(), Vector3(100, 0, 100));
  EXPECT_TRUE(mover->agent.Get()->isStopped());
  EXPECT_THAT(Errors(), ::testing::Contains("Walker move to " + Vector3(100, 0, 100).ToString() +
                                            " SamplePosition Fail, MoveToWithoutSample."));
  log.Clear();
  // Sampled: off the mesh and refused again by the agent, so nothing is awaited.
  mover->MoveTo(Vector3(200, 0, 200), "nowhere", [&] { ++arrivals; });
  EXPECT_FALSE(mover->onWaitArrive);
  EXPECT_TRUE(mover->agent.Get()->isStopped());
  // The count stays at the 1 left by the jump: the refused move neither calls back at once nor in
  // a later frame.
  stepper.StepFrames(10);
  EXPECT_EQ(arrivals, 1);
  EXPECT_THAT(Errors(), ::testing::Contains("Walker move to " + Vector3(200, 0, 200).ToString() +
                                            " SamplePosition Fail, MoveTo."));
}

TEST_F(MoveAgentTest, WarpFindsTheMeshOrReportsAndStopMoveDropsTheArrival) {
  engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
  MoveAgent* mover = Walker(Vector3(0, 0, 100));  // made away from its ground
  mover->ChangeSpeed(4);
  // The target hangs 1.5 above the plane, and the mover ends on the mesh below it at (1, 0, 1).
  mover->Warp(Vector3(1, 1.5f, 1));
  EXPECT_TRUE(mover->agent.Get()->isOnNavMesh());
  EXPECT_LT(engine::Vector3::Distance(mover->transform()->position(), Vector3(1, 0, 1)), 0.01f);
  log.ExpectNoErrors();
  // This target lies 40 units beyond the plane's edge at z = 20. The failed warp must leave the
  // mover where the previous one put it and log exactly one error.
  mover->Warp(Vector3(1, 0, 60));
  EXPECT_LT(engine::Vector3::Distance(mover->transform()->position(), Vector3(1, 0, 1)), 0.01f);
  EXPECT_THAT(Errors(), ElementsAre("Walker move to " + Vector3(1, 0, 60).ToString() + " SamplePosition Fail, Warp."));

  int arrivals = 0;
  mover->MoveTo(Vector3(10, 0, 1), "go", [&] { ++arrivals; });
  // Changes the animation name so that the check after StopMove can show it being put back to
  // "Walk".
  mover->SetMoveAnimation("Run");
  stepper.StepFrames(3);
  mover->StopMove();
  EXPECT_EQ(mover->moveAnim, "Walk");
  EXPECT_TRUE(mover->agent.Get()->isStopped());
  // Long enough for the arrival to have happened: 40 frames of 0.125 s at speed 4 cover 20 units,
  // and the target was 9 units away. A count of 0 therefore means the callback was dropped, not
  // merely late.
  stepper.StepFrames(40);
  EXPECT_EQ(arrivals, 0);
  // The next move resumes.
  mover->MoveTo(Vector3(10, 0, 1), "again", [&] { ++arrivals; });
  EXPECT_FALSE(mover->agent.Get()->isStopped());
  ASSERT_TRUE(stepper.StepUntil([&] { return arrivals == 1; }, 200));

  // Removes the agent from under a live mover. The next move must report the loss and return
  // instead of using the destroyed component.
  engine::DestroyImmediate(mover->agent.Get());
  mover->MoveTo(Vector3(0, 0, 0), "lost", [&] { ++arrivals; });
  EXPECT_EQ(Errors().back(), "Walker: move failed, no NavMeshAgent");
  // The lookup by game object yields the interface pointer, so the mover is cast to IMove before
  // the two are compared.
  EXPECT_EQ(HuntSim::IMove::Of(mover->gameObject()), static_cast<HuntSim::IMove*>(mover));
}

TEST_F(MoveAgentTest, TheEditorFormMarksTheFailedTarget) {
  engine::Application::SetPlatform(engine::RuntimePlatform::LinuxEditor);
  MoveAgent* mover = Walker();
  stepper.Step();
  mover->MoveTo(Vector3(0, 0, 90), "far", nullptr);
  // The first failure finds no marker object and logs "No Found"; the second finds the one left by
  // the first, logs "Found" and moves it to its own target.
  mover->MoveTo(Vector3(0, 0, 95), "farther", nullptr);
  // The platform is a static setting, so it is put back before the ASSERT below, which leaves the
  // test at once when it fails.
  engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
  EXPECT_THAT(Errors(), ElementsAre("Walker move to " + Vector3(0, 0, 90).ToString() + " SamplePosition Fail, MoveTo, No Found.",
                                    "Walker move to " + Vector3(0, 0, 95).ToString() + " SamplePosition Fail, MoveTo, Found."));
  engine::GameObject* marker = engine::GameObject::Find("SamplePositionFailPoint");
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->transform()->position(), Vector3(0, 0, 95));
}

// MoveLinear moves the transform itself with the agent disabled. The agent stays disabled after
// arrival, and the last lines show that an ordinary MoveTo enables it again.
TEST_F(MoveAgentTest, TheGlideSnapsOnItsFirstStepAndLeavesTheAgentDisabled) {
  MoveAgent* mover = Walker();
  stepper.Step();
  mover->ChangeSpeed(10);
  int arrivals = 0;
  // 10 x max(0.05, 0.125) x 2 = 2.5: a target 2 away snaps.
  mover->MoveLinear(Vector3(-8, 0, 0), "hop", [&] { ++arrivals; });
  stepper.Step();
  EXPECT_EQ(mover->transform()->position(), Vector3(-8, 0, 0));
  EXPECT_FALSE(mover->agent.Get()->enabled());
  stepper.Step();
  EXPECT_EQ(arrivals, 1);
  // A far glide moves speed x elapsed game time per frame.
  mover->MoveLinear(Vector3(12, 0, 0), "far", [&] { ++arrivals; });
  stepper.StepFrames(3);
  EXPECT_GT(mover->transform()->position().x, -8.0f);
  // At speed 10 and 0.125 s a frame the glide advances 1.25 units a frame, so the 20 units from -8
  // to 12 need about 16 frames, well inside the limit of 100.
  ASSERT_TRUE(stepper.StepUntil([&] { return arrivals == 2; }, 100));
  EXPECT_EQ(mover->transform()->position(), Vector3(12, 0, 0));
  EXPECT_FALSE(mover->agent.Get()->enabled());
  mover->MoveTo(Vector3(0, 0, 0), "back", nullptr);
  EXPECT_TRUE(mover->agent.Get()->enabled());
}

// The four agent behaviours the movers and the tasks stand on.
TEST_F(MoveAgentTest, TheAgentBehavioursTheMoversRelyOn) {
  // 1. Made away from its ground, the agent is off the mesh; Warp onto a mesh point brings it in.
  MoveAgent* mover = Walker(Vector3(0, 0, 100));
  engine::NavMeshAgent* agent = mover->agent.Get();
  stepper.Step();
  ASSERT_FALSE(agent->isOnNavMesh());
  mover->Warp(Vector3(-6, 0, 2));
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_LT(engine::Vector3::Distance(mover->transform()->position(), Vector3(-6, 0, 2)), 0.01f);

  // 2. A path-less agent, then a stopped one, is re-placed where game code put the transform; the transform
  // (here lifted off the floor) is not written back.
  for (bool stopped : {false, true}) {
    // The second pass needs an agent that has a path and is stopped, so it is given a destination,
    // walks for two frames and is then halted by the mover.
    if (stopped) {
      ASSERT_TRUE(agent->SetDestination(Vector3(10, 0, 2)));
      stepper.StepFrames(2);
      mover->StopMove();
    }
    const Vector3 put = stopped ? Vector3(4, 0.25f, -7) : Vector3(-3, 0.25f, 5);
    mover->transform()->SetPosition(put);
    stepper.StepFrames(2);
    EXPECT_EQ(mover->transform()->position(), put) << stopped;
    // The agent's own position follows in x and z but stays on the floor at height 0, while the
    // transform keeps its 0.25 lift.
    EXPECT_LT(engine::Vector3::Distance(agent->nextPosition(), Vector3(put.x, 0, put.z)), 1e-4f) << stopped;
  }

  // 3. From an accepted destination until the crowd step plans it, the path is pending and the remaining
  // distance never reads 0, so no poll takes the move for an arrival.
  int arrivals = 0;
  // The previous pass left the agent stopped near (4, 0, -7), so this move also resumes it. The
  // target is about 14 units away, which is why the planned distance can be expected to exceed 5.
  mover->MoveTo(Vector3(-10, 0, -10), "pending", [&] { ++arrivals; }, 0);
  EXPECT_TRUE(agent->pathPending());
  EXPECT_GT(agent->remainingDistance(), 0.0f);
  // Called by hand to poll while the path is still pending, before any crowd step. Taking the
  // pending state for an arrival would raise the count checked below.
  mover->Update();
  stepper.Step();
  EXPECT_FALSE(agent->pathPending());
  EXPECT_GT(agent->remainingDistance(), 5.0f);
  EXPECT_EQ(arrivals, 0);

  // 4. The stop flag survives a new destination: only a move of the mover resumes the agent.
  agent->SetIsStopped(true);
  // The destination is set on the agent directly, bypassing the mover. It is accepted, yet the
  // agent must hold its place for the next four frames.
  ASSERT_TRUE(agent->SetDestination(Vector3(10, 0, 10)));
  EXPECT_TRUE(agent->isStopped());
  const Vector3 held = mover->transform()->position();
  stepper.StepFrames(4);
  EXPECT_LT(engine::Vector3::Distance(mover->transform()->position(), held), 1e-4f);
  mover->MoveTo(Vector3(10, 0, 10), "resume", nullptr);
  EXPECT_FALSE(agent->isStopped());
  log.ExpectNoErrors();
}

// Content carries the movers and the sampler on templates and sets their fields; each copy takes its own agent.
TEST_F(MoveAgentTest, TemplatesCarryTheMoversWithTheirFields) {
  // Registers the simulation types before the JSON below refers to them by name.
  HuntSim::RegisterSimTypes();
  engine::AssetResult loaded = engine::ObjectTemplate::FromJson(R"({"root": {"id": 1, "name": "Deer",
    "transform": {"position": [-4, 0, 3]},
    "components": [{"type": "engine.NavMeshAgent"},
                   {"type": "HuntSim.MoveAgent", "fields": {"speed": 4, "moveAnim": "Run", "ignoreZ": true}}],
    "children": [{"name": "Cart", "components": [{"type": "engine.NavMeshAgent"},
                   {"type": "HuntSim.SimpleMoveAgent", "fields": {"speed": 2.5, "huntgroundId": 3}}]},
                 {"name": "NavMeshSampler", "components": [{"type": "engine.NavMeshAgent"},
                   {"type": "HuntSim.NavMeshSampler"}]}]}})",
                                                                "Deer");
  ASSERT_TRUE(loaded.ok()) << loaded.message;
  // The cast is unchecked, so it relies on the ASSERT above and on FromJson producing an
  // ObjectTemplate.
  auto tpl = std::static_pointer_cast<engine::ObjectTemplate>(loaded.asset);
  engine::GameObject* first = engine::Instantiate(*tpl);
  // Two copies are needed to show that agent references are separate: a reference shared through
  // the template would fail the per-copy comparison in the loop.
  engine::GameObject* second = engine::Instantiate(*tpl);
  for (engine::GameObject* deer : {first, second}) {
    auto* mover = deer->GetComponent<MoveAgent>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->Speed(), 4.0f);
    EXPECT_EQ(mover->moveAnim, "Run");
    EXPECT_TRUE(mover->ignoreZ);
    ASSERT_EQ(mover->agent.Get(), deer->GetComponent<engine::NavMeshAgent>());
    EXPECT_EQ(mover->agent.Get()->speed(), 4.0f) << "enabling pushes the speed to the agent";
    // The JSON gives no value for this optional, so it must have been filled while the copy was
    // brought to life.
    ASSERT_TRUE(mover->CheckArrivedInterval.has_value());
    auto* cart = deer->transform()->Find("Cart")->gameObject()->GetComponent<SimpleMoveAgent>();
    ASSERT_NE(cart, nullptr);
    EXPECT_EQ(cart->speed, 2.5f);
    EXPECT_EQ(cart->huntgroundId, 3);
    EXPECT_EQ(cart->agent.Get(), cart->gameObject()->GetComponent<engine::NavMeshAgent>());
  }
  // Both copies carry a sampler child. The instance must be the one under the first copy, so the
  // second does not take its place.
  NavMeshSampler* sampler = NavMeshSampler::Instance();
  ASSERT_NE(sampler, nullptr);
  EXPECT_EQ(sampler->gameObject()->transform()->parent(), first->transform());
  EXPECT_EQ(sampler->agent.Get(), sampler->gameObject()->GetComponent<engine::NavMeshAgent>());
  log.ExpectNoErrors();
}

// Inherits the plane, the island and Errors() from the MoveAgent fixture, so both movers are
// tested on the same ground.
class SimpleMoveAgentTest : public MoveAgentTest {
 protected:
  SimpleMoveAgent* SimpleWalker(const Vector3& at = Vector3(-10, 0, 0)) {
    engine::GameObject* go = engine::GameObject::Create("Simple");
    go->transform()->SetPosition(at);
    go->AddComponent<engine::NavMeshAgent>();
    return go->AddComponent<SimpleMoveAgent>();
  }
};

TEST_F(SimpleMoveAgentTest, AMoveWithoutACallbackStartsNoRoutineAndTheSpeedIsPushedEachFrame) {
  SimpleMoveAgent* mover = SimpleWalker();
  stepper.Step();
  mover->ChangeSpeed(6);
  // Unlike MoveAgent, whose agent shows a new speed straight after ChangeSpeed, this mover passes
  // it on during its frame update. Until the next step the agent still reports 1.
  EXPECT_EQ(mover->GetCurMoveSpeed(), 1.0f) << "the default, pushed by the last frame; 6 comes on the next";
  mover->MoveTo(Vector3(10, 0, 0), "plain", nullptr);
  EXPECT_FALSE(mover->arrivalRoutine);
  EXPECT_EQ(mover->msg, "plain");
  stepper.Step();
  EXPECT_EQ(mover->GetCurMoveSpeed(), 6.0f);
  EXPECT_NEAR(mover->agent.Get()->destination().x, 10.0f, 1e-3f);
  mover->SetIgnoreZ(true);
  EXPECT_EQ(HuntSim::IMove::Of(mover->gameObject()), static_cast<HuntSim::IMove*>(mover));
}

TEST_F(SimpleMoveAgentTest, ArrivalIsPolledOnTheGameTimeTimerAndAMoveResumesAStoppedAgent) {
  SimpleMoveAgent* mover = SimpleWalker();
  stepper.Step();
  mover->ChangeSpeed(8);
  // A stopping distance of 0 arrives too: the test compares with at least 0.1.
  mover->SetStopDistance(0);
  mover->StopMove();
  ASSERT_TRUE(mover->agent.Get()->isStopped());
  int arrivals = 0;
  // Starts from a stopped agent with a stopping distance and an offset of 0, which covers both the
  // resume and the smallest arrival threshold.
  mover->MoveToWithoutSample(Vector3(-4, 0, 0), "go", [&] { ++arrivals; }, 0);
  EXPECT_FALSE(mover->agent.Get()->isStopped()) << "a move resumes the agent";
  EXPECT_TRUE(mover->arrivalRoutine.IsRunning());
  ASSERT_TRUE(stepper.StepUntil([&] { return arrivals == 1; }, 100));
  EXPECT_TRUE(mover->agent.Get()->isStopped());
  EXPECT_LT(engine::Vector3::Distance(mover->transform()->position(), Vector3(-4, 0, 0)), 0.1f);

  // A long interval holds the report back although the agent is there.
  mover->SetCheckArrivedInterval(5);
  mover->MoveTo(Vector3(-2, 0, 0), "slow", [&] { ++arrivals; });
  stepper.StepFrames(30);  // 3.75 s
  EXPECT_EQ(arrivals, 1);
  EXPECT_LT(engine::Vector3::Distance(mover->transform()->position(), Vector3(-2, 0, 0)), 0.1f);
  // With the 3.75 s already run, 20 more frames bring the total to 6.25 s, enough for the 5 s
  // interval to elapse and deliver the report.
  ASSERT_TRUE(stepper.StepUntil([&] { return arrivals == 2; }, 20));

  // A second move replaces the first routine: only its callback runs.
  mover->SetCheckArrivedInterval(0.15f);
  std::vector<std::string> journal;
  mover->MoveTo(Vector3(5, 0, 0), "first", [&] { journal.push_back("first"); });
  mover->MoveTo(Vector3(-2, 0, 3), "second", [&] { journal.push_back("second"); });
  // 100 frames are 12.5 s, enough at speed 8 to reach either target, so a surviving first routine
  // would have had time to show up in the journal.
  stepper.StepFrames(100);
  EXPECT_THAT(journal, ElementsAre("second"));
  log.ExpectNoErrors();
}

TEST_F(SimpleMoveAgentTest, WarpAndRefusedMovesReportAndAwaitNothing) {
  engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
  SimpleMoveAgent* mover = SimpleWalker(Vector3(0, 0, 100));
  // Warp has to enable the agent as well as place it, so the test disables the agent first.
  mover->agent.Get()->SetEnabled(false);
  mover->Warp(Vector3(3, 4, 3));  // within 5 units of the mesh
  EXPECT_TRUE(mover->agent.Get()->enabled());
  EXPECT_LT(engine::Vector3::Distance(mover->transform()->position(), Vector3(3, 0, 3)), 0.01f);
  mover->Warp(Vector3(3, 0, 80));
  EXPECT_LT(engine::Vector3::Distance(mover->transform()->position(), Vector3(3, 0, 3)), 0.01f);
  EXPECT_THAT(Errors(), ElementsAre("Simple move to " + Vector3(3, 0, 80).ToString() + " SamplePosition Fail, Warp."));

  // The agent refuses a point off the mesh; its destination would read as its own position, an arrival.
  int arrivals = 0;
  mover->MoveTo(Vector3(100, 0, 100), "nowhere", [&] { ++arrivals; });
  EXPECT_FALSE(mover->arrivalRoutine);
  EXPECT_TRUE(mover->agent.Get()->isStopped());
  stepper.StepFrames(10);
  EXPECT_EQ(arrivals, 0);

  engine::DestroyImmediate(mover->agent.Get());
  mover->MoveTo(Vector3(0, 0, 0), "lost", [&] { ++arrivals; });
  EXPECT_EQ(Errors().back(), "Simple: move failed, no NavMeshAgent");
}

// Update runs each frame for each mover, so its waiting path must not touch the heap.
TEST_F(MoveAgentTest, TheArrivalPollAllocatesNothing) {
  MoveAgent* mover = Walker();
  stepper.Step();
  // The target is about 27 units away, so the move is still awaited after two frames and the poll
  // stays on its waiting branch.
  mover->MoveTo(Vector3(15, 0, 10), "far", [] {});
  stepper.StepFrames(2);
  ASSERT_TRUE(mover->onWaitArrive);
  // Created after the move has started and its path is planned, so that setup allocations are not
  // counted.
  testsupport::AllocationCounter allocations;
  // Calls Update directly, without crowd steps. The agent does not advance, and all ten calls poll
  // an unfinished move.
  for (int i = 0; i < 10; ++i) mover->Update();
  EXPECT_EQ(allocations.Count(), 0);
  EXPECT_TRUE(mover->onWaitArrive);
}

// The sampler's own agent plans real paths: on the plane, past a wall with a gap, and from an island.
class NavMeshSamplerTest : public testsupport::SimTest {
 protected:
  void Build(const std::vector<std::array<float, 4>>& rects) {
    engine::NavMeshTriangles t;
    for (const auto& r : rects) AddRect(t, r[0], r[1], r[2], r[3]);
    engine::NavMeshBuildResult built = engine::NavMeshBuilder::Build(t);
    engine::NavMesh::AddTiles(built.tiles);
  }
  NavMeshSampler* Sampler() {
    engine::GameObject* go = engine::GameObject::Create("NavMeshSampler");
    go->AddComponent<engine::NavMeshAgent>();
    return go->AddComponent<NavMeshSampler>();
  }
  testsupport::ScriptedRandom random{7};
};

TEST_F(NavMeshSamplerTest, TheInstanceIsFoundLazilyAndLookedUpAgainWhenDestroyed) {
  // With no sampler in the scene the lookup returns null and logs one error. That failure must not
  // stick, since the next lookup has to find the newly created component.
  EXPECT_EQ(NavMeshSampler::Instance(), nullptr);
  EXPECT_EQ(log.Count(ELogLevel::Error, "场景中不存在NavMeshSampler"), 1u);
  NavMeshSampler* first = Sampler();
  EXPECT_EQ(NavMeshSampler::Instance(), first);
  // Destroying the owner leaves the remembered instance dead. The following lookup must notice
  // that and find the second sampler.
  engine::DestroyImmediate(first->gameObject());
  NavMeshSampler* second = Sampler();
  EXPECT_EQ(NavMeshSampler::Instance(), second);
}

TEST_F(NavMeshSamplerTest, PathDistanceSumsTheCorners) {
  struct Row {
    std::vector<Vector3> corners;
    float distance;
  };
  // Adds up the lengths between neighbouring corners. Fewer than two corners have no segment and
  // give 0, the 3-4-5 step gives 5, and the bent path gives 2 + 2 = 4.
  for (const Row& r : {Row{{}, 0}, Row{{Vector3(1, 0, 1)}, 0}, Row{{Vector3(0, 0, 0), Vector3(3, 0, 4)}, 5},
                       Row{{Vector3(0, 0, 0), Vector3(0, 0, 2), Vector3(2, 0, 2)}, 4}}) {
    engine::NavMeshPath path;
    path.corners = r.corners;
    EXPECT_FLOAT_EQ(NavMeshSampler::GetPathDistance(path), r.distance) << r.corners.size();
  }
}

TEST_F(NavMeshSamplerTest, APointBehindTheWallIsRejectedByItsPathLength) {
  // A wall along z = 0 from x = -10 to 10 with a gap at x 2-4.
  Build({{-10, -10, 10, -0.5f}, {-10, 0.5f, 10, 10}, {2, -0.5f, 4, 0.5f}});
  NavMeshSampler* sampler = Sampler();
  stepper.Step();
  // North of the wall (2 m straight, ~18 m round by the gap), then south (4 m).
  random.QueueFloat(engine::Mathf::PI / 2);
  // Angles run from +x towards +z. Around (-6, -2) with radius 4, PI / 2 gives (-6, 2) beyond the
  // wall and 1.5 PI gives (-6, -6) on the near side, the point expected below.
  random.QueueFloat(engine::Mathf::PI * 1.5f);
  const Vector3 p = sampler->GetRandomNavPointOnCircle(Vector3(-6, 3, -2), 4);
  EXPECT_LT(engine::Vector3::Distance(p, Vector3(-6, 0, -6)), 0.01f);
  EXPECT_LT(engine::Vector3::Distance(sampler->transform()->position(), Vector3(-6, 0, -2)), 0.01f)
      << "warped to the centre at height 0";
  log.ExpectNoErrors();
}

TEST_F(NavMeshSamplerTest, OnlyACompletePathPassesAndTwentyMissesAnswerTheSamplersPosition) {
  Build({{-20, -20, 20, 20}, {30, -5, 40, 5}});
  NavMeshSampler* sampler = Sampler();
  stepper.Step();
  // From the island every candidate lands on the plane, reached only by a short partial path.
  for (int i = 0; i < 20; ++i) random.QueueFloat(engine::Mathf::PI);
  // Angle PI at radius 12 gives (19, 0, 0), just inside the plane's edge at x = 20. The point
  // itself is on the mesh, so its rejection must come from the incomplete path.
  const Vector3 p = sampler->GetRandomNavPointOnCircle(Vector3(31, 0, 0), 12);
  EXPECT_LT(engine::Vector3::Distance(p, Vector3(31, 0, 0)), 0.01f);
  EXPECT_EQ(log.Count(ELogLevel::Error, "采样失败"), 1u);
  // Exactly 20 draws show that the sampler tries one angle per attempt and then gives up. The
  // count is taken before the next call draws again.
  EXPECT_EQ(random.Draws().size(), 20u);
  log.Clear();
  // On the plane the first draw passes.
  random.QueueFloat(0);
  const Vector3 q = sampler->GetRandomNavPointOnCircle(Vector3(0, 0, 0), 6);
  EXPECT_LT(engine::Vector3::Distance(q, Vector3(6, 0, 0)), 0.01f);
  log.ExpectNoErrors();
}

}  // namespace
}  // namespace simtest
