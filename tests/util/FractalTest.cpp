/*
 * Grows Fractal trees and checks the finished hierarchy. A test adds the component to a fresh
 * object, steps frames until the tree is complete, then reads object names, child transforms and
 * the static Serial counter. That counter is shared by the tests in the process, so the fixture
 * resets it before each one.
 */
#include "util/Fractal.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "support/FrameStepper.h"

namespace HuntGame {
namespace {

using engine::Vector3;

class FractalTest : public ::testing::Test {
 protected:
  void SetUp() override { Fractal::Serial = 0; }
  testsupport::FrameStepper stepper;
};

// A root of depth 4 with five children per object gives 1 + 5 + 25 + 125 = 156 objects.
TEST_F(FractalTest, DepthFourBuildsAHundredAndFiftySixObjects) {
  engine::GameObject* root = engine::GameObject::Create("Root");
  root->AddComponent<Fractal>();
  stepper.StepFrames(6);
  const auto all = engine::FindObjectsOfType<Fractal>();
  EXPECT_EQ(all.size(), 156u);
  EXPECT_EQ(Fractal::Serial, 156);
  EXPECT_EQ(root->name, "Fractal");
  ASSERT_EQ(root->transform()->childCount(), 5);

  std::set<std::string> names;
  for (Fractal* f : all) names.insert(f->gameObject()->name);
  EXPECT_EQ(names.size(), 156u);
  // Child names join depth and serial; the root takes serial 0, so its first child is 3_1.
  EXPECT_TRUE(names.count("Fractal3_1"));
  EXPECT_TRUE(names.count("Fractal1_155"));

  const Vector3 positions[] = {Vector3::up(), Vector3::right(), Vector3::left(), Vector3::forward(), Vector3::back()};
  const Vector3 eulers[] = {{0, 0, 0}, {0, 0, -90}, {0, 0, 90}, {90, 0, 0}, {-90, 0, 0}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    engine::Transform* child = root->transform()->GetChild(i);
    EXPECT_EQ(child->GetComponent<Fractal>()->depth, 3);
    EXPECT_TRUE(Vector3::ExactlyEquals(child->localScale(), Vector3(0.5f, 0.5f, 0.5f)));
    EXPECT_TRUE(Vector3::ExactlyEquals(child->localPosition(), positions[i] * 0.75f));
    EXPECT_TRUE(engine::Quaternion::ExactlyEquals(child->localRotation(), engine::Quaternion::Euler(eulers[i])));
    EXPECT_EQ(child->childCount(), 5);
  }
}

// Depth 1 is the leaf level: it takes a serial but adds no children.
TEST_F(FractalTest, DepthOneNamesItselfOnly) {
  engine::GameObject* go = engine::GameObject::Create("One");
  go->AddComponent<Fractal>(1);
  stepper.StepFrames(2);
  EXPECT_EQ(go->name, "Fractal");
  EXPECT_EQ(go->transform()->childCount(), 0);
  EXPECT_EQ(Fractal::Serial, 1);
}

}  // namespace
}  // namespace HuntGame
