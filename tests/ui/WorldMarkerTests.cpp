/*
 * Builds small object trees in code, runs the world UI components on them and reads back names,
 * positions and log entries. One fixture covers markers, upgrade objects and audio areas; the
 * other covers a path helper that rebuilds its own children as waypoints. Markers and audio areas
 * enter a static lookup under a key made from their fields, so the builders keep an object
 * inactive until those are filled. Path tests place the points first, then set the turns, then
 * call Create.
 */
#include <gmock/gmock.h>

#include "platform/engine/Animator.h"
#include "ui/UiFixture.h"
#include "ui/world/BuildAreaInfo.h"

namespace {

using namespace HuntGame;
using engine::ELogLevel;
using engine::GameObject;
using engine::Vector3;

class WorldMarkers : public testsupport::UiFixture {
 protected:
  static GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
  }
  // Registers in Awake, which runs when the object turns active with its fields set.
  static BuildAreaInfo* Marker(const std::string& area, int serial, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create("Marker");
    // AddComponent on an active object would run Awake straight away, and the marker would
    // register under its initial area and serial instead of the ones passed in.
    go->SetActive(false);
    if (parent != nullptr) go->transform()->SetParent(parent->transform(), false);
    auto* marker = go->AddComponent<BuildAreaInfo>();
    marker->area = area;
    marker->serial = serial;
    go->SetActive(true);
    return marker;
  }
  static std::vector<std::string> Children(const engine::Transform* t) {
    std::vector<std::string> names;
    for (int i = 0; i < t->childCount(); ++i) names.push_back(t->GetChild(i)->gameObject()->name);
    return names;
  }
};

TEST_F(WorldMarkers, MarkersAreFoundByAreaAndSerial) {
  BuildAreaInfo* lake2 = Marker("Lake", 2);
  EXPECT_EQ(BuildAreaInfo::GenerateKey("Lake", 2), "Lake_2");
  EXPECT_EQ(BuildAreaInfo::GetAreaInfo("Lake", 2), lake2);
  EXPECT_EQ(BuildAreaInfo::GetAreaInfo(std::string("Lake_3")), nullptr);
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "BuildAreaInfo > GetAreaInfo > can't find info by Lake_3"));
  // A second Lake_2 logs an error and leaves the first marker in the table, so the lookup below
  // still gives lake2.
  Marker("Lake", 2);
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "BuildAreaInfo > Add > Lake_2 exist ~"));
  EXPECT_EQ(BuildAreaInfo::GetAreaInfo("Lake", 2), lake2);
  // Kept as specified: one marker's end empties the whole table.
  BuildAreaInfo* hill = Marker("Hill", 1);
  engine::DestroyImmediate(hill->gameObject());
  EXPECT_EQ(BuildAreaInfo::GetAreaInfo("Lake", 2), nullptr);
}

TEST_F(WorldMarkers, NodesComeFromTheMarkerOrItsParent) {
  GameObject* areaGo = GameObject::Create("Area");
  GameObject* unlock = Child(areaGo, "Unlock");
  GameObject* arrow = Child(unlock, "Arrow");
  GameObject* text = Child(areaGo, "Text");
  auto* animator = unlock->AddComponent<engine::Animator>();
  auto parsed = engine::AnimatorController::Parse(R"({"format": "hunt-animator/1",
    "parameters": [{"name": "Start", "type": "Bool"}], "clips": [{"name": "Idle", "length": 1}],
    "layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "Idle"}]}]})",
                                                  "Unlock.controller");
  ASSERT_TRUE(parsed.errors.empty());
  animator->SetRuntimeAnimatorController(parsed.asset);
  // Unlock, with Arrow below it, and Text are siblings of the marker, so ArrowActive and
  // PlusActive have to reach them through the parent, while Pos hangs on the marker itself.
  BuildAreaInfo* marker = Marker("Lake", 1, areaGo);
  GameObject* pos = Child(marker->gameObject(), "Pos");
  EXPECT_EQ(marker->Focus(), pos->transform());
  marker->ArrowActive(false);
  EXPECT_FALSE(arrow->activeSelf());
  // Unlock and Text go off together; activeSelf reads each object's own flag, so neither result
  // comes from a parent.
  marker->PlusActive(false);
  EXPECT_FALSE(unlock->activeSelf());
  EXPECT_FALSE(text->activeSelf());
  marker->PlusActive(true);
  marker->PlayAnimation(true);
  EXPECT_TRUE(animator->GetBool("Start"));
  // An inactive marker plays nothing and does not fail.
  marker->Active(false);
  // Start was left true above; had this call reached the animator, it would now be false.
  marker->PlayAnimation(false);
  EXPECT_TRUE(animator->GetBool("Start"));
  // A node found missing is looked up again.
  BuildAreaInfo* bare = Marker("Bare", 1);
  EXPECT_EQ(bare->Focus(), nullptr);
  bare->ArrowActive(true);
  bare->PlusActive(true);
  GameObject* late = Child(bare->gameObject(), "Pos");
  EXPECT_EQ(bare->Focus(), late->transform());
}

