/*
 * Builds small scenes by hand, steps simulated frames and checks path lookup, the automatic gate,
 * the navigation test tools and the queue filler. The base fixture makes paths and child objects;
 * one derived fixture adds a gate with an animator, the other a flat square of nav mesh and
 * scripted random numbers. Where time matters, a test sets input or positions first, steps the
 * frame, and then reads the result. Expected failures are matched by their exact log text, so
 * rewording a message in the code under test breaks the count here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/navigation/NavMesh.h"
#include "platform/engine/navigation/NavMeshAgent.h"
#include "platform/engine/navigation/NavMeshBuilder.h"
#include "platform/engine/physics/Physics.h"
#include "platform/packages/SplineMove.h"
#include "platform/packages/WaypointPath.h"
#include "sim/AutoGate.h"
#include "sim/HunterActor.h"
#include "sim/MoveAgent.h"
#include "sim/NavMeshSampler.h"
#include "sim/NavTestComponents.h"
#include "sim/PathRegistry.h"
#include "support/ScriptedRandom.h"
#include "support/SimFixture.h"

namespace simtest {
namespace {

using engine::ELogLevel;
using engine::GameObject;
using engine::Vector3;
using HuntSim::PathParent;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class PathGateTest : public testsupport::SimTest {
 protected:
  // A path object with one waypoint child per point, under parent.
  pkg::WaypointPath* Path(const std::string& name, GameObject* parent, std::vector<Vector3> points = {{0, 0, 0}}) {
    GameObject* go = GameObject::Create(name);
    // With a null parent the path stays at the scene root, as the roads of the car test need.
    if (parent != nullptr) go->transform()->SetParent(parent->transform(), false);
    for (std::size_t i = 0; i < points.size(); ++i) {
      GameObject* w = GameObject::Create("Waypoint " + std::to_string(i));
      w->transform()->SetParent(go->transform(), false);
      // Sets the world position, so the points are world coordinates whatever the parent's pose.
      w->transform()->SetPosition(points[i]);
    }
    // Added last, so the waypoint children already exist when the component is attached.
    return go->AddComponent<pkg::WaypointPath>();
  }
  GameObject* Child(const std::string& name, GameObject* parent) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
  }
  static std::vector<std::string> Names(const HuntSim::WaypointPathList& paths) {
    std::vector<std::string> out;
    // A destroyed path gives "<gone>" instead of a null dereference, so it shows up as a plain
    // mismatch in the list comparison.
    for (const auto& p : paths) out.push_back(p.Get() ? p.Get()->gameObject()->name : "<gone>");
    return out;
  }
};

// Two children, each with two grandchildren, paths on the grandchildren; one path inactive.
TEST_F(PathGateTest, ThePathParentIndexesItsPathsByLayout) {
  // The keys and toIds fields are the expected index contents; from and to form the query, and
  // paths is its expected answer in child order.
  struct Row {
    PathParent::Type type;
    std::vector<int> keys;
    int toIds;
    int from, to;
    std::vector<std::string> paths;
  };
  // The ids that don't apply are set to values that match no child, to show they are ignored. None
  // returns all four paths even for 7 and 9. Enter picks the child by to (1) and ignores from (9);
  // Leave does the reverse. MoveNext uses both: from 1 picks the second child and to 0 its first
  // grandchild, giving p10 alone.
  const Row rows[] = {
      {PathParent::Type::None, {0}, 1, 7, 9, {"p00", "p01", "p10", "p11"}},
      {PathParent::Type::Enter, {0, 1}, 2, 9, 1, {"p10", "p11"}},
      {PathParent::Type::Leave, {0, 1}, 1, 1, 9, {"p10", "p11"}},
      {PathParent::Type::MoveNext, {0, 1}, 0, 1, 0, {"p10"}},
  };
  for (const Row& r : rows) {
    GameObject* root = GameObject::Create("Parent");
    for (int k = 0; k < 2; ++k) {
      GameObject* child = Child("c" + std::to_string(k), root);
      for (int j = 0; j < 2; ++j) Path("p" + std::to_string(k) + std::to_string(j), Child("g", child));
    }
    // Walks root, c1, its second "g", then p11, and switches that path off. The None, Enter and
    // Leave rows still expect p11, so indexing must include inactive objects.
    root->transform()->GetChild(1)->GetChild(1)->GetChild(0)->gameObject()->SetActive(false);
    auto* parent = root->AddComponent<PathParent>();
    parent->type = r.type;
    // The type is assigned after AddComponent, so Awake is called by hand to build the index for
    // that type.
    parent->Awake();
    const int row = static_cast<int>(r.type);
    EXPECT_EQ(parent->Keys(), r.keys) << row;
    EXPECT_EQ(parent->ToIdsCount(), r.toIds) << row;
    const HuntSim::WaypointPathList* got = parent->GetPath(r.from, r.to);
    ASSERT_NE(got, nullptr) << row;
    EXPECT_EQ(Names(*got), r.paths) << row;
    engine::DestroyImmediate(root);
  }
  // The log is not cleared between rows, so this allows one such error over all four passes.
  EXPECT_EQ(log.Count(ELogLevel::Error, "错误的类型:MoveNext"), 1u);
}

// The tree holds a single child with a single path, so the valid ids are 0 and each row asks for
// one id beyond that: to 3, from 2, or to 1 below child 0.
TEST_F(PathGateTest, AMissingPairIsLoggedAndRaisedAndALeaveWithoutChildrenCountsNothing) {
  GameObject* root = GameObject::Create("Gates");
  Path("p0", Child("c0", root));
  auto* parent = root->AddComponent<PathParent>();
  struct Row {
    PathParent::Type type;
    int from, to;
    std::string text;
  };
  for (const Row& r : {Row{PathParent::Type::Enter, 0, 3, "获取路径出错,Parent:Gates,type:Enter,from:0,to:3"},
                       Row{PathParent::Type::Leave, 2, 0, "获取路径出错,Parent:Gates,type:Leave,from:2,to:0"},
                       Row{PathParent::Type::MoveNext, 0, 1, "获取路径出错,Parent:Gates,type:MoveNext,from:0,to:1"}}) {
    parent->type = r.type;
    parent->Awake();
    // Drops whatever Awake logged, so the count of 1 below belongs to GetPath.
    log.Clear();
    try {
      parent->GetPath(r.from, r.to);
      // Reached only if GetPath returns instead of throwing.
      ADD_FAILURE() << r.text;
    } catch (const std::out_of_range& e) {
      EXPECT_EQ(std::string(e.what()), r.text);
    }
    EXPECT_EQ(log.Count(ELogLevel::Error, r.text), 1u);
  }
  // 7 is none of the types used above. GetPath then returns null without throwing, unlike a
  // missing pair.
  parent->type = static_cast<PathParent::Type>(7);
  EXPECT_EQ(parent->GetPath(0, 0), nullptr);
  GameObject* empty = GameObject::Create("Empty");
  auto* leave = empty->AddComponent<PathParent>();
  leave->type = PathParent::Type::Leave;
  leave->Awake();
  // There is no first child whose paths could be counted, so the answer has to be 0 rather than an
  // out-of-range access.
  EXPECT_EQ(leave->ToIdsCount(), 0);
}

TEST_F(PathGateTest, TheManagerFindsGroupsByNameKeepingTheFirstOfADuplicate) {
  EXPECT_EQ(HuntSim::PathGrounpManager::Instance(), nullptr);
  EXPECT_EQ(log.Count(ELogLevel::Error, "场景中不存在PathGrounpManager"), 1u);
  // Each group owns its path as a child object and also lists it in Paths, which is what the
  // lookup results are read from.
  auto group = [&](const std::string& name, const std::string& path) {
    GameObject* go = GameObject::Create(name);
    auto* g = go->AddComponent<HuntSim::PathGroup>();
    g->Paths.emplace_back(Path(path, go));
    return engine::Ref<HuntSim::PathGroup>(g);
  };
  // Set up inactive, as a scene would be: the map is built when it wakes.
  GameObject* host = GameObject::Create("Paths");
  host->SetActive(false);
  auto* manager = host->AddComponent<HuntSim::PathGrounpManager>();
  // Boat appears twice. The group holding b1 comes first and wins; the one holding b2 is reported
  // and never returned.
  manager->list = {group("Boat", "b1"), group("Car", "c1"), group("Boat", "b2")};
  host->SetActive(true);
  auto* found = HuntSim::PathGrounpManager::Instance();
  // The lookup at the top of the test returned null, and that answer must not stick once a manager
  // exists.
  ASSERT_EQ(found, manager);
  EXPECT_EQ(log.Count(ELogLevel::Error, "PathGrounpManager: duplicate path group Boat"), 1u);
  EXPECT_THAT(Names(found->GetPath("Boat")->Paths), ElementsAre("b1"));
  EXPECT_EQ(found->GetPath("Car")->gameObject()->name, "Car");
  // An unknown group name gives null plus an error, whereas a missing pair in PathParent throws.
  EXPECT_EQ(found->GetPath("Plane"), nullptr);
  EXPECT_EQ(log.Count(ELogLevel::Error, "不存在的路径名 Plane"), 1u);
}

class GateTest : public PathGateTest {
 protected:
  // The controller declares the "Open" bool that the tests read and is assigned before AutoGate is
  // added, so the gate starts beside an animator that already has its parameter.
  void SetUp() override {
    auto parsed = engine::AnimatorController::Parse(
        R"({"format": "hunt-animator/1", "parameters": [{"name": "Open", "type": "Bool"}],
            "layers": [{"name": "Base", "states": [{"name": "Idle"}]}]})",
        "Gate.controller");
    ASSERT_TRUE(parsed.errors.empty());
    GameObject* go = GameObject::Create("Gate");
    anim = go->AddComponent<engine::Animator>();
    anim->SetRuntimeAnimatorController(parsed.asset);
    gate = go->AddComponent<HuntSim::AutoGate>();
  }
  // A capsule that walks along z through the trigger, one fixed step per 0.5 m.
  GameObject* Walker(const std::string& name, bool hunter) {
    GameObject* w = GameObject::Create(name);
    w->transform()->SetPosition({0, 1, -20});
    w->AddComponent<engine::CapsuleCollider>();
    if (hunter) w->AddComponent<HuntSim::HunterActor>();
    return w;
  }
  // Steps frames of 0.125 s, recording each frame's "Open" value, while `walker` moves 1 m a frame.
  std::vector<bool> Walk(GameObject* walker, int frames) {
    std::vector<bool> seen;
    for (int i = 0; i < frames; ++i) {
      // The move comes before the step, so the frame's trigger check sees the new position. A null
      // walker just lets time pass.
      if (walker != nullptr) walker->transform()->SetPosition(walker->transform()->position() + Vector3(0, 0, 1));
      stepper.Step();
      seen.push_back(anim->GetBool("Open"));
    }
    return seen;
  }
  engine::Animator* anim = nullptr;
  HuntSim::AutoGate* gate = nullptr;
};

TEST_F(GateTest, ItBuildsItsTriggerAndClosesOnceAfterTheLastEntry) {
  // Only the animator and AutoGate were added in SetUp, so the trigger box and the frozen,
  // weightless body checked here must come from the gate itself.
  auto* box = gate->gameObject()->GetComponent<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isTrigger());
  EXPECT_EQ(box->center(), Vector3(0, 3, -1));
  EXPECT_EQ(box->size(), Vector3(6, 4, 10));
  auto* body = gate->gameObject()->GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_FALSE(body->useGravity);
  EXPECT_EQ(body->constraints, engine::RigidbodyConstraints::FreezeAll);

  anim->SetBool("Open", true);  // so the first frame's close shows
  stepper.Step();
  EXPECT_FALSE(anim->GetBool("Open")) << "the countdown starts at 0";
  // After closing, the countdown rests at kNoClose instead of running on, so later frames don't
  // close the gate again.
  EXPECT_EQ(gate->autoCloseRemain, HuntSim::AutoGate::kNoClose);

  // An animal walks through: remembered, nothing opens.
  GameObject* deer = Walker("Deer", false);
  // Thirty metres from z = -20 ends at z = 10. The trigger spans z = -6 to 4 (centre -1, size 10),
  // so the deer goes in and out again.
  std::vector<bool> seen = Walk(deer, 30);
  EXPECT_EQ(gate->lastEnterName, "Deer");
  EXPECT_THAT(seen, ::testing::Each(false));
  engine::DestroyImmediate(deer);

  // A customer, then a stretcher team 4 frames (0.5 s) later: closed 1 s after the second entry.
  GameObject* customer = Walker("Customer", true);
  // Like the deer it has no HunterActor, so its object name is what makes the gate react to it.
  GameObject* team = Walker("StretcherTeam_1", false);
  // Starting 4 m behind the customer at 1 m a frame gives the gap of 4 frames.
  team->transform()->SetPosition({0, 1, -24});
  // -1 means not seen yet; firstOpen and teamIn keep their first frame, lastOpen is overwritten
  // while the gate is open.
  int firstOpen = -1, lastOpen = -1, teamIn = -1;
  for (int i = 0; i < 40; ++i) {
    customer->transform()->SetPosition(customer->transform()->position() + Vector3(0, 0, 1));
    team->transform()->SetPosition(team->transform()->position() + Vector3(0, 0, 1));
    stepper.Step();
    if (teamIn < 0 && gate->lastEnterName == "StretcherTeam_1") teamIn = i;
    if (anim->GetBool("Open")) {
      if (firstOpen < 0) firstOpen = i;
      lastOpen = i;
    }
  }
  ASSERT_GE(firstOpen, 0);
  EXPECT_EQ(teamIn, firstOpen + 4);
  // Triggers fire before Update, so the entry frame's Update already counts: 1 s is eight Updates of 0.125,
  // the last of them in the 7th frame after the entry.
  EXPECT_EQ(lastOpen, teamIn + 6);
  EXPECT_EQ(gate->autoCloseRemain, HuntSim::AutoGate::kNoClose);
}

class NavToolTest : public PathGateTest {
 protected:
  NavToolTest() {
    engine::NavMeshTriangles t;
    t.vertices = {{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}};
    // Two triangles share the diagonal from corner 0 to corner 2 and cover a 40 by 40 m square at
    // y = 0. In both, the edges taken in index order give a normal along +Y, so keep that order
    // when changing the corners.
    t.indices = {0, 3, 2, 0, 2, 1};
    engine::NavMeshBuildResult built = engine::NavMeshBuilder::Build(t);
    // Done in the constructor, so the mesh is in place before a test body creates its agents.
    engine::NavMesh::AddTiles(built.tiles);
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
  }
  // Holds the key or button down for one frame.
  void PressSpace() {
    engine::Input::SetKeyDown(engine::KeyCode::Space, true);
    stepper.Step();
    engine::Input::SetKeyDown(engine::KeyCode::Space, false);
  }
  testsupport::ScriptedRandom random{3};
};

TEST_F(NavToolTest, SpaceSamplesACubeAndMovesTheAnglePoint) {
  GameObject* samplerObject = GameObject::Create("NavMeshSampler");
  samplerObject->AddComponent<engine::NavMeshAgent>();
  samplerObject->AddComponent<HuntSim::NavMeshSampler>();
  GameObject* tester = GameObject::Create("Tester");
  tester->transform()->SetPosition({2, 0, 2});
  tester->AddComponent<HuntSim::NavMoveSampleTest>();
  stepper.Step();
  EXPECT_EQ(GameObject::Find("Cube"), nullptr) << "nothing without the key";
  // Fixes the next random draw, which makes the sample predictable: 5 m along +X from the tester
  // at (2, 0, 2), so the cube is expected at (7, 0, 2).
  random.QueueFloat(0);
  PressSpace();
  GameObject* cube = GameObject::Find("Cube");
  ASSERT_NE(cube, nullptr);
  EXPECT_LT(Vector3::Distance(cube->transform()->position(), Vector3(7, 0, 2)), 0.01f);

  // The finder's ground 1 has four points; the one away from the target in the ring is (-3, 0, 0).
  stepper.dir().Write("content/" + HuntGame::AssetUtility::GetJsonAsset(HuntSim::NavPathFinder::GetPointsFilePathAB(1)),
                      R"({"points": [{"x": 3, "w": 0}, {"x": -3, "w": 0}, {"z": 3, "w": 15}, {"x": 9, "w": 0}]})");
  // Created after the points file is written, so the data is there whenever the finder reads it.
  auto* finder = GameObject::Create("NavPathFinder")->AddComponent<HuntSim::NavPathFinder>();
  GameObject* walker = GameObject::Create("Walker");
  auto* agent = walker->AddComponent<engine::NavMeshAgent>();
  GameObject* target = GameObject::Create("Target");
  // Seen from the origin the target lies along +X, so (3, 0, 0) points at it, (0, 0, 3) is at 90
  // degrees and (-3, 0, 0) at 180 degrees. The last is the expected choice.
  target->transform()->SetPosition({10, 0, 0});
  GameObject* probe = GameObject::Create("Probe");
  // The child names matter: no marker is assigned by the test, yet AnglePoint must be set after
  // the first step.
  for (const char* name : {"AvailablePoint", "RandomPose", "AnglePoint"}) Child(name, probe);
  auto* test = probe->AddComponent<HuntSim::PathFinderTest>();
  // Selects the points file written above, whose path was built for ground 1.
  test->hgid = 1;
  test->agent = engine::Ref<engine::NavMeshAgent>(agent);
  test->finder = engine::Ref<HuntSim::NavPathFinder>(finder);
  test->target = engine::Ref<engine::Transform>(target->transform());
  stepper.Step();
  ASSERT_NE(test->AnglePoint.Get(), nullptr);
  // The first frame may find the marker but not move it; that takes the key press.
  EXPECT_EQ(test->AnglePoint.Get()->position(), Vector3(0, 0, 0));
  PressSpace();
  EXPECT_EQ(test->AnglePoint.Get()->position(), Vector3(-3, 0, 0));
}

TEST_F(NavToolTest, AClickMovesTheMoverToTheHitAndTheArrivalIsLogged) {
  GameObject* cam = GameObject::Create("Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<engine::Camera>();
  cam->transform()->SetPosition({4, 10, 3});
  // A turn of 90 degrees about X points the camera straight down, so the ray through the screen
  // centre runs from (4, 10, 3) to (4, 0, 3).
  cam->transform()->SetRotation(engine::Quaternion::Euler(Vector3(90, 0, 0)));
  GameObject* ground = GameObject::Create("Ground");
  auto* box = ground->AddComponent<engine::BoxCollider>();
  // With a height of 1 and a centre at -0.5 the top face lies at y = 0, level with the nav mesh,
  // so the hit point is also a reachable destination.
  box->SetCenter({0, -0.5f, 0});
  box->SetSize({40, 1, 40});
  GameObject* walker = GameObject::Create("Walker");
  walker->AddComponent<engine::NavMeshAgent>();
  auto* mover = walker->AddComponent<HuntSim::MoveAgent>();
  walker->AddComponent<HuntSim::MoveToClickPoint>();
  mover->ChangeSpeed(6);
  stepper.Step();
  // The debug lines are shared static state. Clearing them here makes the count of 1 belong to the
  // click, and clearing again at the end leaves none for the next test.
  engine::Debug::ClearLines();
  engine::Input::SetMousePosition(Vector3(engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f, 0));
  engine::Input::SetMouseButtonDown(0, true);
  stepper.Step();
  engine::Input::SetMouseButtonDown(0, false);
  ASSERT_EQ(engine::Debug::lines().size(), 1u);
  EXPECT_EQ(engine::Debug::lines()[0].from, Vector3(4, 10, 3));
  EXPECT_LT(Vector3::Distance(engine::Debug::lines()[0].to, Vector3(4, 0, 3)), 1e-3f);
  EXPECT_EQ(engine::Debug::lines()[0].color, engine::Color::red());
  EXPECT_EQ(mover->msg, "点击");
  // The arrival text is 到达 followed by the mover's msg. It is logged at error level although it is
  // the success case, so this test can't demand a log without errors.
  ASSERT_TRUE(stepper.StepUntil([&] { return log.Count(ELogLevel::Error, "到达点击") == 1; }, 100));
  // The tolerance lets the agent stop a little short of the point; the walk itself is 5 m (4 along
  // x, 3 along z).
  EXPECT_LT(Vector3::Distance(walker->transform()->position(), Vector3(4, 0, 3)), 0.6f);
  engine::Debug::ClearLines();
}

TEST_F(NavToolTest, TheCarChainsItsPathsAndStopsAfterTheLast) {
  Path("Road A", nullptr, {{0, 0, 0}, {0, 0, 2}});
  // Begins where Road A ends, at (0, 0, 2), so the car passes from one path to the next without a
  // jump.
  Path("Road B", nullptr, {{0, 0, 2}, {2, 0, 2}, {2, 0, 4}});
  GameObject* carObject = GameObject::Create("Car");
  auto* car = carObject->AddComponent<pkg::SplineMove>();
  car->speed = 8;
  auto* test = carObject->AddComponent<HuntSim::SWSPathTest>();
  test->car = engine::Ref<pkg::SplineMove>(car);
  test->pathNames = {"Road A", "Road B"};
  test->orientations = {pkg::EPathMode::ToPath};  // Road B has none: the mode is kept
  stepper.Step();
  // Moves the car off the road, so that SetStart has to bring it back to the first waypoint of
  // Road A.
  carObject->transform()->SetPosition({9, 9, 9});
  test->SetStart();
  EXPECT_EQ(carObject->transform()->position(), Vector3(0, 0, 0));
  test->StartPath();
  EXPECT_EQ(car->pathMode, pkg::EPathMode::ToPath);
  // curIndex counts finished paths: 1 while Road B is being driven, and 2, one past the last
  // index, once it is done.
  ASSERT_TRUE(stepper.StepUntil([&] { return test->curIndex == 1; }, 50));
  EXPECT_EQ(car->pathContainer.Get()->gameObject()->name, "Road B");
  EXPECT_EQ(car->pathMode, pkg::EPathMode::ToPath);
  EXPECT_EQ(carObject->transform()->eulerAngles().z, 0.0f);
  ASSERT_TRUE(stepper.StepUntil([&] { return test->curIndex == 2; }, 50));
  // Extra frames after the end would reveal a wrap back to Road A or a read past the path list.
  stepper.StepFrames(10);
  EXPECT_EQ(test->curIndex, 2) << "past the last path nothing begins";
  EXPECT_FALSE(car->IsMoving());
  EXPECT_EQ(carObject->transform()->position(), Vector3(2, 0, 4));
  log.ExpectNoErrors();
}

// The tree is root, line, row, slot. Slots 0 and 1 belong to the first line, 2 and 3 to the
// second, so a fill that stops after one line is caught.
TEST_F(PathGateTest, TheQueueHelperFillsAndEmptiesTheSlotsThreeLevelsDown) {
  GameObject* root = GameObject::Create("Queues");
  std::vector<GameObject*> slots;
  for (int a = 0; a < 2; ++a) {
    GameObject* line = Child("line", root);
    GameObject* row = Child("row", line);
    for (int c = 0; c < 2; ++c) slots.push_back(Child("slot", row));
  }
  // Turning one slot by 90 degrees about Y makes its forward +X, which shows later whether the
  // spawned object takes on the slot's rotation.
  slots[1]->transform()->SetRotation(engine::Quaternion::Euler(Vector3(0, 90, 0)));
  auto* helper = root->AddComponent<HuntSim::QueueEditorHelper>();
  // No template is set yet, so this call must log the error and leave the slots empty.
  helper->Show(root->transform(), true);
  EXPECT_EQ(log.Count(ELogLevel::Error, "排队对象为空"), 1u);
  EXPECT_EQ(slots[0]->transform()->childCount(), 0);

  auto made = engine::ObjectTemplate::FromJson(
      R"({"root": {"id": 1, "name": "Customer", "transform": {"position": [5, 0, 0]}}})",
      "Customer.prefab");
  ASSERT_TRUE(made.ok()) << made.message;
  helper->queueTemplate = std::static_pointer_cast<engine::ObjectTemplate>(made.asset);
  helper->Show(root->transform(), true);
  for (GameObject* slot : slots) {
    ASSERT_EQ(slot->transform()->childCount(), 1);
    // The template's root sits at (5, 0, 0); that offset must be replaced by zero, or customers
    // would stand 5 m from their slots.
    EXPECT_EQ(slot->transform()->GetChild(0)->localPosition(), Vector3(0, 0, 0));
  }
  EXPECT_LT(Vector3::Distance(slots[1]->transform()->GetChild(0)->forward(), Vector3(1, 0, 0)), 1e-5f);
  // Showing twice adds a second object per slot instead of replacing the first, and a single hide
  // then has to remove both.
  helper->Show(root->transform(), true);
  EXPECT_EQ(slots[0]->transform()->childCount(), 2);
  helper->Show(root->transform(), false);
  for (GameObject* slot : slots) EXPECT_EQ(slot->transform()->childCount(), 0);
}

}  // namespace
}  // namespace simtest
