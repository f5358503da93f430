/*
 * Exercises a static map from category to game object that components fill as they wake and leave
 * as they are destroyed. The fixture clears this shared map before and after each test, since it
 * outlives any one object. Tests build objects, mostly through the Area helper, then look them up
 * with static calls to check order, duplicates, removal and late registration.
 */
#include "util/AreaRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "support/FrameStepper.h"

namespace AreaKit {
namespace {

using engine::GameObject;

class AreaRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { AreaRegistry::After.clear(); }
  void TearDown() override { AreaRegistry::After.clear(); }

  GameObject* Area(const std::string& name, const std::string& category) {
    GameObject* go = GameObject::Create(name);
    // The category travels with AddComponent because an active object registers during that call;
    // setting it afterwards would come too late.
    go->AddComponent<AreaRegistry>(category);
    return go;
  }

  testsupport::FrameStepper stepper;
};

TEST_F(AreaRegistryTest, RegistersInOrderAndLooksUp) {
  GameObject* lake = Area("Lake", "lake");
  GameObject* hill = Area("Hill", "hill");
  Area("Forest", "forest");
  EXPECT_EQ(AreaRegistry::GetKeys(), (std::vector<std::string>{"lake", "hill", "forest"}));
  EXPECT_EQ(AreaRegistry::GetValue("lake"), lake);
  EXPECT_EQ(AreaRegistry::GetValue("hill"), hill);
  EXPECT_EQ(AreaRegistry::GetValue("cave"), nullptr);
  // Comparing addresses shows that callers get the map itself, not a copy.
  EXPECT_EQ(&AreaRegistry::GetArea(), &AreaRegistry::After);
}

TEST_F(AreaRegistryTest, FirstRegistrationOfACategoryStays) {
  GameObject* first = Area("First", "lake");
  GameObject* second = Area("Second", "lake");
  EXPECT_EQ(AreaRegistry::GetValue("lake"), first);

  // Second lost the category to First, so its destruction must not take First's entry along.
  engine::DestroyImmediate(second);
  EXPECT_EQ(AreaRegistry::GetValue("lake"), first);
  engine::DestroyImmediate(first);
  EXPECT_EQ(AreaRegistry::GetValue("lake"), nullptr);
  EXPECT_TRUE(AreaRegistry::GetKeys().empty());
}

TEST_F(AreaRegistryTest, DestroyRemovesOnlyItsOwnCategory) {
  // Shore's first registry asks for "hill", which Hill already holds; its second files it under "lake". When
  // Shore goes, the first registry must leave Hill's entry alone although Shore is still filed elsewhere.
  GameObject* hill = Area("Hill", "hill");
  GameObject* shore = GameObject::Create("Shore");
  shore->AddComponent<AreaRegistry>("hill");
  shore->AddComponent<AreaRegistry>("lake");
  EXPECT_EQ(AreaRegistry::GetValue("lake"), shore);
  engine::DestroyImmediate(shore);
  EXPECT_EQ(AreaRegistry::GetValue("lake"), nullptr);
  EXPECT_EQ(AreaRegistry::GetValue("hill"), hill);
  EXPECT_EQ(AreaRegistry::GetKeys(), std::vector<std::string>{"hill"});
}

TEST_F(AreaRegistryTest, RegistersOnAwakeOfAnInactiveObject) {
  GameObject* go = GameObject::Create("Later");
  // The object goes inactive before it gets the component, which leaves time to set the category
  // before activation registers it.
  go->SetActive(false);
  auto* area = go->AddComponent<AreaRegistry>();
  area->category = "later";
  EXPECT_TRUE(AreaRegistry::GetKeys().empty());
  go->SetActive(true);
  EXPECT_EQ(AreaRegistry::GetValue("later"), go);
}

}  // namespace
}  // namespace AreaKit