TEST_F(WorldMarkers, UpgradeLevelsRebuildTheChildren) {
  GameObject* go = GameObject::Create("Tower");
  auto* level = go->AddComponent<UpgradePrefabLevel>();
  Child(go, "Points");
  Child(go, "Old");
  // Each switch adds its own child at the end and leaves the others alone; turning childUnlock off
  // removes just that one, at once.
  level->SetUnlockPersonPoint(true);
  level->SetChildUpgradeUnlockPoint(true);
  EXPECT_THAT(Children(go->transform()), ::testing::ElementsAre("Points", "Old", "personPoint", "childUnlock"));
  level->SetChildUpgradeUnlockPoint(false);
  EXPECT_THAT(Children(go->transform()), ::testing::ElementsAre("Points", "Old", "personPoint"));
  EXPECT_FALSE(level->childUpgradeUnlockPoint());
  struct Row {
    float level;
    std::vector<std::string> children;
  };
  // SetLevel keeps Points, clears the other children and adds one per whole number from 0 up to
  // the level: 2.5 gives 0, 1 and 2, level 0 still gives one, and -1 gives none. The rows share
  // one object, so leftovers of the row before would show.
  for (const Row& r : {Row{2.5f, {"Points", "0", "1", "2"}}, Row{0, {"Points", "0"}}, Row{-1, {"Points"}}}) {
    level->SetLevel(r.level);
    EXPECT_EQ(Children(go->transform()), r.children) << r.level;
  }
  // Template values are stored only.
  level->_Level = 3;
  EXPECT_THAT(Children(go->transform()), ::testing::ElementsAre("Points"));
}

