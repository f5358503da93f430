#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/Physics2D.h"
#include "platform/script/EngineBindings.h"
#include "ScriptFixture.h"

namespace {

using engine::GameObject;

class PhysicsBindingsTest : public scripttest::ScriptFixture {
 protected:
  void SetUp() override { script::RegisterEngineBindings(table); }

  std::string Run(const std::string& code) {
    return env()
        .EvalAs<std::string>("(() => { try { return String(" + code +
                             "); } catch (e) { return e.name + ': ' + e.message; } })()")
        .value_or("<no value>");
  }
};

TEST_F(PhysicsBindingsTest, ScriptsCastRaysAndReadHitsByValue) {
  GameObject* gate = GameObject::Create("gate");
  gate->transform()->SetPosition({0, 0, 5});
  auto* box = gate->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  gate->AddComponent<engine::Rigidbody>();
  GameObject* disc = GameObject::Create("disc");
  disc->transform()->SetPosition({3, 0, 0});
  disc->AddComponent<engine::CircleCollider2D>();

  EXPECT_EQ(Run(R"((() => {
    const E = host.engine;
    const hit = E.Physics.Raycast(new E.Vector3(0, 0, 0), E.Vector3.forward);
    const byRay = E.Physics.Raycast(new E.Ray(new E.Vector3(0, 0, 0), new E.Vector3(0, 0, 3)), 100);
    const miss = E.Physics.Raycast(new E.Vector3(0, 0, 0), E.Vector3.up, 100, E.Physics.AllLayers);
    return [hit.collider.name, hit.distance, hit.normal.z, hit.collider instanceof E.BoxCollider,
            hit.collider.isTrigger, hit.rigidbody === hit.collider.attachedRigidbody, byRay.point.z,
            miss.collider, E.Physics.DefaultRaycastLayers].join(',');
  })())"),
            "gate,4.5,-1,true,true,true,4.5,,-5");

  EXPECT_EQ(Run(R"((() => {
    const E = host.engine;
    const box = E.Physics.Raycast(new E.Vector3(0, 0, 0), E.Vector3.forward).collider;
    box.size = new E.Vector3(1, 1, 5);
    const hit = E.Physics.Raycast(new E.Vector3(0, 0, 0), E.Vector3.forward);
    const h2 = E.Physics2D.Raycast(new E.Vector2(0, 0), new E.Vector2(1, 0));
    return [hit.distance, h2.collider.name, h2.distance, h2.fraction > 0].join(',');
  })())"),
            "2.5,disc,2.5,true");
  EXPECT_EQ(box->size().z, 5.0f);
}

TEST_F(PhysicsBindingsTest, ScriptsReachBodiesThroughTheirHits) {
  GameObject* crate = GameObject::Create("crate");
  crate->transform()->SetPosition({0, 0, 5});
  crate->AddComponent<engine::SphereCollider>();
  auto* body = crate->AddComponent<engine::Rigidbody>();
  GameObject* puck = GameObject::Create("puck");
  puck->transform()->SetPosition({3, 0, 7});
  puck->AddComponent<engine::BoxCollider2D>();
  auto* body2d = puck->AddComponent<engine::Rigidbody2D>();

  EXPECT_EQ(Run(R"((() => {
    const E = host.engine;
    const rb = E.Physics.Raycast(new E.Vector3(0, 0, 0), E.Vector3.forward).rigidbody;
    rb.constraints = 126;
    rb.isKinematic = true;
    rb.MovePosition(new E.Vector3(0, 2, 5));
    const rb2 = E.Physics2D.Raycast(new E.Vector2(0, 0), new E.Vector2(1, 0)).collider.attachedRigidbody;
    rb2.AddForce(new E.Vector2(1, 2));
    rb2.AddForce(new E.Vector2(0, 4), 1);
    return [rb.position.y, rb2.position.x, rb2.bodyType].join(',');
  })())"),
            "2,3,0");
  EXPECT_EQ(body->constraints, engine::RigidbodyConstraints::FreezeAll);
  EXPECT_TRUE(body->isKinematic);
  EXPECT_EQ(crate->transform()->position(), engine::Vector3(0, 2, 5));
  ASSERT_EQ(body2d->forces().size(), 2u);
  EXPECT_EQ(body2d->forces()[1].mode, engine::ForceMode2D::Impulse);
  EXPECT_EQ(body2d->forces()[1].force, engine::Vector2(0, 4));
}


