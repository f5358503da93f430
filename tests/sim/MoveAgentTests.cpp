#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/navigation/NavMesh.h"
#include "platform/engine/navigation/NavMeshAgent.h"
#include "platform/engine/navigation/NavMeshBuilder.h"
#include "sim/IMove.h"
#include "sim/MoveAgent.h"
#include "support/SimFixture.h"

namespace simtest {
namespace {

using engine::ELogLevel;
using engine::Vector3;
using HuntSim::MoveAgent;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

void AddRect(engine::NavMeshTriangles& t, float x0, float z0, float x1, float z1) {
  const int base = static_cast<int>(t.vertices.size());
  t.vertices.insert(t.vertices.end(), {{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}});
  for (int i : {0, 3, 2, 0, 2, 1}) t.indices.push_back(base + i);
}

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
  MoveAgent* Walker(const Vector3& at = Vector3(-10, 0, 0)) {
    engine::GameObject* go = engine::GameObject::Create("Walker");
    go->transform()->SetPosition(at);
    go->AddComponent<engine::NavMeshAgent>();
    return go->AddComponent<MoveAgent>();
  }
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
  int frame = 0;
  mover->MoveTo(Vector3(10, 0, 10), "first", [&] { journal.push_back("first"); });
  mover->MoveTo(Vector3(-10, 0, 4), "second", [&] { journal.push_back("second at " + std::to_string(frame)); });
  EXPECT_TRUE(mover->onWaitArrive);
  EXPECT_EQ(mover->msg, "second");
  int arrivedAt = -1;
  float previous = mover->agent.Get()->remainingDistance();
  for (frame = 1; frame <= 200 && arrivedAt < 0; ++frame) {
    // Update polls before the crowd steps: it sees what the previous frame's crowd step left.
    const float before = mover->agent.Get()->remainingDistance();
    stepper.Step();
    if (!journal.empty()) {
      arrivedAt = frame;
      EXPECT_LE(before, mover->waitArriveOffset);
      EXPECT_GT(previous, mover->waitArriveOffset);
    }
    previous = before;
  }
  ASSERT_GT(arrivedAt, 1);
  EXPECT_THAT(journal, ElementsAre("second at " + std::to_string(arrivedAt)));
  EXPECT_TRUE(mover->agent.Get()->isStopped());
  EXPECT_LT(engine::Vector3::Distance(mover->transform()->position(), Vector3(-10, 0, 4)), 1.0f);
  stepper.StepFrames(5);
  EXPECT_EQ(journal.size(), 1u);
  log.ExpectNoErrors();
}

TEST_F(MoveAgentTest, ARefusedMoveEitherTeleportsAndArrivesOrAwaitsNothing) {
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
  stepper.StepFrames(10);
  EXPECT_EQ(arrivals, 1);
  EXPECT_THAT(Errors(), ::testing::Contains("Walker move to " + Vector3(200, 0, 200).ToString() +
                                            " SamplePosition Fail, MoveTo."));
}

TEST_F(MoveAgentTest, WarpFindsTheMeshOrReportsAndStopMoveDropsTheArrival) {
  engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
  MoveAgent* mover = Walker(Vector3(0, 0, 100));  // made away from its ground
  mover->ChangeSpeed(4);
  mover->Warp(Vector3(1, 1.5f, 1));
  EXPECT_TRUE(mover->agent.Get()->isOnNavMesh());
  EXPECT_LT(engine::Vector3::Distance(mover->transform()->position(), Vector3(1, 0, 1)), 0.01f);
  log.ExpectNoErrors();
  mover->Warp(Vector3(1, 0, 60));
  EXPECT_LT(engine::Vector3::Distance(mover->transform()->position(), Vector3(1, 0, 1)), 0.01f);
  EXPECT_THAT(Errors(), ElementsAre("Walker move to " + Vector3(1, 0, 60).ToString() + " SamplePosition Fail, Warp."));

  int arrivals = 0;
  mover->MoveTo(Vector3(10, 0, 1), "go", [&] { ++arrivals; });
  mover->SetMoveAnimation("Run");
  stepper.StepFrames(3);
  mover->StopMove();
  EXPECT_EQ(mover->moveAnim, "Walk");
  EXPECT_TRUE(mover->agent.Get()->isStopped());
  stepper.StepFrames(40);
  EXPECT_EQ(arrivals, 0);
  // The next move resumes.
  mover->MoveTo(Vector3(10, 0, 1), "again", [&] { ++arrivals; });
  EXPECT_FALSE(mover->agent.Get()->isStopped());
  ASSERT_TRUE(stepper.StepUntil([&] { return arrivals == 1; }, 200));

  engine::DestroyImmediate(mover->agent.Get());
  mover->MoveTo(Vector3(0, 0, 0), "lost", [&] { ++arrivals; });
  EXPECT_EQ(Errors().back(), "Walker: move failed, no NavMeshAgent");
  EXPECT_EQ(HuntSim::IMove::Of(mover->gameObject()), static_cast<HuntSim::IMove*>(mover));
}

TEST_F(MoveAgentTest, TheEditorFormMarksTheFailedTarget) {
  engine::Application::SetPlatform(engine::RuntimePlatform::LinuxEditor);
  MoveAgent* mover = Walker();
  stepper.Step();
  mover->MoveTo(Vector3(0, 0, 90), "far", nullptr);
  mover->MoveTo(Vector3(0, 0, 95), "farther", nullptr);
  engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
  EXPECT_THAT(Errors(), ElementsAre("Walker move to " + Vector3(0, 0, 90).ToString() + " SamplePosition Fail, MoveTo, No Found.",
                                    "Walker move to " + Vector3(0, 0, 95).ToString() + " SamplePosition Fail, MoveTo, Found."));
  engine::GameObject* marker = engine::GameObject::Find("SamplePositionFailPoint");
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->transform()->position(), Vector3(0, 0, 95));
}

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
  ASSERT_TRUE(stepper.StepUntil([&] { return arrivals == 2; }, 100));
  EXPECT_EQ(mover->transform()->position(), Vector3(12, 0, 0));
  EXPECT_FALSE(mover->agent.Get()->enabled());
  mover->MoveTo(Vector3(0, 0, 0), "back", nullptr);
  EXPECT_TRUE(mover->agent.Get()->enabled());
}

}  // namespace
}  // namespace simtest
