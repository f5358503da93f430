/*
 * Checks the scene helper components: notice boards, upgrade areas, focus points, level-up
 * particles, range and gizmo drawing, and the door triggers. A component whose fields count on
 * waking is made on an inactive object, filled in and then activated. Results are read from the
 * widgets, the static lookups, the log, or the gizmo entries turned into text in drawing order.
 * The lookups and the bridge callback are static, so HelperTest resets them around each test. The
 * door tests send capsules through a trigger in fixed steps and compare the names their callbacks
 * collect.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bridge/TSBridge.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Gizmos.h"
#include "platform/engine/Image.h"
#include "platform/engine/Transform.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/TextMesh.h"
#include "platform/engine/render/WorldText.h"
#include "platform/engine/ui/Text.h"
#include "sim/AnimalActor.h"
#include "sim/AnimalDoorClashTrigger.h"
#include "sim/CampsiteNoticeBoard.h"
#include "sim/EscapeAnimalHelicoperRangeShow.h"
#include "sim/HuntGroundDoorTrigger.h"
#include "sim/HuntGroundGizmoDrawer.h"
#include "sim/HunterActor.h"
#include "sim/HuntingGroundNoticeBoard.h"
#include "sim/LevelUpParticle.h"
#include "sim/ParkingLotNoticeBoard.h"
#include "sim/TowerRangeShow.h"
#include "sim/UpgradeAreaInfo.h"
#include "sim/UpgradeFocusPoint.h"
#include "support/SimFixture.h"

namespace simtest {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Gizmos;
using engine::Vector3;
using ::testing::ElementsAre;

// These statics outlive a single test. Entries left in the maps would refer to objects of an
// earlier scene, and the bridge callback would keep the `this` of a fixture that is gone. A new
// helper with static state needs its reset added here.
void ResetHelperStatics() {
  HuntSim::HuntingGroundNoticeBoard::sNoticeBoardDict.clear();
  HuntSim::ParkingLotNoticeBoard::sParkingLotNoticeBoard = nullptr;
  HuntSim::UpgradeAreaInfo::s_Areas.clear();
  HuntSim::LevelUpParticle::sParticleMap.clear();
  HuntGame::TSBridge::OnAnimalClashHgDoor = nullptr;
  Gizmos::Clear();
}

// Rounds to two decimals so that float noise does not upset text comparisons: 0.8000001 becomes
// "0.8". A small negative such as -0.001 rounds to negative zero, which %g would print as "-0"; it
// equals 0.0f, so plain zero is printed in its place.
std::string Num(float f) {
  char buf[32];
  const float rounded = std::round(f * 100.0f) / 100.0f;
  std::snprintf(buf, sizeof buf, "%g", rounded == 0.0f ? 0.0f : rounded);
  return buf;
}
std::string Vec(const Vector3& v) { return "(" + Num(v.x) + "," + Num(v.y) + "," + Num(v.z) + ")"; }
// Compares exactly. A colour outside the five reads "other", so a mismatch shows up in the text of
// the failed expectation.
std::string ColorName(const Color& c) {
  if (c == Color::red()) return "red";
  if (c == Color::green()) return "green";
  if (c == Color::blue()) return "blue";
  if (c == Color::yellow()) return "yellow";
  if (c == Color::white()) return "white";
  return "other";
}
// "Line red (0,0,0)-(1,0,0)", "Sphere yellow (0,0,0) 1", "Wire green (0,0,0) 2".
std::string Describe(const Gizmos::Entry& e) {
  switch (e.shape) {
    case Gizmos::Shape::Line: return "Line " + ColorName(e.color) + " " + Vec(e.from) + "-" + Vec(e.to);
    case Gizmos::Shape::Sphere: return "Sphere " + ColorName(e.color) + " " + Vec(e.from) + " " + Num(e.radius);
    case Gizmos::Shape::WireSphere: return "Wire " + ColorName(e.color) + " " + Vec(e.from) + " " + Num(e.radius);
  }
  // Reached only by a shape that none of the cases above handles; the empty text then fails the
  // comparison.
  return {};
}
// Keeps the drawing order, and the ElementsAre checks below depend on it.
std::vector<std::string> Drawn() {
  std::vector<std::string> out;
  for (const Gizmos::Entry& e : Gizmos::Entries()) out.push_back(Describe(e));
  return out;
}

struct HelperTest : testsupport::SimTest {
  HelperTest() { ResetHelperStatics(); }
  // Runs before the destructor of SimTest, so the statics are already empty when the base class
  // goes.
  ~HelperTest() override { ResetHelperStatics(); }

  // An inactive object, so that fields are set before Awake, as a loaded scene does.
  template <class T>
  T* Held(const std::string& name, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    // Must come before AddComponent: on an active object the component would wake at once, with
    // its default fields. The caller activates the object when the fields are set.
    go->SetActive(false);
    if (parent != nullptr) go->transform()->SetParent(parent->transform(), false);
    return go->AddComponent<T>();
  }
  // The object at a slash path below the scene roots, made as needed, placed at `at` in the world.
  GameObject* At(const std::string& path, const Vector3& at) {
    // Null stands for the level of the scene roots. Each round takes one name off the path: for
    // "A/B" the first has begin 0 and end 1 and gives "A", the second has begin 2 and finds no
    // slash, gives "B" and ends the loop.
    engine::Transform* parent = nullptr;
    std::size_t begin = 0;
    while (true) {
      const std::size_t end = path.find('/', begin);
      const std::string name = path.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
      engine::Transform* next = nullptr;
      if (parent == nullptr) {
        // Find looks below a transform, so the roots have to be searched by hand. There is no
        // break: of several roots with the same name, the last one is used.
        for (GameObject* root : stepper.engine().activeScene()->GetRootGameObjects())
          if (root->name == name) next = root->transform();
      } else {
        next = parent->Find(name);
      }
      // Existing objects are reused, so calls with a common beginning, such as the points of one
      // area, end up below the same parent.
      if (next == nullptr) {
        GameObject* made = GameObject::Create(name);
        if (parent != nullptr) made->transform()->SetParent(parent, false);
        next = made->transform();
      }
      parent = next;
      if (end == std::string::npos) break;
      begin = end + 1;
    }
    // Only the object at the end of the path is moved. Those made on the way keep the position
    // they were created with, which is why the points can be given in world coordinates.
    parent->SetPosition(at);
    return parent->gameObject();
  }
};

// ---------------------------------------------------------------------------------------------
// Notice boards

struct BoardTest : HelperTest {
  // A board with its widgets; `without` names one child path left out.
  HuntSim::HuntingGroundNoticeBoard* Board(int serial, const std::string& without = "") {
    auto* board = Held<HuntSim::HuntingGroundNoticeBoard>("Board" + std::to_string(serial));
    // The serial and the colours are set before the activation at the end, because the board
    // registers under its serial when it wakes.
    board->serial = serial;
    board->normalColor = Color::green();
    board->warningColor = Color::red();
    GameObject* go = board->gameObject();
    const auto child = [&](const std::string& path) -> GameObject* {
      // Only the exact path is skipped, together with parents that no other path makes. Without
      // "AnimalProgressCanvas/BG/Fill" its BG is missing too, while AnimalProgressCanvas still
      // comes with AnimalText.
      if (path == without) return nullptr;
      engine::Transform* parent = go->transform();
      std::size_t begin = 0;
      while (true) {
        const std::size_t end = path.find('/', begin);
        const std::string name = path.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        engine::Transform* next = parent->Find(name);
        if (next == nullptr) {
          GameObject* made = GameObject::CreateUI(name);
          made->transform()->SetParent(parent, false);
          next = made->transform();
        }
        parent = next;
        if (end == std::string::npos) return parent->gameObject();
        begin = end + 1;
      }
    };
    if (auto* t = child("HunterProgressCanvas/CustomerText")) t->AddComponent<engine::Text>();
    if (auto* t = child("AnimalProgressCanvas/AnimalText")) t->AddComponent<engine::Text>();
    if (auto* i = child("HunterProgressCanvas/BG/Fill")) i->AddComponent<engine::Image>();
    if (auto* i = child("AnimalProgressCanvas/BG/Fill")) i->AddComponent<engine::Image>();
    // Needs no component, as the warning is shown by switching the whole object on and off.
    child("AnimalWarning");
    // Last step, so the board wakes with its fields and widgets in place.
    go->SetActive(true);
    return board;
  }
  // The path must exist on the board: the result of Find is used without a check. The same goes
  // for ImageAt.
  static engine::Text* TextAt(HuntSim::HuntingGroundNoticeBoard* b, const char* path) {
    return b->transform()->Find(path)->gameObject()->GetComponent<engine::Text>();
  }
  static engine::Image* ImageAt(HuntSim::HuntingGroundNoticeBoard* b, const char* path) {
    return b->transform()->Find(path)->gameObject()->GetComponent<engine::Image>();
  }
};

TEST_F(BoardTest, TheAnimalBarWarnsExactlyWhenFull) {
  struct Case {
    int cur, max;
    float fill;
    bool warning;
  };
  // The rows run on one board in this order, so the full bar of the first, with its red colour and
  // its warning, has to be taken back by the second: 4 of 5 fills 0.8 and is green again.
  const Case cases[] = {{5, 5, 1.0f, true}, {4, 5, 0.8f, false}, {0, 5, 0.0f, false}, {3, 0, 0.0f, false}};
  HuntSim::HuntingGroundNoticeBoard* board = Board(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cur) + " of " + std::to_string(c.max));
    board->SetAnimal(c.cur, c.max);
    EXPECT_EQ(TextAt(board, "AnimalProgressCanvas/AnimalText")->text(), std::to_string(c.cur));
    engine::Image* fill = ImageAt(board, "AnimalProgressCanvas/BG/Fill");
    EXPECT_FLOAT_EQ(fill->fillAmount(), c.fill) << "max 0 gives an empty bar, not a division by zero";
    EXPECT_EQ(fill->color(), c.warning ? Color::red() : Color::green());
    EXPECT_EQ(board->transform()->Find("AnimalWarning")->gameObject()->activeSelf(), c.warning);
  }
  board->SetCustomer(3, 4);
  EXPECT_EQ(TextAt(board, "HunterProgressCanvas/CustomerText")->text(), "3");
  EXPECT_FLOAT_EQ(ImageAt(board, "HunterProgressCanvas/BG/Fill")->fillAmount(), 0.75f);
  log.ExpectNoErrors();
  // No warning in the log means that every widget path the board asks for was found.
  EXPECT_TRUE(log.Entries(engine::ELogLevel::Warning).empty());
}

TEST_F(BoardTest, AMissingWidgetIsSkippedWithOneWarningPerBoardAndPath) {
  HuntSim::HuntingGroundNoticeBoard* board = Board(1, "AnimalProgressCanvas/BG/Fill");
  board->SetAnimal(5, 5);
  // The second call meets the same gap and must stay silent, which the count of one warning at the
  // end checks.
  board->SetAnimal(4, 5);
  EXPECT_EQ(TextAt(board, "AnimalProgressCanvas/AnimalText")->text(), "4") << "the rest is still set";
  // 4 of 5 switches the warning off, so the update went on past the missing fill image.
  EXPECT_FALSE(board->transform()->Find("AnimalWarning")->gameObject()->activeSelf());
  EXPECT_EQ(log.Count(engine::ELogLevel::Warning, "HuntingGroundNoticeBoard: no AnimalProgressCanvas/BG/Fill on Board1"),
            1u);
}

// The lookup by serial, and deviation 4: a duplicate is never registered, and destroying it keeps the entry.
TEST_F(BoardTest, ADuplicateSerialIsNotRegisteredAndItsDestructionKeepsTheFirst) {
  HuntSim::HuntingGroundNoticeBoard* first = Board(2);
  HuntSim::HuntingGroundNoticeBoard* duplicate = Board(2);
  EXPECT_EQ(HuntSim::HuntingGroundNoticeBoard::GetHuntingGroundNoticeBoard(2), first);
  EXPECT_EQ(HuntSim::HuntingGroundNoticeBoard::GetHuntingGroundNoticeBoard(7), nullptr);
  // The duplicate goes first on purpose: if its destruction removed the entry by serial alone, the
  // lookup below would find nothing.
  engine::DestroyImmediate(duplicate->gameObject());
  EXPECT_EQ(HuntSim::HuntingGroundNoticeBoard::GetHuntingGroundNoticeBoard(2), first);
  engine::DestroyImmediate(first->gameObject());
  EXPECT_EQ(HuntSim::HuntingGroundNoticeBoard::GetHuntingGroundNoticeBoard(2), nullptr);
}

TEST_F(BoardTest, TheParkingLotBoardIsTheLastCreatedAndTheCampsiteBoardItsOwn) {
  HuntSim::ParkingLotNoticeBoard::SetText("nobody", Color::red());  // no board: nothing happens

  auto* older = Held<HuntSim::ParkingLotNoticeBoard>("Lot1");
  // The text component is added before the activation, so it is there when the board wakes.
  older->gameObject()->AddComponent<engine::WorldText>();
  older->gameObject()->SetActive(true);
  auto* newer = Held<HuntSim::ParkingLotNoticeBoard>("Lot2");
  newer->gameObject()->AddComponent<engine::WorldText>();
  newer->gameObject()->SetActive(true);
  HuntSim::ParkingLotNoticeBoard::SetText("3 cars", Color::blue());
  EXPECT_EQ(newer->Text(), "3 cars");
  EXPECT_EQ(newer->TextMesh()->color, Color::blue());
  // The static call reached the newer board only; the older one keeps its empty text.
  EXPECT_EQ(older->Text(), "");

  auto* camp = Held<HuntSim::CampsiteNoticeBoard>("Camp");
  camp->gameObject()->AddComponent<engine::TextMesh>();
  camp->gameObject()->SetActive(true);
  // Called on the board itself and written to a TextMesh, where the parking lot board has a static
  // call and a WorldText.
  camp->SetText("tents", Color::green());
  EXPECT_EQ(camp->Text(), "tents");
  EXPECT_EQ(camp->TextMesh()->color, Color::green());
}

// ---------------------------------------------------------------------------------------------
// Upgrade areas, focus points, level-up particles

TEST_F(HelperTest, AreasShareAKeyAndDestroyingAnyOneEmptiesTheMap) {
  auto* a = Held<HuntSim::UpgradeAreaInfo>("Fence");
  auto* b = Held<HuntSim::UpgradeAreaInfo>("Fence");
  auto* other = Held<HuntSim::UpgradeAreaInfo>("Pond");
  // The key is the object's name, an underscore and the serial, so both Fence objects come under
  // "Fence_2".
  a->serial = b->serial = 2;
  other->serial = 1;
  GameObject::Create("FocusA")->transform()->SetParent(a->transform(), false);
  // The order of activation is the order in the list: `a` comes before `b` and is the one
  // GetAreaInfo returns.
  for (auto* area : {a, b, other}) area->gameObject()->SetActive(true);

  EXPECT_EQ(HuntSim::UpgradeAreaInfo::CreateKey("Fence", 2), "Fence_2");
  EXPECT_EQ(HuntSim::UpgradeAreaInfo::GetAreaInfo("Fence", 2), a);
  EXPECT_EQ(HuntSim::UpgradeAreaInfo::GetAreaInfo("Fence_2"), a);
  auto all = HuntSim::UpgradeAreaInfo::GetAreaInfos("Fence", 2);
  ASSERT_TRUE(all.has_value());
  ASSERT_EQ(all->size(), 2u);
  EXPECT_EQ((*all)[0].Get(), a);
  EXPECT_EQ((*all)[1].Get(), b);
  // An unknown key gives no list at all rather than an empty one, so callers have to test the
  // optional first.
  EXPECT_FALSE(HuntSim::UpgradeAreaInfo::GetAreaInfos("Fence", 3).has_value());
  EXPECT_EQ(HuntSim::UpgradeAreaInfo::GetAreaInfo("Fence_3"), nullptr);
  EXPECT_EQ(a->Focus()->gameObject()->name, "FocusA");
  EXPECT_EQ(b->Focus(), nullptr);
  a->Active(false);
  EXPECT_FALSE(a->gameObject()->activeSelf());

  engine::DestroyImmediate(other->gameObject());  // kept as the game has it: every key goes
  EXPECT_FALSE(HuntSim::UpgradeAreaInfo::Exists("Fence_2"));
  EXPECT_FALSE(HuntSim::UpgradeAreaInfo::Exists("Pond_1"));
  // The areas that are still alive can enter themselves again. Only `b` does so here, and it now
  // comes first although `a` was created earlier.
  b->Register();
  EXPECT_EQ(HuntSim::UpgradeAreaInfo::GetAreaInfo("Fence", 2), b);
}

TEST_F(HelperTest, AFocusPointIsNamedAfterItsAncestors) {
  struct Case {
    std::vector<const char*> chain;  // root first; the last one holds the point
    const char* identifier;
  };
  // The identifier is built from grandparent, parent and own name. Ancestors further up are
  // dropped (World), and a missing one leaves its part empty but keeps the underscore, so a lone
  // "P" becomes "__P".
  const Case cases[] = {{{"Farm", "Area", "P"}, "Farm_Area_P"},
                        {{"World", "Farm", "Area", "P"}, "Farm_Area_P"},
                        {{"Area", "P"}, "_Area_P"},
                        {{"P"}, "__P"}};
  for (const Case& c : cases) {
    GameObject* parent = nullptr;
    // Makes every object but the last of the chain, which then carries the point. A chain of one
    // makes none and leaves the parent null.
    for (std::size_t i = 0; i + 1 < c.chain.size(); ++i) {
      GameObject* go = GameObject::Create(c.chain[i]);
      if (parent != nullptr) go->transform()->SetParent(parent->transform(), false);
      parent = go;
    }
    auto* point = Held<HuntSim::UpgradeFocusPoint>(c.chain.back(), parent);
    point->gameObject()->SetActive(true);
    EXPECT_EQ(point->Identifier, c.identifier);
    EXPECT_EQ(point->TargetSize, 20.0f);
  }
}

// Deviation 4 again: the duplicate's destruction leaves the first; a new one after the first is gone takes over.
TEST_F(HelperTest, AParticleKeyBelongsToTheComponentThatTookIt) {
  const auto make = [&](const std::string& name) {
    auto* p = Held<HuntSim::LevelUpParticle>(name);
    p->category = "Fence";
    p->subtype = "Wood";
    p->serial = 2;
    // The particle system sits on a child, which is in place before the component wakes.
    GameObject* fx = GameObject::Create("fx");
    fx->transform()->SetParent(p->transform(), false);
    fx->AddComponent<engine::ParticleSystem>();
    p->gameObject()->SetActive(true);
    return p;
  };
  auto* first = make("first");
  auto* duplicate = make("duplicate");
  EXPECT_EQ(HuntSim::LevelUpParticle::CreateKey("Fence", "Wood", 2), "Fence.Wood.2");
  // The duplicate woke second and did not replace the entry.
  EXPECT_EQ(HuntSim::LevelUpParticle::sParticleMap.at("Fence.Wood.2").Get(), first);
  engine::DestroyImmediate(duplicate->gameObject());
  ASSERT_TRUE(HuntSim::LevelUpParticle::sParticleMap.contains("Fence.Wood.2"));
  HuntSim::LevelUpParticle::Play("Fence", "Wood", 2);
  EXPECT_TRUE(first->Particle()->isPlaying());

  engine::DestroyImmediate(first->gameObject());
  EXPECT_FALSE(HuntSim::LevelUpParticle::sParticleMap.contains("Fence.Wood.2"));
  HuntSim::LevelUpParticle::Play("Fence", "Wood", 2);  // absent: nothing
  // The key is free again, so this component takes it although an earlier one had the same
  // category, subtype and serial.
  auto* again = make("again");
  HuntSim::LevelUpParticle::Play("Fence", "Wood", 2);
  EXPECT_TRUE(again->Particle()->isPlaying());
  HuntSim::LevelUpParticle::Remove("Fence", "Wood", 2);
  EXPECT_FALSE(HuntSim::LevelUpParticle::sParticleMap.contains("Fence.Wood.2"));
}

// ---------------------------------------------------------------------------------------------
// Editor overlays

TEST_F(HelperTest, TheRangeShowsDrawTheirRangesInTheEditorStep) {
  auto* tower = Held<HuntSim::TowerRangeShow>("Tower");
  tower->transform()->SetPosition({1, 2, 3});
  tower->range = 12;
  tower->gameObject()->SetActive(true);
  auto* heli = Held<HuntSim::EscapeAnimalHelicoperRangeShow>("Heli");
  heli->transform()->SetPosition({0, 10, 0});
  heli->tarPos = {5, 0, 0};
  heli->flyLookPos = {0, 0, 5};
  heli->gameObject()->SetActive(true);
  auto* door = Held<HuntSim::HuntGroundDoorTrigger>("Door");
  door->transform()->SetPosition({7, 0, 0});
  door->gameObject()->SetActive(true);
  auto* hidden = Held<HuntSim::TowerRangeShow>("HiddenTower");  // inactive: not drawn

  Gizmos::DrawAll();
  // Two entries for the tower, four for the helicopter, one for the door. The helicopter's are the
  // lines to tarPos and flyLookPos, its range circle of 30 and a line one unit along +z.
  EXPECT_THAT(Drawn(), ElementsAre("Wire red (1,2,3) 12", "Sphere red (1,5,3) 1",  // arrowH is a height
                                   "Line red (0,10,0)-(5,0,0)", "Line yellow (0,10,0)-(0,0,5)",
                                   "Wire red (0,10,0) 30", "Line red (0,10,0)-(0,10,1)", "Wire red (7,0,0) 30"));
  // Removes the seven entries of the first pass, so the index and the count below refer to the
  // second pass alone.
  Gizmos::Clear();
  heli->tarInRange = true;
  hidden->gameObject()->SetActive(true);
  Gizmos::DrawAll();
  // Index 4 is the helicopter's circle: two tower entries and two helicopter lines come before it.
  EXPECT_EQ(Drawn().at(4), "Wire green (0,10,0) 30");
  // The seven entries from before and two for the second tower.
  EXPECT_EQ(Drawn().size(), 9u) << "the tower woken later draws too";
}

struct DrawerTest : HelperTest {
  HuntSim::HuntGroundGizmoDrawer* Drawer() {
    auto* drawer = GameObject::Create("Drawer")->AddComponent<HuntSim::HuntGroundGizmoDrawer>();
    return drawer;
  }
  static std::string Pose(int hg, const std::string& rest) {
    return HuntSim::HuntGroundGizmoDrawer::PoseRoot(hg) + "/" + rest;
  }
  // Compass degrees (0 = +z, 90 = +x) and distance from the origin.
  static Vector3 Polar(float degrees, float distance) {
    if (degrees == 90) return {distance, 0, 0};  // exact, so that two sectors along it make a zero angle
    const float r = degrees * 3.14159265358979f / 180.0f;
    // The compass turns from +z towards +x, so the sine gives x and the cosine z: Polar(0, 2) is
    // (0,0,2).
    return {std::sin(r) * distance, 0, std::cos(r) * distance};
  }
};

TEST_F(DrawerTest, TheDropAreaIsABoxTenUnitsHighOverItsParallelogram) {
  At(Pose(3, "AnimalDropRanges/O"), {0, 0, 0});
  At(Pose(3, "AnimalDropRanges/X"), {4, 0, 0});
  At(Pose(3, "AnimalDropRanges/Z"), {0, 0, 3});
  auto* drawer = Drawer();
  drawer->ShowHgBirdBodyDropToArea(3);
  Gizmos::DrawAll();
  // Thirteen entries. O, X and Z give the fourth corner X + Z - O = (4,0,3), and the upper face
  // lies 10 higher. After the sphere at O come the edges from O in yellow, below and above, then
  // the four edges that close the two faces and the four uprights, all in red.
  EXPECT_THAT(Drawn(), ElementsAre("Sphere yellow (0,0,0) 1", "Line yellow (0,0,0)-(4,0,0)", "Line yellow (0,0,0)-(0,0,3)",
                                   "Line yellow (0,10,0)-(4,10,0)", "Line yellow (0,10,0)-(0,10,3)",
                                   "Line red (4,0,0)-(4,0,3)", "Line red (0,0,3)-(4,0,3)", "Line red (4,10,0)-(4,10,3)",
                                   "Line red (0,10,3)-(4,10,3)", "Line red (0,0,0)-(0,10,0)", "Line red (4,0,0)-(4,10,0)",
                                   "Line red (0,0,3)-(0,10,3)", "Line red (4,0,3)-(4,10,3)"));

  // A ground without its points: one info line per missing point when added, and nothing drawn.
  Gizmos::Clear();
  log.Clear();
  drawer->ShowHgBirdBodyDropToArea(9);
  EXPECT_THAT(log.Entries(engine::ELogLevel::Info).size(), 3u);
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Info, "找不到: " + Pose(9, "AnimalDropRanges/O")));
  // The first entry is ground 3, added above. Without it only ground 9 is left, so anything drawn
  // would come from the missing points.
  drawer->showBirdBodyDropTo.erase(drawer->showBirdBodyDropTo.begin());
  Gizmos::DrawAll();
  EXPECT_TRUE(Drawn().empty());
  // An entry whose points are missing stays in the list; it just draws nothing.
  EXPECT_EQ(drawer->showBirdBodyDropTo.size(), 1u);
}

// Sectors at compass 154, 122 (farther), 90, 90 (farther), 58 and 90: arcs of 32 degrees after the second,
// third and fifth; the step along one direction and the one turning back get only their chords.
TEST_F(DrawerTest, TheMassacreGroundJoinsItsSectorsWithSpiralArcs) {
  At(Pose(3, "Sectors/CenterPoint"), {0, 0, 0});
  // Only the distances from CenterPoint count for these two: 2 is the radius of the inner circle
  // and 20 that of the outer one.
  At(Pose(3, "Sectors/CenterDist"), {2, 0, 0});
  At(Pose(3, "Sectors/EscapeMaxDist"), {0, 0, 20});
  const float compass[6] = {154, 122, 90, 90, 58, 90};
  const float distance[6] = {10, 14, 10, 12, 10, 10};
  // An arc belongs to a step that lowers the compass angle, as 154 to 122 does. 90 to 90 has no
  // angle to fill and 58 to 90 turns the other way, so both go without.
  const bool arc[6] = {false, true, true, false, true, false};
  for (int j = 0; j < 6; ++j) At(Pose(3, "Sectors/Sector" + std::to_string(j)), Polar(compass[j], distance[j]));
  Drawer()->ShowHgMassacreTrack(3);
  Gizmos::DrawAll();
  const auto& entries = Gizmos::Entries();
  const std::vector<std::string> drawn = Drawn();
  // Two circles and the centre, six spokes, five chords and three arcs of eleven lines: 3 + 6 + 5
  // + 33 = 47.
  ASSERT_EQ(drawn.size(), 3u + 6u + 5u + 3u * 11u);
  EXPECT_THAT(std::vector<std::string>(drawn.begin(), drawn.begin() + 3),
              ElementsAre("Sphere green (0,0,0) 1", "Wire green (0,0,0) 2", "Wire red (0,0,0) 20"));

  // Per sector: the blue spoke from the inner circle; from the second on, the yellow chord, then the arc.
  std::size_t i = 3;
  for (int j = 0; j < 6; ++j) {
    SCOPED_TRACE("sector " + std::to_string(j));
    const Vector3 s = Polar(compass[j], distance[j]);
    EXPECT_EQ(drawn[i++], "Line blue " + Vec(Polar(compass[j], 2)) + "-" + Vec(s));
    // The first sector has no predecessor to be joined to.
    if (j == 0) continue;
    EXPECT_EQ(drawn[i++], "Line yellow " + Vec(Polar(compass[j - 1], distance[j - 1])) + "-" + Vec(s));
    if (!arc[j]) continue;
    // t = 0, 3 … 30: from the point at t - 3 to the one at t, the radius going from S's towards P's.
    for (int line = 0; line < 11; ++line, ++i) {
      const float t = 3.0f * static_cast<float>(line);
      // The radius changes evenly over the 32 degrees. For sector 1 it goes from 14 at u = 0 to 10
      // at u = 32, so it is 12 at 16. The first line starts at u = -3, before the sector itself,
      // where the radius is 14.375.
      const auto radius = [&](float u) { return distance[j] + (distance[j - 1] - distance[j]) * u / 32.0f; };
      EXPECT_EQ(entries[i].color, Color::blue());
      // Compared as points with a tolerance, since values rounded to two decimals could differ in
      // the last digit for nearly equal points.
      EXPECT_LT(Vector3::Distance(entries[i].from, Polar(compass[j] + t - 3, radius(t - 3))), 0.02f) << "line " << line;
      EXPECT_LT(Vector3::Distance(entries[i].to, Polar(compass[j] + t, radius(t))), 0.02f) << "line " << line;
    }
  }
  // Every entry has been matched, so nothing was drawn beyond the expected ones.
  EXPECT_EQ(i, drawn.size());
}

TEST_F(DrawerTest, GenerationPositionsAreChainedPerBatchAndAMissingPointEndsItsBatch) {
  for (int j = 0; j < 3; ++j) At(Pose(3, "AnimalGeneratePoses/" + std::to_string(j)), {static_cast<float>(j), 0, 0});
  At(Pose(4, "AnimalGeneratePoses0/0"), {0, 0, 5});
  At(Pose(4, "AnimalGeneratePoses0/1"), {1, 0, 5});
  At(Pose(4, "AnimalGeneratePoses0/3"), {3, 0, 5});  // after the gap: never reached
  At(Pose(4, "AnimalGeneratePoses1/0"), {0, 0, 9});
  At(Pose(4, "AnimalGeneratePoses1/1"), {1, 0, 9});
  auto* drawer = Drawer();
  // The arguments are the ground, the number of batches and the points per batch. With a single
  // batch the folder has no number, AnimalGeneratePoses; with two they are AnimalGeneratePoses0
  // and AnimalGeneratePoses1.
  drawer->ShowAnimalGeneratePos(3, 1, 3);
  drawer->ShowAnimalGeneratePos(4, 2, 2);
  drawer->ShowAnimalGeneratePos(4, 1, 1);  // one batch: AnimalGeneratePoses/0 below ground 4 is missing

  Gizmos::DrawAll();
  EXPECT_TRUE(Drawn().empty()) << "showAnimalGenPos is off";
  EXPECT_EQ(drawer->showAnimalGeneratePoses.size(), 3u);

  // Raises the count from 2 to 4 so that both batches of ground 4 run into the missing point 2.
  drawer->showAnimalGeneratePoses[1].preBatchCount = 4;
  drawer->showAnimalGenPos = true;
  log.Clear();
  Gizmos::DrawAll();
  // The first point of a batch draws only itself. Each later one draws itself, its predecessor
  // once more and the line between them, so three points give 1 + 3 + 3 entries and two points
  // give 4.
  EXPECT_THAT(Drawn(),
              ElementsAre("Sphere yellow (0,0,0) 0.5",                                                    //
                          "Sphere yellow (1,0,0) 0.5", "Sphere yellow (0,0,0) 0.5", "Line yellow (0,0,0)-(1,0,0)",  //
                          "Sphere yellow (2,0,0) 0.5", "Sphere yellow (1,0,0) 0.5", "Line yellow (1,0,0)-(2,0,0)",  //
                          "Sphere yellow (0,0,5) 0.5",                                                    //
                          "Sphere yellow (1,0,5) 0.5", "Sphere yellow (0,0,5) 0.5", "Line yellow (0,0,5)-(1,0,5)",  //
                          "Sphere yellow (0,0,9) 0.5",                                                    //
                          "Sphere yellow (1,0,9) 0.5", "Sphere yellow (0,0,9) 0.5", "Line yellow (0,0,9)-(1,0,9)"));
  std::vector<std::string> info;
  for (const auto& e : log.Entries(engine::ELogLevel::Info)) info.push_back(e.text);
  // One line per batch: the search ends at the first gap, so point 3 of the second batch, which is
  // missing too, is not mentioned.
  EXPECT_THAT(info, ElementsAre("找不到: " + Pose(4, "AnimalGeneratePoses0/2"), "找不到: " + Pose(4, "AnimalGeneratePoses1/2"),
                                "找不到: " + Pose(4, "AnimalGeneratePoses/0")));
}

// ---------------------------------------------------------------------------------------------
// Door triggers, with a capsule walking through a gate

// Sets the object's position from a list, one entry per fixed step, and holds the last.
struct Walker : engine::Behaviour {
  ENGINE_COMPONENT(Walker, engine::Behaviour)
  std::vector<Vector3> path;
  std::size_t next = 0;
  void FixedUpdate() override {
    // Past the end of the list nothing is set, so the object stays at the last position.
    if (next < path.size()) transform()->SetPosition(path[next++]);
  }
};

struct DoorTest : HelperTest {
  DoorTest() {
    // Set after the constructor of HelperTest has cleared it. The destructor of HelperTest sets it
    // back to null, so the captured `this` does not stay behind after the test.
    HuntGame::TSBridge::OnAnimalClashHgDoor = [this](std::string name, int hg) {
      reports.push_back(name + " " + std::to_string(hg));
    };
  }
  // A capsule at z = -20 that walks through the gate at the origin, one 0.5 step per fixed step.
  GameObject* Walk(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition({0, 1, -20});
    go->AddComponent<engine::CapsuleCollider>();
    auto* walk = go->AddComponent<Walker>();
    // 0.5 is exact in binary, so the loop ends on 20 itself and the path has 81 positions.
    for (float z = -20; z <= 20; z += 0.5f) walk->path.emplace_back(0, 1, z);
    return go;
  }
  HuntSim::HunterActor* Hunter(const std::string& name) {
    auto* hunter = Walk(name)->AddComponent<HuntSim::HunterActor>();
    // The name is captured by value because the callback is called long after Hunter has returned
    // and its argument may be gone.
    hunter->OnAnimalClashed = [this, name] { clashes.push_back(name); };
    return hunter;
  }
  // With one fixed step in each frame, 45 frames bring a capsule to z = -20 + 44 * 0.5 = 2. That
  // is beyond the gate's origin, so it has entered the trigger by then.
  void Steps(int n) { stepper.StepFrames(n, 0.02); }

  std::vector<std::string> reports;
  std::vector<std::string> clashes;
};

TEST_F(DoorTest, TheClashTriggerBuildsItsBodyAndBox) {
  auto* trigger = GameObject::Create("Gate")->AddComponent<HuntSim::AnimalDoorClashTrigger>();
  auto* body = trigger->GetComponent<engine::Rigidbody>();
  auto* box = trigger->GetComponent<engine::BoxCollider>();
  ASSERT_NE(body, nullptr);
  ASSERT_NE(box, nullptr);
  // Walk gives its capsules no Rigidbody, so the gate brings the body itself. Without gravity and
  // with every axis frozen it stays where it was placed.
  EXPECT_FALSE(body->useGravity);
  EXPECT_EQ(body->constraints, engine::RigidbodyConstraints::FreezeAll);
  EXPECT_TRUE(box->isTrigger());
  // With the size below, the box reaches from -3 to 3 in x, from 1 to 5 in y and from -6 to 4 in z
  // around the gate.
  EXPECT_EQ(box->center(), Vector3(0, 3, -1));
  EXPECT_EQ(box->size(), Vector3(6, 4, 10));
}

TEST_F(DoorTest, TheClashTriggerCallsHuntersOnlyInTestState) {
  for (bool testState : {false, true}) {
    SCOPED_TRACE(testState ? "testState on" : "testState off");
    clashes.clear();
    auto* trigger = Held<HuntSim::AnimalDoorClashTrigger>("Gate");
    trigger->testState = testState;
    trigger->gameObject()->SetActive(true);
    Hunter("Hunter");
    Steps(45);
    EXPECT_EQ(trigger->lastEnterName, "Hunter");
    EXPECT_EQ(clashes, testState ? std::vector<std::string>{"Hunter"} : std::vector<std::string>{});

    auto* animal = Walk("Deer")->AddComponent<HuntSim::AnimalActor>();
    // The animal starts only now, after the hunter has entered, so its name must replace the
    // hunter's while the number of clashes stays the same.
    Steps(45);
    EXPECT_EQ(trigger->lastEnterName, "Deer") << "any other object only leaves its name";
    EXPECT_EQ(clashes.size(), testState ? 1u : 0u);
    // Everything that walked or stood here is removed, so the next round does not meet a second
    // gate or an old hunter.
    engine::DestroyImmediate(animal->gameObject());
    engine::DestroyImmediate(trigger->gameObject());
    for (GameObject* root : stepper.engine().activeScene()->GetRootGameObjects())
      if (root->name == "Hunter") engine::DestroyImmediate(root);
  }
  EXPECT_TRUE(reports.empty());
}

TEST_F(DoorTest, TheGroundDoorCallsEveryHunterThroughItsOwnCollider) {
  auto* door = Held<HuntSim::HuntGroundDoorTrigger>("HgDoor");
  // Unlike the clash trigger above, this door gets its body and its box from the test, before it
  // wakes.
  door->gameObject()->AddComponent<engine::Rigidbody>()->constraints = engine::RigidbodyConstraints::FreezeAll;
  auto* box = door->gameObject()->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize({6, 4, 2});
  door->gameObject()->SetActive(true);
  Hunter("Hunter");
  // An object without a HunterActor: it enters the same box but must not add a clash.
  Walk("Fox");
  Steps(45);
  EXPECT_EQ(clashes, std::vector<std::string>{"Hunter"});
  // Both walk the same path in the same steps, so either may be the last to enter and the test
  // accepts both names.
  EXPECT_TRUE(door->lastEnterName == "Hunter" || door->lastEnterName == "Fox");
}

TEST_F(DoorTest, TheSwitchSendsOneReportTheFrameAfterItIsSet) {
  auto* trigger = GameObject::Create("Gate")->AddComponent<HuntSim::AnimalDoorClashTrigger>();
  stepper.Step();
  trigger->doClashHgDoor = true;
  // Setting the switch sends nothing by itself; the component reads it in the next frame.
  EXPECT_TRUE(reports.empty());
  stepper.Step();
  EXPECT_THAT(reports, ElementsAre("HuntingGround3 3"));
  EXPECT_FALSE(trigger->doClashHgDoor);
  // The switch has reset itself, so further frames add no second report.
  stepper.StepFrames(3);
  EXPECT_EQ(reports.size(), 1u);

  // The static call reports at once, without a step, and for the ground it is given.
  HuntSim::HuntGroundDoorTrigger::AnimalClashHgDoor(5);
  EXPECT_THAT(reports, ElementsAre("HuntingGround3 3", "HuntingGround5 5"));
}

}  // namespace
}  // namespace simtest
