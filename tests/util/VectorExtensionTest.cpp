/*
 * Checks the 2D and 3D vector helpers: plain arithmetic, angles, random points, and
 * nearest-collider and sprite queries. The tests are mostly tables of a label, a result and an
 * expected value, with 2D results often lifted to Vector3 so that one table holds both kinds.
 * Random points run against a scripted generator that replays queued numbers and logs the draws.
 * The collider tests create game objects first and then query them, from C++ and from scripts that
 * pass their own arrays as buffers.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/Physics2D.h"
#include "platform/engine/render/Renderer.h"
#include "platform/script/EngineBindings.h"
#include "platform/script/ScriptFixture.h"
#include "support/FrameStepper.h"
#include "support/ScriptedRandom.h"
#include "util/Bindings.h"
#include "util/Vector2Extension.h"
#include "util/Vector3Extension.h"

namespace HuntGame {
namespace {

using engine::Vector2;
using engine::Vector3;
using Draws = std::vector<std::string>;
using V2 = Vector2Extension;
using V3 = Vector3Extension;

// Absorbs the rounding of float trigonometry: a quarter turn leaves a tiny remainder where the
// exact answer is 0.
constexpr float kTol = 1e-4f;

void ExpectNear(const Vector3& a, const Vector3& b, float tol = kTol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}
void ExpectNear(const Vector2& a, const Vector2& b, float tol = kTol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
}

TEST(VectorExtension, ValueOperations) {
  struct Case {
    const char* what;
    Vector3 actual;
    Vector3 expected;
  };
  // Ties show the rounding rule: 2.5 snaps to 2 and 3.5 to 4, while 7.4 with step 2 is 3.7 steps,
  // rounds to 4 and gives 8. Bounds takes a centre and a full size, so size (2, 4, 20) reaches 1,
  // 2 and 10 from the centre and (5, 5, 5) becomes (1, 2, 5). The chained row goes (1, 2, 3), (1,
  // 5, 3), (2, 5, 4), (2, 10, 12).
  const Case cases[] = {
      // Halves go to the even integer; a zero step leaves the component.
      {"SnapBy halves", V3::SnapBy({2.5f, 7, -2.5f}, {1, 0, 1}), {2, 7, -2}},
      {"SnapBy 3.5 and steps", V3::SnapBy({3.5f, 7.4f, 1e-8f}, {1, 2, 1e-9f}), {4, 8, 1e-8f}},
      {"SnapBy 2D", V2::ToV3(V2::SnapBy({-2.5f, 5.1f}, {1, 0})), {-2, 5.1f, 0}},
      {"Lerp past the end is the target", V3::Lerp({1, 1, 1}, {3, 5, 7}, 1.5f), {3, 5, 7}},
      {"Lerp before the start is the source", V3::Lerp({1, 1, 1}, {3, 5, 7}, -1), {1, 1, 1}},
      {"Lerp halfway", V3::Lerp({1, 1, 1}, {3, 5, 7}, 0.5f), {2, 3, 4}},
      {"Lerp 2D clamps", V2::ToV3(V2::Lerp({0, 0}, {2, 4}, 1.5f)), {2, 4, 0}},
      {"Lerp 2D before the start", V2::ToV3(V2::Lerp({0, 0}, {2, 4}, -1)), {0, 0, 0}},
      {"RotateBy 2D a quarter", V2::ToV3(V2::RotateBy({2, 0}, 90)), {0, 2, 0}},
      {"RotateBy 2D of zero", V2::ToV3(V2::RotateBy({0, 0}, 45)), {0, 0, 0}},
      {"RotateBy 3D about up", V3::RotateBy({1, 0, 0}, 90, Vector3::up()), {0, 0, -1}},
      {"PositionOnArc with a negative radius", V2::ToV3(V2::PositionOnArc({0, 0}, -2, 0)), {-2, 0, 0}},
      {"PositionOnArc a quarter", V2::ToV3(V2::PositionOnArc({1, 1}, 2, 90)), {1, 3, 0}},
      {"PositionOnArcXZ keeps height", V3::PositionOnArcXZ({1, 5, 1}, 2, 90), {1, 5, 3}},
      {"Clamp below min first", V3::Clamp({-1, 5, 20}, {0, 0, 0}, {10, 10, 10}), {0, 5, 10}},
      {"Clamp to a box", V3::Clamp({5, 5, 5}, engine::Bounds({0, 0, 0}, {2, 4, 20})), {1, 2, 5}},
      {"Clamp 2D to a rectangle", V2::ToV3(V2::Clamp({5, -5}, engine::Rect(0, 0, 2, 3))), {2, 0, 0}},
      {"New, Offset and Scale", V3::ScaleYZ(V3::OffsetXZ(V3::NewY({1, 2, 3}, 5), 1, 1), 2, 3), {2, 10, 12}},
      {"GetScaled and Divide", V3::Divide(V3::GetScaled({2, 3, 4}, {2, 2, 2}), {4, 3, 2}), {1, 2, 4}},
      {"XZV3 of XZV2", V2::XZV3(V3::XZV2({1, 9, 2})), {1, 0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectNear(c.actual, c.expected);
  }
  // Kept out of the table because infinity minus infinity is NaN, which no tolerance accepts.
  // Dividing by a zero component is passed through as infinity.
  EXPECT_TRUE(std::isinf(V3::Divide({1, 1, 1}, {0, 1, 1}).x));
  EXPECT_TRUE(V3::IsUniformScale({2, 2.0000001f, 2}));
  EXPECT_FALSE(V3::IsUniformScale({2, 2, 2.1f}));
  // Equal components are enough, even when they are zero.
  EXPECT_TRUE(V2::IsUniformScale({0, 0}));
}

TEST(VectorExtension, AnglesOnTheGroundAndInThePlane) {
  struct Case {
    const char* what;
    float actual;
    float expected;
  };
  // The two planes differ at the half turn: along -x the ground angle is +180 and the 2D angle
  // -180. The ground angle ignores height, so straight up is atan2(0, 0) = 0. The 3D AngleTo takes
  // its sign from the cross product against the axis: x to z gives (0, -1, 0), opposite to up,
  // hence -90. Opposite vectors have a zero cross product and count as positive.
  const Case cases[] = {
      {"AngleOnXZ along -x is +180", V3::AngleOnXZ({-1, 5, 0}), 180},
      {"AngleOnXZ along +z", V3::AngleOnXZ({0, 3, 1}), 90},
      {"AngleOnXZ along -z", V3::AngleOnXZ({0, 0, -1}), -90},
      {"AngleOnXZ straight up", V3::AngleOnXZ({0, 7, 0}), 0},
      {"AngleOnXZ is atan2(z, x)", V3::AngleOnXZ({-3, 0, -4}), std::atan2(-4.0f, -3.0f) * 57.29578f},
      {"2D Angle along -x is -180", V2::Angle({-1, 0}), -180},
      {"2D Angle along +y", V2::Angle({0, 3}), 90},
      {"2D Angle along -y", V2::Angle({0, -3}), -90},
      {"2D AngleTo", V2::AngleTo({0, 1}, {1, 0}), -90},
      {"3D AngleTo, zero cross product counts as positive", V3::AngleTo({1, 0, 0}, {-1, 0, 0}, Vector3::up()), 180},
      {"3D AngleTo against the axis", V3::AngleTo({1, 0, 0}, {0, 0, 1}, Vector3::up()), -90},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.actual, c.expected, kTol) << c.what;
}

TEST(VectorExtension, RandomPointsDrawInTheirOrder) {
  struct Case {
    const char* what;
    // Returned one by one as the results of the draws, so their order must match the order in
    // which the helper asks.
    std::vector<float> floats;
    // Deferred, because the helper may draw only after the loop has set up the generator and
    // queued the numbers.
    std::function<Vector3()> run;
    // The expected log, with the bounds of each draw. It catches swapped draws even where the
    // resulting point would agree.
    Draws draws;
    Vector3 expected;
  };
  // Sector XZ draws distance 3 and angle 90, so (1, 5, 1) moves 3 along z to (1, 5, 4). The 2D
  // sector takes its outer radius before the inner one: arguments 4, 1 draw from Range(1,4). On
  // the sphere, z = 0 and turn 0 give the direction (1, 0, 0), and radius 2 leads from (1, 1, 1)
  // to (3, 1, 1).
  const Case cases[] = {
      // Distance first, then angle.
      {"sector XZ", {3, 90}, [] { return V3::RandomPositionInSectorXZ({1, 5, 1}, 3); }, {"Range(0,3)", "Range(0,360)"},
       {1, 5, 4}},
      {"sector 2D", {2, 180}, [] { return V2::ToV3(V2::RandomPositionInSector({0, 0}, 4, 1, 90, 270)); },
       {"Range(1,4)", "Range(90,270)"}, {-2, 0, 0}},
      {"arc XZ", {0}, [] { return V3::RandomPositionOnArcXZ({0, 2, 0}, 3); }, {"Range(0,360)"}, {3, 2, 0}},
      {"arc 2D", {90}, [] { return V2::ToV3(V2::RandomPositionOnArc({1, 1}, 1, 45, 135)); }, {"Range(45,135)"},
       {1, 2, 0}},
      // Direction (z, then the turn about z), then distance: z = 1 is straight along +z.
      {"in sphere", {1, 0, 2}, [] { return V3::RandomPositionInSphere({0, 0, 0}, 5, 2); },
       {"Range(-1,1)", "Range(0,6.2831855)", "Range(2,5)"}, {0, 0, 2}},
      {"on sphere", {0, 0}, [] { return V3::RandomPositionOnSphere({1, 1, 1}, 2); }, {"Range(-1,1)", "Range(0,6.2831855)"},
       {3, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh generator for each case keeps queued numbers and logged draws from leaking into the
    // next.
    testsupport::ScriptedRandom random;
    for (float f : c.floats) random.QueueFloat(f);
    ExpectNear(c.run(), c.expected);
    EXPECT_EQ(random.Draws(), c.draws);
  }
}

TEST(VectorExtension, ASectorPointStaysWithinItsRadiusAtTheCentresHeight) {
  testsupport::ScriptedRandom random(7);  // the fallback generator draws
  for (int i = 0; i < 200; ++i) {
    const Vector3 p = V3::RandomPositionInSectorXZ({1, 5, 1}, 3);
    // Exact, because the height has to be carried over from the centre untouched.
    EXPECT_EQ(p.y, 5.0f);
    EXPECT_LE(Vector2::Distance({p.x, p.z}, {1, 1}), 3.0f + kTol);
  }
}

struct NearestTest : ::testing::Test {
  testsupport::FrameStepper stepper;

  // Returns the component, not the object; callers reach the object through gameObject() when they
  // need to set a layer or add a renderer.
  template <class T>
  T* Make(const std::string& name, const Vector3& position) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(position);
    return go->AddComponent<T>();
  }
  // Turns a null result into "none", so hits and misses fit the same string comparison.
  static std::string Name(const engine::Transform* t) { return t ? t->gameObject()->name : "none"; }
};

TEST_F(NearestTest, TheNearestColliderInTheQuerysOrder) {
  // Made far first, so the overlap order (creation) differs from the distance order.
  Make<engine::SphereCollider>("far", {4, 0, 0});
  // tieA and tieB both lie 2 from the origin, on opposite sides, so only the query's order can
  // decide between them.
  Make<engine::SphereCollider>("tieA", {0, 2, 0});
  Make<engine::SphereCollider>("tieB", {0, -2, 0});
  // At distance 1 this is the closest collider, and it is alone on layer 8, so the mask decides
  // whether it or a tie wins.
  Make<engine::SphereCollider>("layered", {0, 0, 1})->gameObject()->SetLayer(8);
  // The 2D queries see only the 2D colliders, so the same far and tie layout is built again for
  // them.
  Make<engine::CircleCollider2D>("far2", {4, 0, 0});
  Make<engine::CircleCollider2D>("tie2A", {0, 2, 0});
  Make<engine::CircleCollider2D>("tie2B", {0, -2, 0});
  // All bits set except bit 8; a mask of -1 admits all layers.
  const int notLayer8 = ~(1 << 8);

  // The buffer's length caps how many hits are considered. With one slot the first collider
  // listed, "far" at distance 4, wins although nearer ones exist.
  std::array<engine::Collider*, 1> one{};
  std::array<engine::Collider*, 8> eight{};
  std::array<engine::Collider2D*, 1> one2{};
  struct Case {
    const char* what;
    std::function<engine::Transform*()> run;
    const char* expected;
  };
  const Case cases[] = {
      {"nothing in range", [] { return V3::GetNearest({100, 0, 0}, 1, -1); }, "none"},
      {"equal distances: the first listed", [&] { return V3::GetNearest({0, 0, 0}, 10, notLayer8); }, "tieA"},
      {"a layer in the mask", [&] { return V3::GetNearest({0, 0, 0}, 10, -1); }, "layered"},
      {"a buffer of one sees only the first", [&] { return V3::GetNearestNonAlloc({0, 0, 0}, 10, one, -1); }, "far"},
      {"a buffer long enough", [&] { return V3::GetNearestNonAlloc({0, 0, 0}, 10, eight, notLayer8); }, "tieA"},
      {"2D nothing in range", [] { return V2::GetNearest({100, 0}, 1, -1); }, "none"},
      {"2D equal distances", [] { return V2::GetNearest({0, 0}, 10, -1); }, "tie2A"},
      {"2D buffer of one", [&] { return V2::GetNearestNonAlloc({0, 0}, 10, one2, -1); }, "far2"},
  };
  for (const Case& c : cases) EXPECT_EQ(Name(c.run()), c.expected) << c.what;
}

TEST_F(NearestTest, TheTopMostSpriteUnderAPoint) {
  Make<engine::BoxCollider2D>("bare", {0, 0, 0});
  // A hit without a sprite renderer is passed over, so a point covered only by such colliders
  // gives null.
  EXPECT_EQ(V2::GetTopMostHitSprite({0, 0}, -1), nullptr) << "colliders without sprite renderers";
  auto low = Make<engine::BoxCollider2D>("low", {0, 0, 0});
  low->gameObject()->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(1);
  auto high = Make<engine::BoxCollider2D>("high", {0.2f, 0, 0});
  high->gameObject()->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(5);
  // Ties with "high" at sorting order 5 but is created later.
  auto same = Make<engine::BoxCollider2D>("same", {0.1f, 0, 0});
  same->gameObject()->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(5);
  EXPECT_EQ(Name(V2::GetTopMostHitSprite({0, 0}, -1)), "high") << "equal orders keep the earlier";
  // Moving "high" to layer 9 and masking that layer out leaves "same" with order 5 above "low"
  // with order 1.
  high->gameObject()->SetLayer(9);
  EXPECT_EQ(Name(V2::GetTopMostHitSprite({0, 0}, ~(1 << 9))), "same");
  EXPECT_EQ(Name(V2::GetTopMostHitSprite({3, 3}, -1)), "none");
}

struct VectorExtensionScriptTest : scripttest::ScriptFixture {
  void SetUp() override {
    script::RegisterEngineBindings(table);
    RegisterUtilBindings(table);
  }
  // Evaluates one expression and turns the outcome into text: null becomes "null", and a thrown
  // error becomes its name and message, so tables can expect errors as strings. "<no value>"
  // remains for code that fails outside the try, such as a syntax error.
  std::string Run(const std::string& code) {
    return env()
        .EvalAs<std::string>("(() => { try { return String(" + code +
                             "); } catch (e) { return e.name + ': ' + e.message; } })()")
        .value_or("<no value>");
  }
};

TEST_F(VectorExtensionScriptTest, ScriptsFillTheirOwnColliderBuffer) {
  // Puts a 3D and a 2D collider on the same object, so both families of queries find the same
  // names.
  auto make = [](const std::string& name, const Vector3& p) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(p);
    go->AddComponent<engine::SphereCollider>();
    go->AddComponent<engine::CircleCollider2D>();
  };
  make("far", {4, 0, 0});
  make("near", {1, 0, 0});
  // Stored on globalThis because the cases are evaluated separately and still need these names.
  ASSERT_TRUE(env().Eval("globalThis.V3 = host.HuntGame.Vector3Extension; globalThis.V2 = host.HuntGame.Vector2Extension;"
                         "globalThis.O = {x: 0, y: 0, z: 0};"));
  // With three slots and two hits the array reads far, near and an empty slot, which join renders
  // as "far,near,". The nearest is chosen from the filled slots, and an empty array therefore
  // yields null.
  struct Case {
    const char* code;
    const char* result;
  } cases[] = {
      // One slot: only the first collider of the query's order is a candidate, and it lands in the buffer.
      {"(() => { const buf = [null]; const t = V3.GetNearestNonAlloc(O, 10, buf, -1);"
       " return [t.name, buf.length, buf[0].name, buf[0] instanceof host.engine.SphereCollider].join(); })()",
       "far,1,far,true"},
      {"(() => { const buf = new Array(3); const t = V3.GetNearestNonAlloc(O, 10, buf, -1);"
       " return t.name + ':' + buf.map(c => c && c.name).join(','); })()",
       "near:far,near,"},
      {"V3.GetNearestNonAlloc(O, 10, [], -1)", "null"},
      {"V3.GetNearestNonAlloc(O, 10, 1, -1)",
       "TypeError: HuntGame.Vector3Extension.GetNearestNonAlloc: expected an array, got number"},
      {"(() => { const buf = [null]; const t = V2.GetNearestNonAlloc({x: 0, y: 0}, 10, buf, -1);"
       " return t.name + ',' + (buf[0] instanceof host.engine.CircleCollider2D); })()",
       "far,true"},
      {"V3.GetNearest(O, 10, -1).name", "near"},
      {"V3.AngleOnXZ({x: -1, y: 5, z: 0})", "180"},
      {"V2.Angle({x: -1, y: 0})", "-180"},
      {"V3.Clamp({x: 5, y: 5, z: 5}, new host.engine.Bounds(O, {x: 2, y: 2, z: 2})).x", "1"},
      {"V2.Clamp({x: 5, y: -5}, new host.engine.Rect(0, 0, 2, 3)).y", "0"},
      {"V3.RandomPositionInSectorXZ({x: 1, y: 5, z: 1}, 3).y", "5"},
      {"V3.SnapBy({x: 2.5, y: 7, z: -2.5}, {x: 1, y: 0, z: 1}).z", "-2"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.code), c.result) << c.code;
}

}  // namespace
}  // namespace HuntGame
