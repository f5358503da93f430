/*
 * Builds small object trees and scenes and checks the helpers that search, change and query them
 * from a receiver transform. Make creates the objects, and Name, NameOf and Names turn results
 * into strings, so a test compares object names and "none" stands for no result. Many helpers come
 * in an untyped form that yields transforms and a typed form that yields a component, and the
 * tests set the two side by side because they treat objects without that component differently.
 * Distances and directions are chosen so that one particular object is the right answer.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <array>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Screen.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/Physics2D.h"
#include "platform/engine/render/Renderer.h"
#include "support/FrameStepper.h"
#include "util/SceneObjectExtension.h"

namespace HuntGame {
namespace {

using engine::BoxCollider;
using engine::CircleCollider2D;
using engine::GameObject;
using engine::SphereCollider;
using engine::SpriteRenderer;
using engine::Transform;
using engine::Vector3;
using S = SceneObjectExtension;
using ::testing::ElementsAre;

// The stepper is used where a test needs the frame to end, as with delayed destruction.
struct SceneObjectExtensionTest : ::testing::Test {
  testsupport::FrameStepper stepper;

  // The position is set after the parent, so it applies to the object as already attached.
  Transform* Make(const std::string& name, Transform* parent = nullptr, const Vector3& position = Vector3::zero()) {
    GameObject* go = GameObject::Create(name);
    if (parent != nullptr) go->transform()->SetParent(parent, false);
    go->transform()->SetPosition(position);
    return go->transform();
  }
  // Accepts null, so a search without a result can be compared like any other.
  static std::string Name(const Transform* t) { return t ? t->gameObject()->name : "none"; }
  template <class T>
  static std::string NameOf(const T* c) {
    return c ? c->gameObject()->name : "none";
  }
  static std::vector<std::string> Names(const std::vector<Transform*>& list) {
    std::vector<std::string> out;
    for (Transform* t : list) out.push_back(Name(t));
    return out;
  }
  // The names are copied into the lambda, which therefore stays valid after the argument is gone.
  static S::Predicate<Transform> Named(std::vector<std::string> names) {
    return [names](Transform* t) {
      for (const auto& n : names)
        if (t->gameObject()->name == n) return true;
      return false;
    };
  }
};

TEST_F(SceneObjectExtensionTest, BreadthFirstChildSearch) {
  // The tree is self with children A and B, and A1 below A. A lonely object without children
  // covers the empty case.
  Transform* lonely = Make("lonely");
  Transform* self = Make("self");
  Transform* a = Make("A", self);
  Make("A1", a);
  Make("B", self);
  struct Case {
    const char* what;
    Transform* root;
    std::vector<std::string> matches;
    bool recursion;
    const char* expected;
  };
  // The third row tells the search orders apart: with A1 and B both matching, going down into A
  // first would return A1, while level by level B is reached first. The "self" and "lonely" rows
  // show that the root is not a candidate even when its name matches.
  const Case cases[] = {
      {"no children, flat", lonely, {"lonely"}, false, "none"},
      {"no children, deep", lonely, {"lonely"}, true, "none"},
      {"level one comes before level two", self, {"A1", "B"}, true, "B"},
      {"flat finds B", self, {"A1", "B"}, false, "B"},
      {"a grandchild is out of reach when flat", self, {"A1"}, false, "none"},
      {"and found when deep", self, {"A1"}, true, "A1"},
      {"self is never tested", self, {"self"}, true, "none"},
  };
  for (const Case& c : cases) EXPECT_EQ(Name(S::FindChild(c.root, Named(c.matches), c.recursion)), c.expected) << c.what;
}

TEST_F(SceneObjectExtensionTest, FirstActiveAndInactiveChildrenByTheirOwnFlag) {
  Transform* self = Make("self");
  Transform* off = Make("off", self);
  Make("grandchild", off);
  off->gameObject()->SetActive(false);
  EXPECT_EQ(Name(S::FindFirstActiveChild(self)), "none") << "an active grandchild under an inactive child";
  EXPECT_EQ(Name(S::FindFirstInactiveChild(self)), "off");
  Transform* bare = Make("bare", self);
  Transform* lit = Make("lit", self);
  lit->gameObject()->AddComponent<SpriteRenderer>();
  // The children are now off, bare and lit, in this order. The untyped search stops at bare, the
  // first active one, while the typed search needs a SpriteRenderer and goes on to lit.
  EXPECT_EQ(Name(S::FindFirstActiveChild(self)), "bare");
  // Typed: a child without the component is passed over.
  EXPECT_EQ(NameOf(S::FindFirstActiveChild<SpriteRenderer>(self)), "lit");
  // The only inactive child, off, has no renderer, so the typed search ends with nothing.
  EXPECT_EQ(NameOf(S::FindFirstInactiveChild<SpriteRenderer>(self)), "none");
  (void)bare;
}

TEST_F(SceneObjectExtensionTest, BulkChildChangesAndTypedLookups) {
  // Fixes the number behind the name, since the checks below compare layers as numbers.
  EXPECT_EQ(engine::LayerMask::NameToLayer("Water"), 4);
  Transform* self = Make("self");
  Transform* a = Make("A", self);
  Transform* a1 = Make("A1", a);
  Transform* b = Make("B", self);
  // A gets no renderer on purpose: the typed calls below have to show whether they skip it, list
  // it as empty or look beneath it.
  a1->gameObject()->AddComponent<SpriteRenderer>();
  b->gameObject()->AddComponent<SpriteRenderer>();

  S::SetLayerAllChildren(self, "Water");
  EXPECT_EQ(self->gameObject()->layer(), 0) << "the receiver keeps its layer";
  EXPECT_EQ(a->gameObject()->layer(), 4);
  EXPECT_EQ(a1->gameObject()->layer(), 0) << "not recursive";
  S::SetLayerAllChildren(self, 5, true);
  EXPECT_EQ(a1->gameObject()->layer(), 5);

  S::SetActiveAllChildren(self, false, true);
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_FALSE(a1->gameObject()->activeSelf());
  // The recursive call above cleared the flags of both A and A1. This one touches direct children
  // only, so A is switched on again and A1 keeps its own flag off.
  S::SetActiveAllChildren(self, true);
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_FALSE(a1->gameObject()->activeSelf()) << "not recursive";

  S::SetEnabledComponentsInChildren<SpriteRenderer>(self, false);
  EXPECT_FALSE(b->gameObject()->GetComponent<SpriteRenderer>()->enabled());
  EXPECT_TRUE(a1->gameObject()->GetComponent<SpriteRenderer>()->enabled()) << "not recursive";
  S::SetEnabledComponentsInChildren<SpriteRenderer>(self, false, true);
  EXPECT_FALSE(a1->gameObject()->GetComponent<SpriteRenderer>()->enabled()) << "reached through A, which has none";

  // One entry per direct child, in child order, so A appears as null instead of being left out. A
  // caller has to check each entry.
  EXPECT_THAT(S::GetChildren<SpriteRenderer>(self), ElementsAre(nullptr, b->gameObject()->GetComponent<SpriteRenderer>()));
  EXPECT_THAT(S::GetChildren<SpriteRenderer>(self, "A"), ElementsAre(a1->gameObject()->GetComponent<SpriteRenderer>()));
  EXPECT_TRUE(S::GetChildren<SpriteRenderer>(self, "missing/path").empty()) << "a name that finds nothing";
  EXPECT_EQ(NameOf(S::Find<SpriteRenderer>(self, "A/A1")), "A1");
  // A exists but has no renderer, and the next path does not exist at all; both come back as null
  // and cannot be told apart.
  EXPECT_EQ(S::Find<SpriteRenderer>(self, "A"), nullptr);
  EXPECT_EQ(S::Find<SpriteRenderer>(self, "nowhere"), nullptr);
  EXPECT_EQ(NameOf(S::FindChild<SpriteRenderer>(self, [](SpriteRenderer* r) { return r != nullptr; })), "B");

  S::SetWorldPosition(a1, 1, 2, 3);
  EXPECT_EQ(a1->position(), Vector3(1, 2, 3));

  Transform* lonely = Make("lonely");
  // No children is a valid case and does nothing.
  S::DestroyAllChildren(lonely);
  S::DestroyAllChildren(self);
  EXPECT_EQ(self->childCount(), 2) << "destruction waits for the frame's end";
  stepper.Step();
  EXPECT_EQ(self->childCount(), 0);
}

// Along the z axis the receiver is at 0, twice at 2 with two colliders, and child at 3. This makes
// four colliders in all, and the receiver's own is always the closest to the search centre.
TEST_F(SceneObjectExtensionTest, NearbySearchesSkipTheReceiverAndFollowTheQuerysOrder) {
  Transform* self = Make("self");
  self->gameObject()->AddComponent<SphereCollider>()->SetRadius(0.1f);
  Transform* child = Make("child", self, {0, 0, 3});
  child->gameObject()->AddComponent<SphereCollider>()->SetRadius(0.1f);
  Transform* twice = Make("twice", nullptr, {0, 0, 2});
  twice->gameObject()->AddComponent<SphereCollider>()->SetRadius(0.1f);
  twice->gameObject()->AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
  twice->gameObject()->AddComponent<SpriteRenderer>();

  EXPECT_EQ(Name(S::FindNearest3D(self, 10, -1)), "twice") << "the receiver's own collider is closest";
  EXPECT_EQ(Name(S::FindNearest3D(self, 1, -1)), "none") << "only the receiver's own collider in range";
  const auto notTwice = [](Transform* t, Transform*) { return t->gameObject()->name != "twice"; };
  // A radius of 2.5 reaches twice at 2 but not child, whose sphere starts at 2.9. With twice
  // rejected by the filter, nothing is left.
  EXPECT_EQ(Name(S::FindNearest3D(self, 2.5f, -1, notTwice)), "none");
  // The filter's second argument is the receiver, so a test can relate the candidate to it, here
  // by parentage.
  EXPECT_EQ(Name(S::FindNearest3D(self, 10, -1, [](Transform* t, Transform* s) { return t->parent() == s; })), "child");
  // Two colliders on one object in range: listed twice. Colliders on children are candidates.
  EXPECT_THAT(Names(S::FindAllNearby3D(self, 10, -1)), ElementsAre("child", "twice", "twice"));
  // Typed: nearest passes over colliders without the component; all-nearby lists an empty entry.
  EXPECT_EQ(NameOf(S::FindNearest3D<SpriteRenderer>(self, 10, -1)), "twice");
  const auto typed = S::FindAllNearby3D<SpriteRenderer>(self, 10, -1);
  ASSERT_EQ(typed.size(), 3u);
  // The first entry is child, which has no renderer. The list keeps its place with null, while the
  // typed nearest search above passed over it.
  EXPECT_EQ(typed[0], nullptr);
  // Two slots for four colliders: the query fills them with the receiver and child, so twice is
  // never considered and child becomes the nearest although it is farther away.
  std::array<engine::Collider*, 2> two{};
  EXPECT_EQ(Name(S::FindNearest3DNonAlloc(self, 10, two, -1)), "child") << "the buffer caps the candidates";
  EXPECT_THAT(Names(S::FindAllNearby3DNonAlloc(self, 10, two, -1)), ElementsAre("child"));
  std::vector<std::string> seen;
  // Returns 2, the number of colliders in the buffer, while the callback runs once because the
  // receiver is skipped.
  EXPECT_EQ(S::ForEachAllNearby3D(self, 10, two, -1, [&](Transform* t) { seen.push_back(Name(t)); }), 2);
  EXPECT_THAT(seen, ElementsAre("child"));
}

TEST_F(SceneObjectExtensionTest, ForEachCountsEveryColliderTheQueryFound) {
  Transform* self = Make("self");
  self->gameObject()->AddComponent<CircleCollider2D>();
  Make("kept", nullptr, {1, 0, 0})->gameObject()->AddComponent<CircleCollider2D>();
  Make("rejected", nullptr, {0, 1, 0})->gameObject()->AddComponent<CircleCollider2D>();
  std::array<engine::Collider2D*, 8> buffer{};
  std::vector<std::string> calls;
  // The query finds the receiver, kept and rejected, which gives 3. The callback sees kept alone,
  // so the result must not be read as the number of calls.
  const int count = S::ForEachAllNearby2D(
      self, 5, buffer, -1, [&](Transform* t) { calls.push_back(Name(t)); },
      [](Transform* t, Transform*) { return t->gameObject()->name != "rejected"; });
  EXPECT_EQ(count, 3);
  EXPECT_THAT(calls, ElementsAre("kept"));
  // kept and rejected are both 1 away from the receiver. The tie goes to kept, which also comes
  // first in the query's order.
  EXPECT_EQ(Name(S::FindNearest2D(self, 5, -1)), "kept");
  EXPECT_EQ(Name(S::FindNearest2DNonAlloc(self, 5, buffer, -1, [](Transform* t, Transform*) {
              return t->gameObject()->name == "rejected";
            })),
            "rejected");
  EXPECT_THAT(Names(S::FindAllNearby2D(self, 5, -1)), ElementsAre("kept", "rejected"));
  EXPECT_THAT(Names(S::FindAllNearby2DNonAlloc(self, 5, buffer, -1)), ElementsAre("kept", "rejected"));
  int typedCalls = 0;
  // The callback also runs for objects without the component and then receives null. Two calls out
  // of a count of 3: only the receiver is left out.
  EXPECT_EQ(S::ForEachAllNearby2D<SpriteRenderer>(self, 5, buffer, -1, [&](SpriteRenderer* r) {
              EXPECT_EQ(r, nullptr);
              ++typedCalls;
            }),
            3);
  EXPECT_EQ(typedCalls, 2);
}

TEST_F(SceneObjectExtensionTest, RaycastsAlongTheReceiversAxes) {
  Transform* self = Make("self");
  self->SetRotation(engine::Quaternion::Euler(0, 90, 0));  // forward is +x
  Make("east", nullptr, {5, 0, 0})->gameObject()->AddComponent<BoxCollider>();
  Transform* north = Make("north", nullptr, {0, 0, 5});
  north->gameObject()->AddComponent<BoxCollider>();
  north->gameObject()->AddComponent<SpriteRenderer>();
  EXPECT_EQ(Name(S::RayCast3D(self)), "east");
  // The distance of 4 ends before the box centred at x = 5.
  EXPECT_EQ(Name(S::RayCast3D(self, 4.0f)), "none");
  // A direction that is passed in counts in world space. Turned with the receiver, forward would
  // again point to east instead of north.
  EXPECT_EQ(Name(S::RayCast3D(self, Vector3::forward())), "north");
  EXPECT_EQ(NameOf(S::RayCast3D<SpriteRenderer>(self, Vector3::forward())), "north");
  // The ray does hit east, but east has no SpriteRenderer, so the typed form returns null.
  EXPECT_EQ(S::RayCast3D<SpriteRenderer>(self), nullptr);

  Transform* flat = Make("flat");
  flat->SetRotation(engine::Quaternion::Euler(0, 0, 90));  // right is +y
  Make("up", nullptr, {0, 4, 0})->gameObject()->AddComponent<CircleCollider2D>();
  Make("side", nullptr, {4, 0, 0})->gameObject()->AddComponent<CircleCollider2D>();
  EXPECT_EQ(Name(S::RayCast2D(flat)), "up");
  // The same holds in 2D: (1, 0) finds side on the world's x axis, although the receiver's right
  // is +y.
  EXPECT_EQ(Name(S::RayCast2D(flat, engine::Vector2(1, 0))), "side");
  EXPECT_EQ(Name(S::RayCast2D(flat, engine::Vector2(-1, 0))), "none");
}

TEST_F(SceneObjectExtensionTest, HitTestCountsOnlyTheReceiversOwnCollider) {
  // Screen and input state is global, so the test starts from the defaults and resets the input
  // again at its end.
  engine::Screen::Reset();
  engine::Input::Reset();
  Transform* self = Make("self");
  self->gameObject()->AddComponent<BoxCollider>();
  // The child lies on the line between the camera at z = -10 and the receiver at z = 0, so its
  // collider is met first.
  Transform* child = Make("child", self, {0, 0, -2});
  child->gameObject()->AddComponent<BoxCollider>();
  const Vector3 centre(540, 960, 0);
  EXPECT_FALSE(S::HitTest(self, centre)) << "no main camera";

  GameObject* camera = GameObject::Create("camera");
  // The tag makes this camera the main one, which the hit test needs to turn a screen point into a
  // ray.
  camera->SetTag("MainCamera");
  camera->transform()->SetPosition({0, 0, -10});
  camera->AddComponent<engine::Camera>();
  EXPECT_FALSE(S::HitTest(self, centre)) << "the ray first hits the child";
  EXPECT_TRUE(S::HitTest(child, centre));
  // Five units up takes the child off the ray, and the same point now reaches the receiver.
  child->SetLocalPosition({0, 5, 0});
  EXPECT_TRUE(S::HitTest(self, centre));
  EXPECT_FALSE(S::HitTest(self)) << "the pointer starts at the corner";
  engine::Input::SetMousePosition(centre);
  EXPECT_TRUE(S::HitTest(self));
  self->gameObject()->SetLayer(2);
  EXPECT_FALSE(S::HitTest(self)) << "the ignore-raycast layer";
  engine::Input::Reset();
}

TEST_F(SceneObjectExtensionTest, ShowHideAndBlinkReachActiveDescendantsOnly) {
  Transform* self = Make("self");
  auto* own = self->gameObject()->AddComponent<SpriteRenderer>();
  auto* shown = Make("shown", self)->gameObject()->AddComponent<SpriteRenderer>();
  Transform* off = Make("off", self);
  auto* hidden = Make("under", off)->gameObject()->AddComponent<SpriteRenderer>();
  off->gameObject()->SetActive(false);
  // One renderer starts enabled and one disabled, so that inverting can be told from setting them
  // all alike.
  shown->SetEnabled(false);

  // Blink flips each renderer by itself: own goes from on to off and shown from off to on. A
  // second call brings both back to where they were.
  S::Blink(self);
  EXPECT_FALSE(own->enabled());
  EXPECT_TRUE(shown->enabled());
  EXPECT_TRUE(hidden->enabled()) << "under an inactive child";
  S::Blink(self);
  EXPECT_TRUE(own->enabled());
  EXPECT_FALSE(shown->enabled());
  S::Show(self);
  EXPECT_TRUE(shown->enabled());
  // The renderer under the inactive child has been enabled throughout, so Hide leaving it on shows
  // that inactive branches are not entered.
  S::Hide(self);
  EXPECT_FALSE(own->enabled());
  EXPECT_FALSE(shown->enabled());
  EXPECT_TRUE(hidden->enabled());
}

}  // namespace
}  // namespace HuntGame
