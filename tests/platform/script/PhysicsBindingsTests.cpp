#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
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

}  // namespace