TEST_F(WorldMarkers, AudioAreasCloseTheirPolygonAndTheNewestWinsAKey) {
  // Range is built and the key Forest_1 entered when the object turns active, so the corners have
  // to be in place before that.
  auto make = [](std::vector<Vector3> corners) {
    GameObject* go = GameObject::Create("Audio");
    go->SetActive(false);
    auto* area = go->AddComponent<AudioAreaRange>();
    area->Category = "Forest";
    area->Serial = 1;
    for (const Vector3& c : corners) {
      GameObject* corner = GameObject::Create("Corner");
      corner->transform()->SetPosition(c);
      area->RangeTransforms.push_back(corner->transform());
    }
    go->SetActive(true);
    return area;
  };
  AudioAreaRange* first = make({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
  EXPECT_THAT(first->Range, ::testing::ElementsAre(Vector3(0, 0, 0), Vector3(10, 0, 0), Vector3(10, 0, 10), Vector3(0, 0, 0)));
  EXPECT_EQ(AudioAreaRange::GetRange("Forest_1"), first);
  EXPECT_EQ(AudioAreaRange::GetRange("Forest_2"), nullptr);
  // Same key, no corners: the outline is a single zero point, and the new area takes Forest_1
  // over, unlike a marker, where the earlier one stays.
  AudioAreaRange* reloaded = make({});
  EXPECT_THAT(reloaded->Range, ::testing::ElementsAre(Vector3::zero()));
  EXPECT_EQ(AudioAreaRange::GetRange("Forest_1"), reloaded);
  engine::DestroyImmediate(reloaded->gameObject());
  // The entry goes with its owner; first is still alive but does not get the key back.
  EXPECT_EQ(AudioAreaRange::GetRange("Forest_1"), nullptr);
}

}  // namespace

#include "platform/packages/BezierWaypointPath.h"
#include "ui/world/PathHelper.h"

namespace {

using namespace HuntGame;
using engine::GameObject;
using engine::Vector3;

class Paths : public testsupport::UiFixture {
 protected:
  // Both components share the object named Path: the helper rearranges the children and writes
  // detail values to the Bezier component beside it. The helper's error text carries the object
  // name.
  void SetUp() override {
    GameObject* go = GameObject::Create("Path");
    bezier = go->AddComponent<pkg::BezierWaypointPath>();
    helper = go->AddComponent<PathHelper>();
  }
  // The order of calls is the order along the path. Handles start at (1, 1, 1), a value no check
  // below expects, so one that Create failed to set is noticed.
  engine::Transform* Point(const std::string& name, const Vector3& at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(helper->transform(), false);
    go->transform()->SetPosition(at);
    for (const char* handle : {"Left", "Right"}) {
      GameObject* h = GameObject::Create(handle);
      h->transform()->SetParent(go->transform(), false);
      h->transform()->SetLocalPosition({1, 1, 1});
    }
    return go->transform();
  }
  engine::Transform* At(int i) const { return helper->transform()->GetChild(i); }
  Vector3 HandleLocal(int i, const char* name) const { return At(i)->Find(name)->localPosition(); }

  pkg::BezierWaypointPath* bezier = nullptr;
  PathHelper* helper = nullptr;
};

TEST_F(Paths, ADefaultTurnMakesACornerToTheLastChild) {
  Point("start", {0, 0, 0});
  Point("P1", {5, 0, 5});
  Point("P2", {20, 0, 30});
  // With no turns set, Create adds one itself: Vertical, up to the last child, P2.
  helper->Create();
  ASSERT_EQ(helper->turns.size(), 1u);
  EXPECT_EQ(helper->turns[0].turnType, PathTurnType::Vertical);
  ASSERT_EQ(helper->transform()->childCount(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(At(i)->gameObject()->name, "Waypoint " + std::to_string(i));
  EXPECT_EQ(At(0)->position(), Vector3(0, 0, 0));
  EXPECT_EQ(At(3)->position(), Vector3(20, 0, 30));
  EXPECT_EQ(HandleLocal(0, "Right"), Vector3::zero());
  // One entry per waypoint: the corner's detail of 3 sits at index 1, where the segment from
  // waypoint 1 to 2 begins.
  EXPECT_THAT(bezier->segmentDetail, ::testing::ElementsAre(bezier->detail, 3.0f, bezier->detail, bezier->detail));
  EXPECT_TRUE(bezier->customDetail);
}

// Vertical runs along z first and turns at (0, 0, 30); with size 6 the corner starts at z 30 - 6 =
// 24 and ends at x 0 + 6 = 6. Horizontal runs along x first, turns at (20, 0, 0), and so goes from
// x 14 to z 6. The handles are 3 long and point toward the turning point.
TEST_F(Paths, CornersGoAlongOneAxisThenTheOther) {
  struct Row {
    PathTurnType type;
    Vector3 a, b, aRight, bLeft;
  };
  for (const Row& r : {Row{PathTurnType::Vertical, {0, 0, 24}, {6, 0, 30}, {0, 0, 3}, {-3, 0, 0}},
                       Row{PathTurnType::Horizontal, {14, 0, 0}, {20, 0, 6}, {3, 0, 0}, {0, 0, -3}}}) {
    while (helper->transform()->childCount() > 0) engine::DestroyImmediate(At(0)->gameObject());
    Point("start", {0, 0, 0});
    engine::Transform* end = Point("end", {20, 0, 30});
    helper->turns = {PathHelper::Data{r.type, 6, 3, end}};
    helper->Create();
    ASSERT_EQ(helper->transform()->childCount(), 4);
    EXPECT_EQ(At(1)->position(), r.a);
    EXPECT_EQ(At(2)->position(), r.b);
    EXPECT_EQ(HandleLocal(1, "Right"), r.aRight);
    EXPECT_EQ(HandleLocal(2, "Left"), r.bLeft);
  }
}

TEST_F(Paths, CurvesStraightRunsAndARefusedLastCurve) {
  Point("start", {0, 0, 0});
  engine::Transform* mid = Point("mid", {10, 0, 0});
  engine::Transform* end = Point("end", {10, 0, 20});
  // The curve keeps mid as one waypoint and the straight run adds none, so three points stay
  // three.
  helper->turns = {PathHelper::Data{PathTurnType::Curve, 2, 4, mid}, PathHelper::Data{PathTurnType::Straight, 6, 5, end}};
  helper->Create();
  ASSERT_EQ(helper->transform()->childCount(), 3);
  // The handles run along start -> end through the curve point.
  const Vector3 u = Vector3(10, 0, 20).normalized();
  const Vector3 left = At(1)->Find("Left")->position();
  // u is about (0.447, 0, 0.894), so the left handle, 2 back from mid at (10, 0, 0), lies near
  // (9.106, 0, -1.789).
  EXPECT_NEAR(left.x, 10 - 2 * u.x, 1e-4f);
  EXPECT_NEAR(left.z, -2 * u.z, 1e-4f);
  EXPECT_THAT(bezier->segmentDetail, ::testing::ElementsAre(4.0f, 5.0f, bezier->detail));

  // A curve as the last turn cannot be laid out: nothing changes.
  helper->turns = {PathHelper::Data{PathTurnType::Curve, 2, 4, end}};
  helper->Create();
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error,
                           "PathHelper Path: the last turn is a curve, which needs a next turn; nothing changed"));
  EXPECT_EQ(helper->transform()->childCount(), 3);
}

TEST_F(Paths, AnEndOutsideThePathIsReboundByName) {
  Point("start", {0, 0, 0});
  Point("P2", {20, 0, 30});
  // The right name in the wrong place: this object is a root, not a child of the helper.
  engine::Transform* copy = GameObject::Create("P2")->transform();
  helper->turns = {PathHelper::Data{PathTurnType::Vertical, 6, 3, copy}};
  helper->Create();
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning, "傻孩子是不是复制错了，这个点不是在这里啊，没事，爸爸帮你自动处理了"));
  EXPECT_EQ(helper->turns[0].end.Get(), At(3));
  // This is where the path's own P2 was placed; the copy was never given a position.
  EXPECT_EQ(At(3)->position(), Vector3(20, 0, 30));
}

}  // namespace
