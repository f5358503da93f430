// The candidate grid against plain scans (first in range, nearest, farthest): the same pick, the same ties and range edges, over random layouts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "HunterSearchFixture.h"
#include "hunt/DogTasks.h"
#include "hunt/HunterSearchTasks.h"
#include "platform/engine/Time.h"
#include "sim/CandidateGrid.h"
#include "sim/SightTasks.h"

namespace huntsearch {
namespace {

using HuntSim::AnimalActor;
using HuntSim::AnimalState;
using HuntSim::CandidateGrid;
using HuntSim::EHunterState;
using HuntSim::HuntActor;
using HuntSim::HunterActor;
using HuntSim::HuntDog;

// Used both as the scan's filter and as the one handed to FirstWithin, so the two sides judge by
// the same flags. Only a mark and the states Dead and Dying rule an animal out; one that is born
// in a box, collected as meat or in Standoff still counts.
bool SightFree(const AnimalActor& a) {
  return !a.IsMarked && a.state != AnimalState::Dead && a.state != AnimalState::Dying;
}

// The scans as the searches were first written.
AnimalActor* ScanFirst(const HuntSim::AnimalList& list, const Vector3& from, float range) {
  for (const engine::Ref<HuntActor>& entry : list) {
    auto* a = dynamic_cast<AnimalActor*>(entry.Get());
    if (a == nullptr || a->gameObject() == nullptr || !SightFree(*a)) continue;
    // The range edge is outside: an animal at distance 5 is not within 5, and ranges of 0 or -1
    // find nobody. A NaN range makes this comparison false for each animal, so the first free one
    // is returned, and the grid has to give that same answer.
    if (Vector3::Distance(from, a->transform()->position()) >= range) continue;
    return a;
  }
  return nullptr;
}

AnimalActor* ScanNearest(const HuntSim::AnimalList& list, const Vector3& from) {
  AnimalActor* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const engine::Ref<HuntActor>& entry : list) {
    auto* a = dynamic_cast<AnimalActor*>(entry.Get());
    if (a == nullptr || !HuntSim::CheckClosestAnimalAction::IsFree(*a)) continue;
    const float d = Vector3::Distance(from, a->transform()->position());
    // The strict comparison keeps the earlier entry on a tie: of two free animals at distance 5,
    // the one listed first is returned. The infinite start lets the first finite distance win.
    if (d < bestDistance) {
      bestDistance = d;
      best = a;
    }
  }
  return best;
}

AnimalActor* ScanFarthest(const HuntSim::AnimalList& list, const Vector3& from) {
  AnimalActor* best = nullptr;
  float bestDistance = -1;
  for (const engine::Ref<HuntActor>& entry : list) {
    auto* a = dynamic_cast<AnimalActor*>(entry.Get());
    if (a == nullptr || a->IsMarked) continue;
    const float d = Vector3::Distance(from, a->transform()->position());
    // Here a tie goes to the later entry, the reverse of ScanNearest: two unmarked animals both 20
    // away give the second. Dead animals take part too, since only the mark is tested.
    if (d >= bestDistance) {
      bestDistance = d;
      best = a;
    }
  }
  return best;
}

// Picks are compared by name so that a failure prints which animal was chosen. Build numbers its
// animals, so equal names within one list mean the same animal, and "none" means no pick.
std::string Name(const AnimalActor* a) { return a != nullptr ? a->gameObject()->name : "none"; }

struct Layout {
  const char* name;
  int count;
  // A position for entry i; integer coordinates make equal distances and exact range edges common.
  std::function<Vector3(std::mt19937&, int)> place;
};

const std::vector<Layout>& Layouts() {
  static const std::vector<Layout> layouts = {
      {"uniform on whole numbers", 300,
       [](std::mt19937& r, int) {
         std::uniform_int_distribution<int> c(-20, 20), y(0, 1);
         return Vector3(static_cast<float>(c(r)), static_cast<float>(y(r)), static_cast<float>(c(r)));
       }},
      {"clusters with far outliers", 200,
       [](std::mt19937& r, int i) {
         std::uniform_int_distribution<int> c(-3, 3);
         // i = 0, 37, 74, 111, 148 and 185 become outliers, the even ones at x = 1000 and the odd
         // ones at -1000, so six of 200 animals stretch the layout's extent far beyond the rest.
         if (i % 37 == 0) return Vector3(1000.0f * (i % 2 == 0 ? 1 : -1), 0, -700);
         // i % 3 - 1 gives -1, 0 or 1, hence three clusters centred at x = -25, 0 and 25.
         const float cx = (i % 3 - 1) * 25.0f;
         return Vector3(cx + c(r), 0, c(r) * 0.5f);
       }},
      {"one line", 120,
       [](std::mt19937& r, int) {
         // 120 animals share 81 whole x values, so some must coincide, and the layout has no depth
         // in z.
         std::uniform_int_distribution<int> c(-40, 40);
         return Vector3(static_cast<float>(c(r)), 0, 5);
       }},
      {"all on one spot", 64, [](std::mt19937&, int) { return Vector3(3, 0, -4); }},
      {"fractions", 250,
       [](std::mt19937& r, int) {
         std::uniform_real_distribution<float> c(-30, 30);
         return Vector3(c(r), c(r) * 0.1f, c(r));
       }},
  };
  return layouts;
}

std::vector<Vector3> Searchers(std::mt19937& r, const HuntSim::AnimalList& list) {
  std::vector<Vector3> at;
  std::uniform_int_distribution<int> c(-60, 60);
  for (int i = 0; i < 60; ++i) at.emplace_back(static_cast<float>(c(r)), 0, static_cast<float>(c(r)));
  // On animals and beside them: distance 0 and whole-number ties.
  for (std::size_t i = 0; i < list.size() && at.size() < 100; i += 7)
    if (HuntActor* a = list[i].Get()) at.push_back(a->transform()->position() + Vector3(i % 2 == 0 ? 3.0f : 0, 0, 4));
  // A searcher far outside each layout: a range of 200 reaches nothing from here, while 1e30 and
  // infinity still do.
  at.emplace_back(5000, 0, 5000);
  return at;
}

class CandidateGridTest : public HunterSearchTest {
 protected:
  // The grid is fetched through a static call, so it is reset before and after each test to keep
  // state from an earlier list out of the next.
  CandidateGridTest() { CandidateGrid::Reset(); }
  ~CandidateGridTest() override { CandidateGrid::Reset(); }

