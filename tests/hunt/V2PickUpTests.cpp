/*
 * Tests how a customer picks up bodies: who is paid, where the body ends up and how its scale
 * moves. WillPickUpBody names the next body by UID. The task marks that body with BodyPickUp,
 * reports the profit and, for an animal, hangs it on a carrying point and raises the customer's
 * NextPickUpBody. A test sets WillPickUpBody directly for one body, or through Give steps when a
 * single tree takes several.
 */
#include <cmath>

#include "V2CustomerFixture.h"
#include "hunt/V2ShotTasks.h"
#include "sim/AnimalDropedObj.h"

namespace v2test {
namespace {

using Strings = std::vector<std::string>;

class PickUpTest : public V2CustomerTest {
 protected:
  static json PickUp() { return Task("Ver2CustomerPickUpBodyAction"); }
  // A hook step that names the body the customer picks up next.
  json Give(const Rec& customer, const Rec& body) {
    // The number gives each step its own name, so several Give steps in one tree do not overwrite
    // each other's action.
    const std::string name = "give" + std::to_string(++gives);
    // Runs when the sequence reaches the step, not when the tree is written. The tag holds one
    // UID, so it has to change between two pick-ups.
    simtest::Hooks::Get().actions[name + ".OnStart"] = [customer, uid = body->UID](bt::Task&) {
      customer->SetTag<int>(K::WillPickUpBody, uid);
    };
    return simtest::Hook(name, "Success");
  }
  engine::Transform* CarryPoint(const Rec& c, int i) {
    return Go(c)->transform()->Find(std::string(kCarryPath) + std::to_string(i));
  }
  int gives = 0;
};

TEST_F(PickUpTest, BodiesGoToThreeCarryingPoints) {
  Rec c = AddCustomer({0, 0, 0});
  std::vector<Rec> bodies;
  json steps = json::array();
  for (int i = 0; i < 4; ++i) {
    bodies.push_back(AddAnimal({1.0f + i, 0, 2}, 10 + i));
    bodies.back()->isFree = false;
    steps.push_back(Give(c, bodies.back()));
    steps.push_back(PickUp());
  }
  Run(c, steps);
  StartAll();
  ASSERT_GT(StepUntilDone(), 0);
  EXPECT_EQ(Outcome(), "ok");
  EXPECT_EQ(c->GetTag<int>(K::NextPickUpBody, -9), 4);
  std::string key;
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* body = Go(bodies[i]);
    // Past the third body the index stays at 2: body 3 hangs on point 2 beside body 2, while
    // NextPickUpBody and the numbered keys go on counting.
    EXPECT_EQ(body->transform()->parent(), CarryPoint(c, std::min(i, 2))) << i;
    EXPECT_EQ(body->transform()->localPosition(), Vector3::zero()) << i;
    EXPECT_EQ(body->transform()->localScale(), Vector3(1, 1, 1)) << i;
    EXPECT_TRUE(bodies[i]->GetTag<bool>(K::BodyPickUp, false)) << i;
    EXPECT_TRUE(Played(bodies[i], "BodyPickUp")) << i;
    EXPECT_EQ(c->GetTag<engine::Ref<engine::GameObject>>(K::PickUpBodyObj(key, i), {}).Get(), body) << i;
    EXPECT_EQ(c->GetTag<int>(K::PickUpBodyAttirbuteId(key, i), -9), 10 + i) << i;
  }
  EXPECT_TRUE(Played(c, "Gathering"));
  EXPECT_EQ(Go(c)->GetComponent<engine::Animator>()->speed, 1);
  EXPECT_EQ(profits.size(), 4u);
}

TEST_F(PickUpTest, MoneyRows) {
  Rec c = AddCustomer({0, 0, 0});
  // A golden animal.
  Rec gold = AddAnimal({5, 0, 5}, 21);
  gold->SetTag<float>(K::AnimalPriceRateByPickUp, 0.5f);
  gold->SetTag<float>(K::GoldAnimalMoneyMul, 3.0f);
  // A boss's money drop: not an animal, not carried, one diamond more.
  auto* dropObject = engine::GameObject::Create("Drop");
  dropObject->transform()->SetPosition({7, 1, 8});
  Rec drop = Record("AnimalDropedObj", dropObject->AddComponent<HuntSim::AnimalDropedObj>());
  drop->AttributeId = 31;
  HuntSim::HuntGroundRegistry::AddActorToHuntGroundNoStartBehavior(drop, HuntSim::HgState::Acting);
  drop->SetTag<int>(K::IsBoss, 1);
  drop->SetTag<float>(K::AnimalPriceRateByPickUp, 1.0f);
  drop->SetTag<float>(K::GoldAnimalMoneyMul, 2.0f);
  engine::Transform* dropParent = dropObject->transform()->parent();
  Run(c, json::array({Give(c, gold), PickUp(), Give(c, drop), PickUp()}));
  StartAll();
  ASSERT_GT(StepUntilDone(), 0);
  ASSERT_EQ(profits.size(), 3u);
  struct Row {
    int attr;
    float percent;
    Vector3 at;
    float delay;
    const char* type;
  };
  // The money percent is the pick-up rate times the multiplier: 0.5 * 3 = 1.5 and 1 * 2 = 2; the
  // diamond's 1 is without the multiplier. The height is 3 for both, though they lie at 0 and 1,
  // so it is set and not added.
  const Row rows[] = {{21, 1.5f, {5, 3, 5}, 0, "Money"}, {31, 2, {7, 3, 8}, 0, "Money"}, {31, 1, {7, 3, 8}, 1.5f, "Diamond"}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(profits[i].AttributeId, rows[i].attr) << i;
    // Despite the field's name, this carries the customer's UID.
    EXPECT_EQ(profits[i].AnimalUid, c->UID) << i;
    EXPECT_FLOAT_EQ(profits[i].ProfitPercent, rows[i].percent) << i;
    EXPECT_EQ(profits[i].Position, rows[i].at) << i;
    EXPECT_EQ(profits[i].UiDelay, rows[i].delay) << i;
    EXPECT_EQ(profits[i].ProfitType, rows[i].type) << i;
    EXPECT_EQ(profits[i].Mul, -1) << i;
  }
  // Only the animal is counted and carried; the drop stays where it was, at full size.
  EXPECT_EQ(c->GetTag<int>(K::NextPickUpBody, -9), 1);
  EXPECT_EQ(dropObject->transform()->parent(), dropParent);
  EXPECT_EQ(dropObject->transform()->localScale(), Vector3(1, 1, 1));
  EXPECT_TRUE(drop->GetTag<bool>(K::BodyPickUp, false));
}

TEST_F(PickUpTest, ScaleShrinksThenGrowsToTheCarryingScale) {
  Rec c = AddCustomer({0, 0, 0});
  Rec body = AddAnimal({1, 0, 1});
  Go(body)->transform()->SetLocalScale({2, 2, 2});
  body->SetTag<float>(K::PickUpBodyScaleX, 0.5f);
  body->SetTag<float>(K::PickUpBodyScaleY, 0.5f);
  body->SetTag<float>(K::PickUpBodyScaleZ, 0.5f);
  c->SetTag<int>(K::WillPickUpBody, body->UID);
  Run(c, PickUp());
  StartAll();
  // Shrink over 0.3 s: (1 - ease-in-sine) of 2; then grow: ease-out-sine of 0.5, held at full size past its time.
  const float expected[] = {1.5867066f, 0.5176381f, 0.3043807f, 0.4829629f, 0.5f, 0.5f};
  // One frame is 0.125 / 0.3 of a curve, or 37.5 degrees: the first gives 2 * cos(37.5) = 1.5867,
  // the second 2 * cos(75) = 0.5176, and the third, already growing, 0.5 * sin(37.5) = 0.3044.
  for (int tick = 0; tick < 6; ++tick) {
    stepper.Step();
    EXPECT_NEAR(Go(body)->transform()->localScale().x, expected[tick], 1e-5f) << tick;
  }
  EXPECT_EQ(Outcome(), "ok");
  // The test did not clear isFree itself, so the pick-up did.
  EXPECT_FALSE(body->isFree);
}

TEST_F(PickUpTest, SpeedTwoShortensThePickUp) {
  HuntSim::HuntTuning::HuntGroundSpeedMul = 2;
  Rec c = AddCustomer({0, 0, 0});
  Rec body = AddAnimal({1, 0, 1});
  c->SetTag<int>(K::WillPickUpBody, body->UID);
  Run(c, PickUp());
  StartAll();
  // 0.25 s of hunt time a frame: shrink 2 frames, grow 2, end on the next (6 frames at speed 1).
  EXPECT_EQ(StepUntilDone(), 4);
}

TEST_F(PickUpTest, MissingBodyLogsBothErrorsAndPaysNothing) {
  Rec c = AddCustomer({0, 0, 0});
  // WillPickUpBody was not set, so the task looks for UID -1. It logs two texts, the second marked
  // OnUpdate, and then succeeds, so a missing body does not fail the rest of the tree.
  Run(c, PickUp());
  StartAll();
  EXPECT_EQ(StepUntilDone(), 1);
  EXPECT_EQ(Outcome(), "ok");
  const std::string tail =
      "猎场=2, 人=" + engine::Object::ToString(c->player.Get()) + ", 人UID=" + std::to_string(c->UID) + ", 动物UID=-1";
  EXPECT_EQ(Errors("找不到要收尸的动物, " + tail), 1u);
  EXPECT_EQ(Errors("找不到要收尸的动物OnUpdate, " + tail), 1u);
  EXPECT_TRUE(profits.empty());
}

TEST_F(PickUpTest, ABodyIsPaidOnce) {
  Rec a = AddCustomer({0, 0, 0});
  Rec b = AddCustomer({0, 0, 3});
  Rec body = AddAnimal({1, 0, 1});
  a->SetTag<int>(K::WillPickUpBody, body->UID);
  b->SetTag<int>(K::WillPickUpBody, body->UID);
  Run(a, PickUp());
  StartAll();
  ASSERT_GT(StepUntilDone(0), 0);
  // Runs after a has finished, so the body already carries BodyPickUp. The task of b treats it as
  // not found, pays nothing and leaves b's load at 0.
  Run(b, PickUp());
  StartAll();
  ASSERT_GT(StepUntilDone(1), 0);
  EXPECT_EQ(profits.size(), 1u);
  EXPECT_EQ(b->GetTag<int>(K::NextPickUpBody, 0), 0);
  // The search text has a comma right after the words both errors share, so the OnUpdate error
  // does not match and is not counted here.
  EXPECT_EQ(Logged(engine::ELogLevel::Error, "找不到要收尸的动物, 猎场=2"), 1u);
  EXPECT_EQ(Go(body)->transform()->parent(), CarryPoint(a, 0));
}

TEST_F(PickUpTest, APickUpEndedEarlyFinishesAtOnce) {
  Rec c = AddCustomer({0, 0, 0});
  Rec body = AddAnimal({1, 0, 1});
  body->SetTag<float>(K::PickUpBodyScaleX, 0.5f);
  c->SetTag<int>(K::WillPickUpBody, body->UID);
  Run(c, PickUp());
  StartAll();
  stepper.Step();
  // Ending the tree during the shrink makes the task jump to its end state: body at the carrying
  // point, profit paid, animator speed 1 and scale (0.5, 1, 1), since the unset Y and Z tags count
  // as 1.
  runs[0].Finish(false);
  EXPECT_TRUE(body->GetTag<bool>(K::BodyPickUp, false));
  EXPECT_EQ(Go(body)->transform()->localScale(), Vector3(0.5f, 1, 1));
  EXPECT_EQ(Go(body)->transform()->localPosition(), Vector3::zero());
  EXPECT_EQ(Go(c)->GetComponent<engine::Animator>()->speed, 1);
  EXPECT_EQ(profits.size(), 1u);
}

TEST_F(PickUpTest, AMissingCarryingPointStillPays) {
  Rec c = AddCustomer({0, 0, 0});
  // Point 0 is the one a customer without a load uses, so the body has nowhere to go. It stays in
  // place under its old parent but is still marked and paid.
  engine::DestroyImmediate(CarryPoint(c, 0)->gameObject());
  Rec body = AddAnimal({1, 0, 1});
  engine::Transform* parent = Go(body)->transform()->parent();
  c->SetTag<int>(K::WillPickUpBody, body->UID);
  Run(c, PickUp());
  StartAll();
  ASSERT_GT(StepUntilDone(), 0);
  EXPECT_EQ(Go(body)->transform()->parent(), parent);
  EXPECT_EQ(Go(body)->transform()->position(), Vector3(1, 0, 1));
  EXPECT_TRUE(body->GetTag<bool>(K::BodyPickUp, false));
  EXPECT_EQ(profits.size(), 1u);
  EXPECT_EQ(Logged(engine::ELogLevel::Warning, "Ver2CustomerPickUpBodyAction: no "), 1u);
}

TEST_F(PickUpTest, RunAnimationFollowsTheLoad) {
  Rec empty = AddCustomer({0, 0, 0});
  Rec loaded = AddCustomer({0, 0, 3});
  // The tag alone decides the animation; no body has to hang on the customer.
  loaded->SetTag<int>(K::NextPickUpBody, 1);
  Run(empty, Task("PlayWalkOrWalkPickUpAction"));
  Run(loaded, Task("PlayWalkOrWalkPickUpAction"));
  StartAll();
  stepper.Step();
  EXPECT_TRUE(Played(empty, "Run"));
  EXPECT_FALSE(Go(empty)->transform()->Find("Root/perspire")->gameObject()->activeSelf());
  EXPECT_TRUE(Played(loaded, "RunBodyPickUp"));
  EXPECT_TRUE(Go(loaded)->transform()->Find("Root/perspire")->gameObject()->activeSelf());
}

}  // namespace
}  // namespace v2test
