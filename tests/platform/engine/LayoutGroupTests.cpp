/*
 * Checks how horizontal and vertical layout groups size and place their children, which changes
 * make them do so again, and in what order the passes run. Objects are built in code or, in one
 * test, from JSON; a stepped frame or a forced rebuild then runs the layout, and the results are
 * read back from the transforms. The two table tests send their rows through MakeGroup, Placement
 * and Check. Two recording components write to static order pointers, which are set just around
 * the rebuild under test because they point to a local vector.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/LayoutGroup.h"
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
using engine::LayoutRebuilder;
using engine::LayoutUtility;
using engine::RectOffset;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using engine::Vector3;
using engine::VerticalLayoutGroup;

constexpr float kTol = 1e-3f;
// A negative size on a LayoutElement means that no value is given, so another source or 0 is used.
constexpr float kUnset = -1.0f;

// Creates a UI object and returns its transform; the unchecked cast relies on CreateUI giving it a
// RectTransform. A null parent leaves the object as a root.
RectTransform* MakeUI(const std::string& name, RectTransform* parent) {
  auto* rt = static_cast<RectTransform*>(GameObject::CreateUI(name)->transform());
  if (parent != nullptr) rt->SetParent(parent, false);
  return rt;
}

// A child's box in its group: left edge from the group's left, top edge down from the group's top.
struct Box {
  // Width and height are the size delta before scaling, while left and top take the scale into
  // account.
  float left, top, width, height;
};

// Works the box back from anchored position, size and pivot. This holds while both anchors sit at
// the parent's top left corner, which Check asserts; there the size delta is the size itself. With
// size 50 x 30, pivot (0.3, 0.6), scale 1 and anchored position (25, -17), left is 25 - 15 = 10
// and top is -(-17 + 12) = 5.
Box Placement(const RectTransform* child) {
  const Vector2 ap = child->anchoredPosition();
  const Vector2 sd = child->sizeDelta();
  const Vector2 p = child->pivot();
  const Vector3 s = child->localScale();
  return {ap.x - sd.x * p.x * s.x, -(ap.y + sd.y * (1.0f - p.y) * s.y), sd.x, sd.y};
}

// The layout element values and the child's own size are separate inputs, so a row can show which
// of them the group used. The size delta starts at 100 x 100, and no expected box in the tables
// has a side of 100.
struct ChildSpec {
  float minW = kUnset, prefW = kUnset, flexW = kUnset;
  float minH = kUnset, prefH = kUnset, flexH = kUnset;
  Vector2 sizeDelta = Vector2(100, 100);
  float scale = 1.0f;  // along the group's direction
};

// The fields are filled by position, so their order must match the initializers in both tables.
// Swapping two of the six flags would still compile and would test the wrong thing. Expected holds
// one box per child, in sibling order.
struct GroupRow {
  const char* name;
  Vector2 groupSize;
  RectOffset padding;
  float spacing;
  TextAnchor alignment;
  bool controlW, controlH, expandW, expandH, scaleW, scaleH;
  std::vector<ChildSpec> children;
  std::vector<Box> expected;
};

class LayoutTest : public ::testing::Test {
 protected:
  // Sets up the group, then adds the children and appends them to kids in sibling order, so that
  // they line up with row.expected. The caller has to step a frame before it reads the boxes.
  template <class G>
  G* MakeGroup(const GroupRow& row, std::vector<RectTransform*>& kids, bool vertical) {
    RectTransform* root = MakeUI("Group", nullptr);
    root->SetSizeDelta(row.groupSize);
    root->SetPivot(Vector2(0.25f, 0.75f));  // placement is relative to the group's rect, whatever its pivot
    G* g = root->gameObject()->AddComponent<G>();
    g->SetPadding(row.padding);
    g->SetSpacing(row.spacing);
    g->SetChildAlignment(row.alignment);
    g->SetChildControlWidth(row.controlW);
    g->SetChildControlHeight(row.controlH);
    g->SetChildForceExpandWidth(row.expandW);
    g->SetChildForceExpandHeight(row.expandH);
    g->SetChildScaleWidth(row.scaleW);
    g->SetChildScaleHeight(row.scaleH);
    for (std::size_t i = 0; i < row.children.size(); ++i) {
      const ChildSpec& c = row.children[i];
      RectTransform* kid = MakeUI("Child" + std::to_string(i), root);
      kid->SetSizeDelta(c.sizeDelta);
      kid->SetPivot(Vector2(0.3f, 0.6f));
      // The scale goes on the axis the children are stacked along; the cross axis stays at 1, so
      // its expected boxes need no correction.
      kid->SetLocalScale(vertical ? Vector3(1, c.scale, 1) : Vector3(c.scale, 1, 1));
      auto* e = kid->gameObject()->AddComponent<LayoutElement>();
      e->SetMinWidth(c.minW);
      e->SetPreferredWidth(c.prefW);
      e->SetFlexibleWidth(c.flexW);
      e->SetMinHeight(c.minH);
      e->SetPreferredHeight(c.prefH);
      e->SetFlexibleHeight(c.flexH);
      kids.push_back(kid);
    }
    return g;
  }

  // The counts are asserted first because the loop indexes expected with the same i. A failed
  // ASSERT leaves Check but not the test, which goes on to the next row.
  void Check(const GroupRow& row, const std::vector<RectTransform*>& kids) {
    ASSERT_EQ(kids.size(), row.expected.size()) << row.name;
    for (std::size_t i = 0; i < kids.size(); ++i) {
      const Box b = Placement(kids[i]);
      const Box& e = row.expected[i];
      EXPECT_NEAR(b.left, e.left, kTol) << row.name << " child " << i;
      EXPECT_NEAR(b.top, e.top, kTol) << row.name << " child " << i;
      EXPECT_NEAR(b.width, e.width, kTol) << row.name << " child " << i;
      EXPECT_NEAR(b.height, e.height, kTol) << row.name << " child " << i;
      // New children start with their anchors at (0.5, 0.5). The group has to move them to the top
      // left corner, and the arithmetic in Placement depends on that.
      EXPECT_EQ(kids[i]->anchorMin(), Vector2(0, 1)) << row.name;
      EXPECT_EQ(kids[i]->anchorMax(), Vector2(0, 1)) << row.name;
    }
  }

  testsupport::FrameStepper stepper;
  testsupport::LogCapture log;
};

// Group 200 x 300, padding l10 r20 t5 b7, spacing 4; preferred heights 30, 40, 20 (the last with min 10),
// preferred widths 50, 80, unset.
ChildSpec Tall(float prefW, float minH, float prefH, float flexH = kUnset) {
  ChildSpec c;
  c.prefW = prefW;
  c.minH = minH;
  c.prefH = prefH;
  c.flexH = flexH;
  return c;
}

TEST_F(LayoutTest, VerticalGroupTable) {
  const RectOffset pad{10, 20, 5, 7};
  // The last child has no preferred width, so it is placed 0 wide. When centred, its left edge is
  // the middle of the inner width: 10 + 170 / 2 = 95.
  const std::vector<ChildSpec> three = {Tall(50, kUnset, 30), Tall(80, kUnset, 40), Tall(kUnset, 10, 20)};
  // The inner height is 300 - 5 - 7 = 288 and the content takes 30 + 40 + 20 + 2 * 4 = 98, which
  // leaves 190 to spare. Weights 1, 3 and 0 turn that into 47.5, 142.5 and nothing, hence heights
  // 77.5, 182.5 and 20.
  std::vector<ChildSpec> weighted = {Tall(50, kUnset, 30, 1), Tall(80, kUnset, 40, 3), Tall(kUnset, 10, 20, 0)};
  // These carry their size in the size delta alone, for the rows where the group controls neither
  // axis and must leave the sizes as they are.
  std::vector<ChildSpec> fixed(3);
  fixed[0].sizeDelta = Vector2(50, 30);
  fixed[1].sizeDelta = Vector2(80, 40);
  fixed[2].sizeDelta = Vector2(30, 20);
  // Scale 2 makes the middle child take up 80 of the height although its size stays 40, so the
  // next one starts at 39 + 80 + 4 = 123.
  std::vector<ChildSpec> scaled = three;
  scaled[1].scale = 2.0f;
  // In the squeezed row the inner height is 58, between the min total of 18 and the preferred
  // total of 98. (58 - 18) / (98 - 18) = 0.5, so a child gets its min plus half the way to its
  // preferred height: 0 to 30 gives 15, and 10 to 20 gives 15 as well. In the row with expanded
  // cells, a child 30 high is centred in a cell of 93.3333, so its top is 5 + 63.3333 / 2 =
  // 36.6667.
  const std::vector<GroupRow> rows = {
      {"preferred sizes stack from the top left", {200, 300}, pad, 4, TextAnchor::UpperLeft,
       true, true, false, false, false, false, three,
       {{10, 5, 50, 30}, {10, 39, 80, 40}, {10, 83, 0, 20}}},
      {"middle centre", {200, 300}, pad, 4, TextAnchor::MiddleCenter,
       true, true, false, false, false, false, three,
       {{70, 100, 50, 30}, {55, 134, 80, 40}, {95, 178, 0, 20}}},
      {"lower right", {200, 300}, pad, 4, TextAnchor::LowerRight,
       true, true, false, false, false, false, three,
       {{130, 195, 50, 30}, {100, 229, 80, 40}, {180, 273, 0, 20}}},
      {"forced expansion shares the spare height evenly", {200, 300}, pad, 4, TextAnchor::UpperLeft,
       true, true, false, true, false, false, three,
       {{10, 5, 50, 93.3333f}, {10, 102.3333f, 80, 103.3333f}, {10, 209.6667f, 0, 83.3333f}}},
      {"flexible sizes share it by weight", {200, 300}, pad, 4, TextAnchor::UpperLeft,
       true, true, false, false, false, false, weighted,
       {{10, 5, 50, 77.5f}, {10, 86.5f, 80, 182.5f}, {10, 273, 0, 20}}},
      {"forced width fills the inner width", {200, 300}, pad, 4, TextAnchor::UpperLeft,
       true, true, true, false, false, false, three,
       {{10, 5, 170, 30}, {10, 39, 170, 40}, {10, 83, 170, 20}}},
      {"squeezed halfway between min and preferred", {200, 70}, pad, 4, TextAnchor::UpperLeft,
       true, true, false, false, false, false, three,
       {{10, 5, 50, 15}, {10, 24, 80, 20}, {10, 48, 0, 15}}},
      {"below the min the children overflow at min", {200, 20}, pad, 4, TextAnchor::UpperLeft,
       true, true, false, false, false, false, three,
       {{10, 5, 50, 0}, {10, 9, 80, 0}, {10, 13, 0, 10}}},
      {"uncontrolled sizes are kept and aligned", {200, 300}, pad, 4, TextAnchor::MiddleCenter,
       false, false, false, false, false, false, fixed,
       {{70, 100, 50, 30}, {55, 134, 80, 40}, {80, 178, 30, 20}}},
      {"uncontrolled children sit aligned in expanded cells", {200, 300}, pad, 4, TextAnchor::MiddleCenter,
       false, false, false, true, false, false, fixed,
       {{70, 36.6667f, 50, 30}, {55, 134, 80, 40}, {80, 241.3333f, 30, 20}}},
      {"child scale counts the scaled height", {200, 300}, pad, 4, TextAnchor::UpperLeft,
       true, true, false, false, false, true, scaled,
       {{10, 5, 50, 30}, {10, 39, 80, 40}, {10, 123, 0, 20}}},
  };
  for (const GroupRow& row : rows) {
    std::vector<RectTransform*> kids;
    VerticalLayoutGroup* g = MakeGroup<VerticalLayoutGroup>(row, kids, true);
    stepper.Step();
    Check(row, kids);
    // Destroyed within the iteration, so that the next step does not lay this group out again. The
    // pointers in kids dangle from here on, but the vector ends with the iteration.
    engine::DestroyImmediate(g->gameObject());
  }
  log.ExpectNoErrors();
}

// Group 300 x 200, padding l5 r7 t10 b20, spacing 4; preferred widths 30, 40, 20 (the last with min 10),
// preferred heights 50, 80, unset.
ChildSpec Wide(float minW, float prefW, float prefH, float flexW = kUnset) {
  ChildSpec c;
  c.minW = minW;
  c.prefW = prefW;
  c.flexW = flexW;
  c.prefH = prefH;
  return c;
}

TEST_F(LayoutTest, HorizontalGroupTable) {
  const RectOffset pad{5, 7, 10, 20};
  // The vertical table's sums turned onto the width: 300 - 5 - 7 = 288 inside, 98 used, 190 to
  // spare. The inner height is 200 - 10 - 20 = 170, so when centred the first child has its left
  // edge at 5 + 95 = 100 and its top at 10 + (170 - 50) / 2 = 70.
  const std::vector<ChildSpec> three = {Wide(kUnset, 30, 50), Wide(kUnset, 40, 80), Wide(10, 20, kUnset)};
  // One unit of weight is 190 / 4 = 47.5, so the outer two gain 95 and the middle one keeps its
  // 40.
  std::vector<ChildSpec> weighted = {Wide(kUnset, 30, 50, 2), Wide(kUnset, 40, 80, 0), Wide(10, 20, kUnset, 2)};
  std::vector<ChildSpec> scaled = three;
  // At half scale the first child takes up 15, so the next starts at 5 + 15 + 4 = 24; its box
  // still shows the unscaled 30.
  scaled[0].scale = 0.5f;
  const std::vector<GroupRow> rows = {
      {"preferred sizes in a row from the top left", {300, 200}, pad, 4, TextAnchor::UpperLeft,
       true, true, false, false, false, false, three,
       {{5, 10, 30, 50}, {39, 10, 40, 80}, {83, 10, 20, 0}}},
      {"middle centre", {300, 200}, pad, 4, TextAnchor::MiddleCenter,
       true, true, false, false, false, false, three,
       {{100, 70, 30, 50}, {134, 55, 40, 80}, {178, 95, 20, 0}}},
      {"lower right", {300, 200}, pad, 4, TextAnchor::LowerRight,
       true, true, false, false, false, false, three,
       {{195, 130, 30, 50}, {229, 100, 40, 80}, {273, 180, 20, 0}}},
      {"forced expansion shares the spare width evenly", {300, 200}, pad, 4, TextAnchor::UpperLeft,
       true, true, true, false, false, false, three,
       {{5, 10, 93.3333f, 50}, {102.3333f, 10, 103.3333f, 80}, {209.6667f, 10, 83.3333f, 0}}},
      {"flexible sizes share it by weight", {300, 200}, pad, 4, TextAnchor::UpperLeft,
       true, true, false, false, false, false, weighted,
       {{5, 10, 125, 50}, {134, 10, 40, 80}, {178, 10, 115, 0}}},
      {"forced height fills the inner height", {300, 200}, pad, 4, TextAnchor::UpperLeft,
       true, true, false, true, false, false, three,
       {{5, 10, 30, 170}, {39, 10, 40, 170}, {83, 10, 20, 170}}},
      {"squeezed halfway between min and preferred", {70, 200}, pad, 4, TextAnchor::UpperLeft,
       true, true, false, false, false, false, three,
       {{5, 10, 15, 50}, {24, 10, 20, 80}, {48, 10, 15, 0}}},
      {"no spacing, no padding", {300, 200}, {}, 0, TextAnchor::UpperLeft,
       true, true, false, false, false, false, three,
       {{0, 0, 30, 50}, {30, 0, 40, 80}, {70, 0, 20, 0}}},
      {"child scale counts the scaled width", {300, 200}, pad, 4, TextAnchor::UpperLeft,
       true, true, false, false, true, false, scaled,
       {{5, 10, 30, 50}, {24, 10, 40, 80}, {68, 10, 20, 0}}},
  };
  for (const GroupRow& row : rows) {
    std::vector<RectTransform*> kids;
    HorizontalLayoutGroup* g = MakeGroup<HorizontalLayoutGroup>(row, kids, false);
    stepper.Step();
    Check(row, kids);
    engine::DestroyImmediate(g->gameObject());
  }
  log.ExpectNoErrors();
}

TEST_F(LayoutTest, IgnoredAndInactiveChildrenTakeNoPlace) {
  RectTransform* root = MakeUI("List", nullptr);
  root->SetSizeDelta(Vector2(100, 300));
  auto* g = root->gameObject()->AddComponent<VerticalLayoutGroup>();
  g->SetChildForceExpandHeight(false);
  std::vector<RectTransform*> kids;
  for (int i = 0; i < 4; ++i) {
    RectTransform* kid = MakeUI("Row" + std::to_string(i), root);
    // The heights are 10, 20, 30 and 40, all different, so the total shows which children counted.
    // Rows 0 and 3 remain: 10 + 40 = 50, with row 3 starting at 10.
    kid->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(10.0f * (i + 1));
    kids.push_back(kid);
  }
  kids[1]->gameObject()->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
  kids[1]->SetAnchoredPosition(Vector2(7, 8));
  kids[2]->gameObject()->SetActive(false);
  stepper.Step();
  EXPECT_NEAR(Placement(kids[0]).top, 0, kTol);
  EXPECT_NEAR(Placement(kids[3]).top, 10, kTol);
  EXPECT_EQ(kids[1]->anchoredPosition(), Vector2(7, 8)) << "an ignored child is left where it is";
  EXPECT_EQ(kids[1]->anchorMin(), Vector2(0.5f, 0.5f));
  EXPECT_EQ(g->rectChildren().size(), 2u);
  EXPECT_NEAR(g->preferredHeight(), 50, kTol);
}

TEST_F(LayoutTest, NestedGroupsTakeTheirChildrensTotalsAndTextsAndImagesGiveSizes) {
  RectTransform* outer = MakeUI("Outer", nullptr);
  outer->SetSizeDelta(Vector2(400, 600));
  auto* v = outer->gameObject()->AddComponent<VerticalLayoutGroup>();
  v->SetChildForceExpandHeight(false);
  // The row would prefer a width of 124, but forced expansion gives it the whole 400. Its own
  // expansion is off, so the icon and the label keep their 64 and 50.
  v->SetChildForceExpandWidth(true);
  v->SetPadding({0, 0, 10, 0});
  v->SetSpacing(5);
  // The row is a child of the outer group and a group itself, so its totals have to be worked out
  // before the outer group reads them.
  RectTransform* row = MakeUI("Row", outer);
  auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  h->SetChildForceExpandWidth(false);
  h->SetChildForceExpandHeight(false);
  h->SetPadding({2, 2, 3, 3});
  h->SetSpacing(6);
  RectTransform* icon = MakeUI("Icon", row);
  icon->gameObject()->AddComponent<engine::Image>()->SetSprite(std::make_shared<engine::Sprite>(64, 48));
  RectTransform* label = MakeUI("Label", row);
  auto* text = label->gameObject()->AddComponent<engine::Text>();
  text->SetFont(engine::Font::Named("Arial"));
  text->SetFontSize(20);
  text->SetText("Hello");  // 5 characters of 10: 50 wide, 20 high
  RectTransform* footer = MakeUI("Footer", outer);
  footer->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(30);
  stepper.Step();

  EXPECT_NEAR(h->preferredWidth(), 2 + 64 + 6 + 50 + 2, kTol);
  EXPECT_NEAR(h->preferredHeight(), 3 + 48 + 3, kTol);
  const Box rowBox = Placement(row);
  EXPECT_NEAR(rowBox.top, 10, kTol);
  EXPECT_NEAR(rowBox.width, 400, kTol) << "forced to the outer width";
  EXPECT_NEAR(rowBox.height, 54, kTol);
  EXPECT_NEAR(Placement(footer).top, 10 + 54 + 5, kTol);
  const Box iconBox = Placement(icon);
  EXPECT_NEAR(iconBox.left, 2, kTol);
  EXPECT_NEAR(iconBox.width, 64, kTol);
  EXPECT_NEAR(iconBox.height, 48, kTol);
  const Box labelBox = Placement(label);
  EXPECT_NEAR(labelBox.left, 2 + 64 + 6, kTol);
  EXPECT_NEAR(labelBox.width, 50, kTol);
  EXPECT_NEAR(labelBox.height, 20, kTol);
  EXPECT_NEAR(outer->gameObject()->GetComponent<VerticalLayoutGroup>()->preferredHeight(), 10 + 54 + 5 + 30, kTol);
}

TEST_F(LayoutTest, LayoutPropertiesFollowPriorityThenTheLargestValue) {
  RectTransform* rt = MakeUI("Label", nullptr);
  rt->SetSizeDelta(Vector2(1000, 100));
  auto* text = rt->gameObject()->AddComponent<engine::Text>();
  text->SetFont(engine::Font::Named("Arial"));
  text->SetFontSize(10);
  text->SetText("abcd");  // preferred 20 x 10, priority 0
  EXPECT_NEAR(LayoutUtility::GetPreferredWidth(rt), 20, kTol);
  auto* a = rt->gameObject()->AddComponent<LayoutElement>();
  EXPECT_NEAR(LayoutUtility::GetPreferredWidth(rt), 20, kTol) << "an unset value does not override";
  a->SetPreferredWidth(5);
  EXPECT_NEAR(LayoutUtility::GetPreferredWidth(rt), 5, kTol) << "priority 1 beats the text's 0";
  auto* b = rt->gameObject()->AddComponent<LayoutElement>();
  b->SetPreferredWidth(8);
  EXPECT_NEAR(LayoutUtility::GetPreferredWidth(rt), 8, kTol) << "equal priority: the larger value";
  // Now b ranks with the text, and a alone at priority 1 decides: the result is 5, although 20 and
  // 8 are larger.
  b->SetLayoutPriority(0);
  EXPECT_NEAR(LayoutUtility::GetPreferredWidth(rt), 5, kTol);
  a->SetEnabled(false);
  EXPECT_NEAR(LayoutUtility::GetPreferredWidth(rt), 20, kTol)
      << "a disabled element does not count; at priority 0 the text's larger value wins";
  b->SetMinWidth(30);
  EXPECT_NEAR(LayoutUtility::GetPreferredWidth(rt), 30, kTol) << "preferred is at least min";
  EXPECT_NEAR(LayoutUtility::GetFlexibleWidth(rt), 0, kTol) << "unset everywhere: 0";
}

// Counts the passes and records their order.
class CountingGroup : public VerticalLayoutGroup {
  // The list is static so that several groups write into the same one, which makes their relative
  // order visible. A null pointer turns the recording off, while calls still counts.
  ENGINE_COMPONENT(CountingGroup, VerticalLayoutGroup)
  static std::vector<std::string>* order;
  // Counted per object; one rebuild adds 4, two input passes and two placements.
  int calls = 0;
  void CalculateLayoutInputHorizontal() override {
    Note("inH");
    VerticalLayoutGroup::CalculateLayoutInputHorizontal();
  }
  void CalculateLayoutInputVertical() override {
    Note("inV");
    VerticalLayoutGroup::CalculateLayoutInputVertical();
  }
  void SetLayoutHorizontal() override {
    Note("setH");
    VerticalLayoutGroup::SetLayoutHorizontal();
  }
  void SetLayoutVertical() override {
    Note("setV");
    VerticalLayoutGroup::SetLayoutVertical();
  }

 private:
  void Note(const char* pass) {
    ++calls;
    if (order != nullptr) order->push_back(gameObject()->name + "." + pass);
  }
};
std::vector<std::string>* CountingGroup::order = nullptr;

TEST_F(LayoutTest, PassesRunInputsBottomUpThenPlacementTopDownPerAxis) {
  std::vector<std::string> order;
  CountingGroup::order = &order;
  RectTransform* outer = MakeUI("outer", nullptr);
  outer->gameObject()->AddComponent<CountingGroup>();
  RectTransform* inner = MakeUI("inner", outer);
  inner->gameObject()->AddComponent<CountingGroup>();
  MakeUI("leaf", inner);
  stepper.Step();
  // Cleared while the groups still exist, because it points to a local that ends with this test.
  CountingGroup::order = nullptr;
  // The horizontal axis is finished, placement included, before the vertical inputs are read, so a
  // height can depend on a final width. Inputs go child first, because the outer group needs the
  // inner totals. Placement goes parent first, because the inner group needs its own size before
  // it can share it out.
  const std::vector<std::string> expected = {"inner.inH", "outer.inH", "outer.setH", "inner.setH",
                                             "inner.inV", "outer.inV", "outer.setV", "inner.setV"};
  EXPECT_EQ(order, expected) << "one rebuild from the root, though both groups were marked";
}

TEST_F(LayoutTest, OnlySizeAndMembershipChangesCauseLayoutWork) {
  RectTransform* root = MakeUI("List", nullptr);
  root->SetSizeDelta(Vector2(100, 300));
  auto* g = root->gameObject()->AddComponent<CountingGroup>();
  // With height control off, a child's own height is an input to the layout, so the row that
  // changes a size delta has something to alter.
  g->SetChildControlHeight(false);
  g->SetChildForceExpandHeight(false);
  std::vector<RectTransform*> kids;
  for (int i = 0; i < 3; ++i) kids.push_back(MakeUI("Row" + std::to_string(i), root));
  auto* element = kids[0]->gameObject()->AddComponent<LayoutElement>();
  // Starts outside the group, so that one row can add it and a later one remove it.
  RectTransform* spare = MakeUI("Spare", nullptr);

  struct Row {
    const char* name;
    std::function<void()> change;
    bool relayout;
  };
  // The rows run in this order on one shared hierarchy, and some rely on earlier ones. The
  // repeated 42 is no change because the row before it set 42; the activation undoes the
  // deactivation before it, and the removal undoes the earlier add. The destroy comes last, as
  // kids[1] dangles after it.
  const std::vector<Row> rows = {
      {"nothing", [] {}, false},
      {"a child moved by anchoredPosition", [&] { kids[1]->SetAnchoredPosition(Vector2(3, -4)); }, false},
      {"a child moved by localPosition", [&] { kids[2]->SetLocalPosition(Vector3(5, 6, 7)); }, false},
      {"a child rotated", [&] { kids[2]->SetLocalEulerAngles(Vector3(0, 0, 30)); }, false},
      {"a child's size", [&] { kids[1]->SetSizeDelta(Vector2(100, 55)); }, true},
      {"a child's scale", [&] { kids[1]->SetLocalScale(Vector3(1, 2, 1)); }, true},
      {"a layout element's size", [&] { element->SetPreferredWidth(42); }, true},
      {"the same value again", [&] { element->SetPreferredWidth(42); }, false},
      {"padding", [&] { g->SetPadding({1, 2, 3, 4}); }, true},
      {"spacing", [&] { g->SetSpacing(9); }, true},
      {"the group's own size", [&] { root->SetSizeDelta(Vector2(120, 300)); }, true},
      {"the group moved", [&] { root->SetAnchoredPosition(Vector2(50, 50)); }, false},
      {"a child added", [&] { spare->SetParent(root, false); }, true},
      {"a child deactivated", [&] { kids[2]->gameObject()->SetActive(false); }, true},
      {"a child activated", [&] { kids[2]->gameObject()->SetActive(true); }, true},
      {"children reordered", [&] { kids[0]->SetAsLastSibling(); }, true},
      {"a child ignoring layout", [&] { element->SetIgnoreLayout(true); }, true},
      {"a child removed", [&] { spare->SetParent(nullptr, false); }, true},
      {"a child destroyed", [&] { engine::DestroyImmediate(kids[1]->gameObject()); }, true},
  };
  stepper.Step();
  // Shows that the counter works at all; otherwise the rows that expect no calls would pass
  // without proving anything.
  ASSERT_GT(g->calls, 0);
  for (const Row& row : rows) {
    stepper.Step();  // settles what the previous row left, e.g. a destroy at the end of the frame
    const int before = g->calls;
    row.change();
    stepper.Step();
    // Exactly 4 calls mean one run of the four passes; 8 would mean that a single change caused
    // two rebuilds.
    if (row.relayout)
      EXPECT_EQ(g->calls - before, 4) << row.name << ": one rebuild";
    else
      EXPECT_EQ(g->calls, before) << row.name << ": no layout work";
  }
  log.ExpectNoErrors();
}

class ThrowingGroup : public VerticalLayoutGroup {
  ENGINE_COMPONENT(ThrowingGroup, VerticalLayoutGroup)
  void SetLayoutHorizontal() override { throw std::runtime_error("no room"); }
};

TEST_F(LayoutTest, AFailingPassIsLoggedAndTheOthersStillRun) {
  RectTransform* root = MakeUI("List", nullptr);
  root->gameObject()->AddComponent<ThrowingGroup>()->SetChildForceExpandHeight(false);
  RectTransform* row = MakeUI("Row", root);
  row->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(25);
  stepper.Step();
  // One exception gives one entry, whose context names the type, the method and the object. The
  // horizontal placement comes before both vertical passes, so the height of 25 below shows that
  // the rebuild went on after the throw.
  const auto errors = log.Entries(engine::ELogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].context, "ThrowingGroup.SetLayoutHorizontal on \"List\"");
  EXPECT_EQ(errors[0].text, "no room");
  EXPECT_NEAR(Placement(row).height, 25, kTol) << "the vertical placement still ran";
}

TEST_F(LayoutTest, ForceRebuildLayoutImmediatePlacesWithoutAFrame) {
  RectTransform* root = MakeUI("List", nullptr);
  root->SetSizeDelta(Vector2(100, 300));
  auto* g = root->gameObject()->AddComponent<VerticalLayoutGroup>();
  g->SetChildForceExpandHeight(false);
  RectTransform* a = MakeUI("A", root);
  a->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(25);
  RectTransform* b = MakeUI("B", root);
  b->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(25);
  // Runs the passes inside this call. No frame is stepped in this test, so the position checked
  // below can come from nowhere else.
  LayoutRebuilder::ForceRebuildLayoutImmediate(root);
  EXPECT_NEAR(Placement(b).top, 25, kTol);
  // From a child the search goes up to its group, while a group with no parent is its own root.
  EXPECT_EQ(LayoutRebuilder::FindLayoutRoot(b), root);
  EXPECT_EQ(LayoutRebuilder::FindLayoutRoot(root), root);
}

// Notes its horizontal placement, then runs its hook once.
class HookedController : public engine::UIBehaviour, public engine::ILayoutController {
  ENGINE_COMPONENT(HookedController, engine::UIBehaviour)
  static std::vector<std::string>* order;
  std::string label;
  std::function<void()> hook;
  void SetLayoutHorizontal() override {
    if (order != nullptr) order->push_back(label);
    // The hook is moved out and the member cleared before the call, so it runs once and the
    // callable stays alive in h even if the hook changes this component. A moved-from
    // std::function is left in an unspecified state, hence the explicit nullptr.
    auto h = std::move(hook);
    hook = nullptr;
    if (h) h();
  }
  void SetLayoutVertical() override {}
  engine::ILayoutController* AsLayoutController() override { return this; }
};
std::vector<std::string>* HookedController::order = nullptr;

// The walk over an object's controllers is cached; a controller that turns another on or off mid-walk must be
// seen at once, as the component list is.
TEST_F(LayoutTest, AControllerChangingItsNeighboursMidPassIsSeenInTheSameWalk) {
  struct Row {
    const char* name;
    std::function<void(GameObject*, HookedController*)> change;  // run by the first controller
    std::vector<std::string> expected;
  };
  auto add = [](GameObject* go, const char* label) {
    auto* c = go->AddComponent<HookedController>();
    c->label = label;
    return c;
  };
  const std::vector<Row> rows = {
      {"nothing changes", [](GameObject*, HookedController*) {}, {"a", "b"}},
      {"a later one destroyed does not run", [](GameObject*, HookedController* b) { engine::DestroyImmediate(b); },
       {"a"}},
      {"a later one disabled does not run", [](GameObject*, HookedController* b) { b->SetEnabled(false); }, {"a"}},
      {"one added runs after the others", [&](GameObject* go, HookedController*) { add(go, "c"); },
       {"a", "b", "c"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RectTransform* rt = MakeUI("Hooked", nullptr);
    GameObject* go = rt->gameObject();
    // Controllers run in the order they were added, so a runs first and its hook acts while b is
    // still ahead in the walk.
    HookedController* a = add(go, "a");
    HookedController* b = add(go, "b");
    LayoutRebuilder::ForceRebuildLayoutImmediate(rt);  // the roles are cached now
    std::vector<std::string> order;
    HookedController::order = &order;
    // Set after the caching rebuild, because the first run uses the hook up.
    a->hook = [&] { row.change(go, b); };
    LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    HookedController::order = nullptr;
    EXPECT_EQ(order, row.expected);
    engine::DestroyImmediate(go);
  }
}

// The placement reuses the sizes the input pass read; a controller that runs in between and changes them
// must still be seen by the group placed after it.
TEST_F(LayoutTest, SizesChangedBetweenTheInputAndThePlacementAreReadAgain) {
  struct Row {
    const char* name;
    bool controlWidth;
    std::function<void(RectTransform* kid0, LayoutElement* e0, LayoutElement* late1)> change;
    float width0, width1;
  };
  // The row is 300 wide, so both children fit at their preferred widths and nothing is squeezed.
  // The change happens after the input pass has seen 40 and 60; placing from those sizes would
  // miss the 70 or 90 expected here.
  const std::vector<Row> rows = {
      {"nothing changes", true, [](RectTransform*, LayoutElement*, LayoutElement*) {}, 40, 60},
      {"a layout element's size", true,
       [](RectTransform*, LayoutElement* e0, LayoutElement*) { e0->SetPreferredWidth(70); }, 70, 60},
      {"a stronger element turned on", true,
       [](RectTransform*, LayoutElement*, LayoutElement* late1) { late1->SetEnabled(true); }, 40, 90},
      {"an uncontrolled size delta", false,
       [](RectTransform* kid0, LayoutElement*, LayoutElement*) { kid0->SetSizeDelta(Vector2(70, 10)); }, 70, 60},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RectTransform* root = MakeUI("Row", nullptr);
    root->SetSizeDelta(Vector2(300, 50));
    auto* hooked = root->gameObject()->AddComponent<HookedController>();  // placed before the group
    auto* g = root->gameObject()->AddComponent<HorizontalLayoutGroup>();
    g->SetChildControlWidth(row.controlWidth);
    g->SetChildForceExpandWidth(false);
    LayoutElement* elements[2] = {};
    for (int i = 0; i < 2; ++i) {
      RectTransform* kid = MakeUI("Kid", root);
      kid->SetSizeDelta(Vector2(i == 0 ? 40.0f : 60.0f, 10));
      elements[i] = kid->gameObject()->AddComponent<LayoutElement>();
      elements[i]->SetPreferredWidth(i == 0 ? 40.0f : 60.0f);
    }
    // Priority 2 outranks the first element's default of 1, so enabling this one turns 60 into 90.
    // While disabled it does not count.
    auto* late1 = elements[1]->gameObject()->AddComponent<LayoutElement>();
    late1->SetPreferredWidth(90);
    late1->SetLayoutPriority(2);
    late1->SetEnabled(false);
    RectTransform* kid0 = elements[0]->rectTransform();
    RectTransform* kid1 = elements[1]->rectTransform();
    LayoutRebuilder::ForceRebuildLayoutImmediate(root);  // the same sizes once, so a reuse would be wrong
    hooked->hook = [&] { row.change(kid0, elements[0], late1); };
    LayoutRebuilder::ForceRebuildLayoutImmediate(root);
    EXPECT_FLOAT_EQ(kid0->sizeDelta().x, row.width0);
    EXPECT_FLOAT_EQ(kid1->sizeDelta().x, row.width1);
    // The second child's left edge has to follow the first child's new width, for example 70
    // instead of 40. Resizing the first child without moving the second would fail here.
    EXPECT_FLOAT_EQ(kid1->anchoredPosition().x - kid1->sizeDelta().x * kid1->pivot().x, row.width0);
    engine::DestroyImmediate(root->gameObject());
  }
}

TEST_F(LayoutTest, TemplateKeysSetTheGroupAndElementFields) {
  static const char* kText = R"({"root": {"name": "List", "rect": {"sizeDelta": [100, 200]},
      "components": [{"type": "engine.VerticalLayoutGroup", "fields": {"m_Padding": {"left": 1, "top": 2},
        "m_Spacing": 3, "m_ChildAlignment": 4, "m_ChildControlWidth": false, "m_ChildControlHeight": true,
        "m_ChildForceExpandWidth": false, "m_ChildForceExpandHeight": false, "m_ChildScaleWidth": true,
        "m_ChildScaleHeight": true}}],
      "children": [{"name": "Row", "rect": {}, "components": [{"type": "engine.LayoutElement",
        "fields": {"m_MinHeight": 5, "m_PreferredHeight": 40, "m_FlexibleWidth": 2, "m_IgnoreLayout": false,
                   "m_LayoutPriority": 3}}]}]}})";
  engine::AssetResult r = engine::ObjectTemplate::FromJson(kText, "List.prefab");
  ASSERT_TRUE(r.ok()) << r.message;
  GameObject* copy = engine::Instantiate(*std::static_pointer_cast<engine::ObjectTemplate>(r.asset));
  auto* g = copy->GetComponent<VerticalLayoutGroup>();
  ASSERT_NE(g, nullptr);
  // The order is left, right, top, bottom; the two sides that the JSON leaves out are 0.
  EXPECT_EQ(g->padding(), (RectOffset{1, 0, 2, 0}));
  EXPECT_EQ(g->spacing(), 3);
  EXPECT_EQ(g->childAlignment(), TextAnchor::MiddleCenter);
  EXPECT_FALSE(g->childControlWidth());
  EXPECT_TRUE(g->childControlHeight());
  EXPECT_FALSE(g->childForceExpandWidth());
  EXPECT_FALSE(g->childForceExpandHeight());
  EXPECT_TRUE(g->childScaleWidth());
  EXPECT_TRUE(g->childScaleHeight());
  auto* e = copy->transform()->GetChild(0)->gameObject()->GetComponent<LayoutElement>();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->minHeight(), 5);
  EXPECT_EQ(e->preferredHeight(), 40);
  EXPECT_EQ(e->flexibleWidth(), 2);
  // The JSON gives no min width, so the element reports -1, its unset value.
  EXPECT_EQ(e->minWidth(), -1);
  EXPECT_EQ(e->layoutPriority(), 3);
  stepper.Step();
  EXPECT_NEAR(Placement(static_cast<RectTransform*>(copy->transform()->GetChild(0))).height, 40, kTol);

  // An unknown key inside a nested object fails the whole load, and the message has to name that
  // key.
  engine::AssetResult bad = engine::ObjectTemplate::FromJson(
      R"({"root": {"rect": {}, "components": [{"type": "engine.HorizontalLayoutGroup",
          "fields": {"m_Padding": {"middle": 1}}}]}})",
      "Bad.prefab");
  EXPECT_FALSE(bad.ok());
  EXPECT_NE(bad.message.find("unknown key \"middle\""), std::string::npos) << bad.message;
}

}  // namespace
