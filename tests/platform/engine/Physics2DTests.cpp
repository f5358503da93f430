/*
 * Checks the engine's 2D physics queries and Rigidbody2D against small scenes built in each test.
 * The fixture creates named objects through Make, and Names turns collider lists back into those
 * names, so the order of a result is compared as well as its content. The queries run right after
 * a setup or a change with no frame in between, so they depend on current transforms, layers and
 * enabled states. Only the rigid body test steps frames, to show that recorded forces move
 * nothing.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/physics/Physics2D.h"
#include "support/FrameStepper.h"

namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::Physics2D;
using engine::Quaternion;
using engine::Rigidbody2D;
using engine::Vector2;
using engine::Vector3;

constexpr float kTol = 1e-4f;

std::vector<std::string> Names(const std::vector<Collider2D*>& colliders) {
  std::vector<std::string> out;
  for (Collider2D* c : colliders) out.push_back(c->gameObject()->name);
  return out;
}

struct Physics2DTest : ::testing::Test {
  testsupport::FrameStepper stepper;

  // Places the object before the collider is added. The order of Make calls is the creation order
  // that the overlap lists are expected to follow.
  template <class T>
  T* Make(const std::string& name, const Vector3& position) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    return go->AddComponent<T>();
  }
};

TEST_F(Physics2DTest, OverlapPointAndRayTables) {
  // Along +x: a unit box at 3, a circle of radius 0.5 at 6 (a trigger on layer 8), a box at 9 with its z far
  // away (ignored), then a disabled and an inactive collider at 12 and 15.
  Make<BoxCollider2D>("box", {3, 0, 0});
  auto* circle = Make<CircleCollider2D>("circle", {6, 0, 0});
  circle->SetIsTrigger(true);
  circle->gameObject()->SetLayer(8);
  Make<BoxCollider2D>("deep", {9, 0, 40});
  Make<BoxCollider2D>("off", {12, 0, 0})->SetEnabled(false);
  Make<CircleCollider2D>("inactive", {15, 0, 0})->gameObject()->SetActive(false);
  const int notEight = ~(1 << 8);

  // Returns a query to run later. The inner lambda copies its arguments, since the outer call's
  // parameters are gone by the time the row loop calls it.
  auto ray = [](Vector2 origin, Vector2 direction, float distance, int mask) {
    return [=] {
      engine::RaycastHit2D hit = Physics2D::Raycast(origin, direction, distance, mask);
      return hit ? std::vector<std::string>{hit.collider->gameObject()->name} : std::vector<std::string>{};
    };
  };
  struct Row {
    const char* what;
    std::function<std::vector<std::string>()> run;
    std::vector<std::string> expected;
  };
  // The box covers x 2.5 to 3.5 and the circle 5.5 to 6.5. A query circle at 4.5 with radius 1.1
  // spans 3.4 to 5.6 and reaches both; with 0.9 it reaches neither. The one at 13.5 with radius 2
  // covers both switched-off colliders, so its empty list comes from their state. A ray that
  // starts inside the box reports the next collider instead.
  const std::vector<Row> rows = {
      {"circle over box and circle", [] { return Names(Physics2D::OverlapCircleAll({4.5f, 0}, 1.1f)); },
       {"box", "circle"}},
      {"circle, layer 8 out", [=] { return Names(Physics2D::OverlapCircleAll({4.5f, 0}, 1.1f, notEight)); },
       {"box"}},
      {"circle just short", [] { return Names(Physics2D::OverlapCircleAll({4.5f, 0}, 0.9f)); }, {}},
      {"circle buffer of one",
       [] {
         // Two colliders qualify for one slot: the earlier created one is kept, and the returned
         // count bounds the copy.
         std::array<Collider2D*, 1> buffer{};
         const int n = Physics2D::OverlapCircleNonAlloc({4.5f, 0}, 1.1f, buffer);
         return Names(std::vector<Collider2D*>(buffer.begin(), buffer.begin() + n));
       },
       {"box"}},
      {"disabled and inactive never answer", [] { return Names(Physics2D::OverlapCircleAll({13.5f, 0}, 2)); }, {}},
      {"z is ignored", [] { return Names(Physics2D::OverlapPointAll({9.2f, 0.3f})); }, {"deep"}},
      {"point on the box's edge", [] { return Names(Physics2D::OverlapPointAll({3.5f, 0.5f})); }, {"box"}},
      {"point outside", [] { return Names(Physics2D::OverlapPointAll({3.6f, 0})); }, {}},
      {"point in the trigger", [] { return Names(Physics2D::OverlapPointAll({6.2f, 0.2f})); }, {"circle"}},
      {"ray hits the nearest", ray({0, 0}, {1, 0}, Physics2D::kInfinity, -1), {"box"}},
      {"ray from inside the box", ray({3, 0}, {1, 0}, Physics2D::kInfinity, -1), {"circle"}},
      {"ray, layer 8 out", ray({4, 0}, {1, 0}, Physics2D::kInfinity, notEight), {"deep"}},
      {"ray, default mask takes layer 8", ray({4, 0}, {1, 0}, Physics2D::kInfinity, Physics2D::DefaultRaycastLayers),
       {"circle"}},
      {"ray too short", ray({0, 0}, {1, 0}, 2.4f, -1), {}},
      {"zero direction", ray({0, 0}, {0, 0}, 100, -1), {}},
      {"ray pointing away", ray({0, 0}, {-1, 0}, Physics2D::kInfinity, -1), {}},
  };
  for (const Row& row : rows) EXPECT_EQ(row.run(), row.expected) << row.what;

  // The direction has length 2, yet distances stay in world units: the face at 2.5 gives distance
  // 2.5, not 1.25, and fraction is 2.5 / 10.
  engine::RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.distance, 2.5f, kTol);
  EXPECT_NEAR(hit.fraction, 0.25f, kTol);
  EXPECT_NEAR(hit.point.x, 2.5f, kTol);
  EXPECT_NEAR(hit.normal.x, -1.0f, kTol);
  EXPECT_EQ(hit.transform, hit.collider->transform());
}

TEST_F(Physics2DTest, PoseFollowsTheTransformsXYRotationAndScale) {
  auto* box = Make<BoxCollider2D>("box", {0, 0, 0});
  // Half the width is 2, so x = 1.8 lies inside until the turn leaves only 0.5 along x.
  box->SetSize({4, 1});
  EXPECT_EQ(Physics2D::OverlapPointAll({1.8f, 0}).size(), 1u);
  box->transform()->SetRotation(Quaternion::Euler(0, 0, 90));  // long side now along y
  EXPECT_TRUE(Physics2D::OverlapPointAll({1.8f, 0}).empty());
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 1.8f}).size(), 1u);
  box->transform()->SetLocalScale({1, 3, 1});
  EXPECT_EQ(Physics2D::OverlapPointAll({1.4f, 0}).size(), 1u) << "the box's y scaled by 3 is along x now";
  box->SetOffset({1, 0});  // scaled, then rotated: (1, 0) -> (0, 1)
  // The centre is now at y = 1 with 2 to each side, so the box runs from y = -1 to 3.
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 2.9f}).size(), 1u);
  EXPECT_TRUE(Physics2D::OverlapPointAll({0, -1.5f}).empty());

  auto* circle = Make<CircleCollider2D>("circle", {10, 0, 0});
  circle->transform()->SetLocalScale({1, -2, 1});  // the larger axis, by size
  // Radius 0.5 times 2 gives 1, so the circle reaches x = 11; a factor of 1 would stop at 10.5.
  EXPECT_EQ(Physics2D::OverlapPointAll({10.9f, 0}).size(), 1u);
  circle->transform()->SetPosition({20, 0, 0});
  EXPECT_TRUE(Physics2D::OverlapPointAll({10.9f, 0}).empty()) << "moved in the same frame";
}

TEST_F(Physics2DTest, OrderIsCreationForOverlapsAndNearestThenCreationForRays) {
  Make<CircleCollider2D>("d3", {3, 0, 0})->SetRadius(0.25f);
  Make<CircleCollider2D>("d1", {1, 0, 0})->SetRadius(0.25f);
  Make<CircleCollider2D>("d2", {2, 0, 0})->SetRadius(0.25f);
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 10)), (std::vector<std::string>{"d3", "d1", "d2"}));
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider->gameObject()->name, "d1");
  Make<BoxCollider2D>("first", {0, -4, 0});
  Make<BoxCollider2D>("second", {0, -4, 0});
  // The boxes coincide, so the distances tie and the earlier one wins.
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, -1}).collider->gameObject()->name, "first");
}

TEST_F(Physics2DTest, ARigidbody2DRecordsForcesAndMovesItsObject) {
  auto* go = GameObject::Create("puck");
  go->transform()->SetPosition({1, 2, 3});
  auto* body = go->AddComponent<Rigidbody2D>();
  auto* child = GameObject::Create("child");
  child->transform()->SetParent(go->transform(), false);
  // The child has no body of its own; the lookup climbs to the parent's.
  EXPECT_EQ(child->AddComponent<CircleCollider2D>()->attachedRigidbody(), body);
  body->AddForce({1, 0});
  body->AddForce({0, 5}, engine::ForceMode2D::Impulse);
  body->AddForce({1, 0});
  using F = Rigidbody2D::AppliedForce;
  // Entries keep call order, and the two equal forces stay separate instead of being summed.
  EXPECT_EQ(body->forces(), (std::vector<F>{{{1, 0}, engine::ForceMode2D::Force},
                                            {{0, 5}, engine::ForceMode2D::Impulse},
                                            {{1, 0}, engine::ForceMode2D::Force}}));
  stepper.StepFrames(3);
  EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 3)) << "nothing is integrated";
  EXPECT_EQ(body->position(), Vector2(1, 2));
  body->SetPosition({5, 6});
  // A 2D position writes x and y and leaves the z of 3 alone.
  EXPECT_EQ(go->transform()->position(), Vector3(5, 6, 3));
  EXPECT_EQ(body->bodyType, engine::RigidbodyType2D::Dynamic);
}

}  // namespace
