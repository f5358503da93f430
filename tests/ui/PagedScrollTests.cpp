/*
 * Exercises a pager that sits on a horizontal scroll view: how it derives page positions, snaps
 * after a drag, glides or jumps, and raises its start and end events. The fixture builds canvas,
 * view and page-wide children, then wakes the pager over the finished hierarchy. Calls and drags
 * set a target page, and later updates move the content, so tests step frames before they read a
 * position. Positions are normalized, 0 at the start of the content and 1 at its end. The last
 * test drives the pager from scripts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/TouchGestures.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/GraphicRaycaster.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/script/EngineBindings.h"
#include "platform/script/ScriptEnv.h"
#include "support/AllocationCounter.h"
#include "ui/Bindings.h"
#include "ui/UiFixture.h"
#include "ui/UiScripts.h"
#include "ui/widgets/HorizontalScrollPage.h"
#include "util/Bindings.h"

namespace {

using namespace HuntGame;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// With five children the content is 4000 wide and the view 800, which leaves 3200 to scroll; one
// page is therefore 800 / 3200 = 0.25 in normalized position.
constexpr float kViewWidth = 800;

class PagedScrollTest : public testsupport::UiFixture {
 protected:
  void SetUp() override {
    // The glide covers a share of the remaining way that depends on the frame time, so the
    // expected positions hold only for this step.
    dt = 1.0 / 60;
    AddEventSystem();
    GameObject* c = GameObject::CreateUI("Canvas");
    c->AddComponent<engine::Canvas>();
    c->AddComponent<engine::GraphicRaycaster>();
    canvas = c->transform();
  }

  GameObject* Box(const char* name, engine::Transform* parent, Vector2 size) {
    GameObject* go = GameObject::CreateUI(name);
    auto* rt = RectTransform::Of(go->transform());
    rt->SetParent(parent, false);
    rt->SetSizeDelta(size);
    return go;
  }

  // A view of one page's width over `children` page-wide children; the pager joins last, as in a template.
  HorizontalScrollPage* MakePager(int children, int pageCount) {
    GameObject* view = Box("View", canvas, {kViewWidth, 400});
    view->AddComponent<engine::Image>();
    scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetVertical(false);
    // Without children the content is still one page wide, so it matches the view and does not
    // have zero width.
    GameObject* c = Box("Content", view->transform(), {kViewWidth * std::max(children, 1), 400});
    content = RectTransform::Of(c->transform());
    scroll->SetContent(content);
    for (int i = 0; i < children; ++i) Box("Item", c->transform(), {kViewWidth, 400})->AddComponent<engine::Image>();
    // The view is inactive while the pager is added, so PageCount is already set when the pager
    // wakes and computes its pages from it.
    view->SetActive(false);
    auto* pager = view->AddComponent<HorizontalScrollPage>();
    pager->PageCount = pageCount;
    view->SetActive(true);
    pager->StartEvent.AddListener([this] { ++starts; });
    // Attached after waking but before the first frame, so the end of the wake jump is counted.
    // Tests that count events step once and then reset the counters or allow for that end.
    pager->EndEvent.AddListener([this] { ++ends; });
    return pager;
  }

  // Counts by message text, so other errors do not matter. The log keeps growing from row to row,
  // and callers therefore compare a count before with a count after.
  std::size_t IndexErrorsLogged() const {
    std::size_t n = 0;
    for (const engine::LogEntry& e : log.Entries(engine::ELogLevel::Error))
      n += e.text.find("Index was out of range") != std::string::npos ? 1 : 0;
    return n;
  }
  float Pos() const { return scroll->horizontalNormalizedPosition(); }
  // The content's left edge relative to the view's, in world units.
  float ContentLeft() const {
    // Corner 0 is the bottom left one. Taking the difference removes the place of the canvas: at
    // page 1 of five the result is -800.
    return content->GetWorldCorners()[0].x - RectTransform::Of(scroll->transform())->GetWorldCorners()[0].x;
  }

  engine::Transform* canvas = nullptr;
  engine::ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  int starts = 0;
  int ends = 0;
};

TEST_F(PagedScrollTest, PagesAreLaidOutFromTheChildCount) {
  struct Row {
    int children, pageCount;
    std::vector<float> pages;
  };
  // PageCount acts as the number of children per page. The number of pages is the whole quotient,
  // and page i of n lies at i / (n - 1): five children with 2 per page give 5 / 2 = 2 pages at 0
  // and 1. A quotient of zero, or a PageCount of zero or less, gives no pages.
  const Row rows[] = {
      {5, 1, {0, 0.25f, 0.5f, 0.75f, 1}},
      {5, 2, {0, 1}},  // the fifth child makes no page
      {3, 3, {0}},     // one page lies at the start
      {1, 1, {0}},
      {5, 0, {}},
      {5, -1, {}},
      {5, 6, {}},
      {0, 1, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.children) + " children, PageCount " + std::to_string(row.pageCount));
    HorizontalScrollPage* pager = MakePager(row.children, row.pageCount);
    EXPECT_EQ(pager->pageValues(), row.pages);
    // Nothing in the fixture adds a layout group, so the one found here comes from the pager. It
    // must not control child sizes, or the items could lose their page width.
    auto* group = content->gameObject()->GetComponent<engine::HorizontalLayoutGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->childAlignment(), engine::TextAnchor::MiddleCenter);
    EXPECT_FALSE(group->childControlWidth());
    EXPECT_FALSE(group->childControlHeight());
    for (int i = 0; i < 3; ++i) stepper.Step(dt);
    // One page or no scrollable width are the cases where a division by zero could turn the
    // position into NaN.
    EXPECT_FALSE(std::isnan(Pos()));
    // With pages the wake jump put the view on page 0; without, it glides toward 0 all the same.
    if (!row.pages.empty()) {
      EXPECT_EQ(Pos(), 0.0f);
    }
    EXPECT_GE(Pos(), 0.0f);
    EXPECT_LE(Pos(), 0.5f);
    if (row.pages.empty()) {
      // Nothing to turn to: the caller gets the index error, NowIndex already holds the asked page.
      EXPECT_THROW(pager->TurningToNoAnima(0), engine::IndexError);
      // With pages present this button clamps its page; with an empty list there is no page to
      // clamp to, and it throws as well.
      EXPECT_THROW(pager->BtnRightGo(), std::out_of_range);
      // A drag on the view ends in the same error, which the engine logs instead of stopping.
      engine::TouchGestures g;
      g.Drag({540, 960}, {300, 960}, 6);
      const std::size_t before = IndexErrorsLogged();
      Play(g);
      stepper.Step(dt);
      // Exactly one more: the failing release is reported once and not again on the following
      // frame.
      EXPECT_EQ(IndexErrorsLogged(), before + 1);
    }
    // The scroll pointer still refers to this row's view; the next MakePager call overwrites it.
    engine::DestroyImmediate(scroll->gameObject());
    stepper.Step(dt);
  }
}

TEST_F(PagedScrollTest, ADragSnapsToTheNearestPageFrameByFrame) {
  HorizontalScrollPage* pager = MakePager(5, 1);
  stepper.Step(dt);
  EXPECT_EQ(ends, 1) << "the wake jump to page 0 ends on the first frame";
  EXPECT_EQ(Pos(), 0.0f);
  ends = starts = 0;

  // 300 px of 3200 scrollable: 0.094 released, biased to 0.194, nearest page 1 at 0.25.
  engine::TouchGestures g;
  g.Drag({700, 960}, {400, 960}, 6);
  bool dragged = false;
  while (g.Apply()) {
    stepper.Step(dt);
    dragged = dragged || pager->isDrag();
    // The content has to follow the normalized position in each frame of the drag, not just at its
    // end.
    EXPECT_NEAR(ContentLeft(), -Pos() * 3200, 0.01f);
  }
  stepper.Step(dt);  // the release
  ASSERT_TRUE(dragged);
  ASSERT_FALSE(pager->isDrag());
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(pager->NowIndex, 1);
  EXPECT_EQ(pager->targetPos(), 0.25f);
  // The end comes with the first glide step after the release, long before the page is reached.
  EXPECT_EQ(ends, 1);
  const float released = Pos();
  EXPECT_GT(released, 0.05f);
  EXPECT_LT(released, 0.2f);

  std::vector<float> positions;
  // Each frame leaves five sixths of the rest, so after 90 frames about a ten-millionth remains,
  // far inside the tolerances below.
  for (int frame = 0; frame < 90; ++frame) {
    stepper.Step(dt);
    positions.push_back(Pos());
    EXPECT_NEAR(ContentLeft(), -Pos() * 3200, 0.01f) << "frame " << frame;
  }
  EXPECT_EQ(ends, 1);
  // A sixth of the rest per frame: rising toward the page and never past it.
  const float first = released + (0.25f - released) / 6;
  EXPECT_NEAR(positions[0], first, 1e-4f);
  for (std::size_t i = 1; i < positions.size(); ++i) {
    EXPECT_GE(positions[i], positions[i - 1]);
    EXPECT_LE(positions[i], 0.25f);
  }
  EXPECT_NEAR(positions.back(), 0.25f, 1e-4f);
  EXPECT_NEAR(ContentLeft(), -800, 0.5f);
}

TEST_F(PagedScrollTest, TheReleaseIsBiasedInTheDragDirection) {
  struct Row {
    float begin, release;
    int page;
  };
  // The bias is 0.1, added when the position grew during the drag and subtracted otherwise. It may
  // lead past the ends: 0 - 0.1 is still nearest to page 0, and 0.95 + 0.1 nearest to page 4.
  const Row rows[] = {
      {0.25f, 0.3f, 2},   // 0.4 -> 0.5
      {0.25f, 0.2f, 0},   // 0.1 -> 0
      {0.3f, 0.3f, 1},    // unchanged leans left: 0.2 -> 0.25 (adding would reach page 2)
      {0.0f, 0.0f, 0},
      {1.0f, 1.0f, 4},    // 0.9 -> 1
      {0.9f, 0.95f, 4},
  };
  HorizontalScrollPage* pager = MakePager(5, 1);
  stepper.Step(dt);
  engine::PointerEventData data;
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.begin) + " -> " + std::to_string(row.release));
    // The event data is empty, so the pager has to take both ends of the drag from the scroll
    // position. It is therefore set before each of the two calls.
    scroll->SetHorizontalNormalizedPosition(row.begin);
    pager->OnBeginDrag(data);
    EXPECT_TRUE(pager->isDrag());
    scroll->SetHorizontalNormalizedPosition(row.release);
    pager->OnEndDrag(data);
    EXPECT_FALSE(pager->isDrag());
    // The release only sets this flag; the end event itself follows in a later update.
    EXPECT_TRUE(pager->EventFinish);
    EXPECT_EQ(pager->NowIndex, row.page);
    EXPECT_EQ(pager->targetPos(), pager->pageValues()[row.page]);
  }
}

TEST_F(PagedScrollTest, TurnsClampTheirPageAndEachRaisesStart) {
  HorizontalScrollPage* pager = MakePager(5, 1);
  stepper.Step(dt);
  starts = 0;
  pager->BtnLeftGo();
  EXPECT_EQ(pager->NowIndex, 0);
  // Already on page 0, so the page stays the same, but the start event is raised anyway.
  EXPECT_EQ(starts, 1);
  pager->NormalSmootingTurningTo(9);
  EXPECT_EQ(pager->NowIndex, 4);
  EXPECT_EQ(pager->targetPos(), 1.0f);
  pager->BtnRightGo();
  EXPECT_EQ(pager->NowIndex, 4);
  EXPECT_EQ(starts, 3);
  EXPECT_EQ(pager->Smooting, 15);
  // 15 stays for later glides, the ones after drags too.
  engine::PointerEventData data;
  pager->OnBeginDrag(data);
  pager->OnEndDrag(data);
  stepper.Step(dt);
  EXPECT_EQ(pager->Smooting, 15);
  // The other two leave the normal smoothing behind.
  pager->SetSmootingTurningTo(2, 3);
  // The 3 passed in does not last: afterwards the value is back at the normal 10, not at the 15
  // set earlier.
  EXPECT_EQ(pager->Smooting, 10);
  EXPECT_EQ(pager->NowIndex, 2);
  pager->MaxSmootingTurningTo(-3);
  EXPECT_EQ(pager->Smooting, 10);
  EXPECT_EQ(pager->NowIndex, 0);
  // Three turns, one drag and two more turns, each with one start.
  EXPECT_EQ(starts, 6);
}

TEST_F(PagedScrollTest, AJumpLandsOnTheNextFrameWithOneEnd) {
  HorizontalScrollPage* pager = MakePager(5, 1);
  stepper.Step(dt);
  ends = 0;
  pager->TurningToNoAnima(3);
  EXPECT_FALSE(pager->IsUseAni);
  // The jump has only stored its target so far; the content moves in the next update.
  EXPECT_EQ(Pos(), 0.0f);
  stepper.Step(dt);
  EXPECT_FLOAT_EQ(Pos(), 0.75f);
  // The jump switches animation back on once it has landed, so later turns glide again.
  EXPECT_TRUE(pager->IsUseAni);
  EXPECT_EQ(ends, 1);
  for (int i = 0; i < 5; ++i) stepper.Step(dt);
  EXPECT_EQ(ends, 1);
  EXPECT_FLOAT_EQ(Pos(), 0.75f);

  // Out of range: NowIndex is written, the target stays, and nothing moves.
  EXPECT_THROW(pager->TurningToNoAnima(5), engine::IndexError);
  EXPECT_EQ(pager->NowIndex, 5);
  EXPECT_EQ(pager->targetPos(), 0.75f);
  // A jump checks its page instead of clamping it as the gliding turns do, below zero as well as
  // past the end.
  EXPECT_THROW(pager->TurningToNoAnima(-1), engine::IndexError);
}

TEST_F(PagedScrollTest, AGlideFrameAllocatesNothing) {
  HorizontalScrollPage* pager = MakePager(5, 1);
  stepper.Step(dt);
  pager->BtnRightGo();
  // One glide frame runs uncounted, so first-time allocations do not show up in the measurement.
  stepper.Step(dt);
  pager->EventFinish = true;  // the frame that raises the end event too
  long count = 0;
  {
    testsupport::AllocationCounter counter;
    // Update is called directly, which keeps the work of the frame stepper out of the count. The
    // result is copied before the checks run, as those may allocate too.
    pager->Update();
    pager->Update();
    count = counter.Count();
  }
  EXPECT_EQ(count, 0);
  // One end comes from the wake jump and one from the flag set by hand. The first Update clears
  // the flag, so the second raises nothing.
  EXPECT_EQ(ends, 2);
  EXPECT_GT(Pos(), 0.0f);
}

TEST_F(PagedScrollTest, ScriptsDriveThePagerAndGetTheIndexErrorText) {
  script::BindingTable table;
  script::RegisterEngineBindings(table);
  RegisterUtilBindings(table);
  RegisterUiBindings(table);
  auto env = std::make_unique<script::ScriptEnv>(std::make_shared<testsupport::NoScriptModules>(), -1, table, script::ScriptEnvOptions{});
  auto run = [&](const std::string& code) {
    return testsupport::RunAsText(*env, code);
  };
  HorizontalScrollPage* pager = MakePager(5, 1);
  stepper.Step(dt);
  // The turns go 0, 1, 2 and back to 1. The listeners are kept as globals so that the very same
  // function can be passed to RemoveListener later.
  EXPECT_EQ(run(R"((() => { const p = host.engine.GameObject.Find("View").GetComponent(host.HuntGame.HorizontalScrollPage);
      globalThis.pager = p; globalThis.log = [];
      globalThis.onStart = () => log.push("start"); globalThis.onEnd = () => log.push("end");
      p.StartEvent.AddListener(onStart); p.EndEvent.AddListener(onEnd);
      p.BtnRightGo(); p.BtnRightGo(); p.BtnLeftGo();
      return [p.NowIndex, p.PageCount, p.Smooting, p.IsUseAni, p.EventFinish].join(); })())"),
            "1,1,10,true,false");
  // rfind with position 0 returns 0 only when the text starts with this message, so anything after
  // it is ignored.
  EXPECT_EQ(run("pager.TurningToNoAnima(7)").rfind(
                "c# exception:Index was out of range. Must be non-negative and less than the size of the collection.", 0),
            0u);
  EXPECT_EQ(run("pager.NowIndex"), "7");
  EXPECT_EQ(pager->NowIndex, 7);
  EXPECT_EQ(run("(pager.TurningToNoAnima(2), pager.IsUseAni)"), "false");
  stepper.Step(dt);
  EXPECT_FLOAT_EQ(Pos(), 0.5f);
  // Three turns, the failed jump and the good one make five starts, so start is raised even when
  // the index error follows. The only end belongs to the jump that landed.
  EXPECT_EQ(run("log.join()"), "start,start,start,start,start,end");
  EXPECT_EQ(run("(pager.StartEvent.RemoveListener(onStart), pager.BtnLeftGo(), log.length)"), "6");
  env.reset();
}

}  // namespace
