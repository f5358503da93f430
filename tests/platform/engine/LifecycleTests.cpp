/*
 * Drives the engine frame by frame and checks which lifecycle callbacks come, and in what order.
 * Recorder components write entries such as "a.Update" into one shared journal; a test acts, steps
 * frames and takes the journal, which empties it, so each check covers just what happened since
 * the last take. Two small behaviours add what a recorder cannot do: one creates an object from
 * inside Update, the other holds handles that a copy has to remap. Expected fixed updates depend
 * on the step set before each test.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"
#include "support/FrameStepper.h"
#include "support/LifecycleRecorder.h"
#include "support/LogCapture.h"

namespace {

using engine::GameObject;
using engine::Ref;
using testsupport::FrameStepper;
using testsupport::Journal;
using testsupport::LifecycleRecorder;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

struct LifecycleTest : ::testing::Test {
  FrameStepper stepper;
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();

  // Half of the 0.125 s frame, so a settled frame holds two fixed steps. Both are exact binary
  // fractions, so their sums carry no rounding error.
  void SetUp() override { engine::Time::SetFixedDeltaTime(0.0625f); }
  LifecycleRecorder* Add(GameObject* go, const std::string& tag) {
    return go->AddComponent<LifecycleRecorder>(journal, tag);
  }
  // Copies and then clears in place. The journal object itself must stay the same one, because the
  // recorders were given a pointer to it.
  Journal Take() {
    Journal out = *journal;
    journal->clear();
    return out;
  }
  // Only the enable, disable and destroy callbacks.
  Journal TakeTransitions() {
    // Goes through Take, so the update entries it filters out are gone from the journal too. The
    // one suffix covers Update, LateUpdate and FixedUpdate.
    Journal out;
    for (auto& e : Take())
      if (!e.ends_with("Update")) out.push_back(e);
    return out;
  }
};

TEST_F(LifecycleTest, AddedToActiveObjectAwakesAtOnceAndStartsNextFrameWithoutEarlyFixedUpdate) {
  Add(GameObject::Create("obj"), "a");
  EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable"));
  stepper.Step();
  EXPECT_THAT(Take(), ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
  stepper.Step();
  // In the first frame the fixed steps came before Start had run, so they skipped the component;
  // from the second frame on it gets both.
  EXPECT_THAT(Take(), ElementsAre("a.FixedUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, AddedToInactiveObjectWaitsForActivation) {
  GameObject* go = GameObject::Create("obj");
  go->SetActive(false);
  auto* rec = Add(go, "a");
  rec->SetEnabled(false);
  stepper.Step();
  EXPECT_TRUE(Take().empty());
  go->SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("a.Awake")) << "Awake runs on an active object even when disabled";
  // No take follows this call, so the OnEnable it causes appears in the same list as the callbacks
  // of the next frame.
  rec->SetEnabled(true);
  stepper.Step();
  EXPECT_THAT(Take(), ElementsAre("a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, DisableDeactivateDestroyAndDestroyImmediate) {
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child");
  GameObject* grandchild = GameObject::Create("grandchild");
  child->transform()->SetParent(root->transform());
  grandchild->transform()->SetParent(child->transform());
  Add(root, "root");
  Add(child, "child");
  auto* g = Add(grandchild, "grand");
  stepper.Step();
  Take();

  g->SetEnabled(false);
  EXPECT_THAT(Take(), ElementsAre("grand.OnDisable"));
  g->SetEnabled(true);
  EXPECT_THAT(Take(), ElementsAre("grand.OnEnable"));

  root->SetActive(false);
  // Parents come before children, both when switching off and when switching on again.
  EXPECT_THAT(Take(), ElementsAre("root.OnDisable", "child.OnDisable", "grand.OnDisable"));
  root->SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("root.OnEnable", "child.OnEnable", "grand.OnEnable"));

  // Destroy just marks the child; its callbacks wait for the next frame.
  engine::Destroy(child);
  EXPECT_TRUE(Take().empty());
  stepper.Step();
  // Each object is disabled and destroyed before the next one down is touched. Update entries are
  // filtered out because root is still alive and updating in this frame.
  EXPECT_THAT(TakeTransitions(),
              ElementsAre("child.OnDisable", "child.OnDestroy", "grand.OnDisable", "grand.OnDestroy"));

  engine::DestroyImmediate(root);
  // No step is needed here, and the child and grandchild are gone already, so root alone reports.
  EXPECT_THAT(Take(), ElementsAre("root.OnDisable", "root.OnDestroy"));
}

// Adds a recorder to a new object from inside its own Update.
class Spawner : public engine::Behaviour {
  ENGINE_COMPONENT(Spawner, engine::Behaviour)
  void Update() override {
    // Update comes every frame; without this guard the second step would spawn another recorder
    // and add its Awake and OnEnable to the journal.
    if (spawned) return;
    spawned = true;
    GameObject::Create("spawned")->AddComponent<LifecycleRecorder>(journal, "s");
  }
  std::shared_ptr<Journal> journal;
  bool spawned = false;
};

TEST_F(LifecycleTest, AddedDuringUpdateStartsAndUpdatesNextFrame) {
  // The journal is assigned after the component has been added, which is early enough because it
  // is first used in Update, in the next step.
  GameObject::Create("spawner")->AddComponent<Spawner>()->journal = journal;
  stepper.Step();
  EXPECT_THAT(Take(), ElementsAre("s.Awake", "s.OnEnable")) << "LateUpdate waits for Start too";
  stepper.Step();
  EXPECT_THAT(Take(), ElementsAre("s.Start", "s.Update", "s.LateUpdate"));
}

TEST_F(LifecycleTest, ReEnablingMovesToTheEndOfTheUpdateOrder) {
  auto* a = Add(GameObject::Create("a"), "a");
  Add(GameObject::Create("b"), "b");
  stepper.Step();
  a->SetEnabled(false);
  a->SetEnabled(true);
  Take();
  stepper.Step();
  // The new order holds in each phase, and both objects finish one fixed step before the second
  // begins.
  EXPECT_THAT(Take(), ElementsAre("b.FixedUpdate", "a.FixedUpdate", "b.FixedUpdate", "a.FixedUpdate", "b.Update",
                                  "a.Update", "b.LateUpdate", "a.LateUpdate"));
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
  // 0.0625 s steps at 0.125 s frames: two per frame; at time scale 0.5, one.
  Add(GameObject::Create("a"), "a");
  stepper.StepFrames(2);
  // Two frames of 0.125 s make four steps of 0.0625 s, exactly 0.25, so plain equality is enough.
  EXPECT_EQ(engine::Time::fixedTime(), 0.25);
  engine::Time::SetTimeScale(0.5f);
  Take();
  stepper.Step();
  EXPECT_THAT(Take(), ElementsAre("a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

// Holds handles into its own subtree and one outside; records in Awake what it sees.
class Linker : public engine::Behaviour {
  ENGINE_COMPONENT(Linker, engine::Behaviour)
  void RemapRefs(const engine::RefRemap& remap) override {
    // Both handles are offered to the remap. The one into the copied subtree is redirected to the
    // copy, while the one to an outside object comes back unchanged.
    remap(child);
    remap(outside);
  }
  void Awake() override {
    // Stored at this moment because a later look could not tell whether the handle was remapped
    // before or after Awake. It stays null if Awake does not run.
    childSeenInAwake = child.Get();
    childActiveInAwake = child && child->activeInHierarchy();
  }
  Ref<GameObject> child;
  Ref<GameObject> outside;
  GameObject* childSeenInAwake = nullptr;
  bool childActiveInAwake = false;
};

TEST_F(LifecycleTest, InstantiateRemapsInternalRefsBeforeAwake) {
  GameObject* outside = GameObject::Create("outside");
  GameObject* tmpl = GameObject::CreateTemplate("Trap");
  GameObject* anchor = GameObject::CreateTemplate("anchor");
  anchor->transform()->SetParent(tmpl->transform());
  auto* linker = tmpl->AddComponent<Linker>();
  linker->child = anchor;
  linker->outside = outside;
  EXPECT_EQ(linker->childSeenInAwake, nullptr) << "templates get no callbacks";
  EXPECT_EQ(GameObject::Find("Trap"), nullptr) << "searches never see templates";

  GameObject* copy = engine::Instantiate(tmpl);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name, "Trap(Clone)");
  EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->name, "anchor");
  auto* copied = copy->GetComponent<Linker>();
  ASSERT_NE(copied, nullptr);
  GameObject* copiedAnchor = copy->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(copied->child.Get(), copiedAnchor);
  EXPECT_EQ(copied->childSeenInAwake, copiedAnchor);
  EXPECT_TRUE(copied->childActiveInAwake) << "the copy's whole subtree is active before the first Awake";
  EXPECT_EQ(copied->outside.Get(), outside);
  EXPECT_EQ(linker->child.Get(), anchor) << "the original keeps its own refs";

  // The copy takes over the inactive flag, so its Awake does not run and the recorded pointer
  // stays null.
  tmpl->SetActive(false);
  GameObject* inactive = engine::Instantiate(tmpl);
  EXPECT_FALSE(inactive->activeSelf());
  EXPECT_EQ(inactive->GetComponent<Linker>()->childSeenInAwake, nullptr);
}

TEST_F(LifecycleTest, FocusPauseAndQuitOrder) {
  Add(GameObject::Create("a"), "a");
  stepper.Step();
  Take();
  engine::Application::SetFocus(true);
  engine::Application::SetPaused(true);
  EXPECT_THAT(Take(), ElementsAre("a.Focus(true)", "a.Pause(true)"));
  EXPECT_TRUE(engine::Application::isFocused());

  engine::Application::quitting().AddListener([this] { journal->push_back("quitting"); });
  engine::Preferences::SetInt("k", 3);
  engine::Application::Quit();
  EXPECT_TRUE(stepper.engine().quitRequested());
  stepper.engine().Shutdown();
  // The journal was last emptied before Quit, so this list covers both Quit and Shutdown:
  // components hear of the quit first, then the listeners, and teardown comes last.
  EXPECT_THAT(Take(), ElementsAre("a.Quit", "quitting", "a.OnDisable", "a.OnDestroy"));
  // The test makes no save call, so the preference set above must have been written on the way
  // out.
  EXPECT_TRUE(std::filesystem::exists(stepper.dir().path() / "data" / "preferences.json"));
}

}  // namespace
