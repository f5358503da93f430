/*
 * Loads a small object template from JSON and checks that its component fields, including a
 * reference to another object, arrive in the rig and outline records. It then copies the object
 * and checks that the copy's reference points at the copy's own child.
 */
#include <gtest/gtest.h>

#include "platform/engine/AssetTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/packages/AimRig.h"
#include "platform/packages/OutlineHighlight.h"
#include "platform/packages/PackageTypes.h"
#include "support/FrameStepper.h"

namespace {

// The hunter's aim and the animal's outline as a template gives them; a copied hunter aims inside its copy.
TEST(RigRecordTest, TemplatesFillTheRecordsAndCopiesFollowTheirTargets) {
  // The template names its components by text, so the package types are registered before the
  // store loads it.
  pkg::RegisterPackageTypes();
  testsupport::FrameStepper stepper;
  // The target refers to id 2, which appears later in the document as the child "Spine".
  stepper.dir().Write("content/hunter.json", R"({"root": {"id": 1, "name": "Hunter", "components": [
      {"type": "pkg.AimRig", "fields": {"target": {"ref": 2}, "positionWeight": 0.5}},
      {"type": "pkg.OutlineHighlight", "fields": {"highlighted": true}}],
    "children": [{"id": 2, "name": "Spine"}]}})");
  engine::AssetStore store({stepper.dir().path() / "content"});
  engine::AssetResult loaded = store.Load("hunter.json", "ObjectTemplate");
  ASSERT_TRUE(loaded.ok()) << loaded.message;
  engine::GameObject* hunter = engine::Instantiate(*std::static_pointer_cast<engine::ObjectTemplate>(loaded.asset));
  ASSERT_NE(hunter, nullptr);
  auto* rig = hunter->GetComponent<pkg::AimRig>();
  ASSERT_NE(rig, nullptr);
  EXPECT_FLOAT_EQ(rig->positionWeight, 0.5f);
  ASSERT_TRUE(rig->target);
  EXPECT_EQ(rig->target->gameObject()->name, "Spine");
  EXPECT_TRUE(hunter->GetComponent<pkg::OutlineHighlight>()->highlighted);

  engine::GameObject* copy = engine::Instantiate(hunter);
  auto* copiedRig = copy->GetComponent<pkg::AimRig>();
  ASSERT_TRUE(copiedRig->target);
  // Both children are called Spine, so the parent is compared: a name check would also pass if the
  // copy still aimed at the original.
  EXPECT_EQ(copiedRig->target->gameObject()->transform()->parent(), copy->transform());
  // Released aim: no target, no weight.
  rig->target = nullptr;
  rig->positionWeight = 0;
  EXPECT_FALSE(rig->target);
  engine::DestroyImmediate(copiedRig->target->gameObject());
  // Destroying the target empties the reference, so it tests false instead of dangling.
  EXPECT_FALSE(copiedRig->target);
  EXPECT_FALSE(pkg::OutlineHighlight().highlighted);
}

}  // namespace