// Lists and buffers from script: the order, mask and buffer-length rules of the engine queries survive the
// crossing. Scene: "far" box at z 6 (layer 0, made first), "near" sphere at z 2 (layer 8), "ignored" box at z 4
// (layer 2); 2D: "disc" at the origin, "square" at x 1 (layer 8), "lone" at x 5.
TEST_F(PhysicsBindingsTest, ScriptsGetListsAndFillBuffersInQueryOrder) {
  auto place = [](const char* name, engine::Vector3 at, int layer) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->SetLayer(layer);
    return go;
  };
  place("far", {0, 0, 6}, 0)->AddComponent<engine::BoxCollider>();
  place("near", {0, 0, 2}, 8)->AddComponent<engine::SphereCollider>();
  place("ignored", {0, 0, 4}, 2)->AddComponent<engine::BoxCollider>();
  place("disc", {0, 0, 0}, 0)->AddComponent<engine::CircleCollider2D>();
  place("square", {1, 0, 0}, 8)->AddComponent<engine::BoxCollider2D>();
  place("lone", {5, 0, 0}, 0)->AddComponent<engine::CircleCollider2D>();
  auto* hull = place("hull", {0, 50, 0}, 0)->AddComponent<engine::MeshCollider>();
  hull->SetSharedMesh(std::make_shared<engine::Mesh>(
      std::vector<engine::Vector3>{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, std::vector<int>{0, 1, 2}));
  place("bare", {0, 60, 0}, 0)->AddComponent<engine::MeshCollider>();

  const std::string prelude = R"(const E = host.engine; const O = new E.Vector3(0, 0, 0);
    const ray = new E.Ray(O, E.Vector3.forward);
    const names = list => list.map(c => c === null ? 'null' : c.name).join(' ');
    const hits = list => list.map(h => h.collider === null ? 'null' : h.collider.name + '@' + h.distance).join(' ');)";
  struct Case {
    const char* what;
    const char* code;
    const char* expected;
  };
  const Case cases[] = {
      {"ray hits nearest first, default mask skips layer 2", "hits(E.Physics.RaycastAll(ray))", "near@1.5 far@5.5"},
      {"all layers", "hits(E.Physics.RaycastAll(ray, 100, E.Physics.AllLayers))", "near@1.5 ignored@3.5 far@5.5"},
      {"origin and direction form, one layer", "hits(E.Physics.RaycastAll(O, E.Vector3.forward, 100, 1 << 8))",
       "near@1.5"},
      {"distance cut", "hits(E.Physics.RaycastAll(ray, 4, E.Physics.AllLayers))", "near@1.5 ignored@3.5"},
      {"nothing along the ray is an empty array", "E.Physics.RaycastAll(O, E.Vector3.up).length", "0"},
      {"a one-slot buffer takes the nearest",
       "(() => { const b = [null]; const n = E.Physics.RaycastNonAlloc(ray, b, 100, E.Physics.AllLayers);"
       " return n + ' ' + hits(b); })()",
       "1 near@1.5"},
      {"a long buffer: the count, then empty hits",
       "(() => { const b = [null, null, null, null]; const n = E.Physics.RaycastNonAlloc(ray, b, 100, -1);"
       " return n + ' ' + hits(b); })()",
       "3 near@1.5 ignored@3.5 far@5.5 null"},
      {"an empty buffer gets nothing", "E.Physics.RaycastNonAlloc(ray, [])", "0"},
      {"overlaps in creation order", "names(E.Physics.OverlapSphere(new E.Vector3(0, 0, 4), 2.5))", "far near ignored"},
      {"overlap mask", "names(E.Physics.OverlapSphere(new E.Vector3(0, 0, 4), 2.5, 1 | 1 << 2))", "far ignored"},
      {"overlap buffer shorter than the hits",
       "(() => { const b = [null, null]; const n = E.Physics.OverlapSphereNonAlloc(new E.Vector3(0, 0, 4), 2.5, b);"
       " return n + ' ' + names(b); })()",
       "2 far near"},
      {"past the count a collider slot keeps its own, anything else comes back empty",
       "(() => { const b = [null, 'x', E.Physics.OverlapSphere(new E.Vector3(0, 0, 2), 0.1)[0]];"
       " const n = E.Physics.OverlapSphereNonAlloc(new E.Vector3(0, 0, 6), 1, b); return n + ' ' + names(b); })()",
       "1 far null near"},
      {"circle overlap", "names(E.Physics2D.OverlapCircleAll(new E.Vector2(0, 0), 1))", "disc square"},
      {"circle overlap mask", "names(E.Physics2D.OverlapCircleAll(new E.Vector2(0, 0), 10, 1 << 8))", "square"},
      {"circle buffer",
       "(() => { const b = [null]; const n = E.Physics2D.OverlapCircleNonAlloc(new E.Vector2(0, 0), 10, b);"
       " return n + ' ' + names(b); })()",
       "1 disc"},
      {"point overlap", "names(E.Physics2D.OverlapPointAll(new E.Vector2(1.2, 0)))", "square"},
      {"point outside everything", "E.Physics2D.OverlapPointAll(new E.Vector2(3, 0)).length", "0"},
      {"a collider's world box",
       "(() => { const b = E.Physics.OverlapSphere(new E.Vector3(0, 0, 2), 0.1)[0].bounds;"
       " return [b.center.z, b.size.x, b.min.z, b instanceof E.Bounds].join(' '); })()",
       "2 1 1.5 true"},
      {"a mesh collider's mesh",
       "(() => { const m = E.Physics.OverlapSphere(new E.Vector3(0.2, 50, 0.2), 0.5)[0].sharedMesh;"
       " return [m.vertices.length, m.triangles.join(':'), m.bounds.max.x].join(' '); })()",
       "3 0:1:2 1"},
      {"a mesh collider without a mesh", "E.Physics.OverlapSphere(new E.Vector3(0, 60, 0), 0.5).length", "0"},
      {"a buffer must be an array", "E.Physics.RaycastNonAlloc(ray, 3)",
       "TypeError: engine.Physics.RaycastNonAlloc: expected an array, got number"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Run("(() => {" + prelude + " return " + c.code + "; })()"), c.expected) << c.what;
}

}  // namespace