  // Animals of a layout with random flags, plus entries a search must pass over: a hunter, a destroyed animal.
  static HuntSim::AnimalList Build(const Layout& layout, std::mt19937& r, std::vector<AnimalActor*>& animals) {
    HuntSim::AnimalList list;
    std::uniform_int_distribution<int> flag(0, 11);
    for (int i = 0; i < layout.count; ++i) {
      AnimalActor* a = MakeAnimal("a" + std::to_string(i), layout.place(r, i));
      switch (flag(r)) {
        case 0: a->IsMarked = true; break;
        case 1: a->state = AnimalState::Dead; break;
        case 2: a->state = AnimalState::Dying; break;
        case 3: a->IsBornInBox = true; break;
        case 4: a->isCollectedMeat = true; break;
        case 5: a->state = AnimalState::Standoff; break;
        default: break;
      }
      animals.push_back(a);
      list.push_back(engine::Ref<HuntActor>(a));
      if (i % 50 == 7) list.push_back(engine::Ref<HuntActor>(MakeHunter("h" + std::to_string(i))));
      if (i % 50 == 11) {
        AnimalActor* gone = MakeAnimal("gone" + std::to_string(i), layout.place(r, i));
        list.push_back(engine::Ref<HuntActor>(gone));
        // Destroyed only after its reference is in the list, which leaves an entry whose object is
        // gone. It is not put in animals, so the caller does not destroy it a second time.
        engine::DestroyImmediate(gone->gameObject());
      }
    }
    return list;
  }
};

TEST_F(CandidateGridTest, GridAnswersEqualScansOverRandomLayoutsTiesAndRangeEdges) {
  const float ranges[] = {0.0f, -1.0f, 0.5f, 1.0f, 3.0f, 5.0f, 7.5f, 10.0f, 25.0f, 200.0f, 1e30f,
                          std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
  for (const Layout& layout : Layouts()) {
    for (unsigned seed : {1u, 2u, 3u}) {
      SCOPED_TRACE(std::string(layout.name) + " seed " + std::to_string(seed));
      std::mt19937 r(seed);
      std::vector<AnimalActor*> animals;
      const HuntSim::AnimalList list = Build(layout, r, animals);
      const CandidateGrid* grid = CandidateGrid::For(list);
      ASSERT_NE(grid, nullptr);
      int compared = 0;
      for (const Vector3& from : Searchers(r, list)) {
        // The grid answers with an index, negative when nothing qualifies, and At turns it into
        // the animal.
        const int near = grid->Nearest(from, [](const AnimalActor& a) {
          return HuntSim::CheckClosestAnimalAction::IsFree(a);
        });
        ASSERT_EQ(Name(near >= 0 ? grid->At(near) : nullptr), Name(ScanNearest(list, from)))
            << "nearest from " << from.x << "," << from.z;
        ASSERT_EQ(Name(HuntSim::GetHuntGoToPos::Farthest(from, &list)), Name(ScanFarthest(list, from)))
            << "farthest from " << from.x << "," << from.z;
        for (float range : ranges) {
          const int first = grid->FirstWithin(from, range, SightFree);
          ASSERT_EQ(Name(first >= 0 ? grid->At(first) : nullptr), Name(ScanFirst(list, from, range)))
              << "first from " << from.x << "," << from.z << " within " << range;
          ++compared;
        }
      }
      EXPECT_GT(compared, 0);
      for (AnimalActor* a : animals) engine::DestroyImmediate(a->gameObject());
    }
  }
}

// Through the tasks' own entries, one frame of searchers in turn: each pick marks its animal, and the next
// searcher must see that mark although the grid was built before it.
TEST_F(CandidateGridTest, SearchersInOneFrameSeeEarlierPicksMarksAndMoves) {
  std::mt19937 r(7);
  std::vector<AnimalActor*> animals;
  const HuntSim::AnimalList list = Build(Layouts()[0], r, animals);
  std::uniform_int_distribution<int> c(-25, 25);
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE(i);
    const Vector3 at(static_cast<float>(c(r)), 0, static_cast<float>(c(r)));
    HunterActor* hunter = MakeHunter("hunter" + std::to_string(i), at);
    hunter->SetHunterState(EHunterState::HuntFor);
    // Scanned before the pick, because the pick marks its animal and a later scan would pass over
    // it.
    AnimalActor* expected = ScanFirst(list, at, 6);
    EXPECT_EQ(HuntSim::IsSeeAnimal::Pick(*hunter, 6, list), expected != nullptr);
    EXPECT_EQ(Name(hunter->Target()), Name(expected));

    HuntDog* dog = MakeDog("dog" + std::to_string(i), at + Vector3(0.5f, 0, 0));
    AnimalActor* nearest = ScanNearest(list, dog->transform()->position());
    EXPECT_EQ(Name(HuntSim::CheckClosestAnimalAction::Pick(*dog, list)), Name(nearest));
    // At i = 9, 19, 29 and 39 the dog's pick is unmarked again and sent to (200, 0, 200), so a
    // grid still holding the old position would offer it as near.
    if (i % 10 == 9 && nearest != nullptr) {
      // A move within the frame: the grid must follow it.
      nearest->RemoveAllMark();
      dog->SetTarget(nullptr);
      nearest->transform()->SetPosition(Vector3(200, 0, 200));
      EXPECT_EQ(Name(HuntSim::CheckClosestAnimalAction::Pick(*dog, list)),
                Name(ScanNearest(list, dog->transform()->position())));
    }
  }
}

}  // namespace
}  // namespace huntsearch
