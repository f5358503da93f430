/*
 * Runs the engine's 3D physics against small scenes: ray and overlap queries, their sync with
 * transforms, collider shapes, mesh parsing, components loaded from a template, and trigger
 * callbacks. The query tests place colliders with Make and query at once, so they rely on queries
 * picking up changes without a frame step. The trigger tests advance time instead: Build sets up a
 * gate and a walker, a path list moves the walker one entry per fixed step, and both objects
 * append to one shared log, which shows who was told and in which order.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/physics/Physics.h"
#include "support/AllocationCounter.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"

namespace {

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::Collider;
using engine::GameObject;
using engine::MeshCollider;
using engine::Physics;
using engine::Quaternion;
using engine::Ray;
using engine::RaycastHit;
using engine::Rigidbody;
using engine::SphereCollider;
using engine::Vector3;

constexpr float kTol = 1e-4f;

std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
  std::vector<std::string> out;
  for (Collider* c : colliders) out.push_back(c->gameObject()->name);
  return out;
}

std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
  std::vector<std::string> out;
  for (const RaycastHit& h : hits) out.push_back(h.collider->gameObject()->name);
  return out;
}

struct PhysicsTest : ::testing::Test {
  testsupport::FrameStepper stepper;

  template <class T>
  T* Make(const std::string& name, const Vector3& position, engine::Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    // The parent comes first because the position is set in world space: a child made at z 9 under
    // a parent at z 5 ends at 9. Attaching it afterwards with false would keep 9 as the local
    // position and put it at 14.
    if (parent != nullptr) go->transform()->SetParent(parent, false);
    go->transform()->SetPosition(position);
    return go->AddComponent<T>();
  }
};

// ---------------------------------------------------------------------------------------------
// Query rules

TEST_F(PhysicsTest, QueryTableFollowsLayersTriggersAndLiveness) {
  // Along +z: A at 5, B at 10 (layer 8), T a trigger at 15 (layer 2), then a disabled, an inactive and a
  // destroyed collider that must never answer.
  auto* a = Make<BoxCollider>("A", {0, 0, 5});
  auto* b = Make<BoxCollider>("B", {0, 0, 10});
  auto* t = Make<SphereCollider>("T", {0, 0, 15});
  t->SetIsTrigger(true);
  // Layer 2 separates the two defaults: the ray's default mask skips it, the sphere overlap's
  // default takes it.
  t->gameObject()->SetLayer(2);
  Make<BoxCollider>("D", {0, 0, 20})->SetEnabled(false);
  Make<BoxCollider>("I", {0, 0, 25})->gameObject()->SetActive(false);
  engine::DestroyImmediate(Make<BoxCollider>("X", {0, 0, 30})->gameObject());
  // This query makes the engine read the scene while B is still on its first layer; the rows below
  // would fail if that layer were remembered.
  ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward()));
  b->gameObject()->SetLayer(8);  // after a query: the layer is read when asked
  (void)a;

  const Ray ahead(Vector3::zero(), Vector3::forward());
  const int notB = ~(1 << 8);
  struct Row {
    const char* what;
    std::function<std::vector<std::string>()> run;
    std::vector<std::string> expected;
  };
  // The rows capture by reference, which holds because they run before this function ends. The
  // overlap sphere at 12.5 with radius 3 spans 9.5 to 15.5, so it takes B and T but not A, whose
  // far face is at 5.5. A ray limited to 9 stops before B's face at 9.5. The ray from inside A
  // leaves A out and, with length 12, still reaches T 9.5 away. The sphere at 25 with radius 6
  // covers 19 to 31, where the disabled, inactive and destroyed boxes were placed.
  const std::vector<Row> rows = {
      {"all hits, every layer", [&] { return Names(Physics::RaycastAll(ahead, Physics::kInfinity, -1)); },
       {"A", "B", "T"}},
      {"all hits, B's layer out", [&] { return Names(Physics::RaycastAll(ahead, Physics::kInfinity, notB)); },
       {"A", "T"}},
      {"all hits, default mask leaves layer 2 out", [&] { return Names(Physics::RaycastAll(ahead)); }, {"A", "B"}},
      {"nearest, only layer 8",
       [&] {
         RaycastHit hit;
         return Physics::Raycast(ahead, hit, Physics::kInfinity, 1 << 8) ? std::vector<std::string>{"B"}
                                                                          : std::vector<std::string>{};
       },
       {"B"}},
      {"nearest hit is A",
       [&] {
         RaycastHit hit;
         Physics::Raycast(ahead, hit, Physics::kInfinity, -1);
         return std::vector<std::string>{hit.collider->gameObject()->name};
       },
       {"A"}},
      {"buffer shorter than the hits",
       [&] {
         std::array<RaycastHit, 2> buffer;
         const int n = Physics::RaycastNonAlloc(ahead, buffer, Physics::kInfinity, -1);
         return Names(std::vector<RaycastHit>(buffer.begin(), buffer.begin() + n));
       },
       {"A", "B"}},
      {"max distance stops short", [&] { return Names(Physics::RaycastAll(ahead, 9.0f, -1)); }, {"A"}},
      {"ray from inside A", [&] { return Names(Physics::RaycastAll(Ray({0, 0, 5}, Vector3::forward()), 12, -1)); },
       {"B", "T"}},
      {"zero direction", [&] { return Names(Physics::RaycastAll(Ray({0, 0, 0}, Vector3::zero()), 100, -1)); }, {}},
      {"ray pointing away", [&] { return Names(Physics::RaycastAll(Ray({0, 0, 0}, Vector3::back()), 100, -1)); },
       {}},
      {"overlap takes triggers", [&] { return Names(Physics::OverlapSphere({0, 0, 12.5f}, 3)); }, {"B", "T"}},
      {"overlap, B's layer out", [&] { return Names(Physics::OverlapSphere({0, 0, 12.5f}, 3, notB)); }, {"T"}},
      {"overlap buffer of one",
       [&] {
         std::array<Collider*, 1> buffer{};
         const int n = Physics::OverlapSphereNonAlloc({0, 0, 12.5f}, 3, buffer);
         return Names(std::vector<Collider*>(buffer.begin(), buffer.begin() + n));
       },
       {"B"}},
      {"disabled, inactive and destroyed never answer",
       [&] { return Names(Physics::OverlapSphere({0, 0, 25}, 6)); }, {}},
      {"negative radius", [&] { return Names(Physics::OverlapSphere({0, 0, 10}, -1)); }, {}},
  };
  for (const Row& row : rows) EXPECT_EQ(row.run(), row.expected) << row.what;
}

TEST_F(PhysicsTest, HitsCarryPointNormalDistanceAndTheBody) {
  auto* box = Make<BoxCollider>("box", {0, 0, 5});
  auto* body = box->gameObject()->AddComponent<Rigidbody>();
  auto* child = Make<SphereCollider>("child", {0, 0, 9}, box->transform());
  RaycastHit hit;
  // Distance is measured in world units along the normalised direction: the face at 4.5 gives 4.5,
  // where counting in lengths of the given vector would give 2.25.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit));  // a direction of any length
  EXPECT_EQ(hit.collider, box);
  EXPECT_NEAR(hit.distance, 4.5f, kTol);
  EXPECT_NEAR(hit.point.z, 4.5f, kTol);
  EXPECT_NEAR(hit.normal.z, -1.0f, kTol);
  EXPECT_EQ(hit.rigidbody, body);
  EXPECT_EQ(box->attachedRigidbody(), body);
  EXPECT_EQ(child->attachedRigidbody(), body) << "the nearest parent's body";
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 20}, Vector3::back()), hit));
  EXPECT_EQ(hit.collider, child);
  // With a body attached, collider and transform may name different objects: the child was struck,
  // yet the transform is its parent's.
  EXPECT_EQ(hit.transform, box->transform()) << "the body's transform";
  EXPECT_NEAR(hit.distance, 10.5f, kTol);
}

TEST_F(PhysicsTest, OverlapsGoInCreationOrderAndRaysNearestFirst) {
  Make<SphereCollider>("d3", {3, 0, 0})->SetRadius(0.25f);
  Make<SphereCollider>("d1", {1, 0, 0})->SetRadius(0.25f);
  Make<SphereCollider>("d2", {2, 0, 0})->SetRadius(0.25f);
  // The three distances differ, so creation order d3, d1, d2 and distance order d1, d2, d3 can't
  // be confused.
  EXPECT_EQ(Names(Physics::OverlapSphere(Vector3::zero(), 10)), (std::vector<std::string>{"d3", "d1", "d2"}));
  EXPECT_EQ(Names(Physics::RaycastAll(Ray(Vector3::zero(), Vector3::right()))),
            (std::vector<std::string>{"d1", "d2", "d3"}));

  // Two at the same distance: creation order, for the nearest as well.
  Make<BoxCollider>("first", {0, 0, -4});
  Make<BoxCollider>("second", {0, 0, -4});
  const Ray back(Vector3::zero(), Vector3::back());
  EXPECT_EQ(Names(Physics::RaycastAll(back)), (std::vector<std::string>{"first", "second"}));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(back, hit));
  EXPECT_EQ(hit.collider->gameObject()->name, "first");
  // With room for one, the tie must be settled before the buffer is cut, or the later box could
  // take the slot.
  std::array<RaycastHit, 1> one;
  ASSERT_EQ(Physics::RaycastNonAlloc(back, one), 1);
  EXPECT_EQ(one[0].collider->gameObject()->name, "first");
}

TEST_F(PhysicsTest, AnInfiniteRayReachesTheFarSideOfTheWorld) {
  Make<BoxCollider>("near", {0, 0, 10});
  Make<BoxCollider>("far", {0, 0, 50000});
  EXPECT_EQ(Names(Physics::RaycastAll(Ray(Vector3::zero(), Vector3::forward()))),
            (std::vector<std::string>{"near", "far"}));
  // Starts beyond the far box, so an unlimited length must not turn into a hit behind the origin.
  EXPECT_TRUE(Physics::RaycastAll(Ray({0, 0, 60000}, Vector3::forward())).empty());
}

// ---------------------------------------------------------------------------------------------
// Sync with the transforms

TEST_F(PhysicsTest, AQuerySeesAParentMoveMadeInTheSameFrame) {
  auto* parent = GameObject::Create("parent");
  auto* box = Make<BoxCollider>("box", {0, 0, 5}, parent->transform());
  // Brings the box's pose into the physics world first, so the move below tests a refresh and not
  // a first read.
  ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward()));
  // The move touches the parent only; the box's own local pose is unchanged, yet its world
  // position becomes (10, 0, 5).
  parent->transform()->SetPosition({10, 0, 0});
  EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward()));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(10, 0, 0), Vector3::forward(), hit));
  EXPECT_EQ(hit.collider, box);
  parent->transform()->SetLocalScale({1, 1, 4});
  EXPECT_NEAR(box->bounds().extents.z, 2.0f, kTol);
  EXPECT_NEAR(box->bounds().center.z, 20.0f, kTol) << "the child's local position is scaled too";
}

TEST_F(PhysicsTest, AQueryAfterNoChangeDoesNoWorkAndAllocatesNothing) {
  std::vector<BoxCollider*> boxes;
  for (int i = 0; i < 50; ++i) boxes.push_back(Make<BoxCollider>("b", {static_cast<float>(i), 0, 5}));
  const Ray ray(Vector3::zero(), Vector3::forward());
  std::array<RaycastHit, 4> hits;
  std::array<Collider*, 4> found{};
  // Warm-up: the first queries may allocate as they take in 50 new boxes, so they stay outside the
  // counted blocks.
  Physics::RaycastNonAlloc(ray, hits);
  Physics::OverlapSphereNonAlloc({0, 0, 5}, 2, found);
  boxes[3]->transform()->SetPosition({3, 1, 5});  // one move, so the pair of queries below runs warm
  Physics::RaycastNonAlloc(ray, hits);
  Physics::OverlapSphereNonAlloc({0, 0, 5}, 2, found);

  // Snapshot taken after the warm-up; the loop that follows must leave the count untouched, and
  // the moving loop must raise it.
  const std::uint64_t checks = Physics::syncedColliderChecks();
  long allocations = 0;
  {
    testsupport::AllocationCounter counter;
    for (int i = 0; i < 10; ++i) {
      Physics::RaycastNonAlloc(ray, hits);
      Physics::OverlapSphereNonAlloc({0, 0, 5}, 2, found);
      RaycastHit hit;
      Physics::Raycast(ray, hit);
    }
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(Physics::syncedColliderChecks(), checks) << "no per-collider work without a change";

  // Steady moves: syncing the moved poses allocates nothing either.
  {
    testsupport::AllocationCounter counter;
    for (int i = 0; i < 10; ++i) {
      // y starts at 1 and then takes 0, 0.1 and so on up to 0.9, so each pass is a real change
      // that needs a sync.
      boxes[3]->transform()->SetPosition({3, 0.1f * static_cast<float>(i), 5});
      Physics::RaycastNonAlloc(ray, hits);
    }
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0);
  // Backs up the zero above: a sync that never ran would also allocate nothing.
  EXPECT_GT(Physics::syncedColliderChecks(), checks);
}

TEST_F(PhysicsTest, WorldPoseReadsAreCurrentAndCachedThroughTheChain) {
  auto* root = GameObject::Create("root");
  auto* mid = GameObject::Create("mid");
  auto* leaf = GameObject::Create("leaf");
  mid->transform()->SetParent(root->transform(), false);
  leaf->transform()->SetParent(mid->transform(), false);
  leaf->transform()->SetLocalPosition({1, 0, 0});
  root->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  mid->transform()->SetLocalScale({2, 2, 2});

  // The leaf's local (1, 0, 0) is doubled by mid to (2, 0, 0) and turned by root's 90 degrees
  // about y to (0, 0, -2).
  const Vector3 before = leaf->transform()->position();
  EXPECT_NEAR(before.z, -2.0f, kTol);
  // Read after the first position call, which fills the chain's cache; the twenty reads below must
  // all be answered from it.
  const std::uint64_t computed = engine::Transform::worldPoseComputations();
  for (int i = 0; i < 5; ++i) {
    (void)leaf->transform()->position();
    (void)leaf->transform()->rotation();
    (void)leaf->transform()->lossyScale();
    (void)leaf->transform()->localToWorldMatrix();
  }
  EXPECT_EQ(engine::Transform::worldPoseComputations(), computed) << "no matrix work after no change";

  // An unrelated change elsewhere leaves this chain's cache alone.
  GameObject::Create("other")->transform()->SetPosition({5, 5, 5});
  (void)leaf->transform()->position();
  EXPECT_EQ(engine::Transform::worldPoseComputations(), computed);

  root->transform()->SetPosition({0, 10, 0});
  EXPECT_NEAR(leaf->transform()->position().y, 10.0f, kTol) << "current after a grandparent move";
  EXPECT_NEAR(leaf->transform()->TransformPoint(Vector3::zero()).y, 10.0f, kTol);

  // Re-parenting is a change of the child.
  leaf->transform()->SetParent(nullptr, true);
  // Passing true keeps the world pose, so the leaf holds y = 10 although its local values had to
  // change to do it.
  EXPECT_NEAR(leaf->transform()->position().y, 10.0f, kTol);
  root->transform()->SetPosition({0, 0, 0});
  EXPECT_NEAR(leaf->transform()->position().y, 10.0f, kTol) << "no longer under root";
  EXPECT_NEAR(leaf->transform()->lossyScale().x, 2.0f, kTol);

  // A copy carries its own stamp and cache.
  auto* copy = engine::Instantiate(mid);
  EXPECT_NEAR(copy->transform()->lossyScale().x, 2.0f, kTol);
}

// ---------------------------------------------------------------------------------------------
// Shapes

TEST_F(PhysicsTest, ABoxScalesAndRotatesWithItsTransform) {
  auto* box = Make<BoxCollider>("box", Vector3::zero());
  // Sizes become 4, 1 and 1. After the turn the 4 lies along z, so from z = -10 the face at -2 is
  // 8 away, and from x = -10 the face at -0.5 is 9.5 away.
  box->transform()->SetLocalScale({4, 1, -1});  // negative scale counts by size
  box->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // local x now runs along world -z
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, -10), Vector3::forward(), hit));
  EXPECT_NEAR(hit.distance, 8.0f, kTol);
  EXPECT_NEAR(hit.normal.z, -1.0f, kTol);
  ASSERT_TRUE(Physics::Raycast(Vector3(-10, 0, 0), Vector3::right(), hit));
  EXPECT_NEAR(hit.distance, 9.5f, kTol);
  EXPECT_NEAR(box->bounds().extents.x, 0.5f, kTol);
  EXPECT_NEAR(box->bounds().extents.z, 2.0f, kTol);

  box->SetCenter({1, 0, 0});  // scaled, then rotated: (4, 0, 0) -> (0, 0, -4)
  EXPECT_NEAR(box->bounds().center.z, -4.0f, kTol);
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, -10), Vector3::forward(), hit));
  EXPECT_NEAR(hit.distance, 4.0f, kTol);

  box->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
  box->SetCenter(Vector3::zero());
  // Scaled by 4 and 1 this is a 2 by 0.5 slab at 45 degrees, and the ray through its centre meets
  // the long face at about 9.65. The normal is slanted, so the checks ask for unit length, which
  // uneven scale could spoil, and for a direction back towards the ray's start.
  box->SetSize({0.5f, 1, 0.5f});
  ASSERT_TRUE(Physics::Raycast(Vector3(-10, 0, 0), Vector3::right(), hit));
  EXPECT_GT(hit.distance, 8.0f);
  EXPECT_NEAR(hit.normal.magnitude(), 1.0f, kTol);
  EXPECT_LT(hit.normal.x, 0.0f);
}

TEST_F(PhysicsTest, CapsulesRunAlongTheirDirection) {
  struct Row {
    int direction;
    Vector3 axis;
    Vector3 across;
  };
  const Row rows[] = {{0, Vector3::right(), Vector3::up()},
                      {1, Vector3::up(), Vector3::forward()},
                      {2, Vector3::forward(), Vector3::right()}};
  for (const Row& row : rows) {
    auto* capsule = Make<CapsuleCollider>("capsule", Vector3::zero());
    capsule->SetDirection(row.direction);
    // Height includes the caps: 4 in total leaves a tube of half length 1.5 and cap tips at 2. So
    // a ray 1.2 along the axis meets the straight side at 0.5, and one at 2.2 passes beyond the
    // tip.
    capsule->SetHeight(4);
    capsule->SetRadius(0.5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(row.axis * 10.0f, -row.axis, hit)) << row.direction;
    EXPECT_NEAR(hit.distance, 8.0f, kTol) << "cap end at 2, direction " << row.direction;
    EXPECT_NEAR(Vector3::Dot(hit.normal, row.axis), 1.0f, kTol);
    ASSERT_TRUE(Physics::Raycast(row.across * 10.0f + row.axis * 1.2f, -row.across, hit));
    EXPECT_NEAR(hit.distance, 9.5f, kTol) << "side, direction " << row.direction;
    EXPECT_NEAR(Vector3::Dot(hit.normal, row.across), 1.0f, kTol);
    EXPECT_FALSE(Physics::Raycast(row.across * 10.0f + row.axis * 2.2f, -row.across)) << "past the cap";
    EXPECT_NEAR(capsule->bounds().extents.magnitude(), Vector3(0.5f, 0.5f, 2.0f).magnitude(), kTol);
    // 2.4 - 0.5 = 1.9 is inside the tip at 2; across, 1.2 - 0.5 = 0.7 stays clear of the side at
    // 0.5.
    EXPECT_EQ(Physics::OverlapSphere(row.axis * 2.4f, 0.5f).size(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere(row.across * 1.2f, 0.5f).empty());
    // Removed at once: the next capsule stands on the same spot and would otherwise share its
    // hits.
    engine::DestroyImmediate(capsule->gameObject());
  }
  // The radius takes the larger cross scale, the height the axis scale.
  auto* capsule = Make<CapsuleCollider>("scaled", Vector3::zero());
  capsule->transform()->SetLocalScale({3, 2, 1});
  // Radius 0.5 takes 3, the larger of the x and z scales, giving 1.5; the height doubles to 4, and
  // half of that is 2.
  EXPECT_NEAR(capsule->bounds().extents.x, 1.5f, kTol);
  EXPECT_NEAR(capsule->bounds().extents.y, 2.0f, kTol);
}

TEST_F(PhysicsTest, AMeshIsHitOnItsFrontFaceOnly) {
  std::string error;
  // A 2 x 2 floor at y = 0 whose front faces up.
  auto mesh = engine::Mesh::Parse(
      R"({"format": "hunt-mesh/1", "vertices": [[-1,0,-1],[-1,0,1],[1,0,1],[1,0,-1]], "triangles": [0,1,2,0,2,3]})",
      error);
  // In triangle 0, 1, 2 the edges from the first vertex, (0, 0, 2) and (2, 0, 2), have the cross
  // product (0, 4, 0), so this vertex order faces up. Swapping two indices would turn the face
  // over.
  ASSERT_NE(mesh, nullptr) << error;
  auto* floor = Make<MeshCollider>("floor", {0, 1, 0});
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 5, 0), Vector3::down())) << "no mesh yet";
  floor->SetSharedMesh(mesh);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0.5f, 5, 0.5f), Vector3::down(), hit));
  EXPECT_NEAR(hit.distance, 4.0f, kTol);
  EXPECT_NEAR(hit.normal.y, 1.0f, kTol);
  EXPECT_FALSE(Physics::Raycast(Vector3(0.5f, -5, 0.5f), Vector3::up())) << "from behind";
  EXPECT_FALSE(Physics::Raycast(Vector3(1.5f, 5, 0.5f), Vector3::down())) << "beside it";
  // The floor is at y = 1: the sphere at 1.4 reaches down to 0.9, the one at 1.6 only to 1.1.
  EXPECT_EQ(Physics::OverlapSphere({0, 1.4f, 0}, 0.5f).size(), 1u);
  EXPECT_TRUE(Physics::OverlapSphere({0, 1.6f, 0}, 0.5f).empty());
  EXPECT_NEAR(floor->bounds().extents.x, 1.0f, kTol);

  {
    testsupport::LogCapture log;
    auto* bad = Make<MeshCollider>("bad", {0, 3, 0});
    // Built directly, since Parse refuses an index outside the vertices, here 9 with four of them.
    // It hangs at y = 3 between the ray's start and the floor, and stays in the scene for the rest
    // of the test.
    bad->SetSharedMesh(std::make_shared<engine::Mesh>(mesh->vertices(), std::vector<int>{0, 1, 9}));
    RaycastHit under;
    ASSERT_TRUE(Physics::Raycast(Vector3(0.5f, 5, 0.5f), Vector3::down(), under));
    EXPECT_EQ(under.collider, floor) << "a mesh with a bad index is left out";
    EXPECT_EQ(log.Entries(engine::ELogLevel::Error).size(), 1u);
  }

  floor->transform()->SetLocalScale({3, 1, 3});
  EXPECT_TRUE(Physics::Raycast(Vector3(2.5f, 5, 0.5f), Vector3::down())) << "scaled with the transform";
  floor->transform()->SetRotation(Quaternion::Euler(180, 0, 0));  // now it faces down
  EXPECT_FALSE(Physics::Raycast(Vector3(0.5f, 5, 0.5f), Vector3::down()));
  EXPECT_TRUE(Physics::Raycast(Vector3(0.5f, -5, 0.5f), Vector3::up()));
}

TEST_F(PhysicsTest, MeshTextIsRefusedWithTheMemberNamed) {
  struct Row {
    const char* text;
    const char* error;  // a part of the message; nullptr when it parses
  };
  // The expected part names the member and, for a bad list entry, its index. With one vertex, 0 is
  // the sole valid index, so the third entry fails with 1, -1 and 0.5 alike. 1e39 is valid JSON
  // but exceeds the largest float, about 3.4e38. Empty lists parse. Cut-off text is reported by
  // its line instead.
  const Row rows[] = {
      {R"({"format": "hunt-mesh/1", "vertices": [[0,0,0],[0,0,1],[1,0,0]], "triangles": [0,1,2]})", nullptr},
      {R"({"format": "hunt-mesh/1", "vertices": [], "triangles": []})", nullptr},
      {R"([1, 2])", "object"},
      {R"({"format": "hunt-mesh/2", "vertices": [], "triangles": []})", "format"},
      {R"({"format": "hunt-mesh/1", "triangles": []})", "vertices"},
      {R"({"format": "hunt-mesh/1", "vertices": [[0,0]], "triangles": []})", "vertices[0]"},
      {R"({"format": "hunt-mesh/1", "vertices": [[0,0,"x"]], "triangles": []})", "vertices[0]"},
      {R"({"format": "hunt-mesh/1", "vertices": [[0,0,1e39]], "triangles": []})", "vertices[0]"},
      {R"({"format": "hunt-mesh/1", "vertices": [[0,0,0]], "triangles": [0,0]})", "multiple of 3"},
      {R"({"format": "hunt-mesh/1", "vertices": [[0,0,0]], "triangles": [0,0,1]})", "triangles[2]"},
      {R"({"format": "hunt-mesh/1", "vertices": [[0,0,0]], "triangles": [0,0,-1]})", "triangles[2]"},
      {R"({"format": "hunt-mesh/1", "vertices": [[0,0,0]], "triangles": [0,0,0.5]})", "triangles[2]"},
      {R"({"format": "hunt-mesh/1", "vertices": [[0,0,0]],)", "line 1"},
  };
  for (const Row& row : rows) {
    std::string error;
    auto mesh = engine::Mesh::Parse(row.text, error);
    // Tested before HasSubstr is reached, which can't be built from a null pointer.
    if (row.error == nullptr) {
      EXPECT_NE(mesh, nullptr) << row.text << ": " << error;
    } else {
      EXPECT_EQ(mesh, nullptr) << row.text;
      EXPECT_THAT(error, ::testing::HasSubstr(row.error)) << row.text;
    }
  }
}

TEST_F(PhysicsTest, TemplatesDeclareCollidersBodiesAndMeshes) {
  stepper.dir().Write("package/floor.mesh",
                      R"({"format": "hunt-mesh/1", "vertices": [[-5,0,-5],[-5,0,5],[5,0,5],[5,0,-5]],
                          "triangles": [0,1,2,0,2,3]})");
  stepper.dir().Write("package/gate.json", R"({"root": {"name": "Gate", "layer": 4, "components": [
      {"type": "engine.Rigidbody", "fields": {"m_IsKinematic": true, "m_UseGravity": false, "m_Constraints": 126}},
      {"type": "engine.BoxCollider", "fields": {"m_IsTrigger": true, "m_Center": [0, 3, -1], "m_Size": [6, 4, 10]}},
      {"type": "engine.SphereCollider", "enabled": false, "fields": {"m_Center": [1, 0, 0], "m_Radius": 2}},
      {"type": "engine.CapsuleCollider", "fields": {"m_Radius": 0.25, "m_Height": 3, "m_Direction": 2}},
      {"type": "engine.MeshCollider", "fields": {"m_Mesh": {"asset": "floor.mesh"}}},
      {"type": "engine.SpriteRenderer", "fields": {"m_SortingOrder": 7}}]}})");
  engine::AssetStore store({stepper.dir().path() / "package"});
  engine::AssetResult loaded = store.Load("gate.json", "ObjectTemplate");
  ASSERT_TRUE(loaded.ok()) << loaded.message;
  // The cast isn't checked at run time; it relies on the load having succeeded for the type name
  // ObjectTemplate.
  GameObject* gate = engine::Instantiate(*std::static_pointer_cast<engine::ObjectTemplate>(loaded.asset));
  ASSERT_NE(gate, nullptr);

  auto* body = gate->GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->isKinematic);
  EXPECT_FALSE(body->useGravity);
  EXPECT_EQ(body->constraints, engine::RigidbodyConstraints::FreezeAll);
  auto* box = gate->GetComponent<BoxCollider>();
  EXPECT_TRUE(box->isTrigger());
  EXPECT_EQ(box->size(), Vector3(6, 4, 10));
  EXPECT_NEAR(box->bounds().center.y, 3.0f, kTol);
  EXPECT_FALSE(gate->GetComponent<SphereCollider>()->enabled());
  EXPECT_FLOAT_EQ(gate->GetComponent<SphereCollider>()->radius(), 2.0f);
  EXPECT_EQ(gate->GetComponent<CapsuleCollider>()->direction(), 2);
  ASSERT_NE(gate->GetComponent<MeshCollider>()->sharedMesh(), nullptr);
  EXPECT_EQ(gate->GetComponent<MeshCollider>()->sharedMesh()->triangles().size(), 6u);
  EXPECT_EQ(gate->GetComponent<engine::SpriteRenderer>()->sortingOrder(), 7);

  // The floor answers a downward ray beside the box; the box is hit first from above it.
  RaycastHit hit;
  // The box covers x -3 to 3, y 1 to 5 and z -6 to 4, while the floor reaches 5 to each side at y
  // = 0. At x = 4 the ray passes the box and lands on the floor; at the centre it meets the box's
  // top at y = 5, though the box is a trigger.
  ASSERT_TRUE(Physics::Raycast(Vector3(4, 10, 4), Vector3::down(), hit, 100, 1 << 4));
  EXPECT_EQ(hit.collider, gate->GetComponent<MeshCollider>());
  EXPECT_EQ(hit.transform, gate->transform());
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 0), Vector3::down(), hit, 100, 1 << 4));
  EXPECT_EQ(hit.collider, box);
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 10, 0), Vector3::down(), 100, 1 << 5));

  // With no vertices even index 0 is out of range, so the first entry is named.
  stepper.dir().Write("package/broken.mesh", R"({"format": "hunt-mesh/1", "vertices": [], "triangles": [0, 1, 2]})");
  engine::AssetResult broken = store.Load("broken.mesh", "Mesh");
  EXPECT_EQ(broken.status, engine::EAssetStatus::AssetError);
  EXPECT_THAT(broken.message, ::testing::HasSubstr("triangles[0]"));
}

// ---------------------------------------------------------------------------------------------
// Triggers

struct EnterLog : engine::Behaviour, engine::ITriggerReceiver {
  ENGINE_COMPONENT(EnterLog, engine::Behaviour)
  std::vector<std::string>* log = nullptr;
  bool destroyOther = false;
  // Runs inside the engine's trigger dispatch. log must be set before the first enter, as it's
  // used unchecked. The name is stored before the other object is destroyed, because it can't be
  // read afterwards.
  void OnTriggerEnter(Collider* other) override {
    log->push_back(gameObject()->name + "<-" + other->gameObject()->name);
    if (destroyOther) engine::DestroyImmediate(other->gameObject());
  }
};

// Sets the object's position from a list, one entry per fixed step, and holds the last.
struct Walker : engine::Behaviour {
  ENGINE_COMPONENT(Walker, engine::Behaviour)
  std::vector<Vector3> path;
  // Never rewinds by itself: appending to path continues the walk, while replacing path midway
  // needs this set back to 0.
  std::size_t next = 0;
  void FixedUpdate() override {
    if (next < path.size()) transform()->SetPosition(path[next++]);
  }
};

struct TriggerTest : PhysicsTest {
  std::vector<std::string> log;
  GameObject* gate = nullptr;
  GameObject* walker = nullptr;
  Walker* walk = nullptr;

  // The gate: a frozen body with a box trigger at (0, 3, -1) of size (6, 4, 10); a capsule that walks.
  void Build(bool gateBody) {
    // Created before the walker, since the tests expect the gate to be told first.
    gate = GameObject::Create("gate");
    if (gateBody) gate->AddComponent<Rigidbody>()->constraints = engine::RigidbodyConstraints::FreezeAll;
    auto* box = gate->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetCenter({0, 3, -1});
    box->SetSize({6, 4, 10});
    gate->AddComponent<EnterLog>()->log = &log;
    walker = GameObject::Create("walker");
    // Starts far outside the trigger, which covers y 1 to 5 and z -6 to 4; walking along z at
    // height 1 crosses it.
    walker->transform()->SetPosition({0, 1, -20});
    walker->AddComponent<CapsuleCollider>();
    walker->AddComponent<EnterLog>()->log = &log;
    walk = walker->AddComponent<Walker>();
  }
  // z from `from` to `to` in steps of 0.5, one per fixed step.
  void WalkZ(float from, float to) {
    const float step = from < to ? 0.5f : -0.5f;
    // Both ends are included: 0.5 is exact in binary, so z reaches the end value without drift,
    // and -20 to 20 gives 81 entries. They're appended, so a second call continues the walk.
    for (float z = from; step > 0 ? z <= to : z >= to; z += step) walk->path.emplace_back(0, 1, z);
  }
  void Steps(int n) { stepper.StepFrames(n, 0.02); }
};

TEST_F(TriggerTest, OneEnterPerWalkThroughAndAgainOnReturn) {
  Build(true);
  WalkZ(-20, 20);
  Steps(81);
  EXPECT_EQ(log, (std::vector<std::string>{"gate<-walker", "walker<-gate"})) << "gate first: lower id";
  log.clear();
  WalkZ(20, -20);
  Steps(81);
  EXPECT_EQ(log, (std::vector<std::string>{"gate<-walker", "walker<-gate"}));
}

TEST_F(TriggerTest, TheBodyMayBeOnEitherSideButMustBeThere) {
  Build(false);
  WalkZ(-20, 0);
  Steps(41);
  EXPECT_TRUE(log.empty()) << "no rigid body on either side";

  // The walker hasn't left and come back: a pair that begins to count while already overlapping is
  // reported as an enter.
  walker->AddComponent<Rigidbody>();
  Steps(1);
  EXPECT_EQ(log.size(), 2u) << "a body on the walker's side";
}

TEST_F(TriggerTest, EachFixedStepIsCheckedEvenWithTwoInOneFrame) {
  Build(true);
  Steps(1);  // started: fixed updates run from the next frame
  walk->path = {{0, 1, 0}, {0, 1, -20}};  // in, then out, within one frame
  // Two fixed steps fall into this frame. The walker is out again when it ends, so a check once
  // per frame would miss the visit.
  stepper.Step(0.04);
  EXPECT_EQ(log.size(), 2u);
  log.clear();
  walk->path = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
  // Stands at 2 after the first list; without the reset only the last of the three entries would
  // be used.
  walk->next = 0;
  stepper.Step(0.06);
  EXPECT_EQ(log.size(), 2u) << "one enter for three steps inside";
}

TEST_F(TriggerTest, DisablingAndReenablingInsideEntersAgain) {
  Build(true);
  walk->path = {{0, 1, 0}};
  Steps(2);
  ASSERT_EQ(log.size(), 2u);
  // The step taken while disabled ends the pair, so enabling counts as a new enter though the
  // walker never moved. Two receivers and two enters make 4 entries.
  walker->GetComponent<CapsuleCollider>()->SetEnabled(false);
  Steps(1);
  walker->GetComponent<CapsuleCollider>()->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(TriggerTest, AReceiverMayDestroyTheOtherObject) {
  Build(true);
  // The gate is told first, so its receiver removes the walker while the walker's own call is
  // still due.
  gate->GetComponent<EnterLog>()->destroyOther = true;
  walk->path = {{0, 1, 0}};
  Steps(2);
  EXPECT_EQ(log, (std::vector<std::string>{"gate<-walker"})) << "the walker's receiver is never called";
  // The pair must not show up again. From here on walker and walk point at a destroyed object and
  // aren't used.
  Steps(2);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(TriggerTest, CollidersOfOneObjectOrOneBodyNeverPair) {
  auto* go = GameObject::Create("body");
  // One body covers both objects: the child's sphere attaches to it through the parent. The three
  // colliders overlap at the origin and one is a trigger, so only the shared object or body keeps
  // the log empty.
  go->AddComponent<Rigidbody>();
  go->AddComponent<BoxCollider>()->SetIsTrigger(true);
  go->AddComponent<SphereCollider>();
  go->AddComponent<EnterLog>()->log = &log;
  auto* child = GameObject::Create("child");
  child->transform()->SetParent(go->transform(), false);
  child->AddComponent<SphereCollider>();
  child->AddComponent<EnterLog>()->log = &log;
  Steps(3);
  EXPECT_TRUE(log.empty());
}

}  // namespace
