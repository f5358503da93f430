// Rebuilds of a settled subtree run over a kept plan of it; these check that the plan is dropped on every
// change of the hierarchy's shape and that what it places is what a fresh layout places.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/LayoutPlan.h"
#include "platform/engine/ui/LayoutRebuilder.h"
#include "platform/engine/ui/LayoutUtility.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"

namespace {

using engine::GameObject;
using engine::HorizontalLayoutGroup;
using engine::LayoutElement;
using engine::LayoutGroup;
using engine::LayoutPlan;
using engine::LayoutRebuilder;
using engine::LayoutUtility;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using engine::VerticalLayoutGroup;

// The cast to RectTransform is unchecked and relies on CreateUI giving its objects that kind of
// transform. With a null parent the object stays a root of its own, which is how the tree roots
// and the spare objects are made.
RectTransform* MakeUI(const std::string& name, RectTransform* parent) {
  auto* rt = static_cast<RectTransform*>(GameObject::CreateUI(name)->transform());
  if (parent != nullptr) rt->SetParent(parent, false);
  return rt;
}

// A list of two panels and a footer:
//   root (vertical)  ── panelA (horizontal): icon (image 40 x 30), label (wrapping text), spacer (flexible)
//                    ── panelB (vertical):   row0..row2 (text + element), row1 starting inactive when asked
//                    ── footer (element, 30 high)
struct Tree {
  // These pointers do not own their objects, and Tree has no destructor, so the hierarchy outlives
  // the struct. A test that builds many trees has to destroy their roots itself.
  RectTransform* root = nullptr;
  RectTransform* panelA = nullptr;
  RectTransform* panelB = nullptr;
  RectTransform* footer = nullptr;
  RectTransform* icon = nullptr;
  RectTransform* label = nullptr;
  RectTransform* spacer = nullptr;
  // Indexed by order of creation, not by sibling position: after a reorder rows[0] is still the
  // object named Row0.
  std::vector<RectTransform*> rows;

