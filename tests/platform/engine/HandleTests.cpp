/*
 * Checks when Ref handles become empty, how they compare afterwards, and how a frame survives a
 * component that throws or destroys itself. The small behaviours act from Update, so a test sets
 * them up first and then steps a frame to trigger them. Destroy takes effect at the end of the
 * frame and DestroyImmediate at once, and most expectations here turn on which side of a step they
 * sit.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "platform/engine/Engine.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"

namespace {

using engine::GameObject;
using engine::Ref;
using testsupport::FrameStepper;

class Marker : public engine::Behaviour {
  ENGINE_COMPONENT(Marker, engine::Behaviour)
  int value = 7;
};

struct SelfDestroyReport {
  int readAfter = 0;
  bool aliveAfter = true;
  bool objectAliveAfter = true;
};

// Destroys its own object at once from Update and then still reads its own fields.
class SelfDestroyer : public engine::Behaviour {
  ENGINE_COMPONENT(SelfDestroyer, engine::Behaviour)
  void Update() override {
    // The pointer is taken before the destruction, because the object's own state is read through
    // it afterwards.
    GameObject* go = gameObject();
    // From here on both the object and this component count as dead, yet Update is still running
    // on them. The reads below depend on their storage staying valid until it returns.
    engine::DestroyImmediate(go);
    report->readAfter = payload;
    report->aliveAfter = IsAlive();
    report->objectAliveAfter = go->IsAlive();
  }
  int payload = 42;
  SelfDestroyReport* report = nullptr;
};

class NullDeref : public engine::Behaviour {
  ENGINE_COMPONENT(NullDeref, engine::Behaviour)
  void Update() override {
    // Counted before the throw, so the counter tells how often Update was entered, not how often
    // it finished.
    ++updates;
    target->value = 1;  // empty handle: throws
  }
  Ref<Marker> target;
  int updates = 0;
};

class Counter : public engine::Behaviour {
  ENGINE_COMPONENT(Counter, engine::Behaviour)
  void Update() override { ++updates; }
  int updates = 0;
};

TEST(Handles, DestroyEmptiesAtFrameEndDestroyImmediateAtOnce) {
  FrameStepper stepper;
  GameObject* deferred = GameObject::Create("deferred");
  GameObject* immediate = GameObject::Create("immediate");
  Ref<GameObject> deferredRef(deferred);
  Ref<Marker> component(immediate->AddComponent<Marker>());

  engine::Destroy(deferred);
  EXPECT_TRUE(deferredRef) << "Destroy waits for the end of the frame";
  EXPECT_EQ(GameObject::Find("deferred"), deferred);

  engine::DestroyImmediate(immediate);
  // This handle points at the component, not at the destroyed object, so it shows that the
  // destruction reaches the parts as well.
  EXPECT_FALSE(component) << "components die with their object at once";
  EXPECT_TRUE(component == nullptr);

  stepper.Step();
  EXPECT_FALSE(deferredRef);
  EXPECT_EQ(GameObject::Find("deferred"), nullptr);
}

TEST(Handles, IdentityAndHashSurviveDestruction) {
  FrameStepper stepper;
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  Ref<GameObject> ra(a), ra2(a), rb(b);
  std::unordered_set<Ref<GameObject>> set{ra, rb};

  engine::DestroyImmediate(a);
  engine::DestroyImmediate(b);
  stepper.Step();
  // A new object may reuse the slot; it must not be mistaken for the old one.
  Ref<GameObject> fresh(GameObject::Create("fresh"));

  // Handles compare by the object they were made for, even after it is gone. So ra and rb both
  // equal nullptr but do not equal each other, and equality through null must not be chained.
  EXPECT_TRUE(ra == ra2);
  EXPECT_FALSE(ra == rb);
  EXPECT_FALSE(ra == fresh);
  EXPECT_TRUE(ra == nullptr);
  // Lookup still works because the hash does not change on destruction. Otherwise a set holding
  // handles would lose its entries when their objects die.
  EXPECT_EQ(set.count(ra2), 1u);
  EXPECT_EQ(set.count(fresh), 0u);
  EXPECT_EQ(engine::Object::ToString(ra.Get()), "null");
  EXPECT_EQ(fresh->ToString(), "fresh (GameObject)");
  EXPECT_GT(fresh->GetInstanceID(), 0);
}

TEST(Handles, EmptyDereferenceThrowsAndTheFrameGoesOn) {
  FrameStepper stepper;
  testsupport::LogCapture log;
  auto* thrower = GameObject::Create("thrower")->AddComponent<NullDeref>();
  auto* counter = GameObject::Create("counter")->AddComponent<Counter>();

  stepper.StepFrames(2);
  EXPECT_EQ(thrower->updates, 2) << "the thrower runs again next frame";
  // The counter runs in both frames although the other component throws in both, so an exception
  // ends one Update and not the frame.
  EXPECT_EQ(counter->updates, 2);
  auto errors = log.Entries(engine::ELogLevel::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].text, "null reference to Marker");
  EXPECT_EQ(errors[0].type, engine::ELogType::Exception);
  EXPECT_EQ(errors[0].context, "NullDeref.Update on \"thrower\"");
}

TEST(Handles, ChildCountDestroyLoopReachesEveryChild) {
  FrameStepper stepper;
  GameObject* parent = GameObject::Create("parent");
  std::vector<Ref<GameObject>> children;
  for (int i = 0; i < 5; ++i) {
    GameObject* c = GameObject::Create("child");
    c->transform()->SetParent(parent->transform());
    children.emplace_back(c);
  }
  engine::Transform* t = parent->transform();
  // The loop is only right because the count holds still. If each child left at once, the indices
  // would shift: of five children, the loop would destroy three and stop at index 3 with two left.
  for (int i = 0; i < t->childCount(); ++i) engine::Destroy(t->GetChild(i)->gameObject());
  EXPECT_EQ(t->childCount(), 5) << "children stay in the hierarchy until the frame ends";

  stepper.Step();
  EXPECT_EQ(t->childCount(), 0);
  for (auto& c : children) EXPECT_FALSE(c);
}

TEST(Handles, ComponentDestroyingItsOwnObjectCanStillReadItsFields) {
  FrameStepper stepper;
  SelfDestroyReport report;
  auto* self = GameObject::Create("self")->AddComponent<SelfDestroyer>();
  // Update writes through this pointer without checking it, so it must be set before the first
  // step.
  self->report = &report;
  Ref<SelfDestroyer> ref(self);
  stepper.Step();
  EXPECT_EQ(report.readAfter, 42);
  EXPECT_FALSE(report.aliveAfter);
  EXPECT_FALSE(report.objectAliveAfter);
  EXPECT_FALSE(ref);
}

TEST(Handles, RefCastAndConversion) {
  FrameStepper stepper;
  Marker* m = GameObject::Create("m")->AddComponent<Marker>();
  Ref<engine::Component> base(m);
  EXPECT_EQ(engine::RefCast<Marker>(base).Get(), m);
  // A cast to a type the component does not have gives an empty handle rather than an error.
  EXPECT_EQ(engine::RefCast<engine::Transform>(base).Get(), nullptr);
  Ref<engine::Behaviour> up = Ref<Marker>(m);
  EXPECT_TRUE(up == Ref<engine::Behaviour>(m));
}

}  // namespace
