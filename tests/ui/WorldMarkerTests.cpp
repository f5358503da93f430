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
  BuildAreaInfo* marker = Marker("Lake", 1, areaGo);
  GameObject* pos = Child(marker->gameObject(), "Pos");
  EXPECT_EQ(marker->Focus(), pos->transform());
  marker->ArrowActive(false);
  EXPECT_FALSE(arrow->activeSelf());
  marker->PlusActive(false);
  EXPECT_FALSE(unlock->activeSelf());
  EXPECT_FALSE(text->activeSelf());
  marker->PlusActive(true);
  marker->PlayAnimation(true);
  EXPECT_TRUE(animator->GetBool("Start"));
  // An inactive marker plays nothing and does not fail.
  marker->Active(false);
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
  for (const Row& r : {Row{2.5f, {"Points", "0", "1", "2"}}, Row{0, {"Points", "0"}}, Row{-1, {"Points"}}}) {
    level->SetLevel(r.level);
    EXPECT_EQ(Children(go->transform()), r.children) << r.level;
  }
  // Template values are stored only.
  level->_Level = 3;
  EXPECT_THAT(Children(go->transform()), ::testing::ElementsAre("Points"));
}

TEST_F(WorldMarkers, AudioAreasCloseTheirPolygonAndTheNewestWinsAKey) {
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
  AudioAreaRange* reloaded = make({});
  EXPECT_THAT(reloaded->Range, ::testing::ElementsAre(Vector3::zero()));
  EXPECT_EQ(AudioAreaRange::GetRange("Forest_1"), reloaded);
  engine::DestroyImmediate(reloaded->gameObject());
  EXPECT_EQ(AudioAreaRange::GetRange("Forest_1"), nullptr);
}

}  // namespace