  explicit Tree(bool row1Inactive = false) {
    root = MakeUI("Root", nullptr);
    root->SetSizeDelta(Vector2(300, 1000));
    // With an off-centre pivot here and four different paddings below, a mixed-up side or axis
    // changes the placed numbers instead of cancelling out.
    root->SetPivot(Vector2(0.2f, 0.7f));
    auto* v = root->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->SetPadding({4, 6, 8, 2});
    v->SetSpacing(3);
    v->SetChildForceExpandHeight(false);
    panelA = MakeUI("PanelA", root);
    auto* h = panelA->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->SetSpacing(5);
    h->SetPadding({2, 2, 1, 1});
    h->SetChildForceExpandWidth(false);
    h->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    icon = MakeUI("Icon", panelA);
    icon->gameObject()->AddComponent<engine::Image>()->SetSprite(std::make_shared<engine::Sprite>(40, 30));
    label = MakeUI("Label", panelA);
    auto* text = label->gameObject()->AddComponent<engine::Text>();
    text->SetFont(engine::Font::Named("Arial"));
    text->SetFontSize(20);
    text->SetText("a label that wraps when the panel is narrow");
    // The label carries two layout sources: the text, whose wrapping ties its height to its width,
    // and this element, on which just the flexible width is set. The label asks for one share of
    // flexible width and the spacer for two.
    label->gameObject()->AddComponent<LayoutElement>()->SetFlexibleWidth(1);
    spacer = MakeUI("Spacer", panelA);
    auto* s = spacer->gameObject()->AddComponent<LayoutElement>();
    s->SetMinWidth(10);
    s->SetFlexibleWidth(2);
    panelB = MakeUI("PanelB", root);
    auto* b = panelB->gameObject()->AddComponent<VerticalLayoutGroup>();
    b->SetSpacing(2);
    b->SetChildForceExpandHeight(false);
    b->SetChildAlignment(engine::TextAnchor::LowerRight);
    for (int i = 0; i < 3; ++i) {
      RectTransform* row = MakeUI("Row" + std::to_string(i), panelB);
      auto* t = row->gameObject()->AddComponent<engine::Text>();
      t->SetFont(engine::Font::Named("Arial"));
      // The rows differ in size on purpose of the comparison: fonts of 10, 14 and 18 and minimum
      // heights of 12, 13 and 14. Two rows in swapped places therefore give different rectangles.
      t->SetFontSize(10 + 4 * i);
      t->SetText("row " + std::to_string(i));
      row->gameObject()->AddComponent<LayoutElement>()->SetMinHeight(12.0f + i);
      rows.push_back(row);
    }
    // Row 1 is switched off after its text and element are in place, so both variants of the tree
    // hold the same objects and components and differ in activity alone.
    if (row1Inactive) rows[1]->gameObject()->SetActive(false);
    footer = MakeUI("Footer", root);
    footer->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(30);
  }
};

// Tells whether a parent places its children. A null parent, as a root has, counts as no group,
// and so does a group that is disabled or sits on an inactive object. The test is for the base
// type, so horizontal and vertical groups both match.
bool HasEnabledGroup(const Transform* t) {
  if (t == nullptr) return false;
  for (const auto& c : t->gameObject()->components())
    if (c->IsA<LayoutGroup>() && static_cast<const LayoutGroup*>(c.get())->isActiveAndEnabled()) return true;
  return false;
}

// The same shape, node for node: every placed rectangle and every group's totals are equal. Rectangles no
// group places keep whatever they had before, so only their presence is compared.
void ExpectSameLayout(const RectTransform* a, const RectTransform* b, const std::string& where) {
  // A failed ASSERT leaves this call alone: the caller goes on with the next sibling, and the test
  // body goes on too. Name and child count are checked first because the loop at the end indexes
  // the children of b by the count of a.
  ASSERT_EQ(a->gameObject()->name, b->gameObject()->name) << where;
  ASSERT_EQ(a->childCount(), b->childCount()) << where << " " << a->gameObject()->name;
  const std::string here = where + "/" + a->gameObject()->name;
  ASSERT_EQ(a->gameObject()->activeInHierarchy(), b->gameObject()->activeInHierarchy()) << here;
  // The activity of both sides is known to be equal here, so an inactive branch ends the walk for
  // both and nothing beneath it is compared.
  if (!a->gameObject()->activeInHierarchy()) return;
  // For the root the parent is null, so its own rectangle, which the test sets by hand, is left
  // out while its group totals are still compared below.
  const bool placed = HasEnabledGroup(a->parent()) && !LayoutUtility::IgnoresLayout(a);
  if (placed) {
    EXPECT_EQ(a->anchorMin(), b->anchorMin()) << here;
    EXPECT_EQ(a->anchorMax(), b->anchorMax()) << here;
    // Position and size are compared one float at a time, which demands exact equality. The
    // anchors above go through the == of Vector2, which accepts tiny differences.
    EXPECT_EQ(a->anchoredPosition().x, b->anchoredPosition().x) << here;
    EXPECT_EQ(a->anchoredPosition().y, b->anchoredPosition().y) << here;
    EXPECT_EQ(a->sizeDelta().x, b->sizeDelta().x) << here;
    EXPECT_EQ(a->sizeDelta().y, b->sizeDelta().y) << here;
  }
  const auto* ga = a->gameObject()->GetComponent<LayoutGroup>();
  const auto* gb = b->gameObject()->GetComponent<LayoutGroup>();
  // This must stop the call on a mismatch, since gb is dereferenced below after a check of ga
  // alone.
  ASSERT_EQ(ga != nullptr, gb != nullptr) << here;
  if (ga != nullptr && ga->isActiveAndEnabled()) {
    EXPECT_EQ(ga->minWidth(), gb->minWidth()) << here;
    EXPECT_EQ(ga->preferredWidth(), gb->preferredWidth()) << here;
    EXPECT_EQ(ga->flexibleWidth(), gb->flexibleWidth()) << here;
    EXPECT_EQ(ga->minHeight(), gb->minHeight()) << here;
    EXPECT_EQ(ga->preferredHeight(), gb->preferredHeight()) << here;
    EXPECT_EQ(ga->flexibleHeight(), gb->flexibleHeight()) << here;
    // The number of children a group lays out is compared, not which ones they are; a wrong order
    // shows up in the rectangles of the children instead.
    EXPECT_EQ(ga->rectChildren().size(), gb->rectChildren().size()) << here;
  }
  for (int i = 0; i < a->childCount(); ++i)
    ExpectSameLayout(static_cast<const RectTransform*>(a->GetChild(i)),
                     static_cast<const RectTransform*>(b->GetChild(i)), here);
}

// One way to alter the shape of a Tree. The same change is applied to three separate trees, so it
// has to work from its argument alone and give the same result each time.
struct ShapeChange {
  const char* name;
  bool row1Inactive;  // the tree starts with row 1 inactive
  std::function<void(Tree&)> change;
};

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<ShapeChange>& ShapeChanges() {
  static const std::vector<ShapeChange> rows = {
      {"a child moved to another group", false, [](Tree& t) { t.label->SetParent(t.panelB, false); }},
      {"a child taken out of the layout", false, [](Tree& t) { t.rows[2]->SetParent(nullptr, false); }},
      {"siblings reordered", false, [](Tree& t) { t.footer->SetSiblingIndex(0); }},
      {"a row moved last", false, [](Tree& t) { t.rows[0]->SetAsLastSibling(); }},
      {"a child deactivated", false, [](Tree& t) { t.rows[1]->gameObject()->SetActive(false); }},
      {"a child activated", true, [](Tree& t) { t.rows[1]->gameObject()->SetActive(true); }},
      {"a panel deactivated", false, [](Tree& t) { t.panelA->gameObject()->SetActive(false); }},
      {"a child ignoring layout", false,
       [](Tree& t) { t.footer->gameObject()->GetComponent<LayoutElement>()->SetIgnoreLayout(true); }},
      {"an element added", false,
       [](Tree& t) { t.icon->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(80); }},
      {"an element removed", false,
       [](Tree& t) { engine::DestroyImmediate(t.icon->gameObject()->GetComponent<engine::Image>()); }},
      {"an element disabled", false,
       [](Tree& t) { t.spacer->gameObject()->GetComponent<LayoutElement>()->SetEnabled(false); }},
      {"a group disabled", false,
       [](Tree& t) { t.panelB->gameObject()->GetComponent<VerticalLayoutGroup>()->SetEnabled(false); }},
      {"a group swapped for the other direction", false,
       [](Tree& t) {
         // Removed at once, not with the deferred Destroy: otherwise the panel would still hold
         // its horizontal group when the vertical one is added on the next line.
         engine::DestroyImmediate(t.panelA->gameObject()->GetComponent<HorizontalLayoutGroup>());
         t.panelA->gameObject()->AddComponent<VerticalLayoutGroup>()->SetChildForceExpandHeight(false);
       }},
      {"a child destroyed", false, [](Tree& t) { engine::DestroyImmediate(t.rows[0]->gameObject()); }},
  };
  return rows;
}

// What a settled plan must follow without a shape change: sizes read afresh on each pass.
void ChangeValues(Tree& t) {
  t.root->SetSizeDelta(Vector2(190, 1000));  // the label wraps onto more lines
  // This is row 2 wherever it now stands. In the case that takes row 2 out of the tree, the new
  // text changes nothing under the root. A shape change must not destroy row 2, its Text or the
  // group of panelB, as they are dereferenced here unchecked.
  t.rows.back()->gameObject()->GetComponent<engine::Text>()->SetText("a longer last row");
  t.panelB->gameObject()->GetComponent<VerticalLayoutGroup>()->SetSpacing(7);
}

// Members are built in this order and torn down in reverse, so the log capture starts after the
// stepper and ends before it.
class LayoutPlanTest : public ::testing::Test {
 protected:
  testsupport::FrameStepper stepper;
  testsupport::LogCapture log;
};

// Runs one change after another and looks at the static counter before and after each. Plans rest
// on both halves: a shape change that left the counter alone would keep a stale plan, and a value
// change that moved it would throw a good plan away.
TEST_F(LayoutPlanTest, TheHierarchyCounterMovesOnEveryShapeChangeAndOnlyThen) {
  Tree t;
  RectTransform* spare = MakeUI("Spare", nullptr);
  struct Row {
    const char* name;
    std::function<void()> change;
    bool moves;
  };
  // The order of the rows matters, as each starts from the state the last one left. The element
  // added to the icon is the one later disabled, enabled, told to ignore layout and removed. The
  // footer starts as the last of three children, so going to index 0 and back to last are both
  // real moves.
  const std::vector<Row> rows = {
      {"reparented", [&] { spare->SetParent(t.panelB, false); }, true},
      {"unparented", [&] { spare->SetParent(nullptr, false); }, true},
      {"sibling index", [&] { t.footer->SetSiblingIndex(0); }, true},
      {"last sibling", [&] { t.footer->SetAsLastSibling(); }, true},
      {"deactivated", [&] { t.panelB->gameObject()->SetActive(false); }, true},
      {"activated", [&] { t.panelB->gameObject()->SetActive(true); }, true},
      {"component added", [&] { t.icon->gameObject()->AddComponent<LayoutElement>(); }, true},
      {"behaviour disabled", [&] { t.icon->gameObject()->GetComponent<LayoutElement>()->SetEnabled(false); }, true},
      {"behaviour enabled", [&] { t.icon->gameObject()->GetComponent<LayoutElement>()->SetEnabled(true); }, true},
      {"ignore set", [&] { t.icon->gameObject()->GetComponent<LayoutElement>()->SetIgnoreLayout(true); }, true},
      {"ignore set again", [&] { t.icon->gameObject()->GetComponent<LayoutElement>()->SetIgnoreLayout(true); },
       false},
      {"component removed",
       [&] { engine::DestroyImmediate(t.icon->gameObject()->GetComponent<LayoutElement>()); }, true},
      {"object destroyed", [&] { engine::DestroyImmediate(spare->gameObject()); }, true},
      {"moved", [&] { t.footer->SetAnchoredPosition(Vector2(3, 4)); }, false},
      {"resized", [&] { t.root->SetSizeDelta(Vector2(320, 900)); }, false},
      {"scaled", [&] { t.rows[0]->SetLocalScale(Vector3(1, 2, 1)); }, false},
      {"text changed", [&] { t.rows[0]->gameObject()->GetComponent<engine::Text>()->SetText("other"); }, false},
      {"group setting", [&] { t.panelB->gameObject()->GetComponent<VerticalLayoutGroup>()->SetSpacing(11); },
       false},
      {"laid out", [&] { LayoutRebuilder::ForceRebuildLayoutImmediate(t.root); }, false},
  };
  for (const Row& row : rows) {
    // Read again for each row, so one row cannot hide behind another. A moving row has to make the
    // value differ, by whatever amount.
    const std::uint64_t before = Transform::hierarchyChanges();
    row.change();
    if (row.moves)
      EXPECT_NE(Transform::hierarchyChanges(), before) << row.name;
    else
      EXPECT_EQ(Transform::hierarchyChanges(), before) << row.name;
  }
  log.ExpectNoErrors();
}

TEST_F(LayoutPlanTest, ASettledSubtreeIsLaidOutByPlanAsAGenericPassWould) {
  // Made before the counted rebuilds, because the hierarchy counter is shared by all transforms
  // and a change in an unrelated object moves it as well.
  RectTransform* elsewhere = MakeUI("Elsewhere", nullptr);
  Tree t;
  // Both counters are running totals for the whole process, so the checks compare against the
  // values read here and not against fixed numbers.
  const std::uint64_t builds = LayoutPlan::builds();
  const std::uint64_t runs = LayoutPlan::runs();
  LayoutRebuilder::ForceRebuildLayoutImmediate(t.root);
  EXPECT_EQ(LayoutPlan::runs(), runs) << "the shape just changed: the generic pass, no plan";
  for (int i = 0; i < 3; ++i) LayoutRebuilder::ForceRebuildLayoutImmediate(t.root);
  // Of the four rebuilds so far, the first was generic, the second built the plan and ran it, and
  // the last two reused it: one build, three runs.
  EXPECT_EQ(LayoutPlan::builds(), builds + 1) << "built once the shape held still, then kept";
  EXPECT_EQ(LayoutPlan::runs(), runs + 3);

  // Values change under the kept plan; the reference is the generic pass over the same tree in the same
  // state: a change of the counter alone sends the next rebuild down it.
  ChangeValues(t);
  LayoutRebuilder::ForceRebuildLayoutImmediate(t.root);
  // Proves that the value changes left the plan in use. Without it the comparison below could pass
  // with two generic passes.
  ASSERT_EQ(LayoutPlan::runs(), runs + 4);
  // Built after the plan has run on t. Building a tree moves the shared counter, so done earlier
  // it would have sent that rebuild down the generic pass.
  Tree fresh;
  ChangeValues(fresh);
  LayoutRebuilder::ForceRebuildLayoutImmediate(fresh.root);
  ExpectSameLayout(t.root, fresh.root, "");
  EXPECT_GT(t.label->sizeDelta().y, 20.0f) << "the narrower label wrapped";

  // Rectangles the plan placed, written from outside between rebuilds, are placed again; once with
  // nothing else moved, once with an unrelated transform moved too.
  for (int i = 0; i < 2; ++i) {  // both settle into plans of their own
    // Building fresh moved the counter, so the old plan of t no longer holds: its first rebuild
    // here is generic and its second makes a new plan.
    LayoutRebuilder::ForceRebuildLayoutImmediate(t.root);
    LayoutRebuilder::ForceRebuildLayoutImmediate(fresh.root);
  }
  for (bool otherMoved : {false, true}) {
    SCOPED_TRACE(otherMoved ? "another transform moved" : "nothing else moved");
    t.rows[1]->SetSizeDelta(Vector2(1, 1));
    t.rows[1]->SetAnchorMin(Vector2(0.5f, 0.5f));
    t.icon->SetAnchoredPosition(Vector2(-50, 50));
    // The pivot is set on both trees, unlike the writes above it. Layout overwrites sizes, anchors
    // and positions, but it takes the pivot as given, and the anchored position depends on it.
    t.panelB->SetPivot(Vector2(0.9f, 0.1f));
    fresh.panelB->SetPivot(Vector2(0.9f, 0.1f));
    if (otherMoved) elsewhere->SetAnchoredPosition(Vector2(1, 2));
    const std::uint64_t before = LayoutPlan::runs();
    LayoutRebuilder::ForceRebuildLayoutImmediate(t.root);
    LayoutRebuilder::ForceRebuildLayoutImmediate(fresh.root);
    // One run for each tree, so neither the outside writes nor the move elsewhere dropped a plan.
    ASSERT_EQ(LayoutPlan::runs(), before + 2);
    ExpectSameLayout(t.root, fresh.root, "");
  }
  log.ExpectNoErrors();
}

TEST_F(LayoutPlanTest, AShapeChangeAfterAFirstLayoutGivesTheFreshLayout) {
  for (const ShapeChange& row : ShapeChanges()) {
    SCOPED_TRACE(row.name);
    // The references first: made in the final shape and laid out once, by the generic pass.
    Tree changed(row.row1Inactive);
    // The change is made before this tree's first layout, so no plan or earlier placement can
    // leave a trace in the reference.
    row.change(changed);
    LayoutRebuilder::ForceRebuildLayoutImmediate(changed.root);
    // A second reference for the last comparison below, with the new values on top of the new
    // shape.
    Tree changedValues(row.row1Inactive);
    row.change(changedValues);
    ChangeValues(changedValues);
    LayoutRebuilder::ForceRebuildLayoutImmediate(changedValues.root);

    // Built after both references are done, since making them later would move the counter and
    // drop the plan this test needs in use.
    Tree t(row.row1Inactive);
    const std::uint64_t runs = LayoutPlan::runs();
    for (int i = 0; i < 3; ++i) LayoutRebuilder::ForceRebuildLayoutImmediate(t.root);
    // Three rebuilds give two plan runs, as the first one after building is generic.
    ASSERT_EQ(LayoutPlan::runs(), runs + 2) << "a plan was in use before the change";
    row.change(t);
    LayoutRebuilder::ForceRebuildLayoutImmediate(t.root);
    ExpectSameLayout(t.root, changed.root, "after the change");

    // The new shape settles into a new plan, which must follow value changes too.
    LayoutRebuilder::ForceRebuildLayoutImmediate(t.root);
    ChangeValues(t);
    LayoutRebuilder::ForceRebuildLayoutImmediate(t.root);
    // Two runs came before the change, none from the rebuild right after it, and two since: one
    // that built the new plan and one under the new values.
    EXPECT_EQ(LayoutPlan::runs(), runs + 4) << "the changed shape was planned again";
    ExpectSameLayout(t.root, changedValues.root, "after values changed");
    // Trees own nothing, so without this each row would leave three hierarchies behind in the
    // engine.
    for (RectTransform* r : {changed.root, changedValues.root, t.root}) engine::DestroyImmediate(r->gameObject());
  }
  log.ExpectNoErrors();
}

// The same promise as for immediate rebuilds, but here the frame itself does the layout: the test
// marks things dirty and steps, with no call to the rebuilder.
TEST_F(LayoutPlanTest, TheRenderPhaseRebuildFollowsAShapeChangeUnderAPlan) {
  Tree t;
  stepper.StepFrames(3);
  t.rows[2]->gameObject()->GetComponent<engine::Text>()->SetText("marked");  // dirty again, same shape
  const std::uint64_t runs = LayoutPlan::runs();
  stepper.Step();
  // Exactly one run is expected, which holds because t is the only tree alive in this frame; a
  // second dirty root would add to the count.
  ASSERT_EQ(LayoutPlan::runs(), runs + 1) << "a settled root is rebuilt by its plan in the frame";
  t.rows[2]->SetSiblingIndex(0);
  stepper.Step();
  // Created after the frame that laid out the reordered t, so its own hierarchy changes cannot be
  // what made that frame drop the plan. It gets its final text and order before its first frame.
  Tree fresh;
  fresh.rows[2]->gameObject()->GetComponent<engine::Text>()->SetText("marked");
  fresh.rows[2]->SetSiblingIndex(0);
  stepper.Step();
  ExpectSameLayout(t.root, fresh.root, "");
  log.ExpectNoErrors();
}

}  // namespace
