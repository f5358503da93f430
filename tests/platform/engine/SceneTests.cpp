/*
 * Checks object lookup, component search, hierarchy edits and scene loading against one small
 * object tree. The fixture builds that tree anew for each test, with two branches holding a child
 * of the same name and a third branch switched off, so that search order and the treatment of
 * inactive objects show in the results. Most checks act at once, but a scene load takes effect
 * only when the stepper finishes a frame.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "platform/engine/Engine.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"

namespace {

using engine::GameObject;
using engine::Transform;
using testsupport::FrameStepper;
using ::testing::ElementsAre;

class Tagged : public engine::Behaviour {
  ENGINE_COMPONENT(Tagged, engine::Behaviour)
};
// Derives from Tagged so that a search for the base type can be seen to return derived components
// too.
class MoreTagged : public Tagged {
  ENGINE_COMPONENT(MoreTagged, Tagged)
};

GameObject* Child(GameObject* parent, const std::string& name) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent->transform());
  return go;
}

struct SceneTest : ::testing::Test {
  FrameStepper stepper;
  // root/a/b, other/b, and an inactive branch hidden/a/b
  GameObject* root = GameObject::Create("root");
  // Members initialise in declaration order, so each parent has to be declared above the children
  // built from it.
  GameObject* a = Child(root, "a");
  GameObject* ab = Child(a, "b");
  GameObject* other = GameObject::Create("other");
  GameObject* otherB = Child(other, "b");
  GameObject* hidden = GameObject::Create("hidden");
  GameObject* hiddenA = Child(hidden, "a");
  GameObject* hiddenB = Child(hiddenA, "b");
  // Only the top of the branch is switched off; hiddenA and hiddenB become inactive through their
  // parent.
  SceneTest() { hidden->SetActive(false); }
};

TEST_F(SceneTest, FindByNameAndPath) {
  struct Case {
    const char* path;
    GameObject* expected;
  };
  // A path may start at any depth, so "b" and "a/b" both reach ab, while a leading slash ties the
  // first name to a root object: "/a/b" fails because a has a parent. Of the two active objects
  // named b, the one under the earlier root wins. "hidden" exists but is inactive, so it is not
  // found.
  const Case cases[] = {
      {"b", ab},          {"a/b", ab},          {"root/a/b", ab},  {"other/b", otherB}, {"/root/a/b", ab},
      {"/a/b", nullptr},  {"/other/b", otherB}, {"hidden", nullptr}, {"x/b", nullptr},  {"", nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(GameObject::Find(c.path), c.expected) << c.path;
}

TEST_F(SceneTest, TransformFindIsRelativeAndSeesInactiveObjects) {
  EXPECT_EQ(hidden->transform()->Find("a/b"), hiddenB->transform());
  EXPECT_EQ(root->transform()->Find("a"), a->transform());
  EXPECT_EQ(root->transform()->Find("b"), nullptr) << "direct children only";
  EXPECT_EQ(root->transform()->Find("a/x"), nullptr);
  // root has a single child, so index 3 is out of range and throws instead of returning null.
  EXPECT_THROW(root->transform()->GetChild(3), engine::IndexError);
}

TEST_F(SceneTest, ComponentSearchOrder) {
  auto* onOther = otherB->AddComponent<MoreTagged>();
  auto* onA = a->AddComponent<Tagged>();
  auto* onHidden = hiddenB->AddComponent<Tagged>();
  auto* onRoot = root->AddComponent<MoreTagged>();
  EXPECT_EQ(engine::FindObjectOfType<Tagged>(), onRoot);
  // Components were added in the order other, a, hidden, root, so this result shows hierarchy
  // order, not creation order. The one under hidden is left out because its object is inactive.
  EXPECT_THAT(engine::FindObjectsOfType<Tagged>(), ElementsAre(onRoot, onA, onOther));
  onRoot->SetEnabled(false);
  EXPECT_EQ(engine::FindObjectOfType<Tagged>(), onRoot) << "enabled is ignored";
  EXPECT_THAT(root->GetComponentsInChildren<Tagged>(), ElementsAre(onRoot, onA));
  EXPECT_THAT(hidden->GetComponentsInChildren<Tagged>(true), ElementsAre(onHidden));
  EXPECT_TRUE(hidden->GetComponentsInChildren<Tagged>().empty());
  // ab has no Tagged of its own, so the search climbs to the nearest ancestor, a, before it could
  // reach root.
  EXPECT_EQ(ab->GetComponentInParent<Tagged>(), onA);
  EXPECT_EQ(root->GetComponent<engine::Transform>(), root->transform());
  EXPECT_EQ(root->components().front().get(), root->transform()) << "Transform comes first";
}

TEST_F(SceneTest, HierarchyEdits) {
  testsupport::LogCapture log;
  root->transform()->SetParent(ab->transform());
  EXPECT_EQ(root->transform()->parent(), nullptr) << "cycles are refused";
  EXPECT_EQ(log.Entries(engine::ELogLevel::Error).size(), 1u);

  GameObject* c = Child(root, "c");
  // With a and c under root the valid indices are 0 and 1; -5 is clamped to 0, and 99 below to 1.
  c->transform()->SetSiblingIndex(-5);
  EXPECT_EQ(root->transform()->GetChild(0), c->transform());
  c->transform()->SetSiblingIndex(99);
  EXPECT_EQ(c->transform()->GetSiblingIndex(), 1);

  root->transform()->SetLocalPosition({1, 0, 0});
  a->transform()->SetLocalPosition({0, 2, 0});
  ab->transform()->SetParent(nullptr);  // keeps its world pose
  // The world position is root (1, 0, 0) plus a (0, 2, 0) plus ab's own zero offset. Without a
  // parent, local and world position coincide.
  EXPECT_EQ(ab->transform()->position(), engine::Vector3(1, 2, 0));
  EXPECT_EQ(ab->transform()->localPosition(), engine::Vector3(1, 2, 0));

  ab->SetLayer(40);
  EXPECT_EQ(ab->layer(), 0);
  ab->SetLayer(9);
  EXPECT_EQ(ab->layer(), 9);
}

TEST_F(SceneTest, SingleLoadKeepsThePersistentSceneAndRaisesEvents) {
  auto log = std::make_shared<std::vector<std::string>>();  // shutdown still reports after the test body
  auto& events = *log;
  engine::SceneManager::sceneUnloaded().AddListener([log](engine::Scene* s) { log->push_back("unloaded " + s->name()); });
  engine::SceneManager::sceneLoaded().AddListener(
      [log](engine::Scene* s, engine::LoadSceneMode) { log->push_back("loaded " + s->name()); });
  engine::SceneManager::RegisterSceneBuilder("Level", [](engine::Scene& s) { GameObject::Create("level", &s); });
  engine::Ref<GameObject> keep(other);
  // A Ref turns false once its object is destroyed, so it can still be tested after the load. The
  // raw fixture pointers into the unloaded scene cannot be used after the step.
  engine::Ref<GameObject> lose(root);
  engine::DontDestroyOnLoad(otherB);  // moves the whole hierarchy

  engine::SceneManager::LoadScene("Level");
  EXPECT_EQ(GameObject::Find("level"), nullptr) << "loads happen at the end of the frame";
  stepper.Step();
  EXPECT_THAT(events, ElementsAre("unloaded Untitled", "loaded Level"));
  EXPECT_TRUE(keep);
  EXPECT_FALSE(lose);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Level");
  EXPECT_NE(GameObject::Find("level"), nullptr);
  EXPECT_EQ(GameObject::Find("other/b"), otherB) << "the persistent scene is searched last";
  EXPECT_EQ(engine::Time::timeSinceLevelLoad(), 0);
}

}  // namespace
