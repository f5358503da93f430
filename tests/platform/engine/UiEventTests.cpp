/*
 * Checks the way of an input from screen point to handler: raycasts pick the graphic in front, the
 * input module turns touches or the mouse into pointer events, and ExecuteEvents hands these to
 * the components. Probe components write each event they get into one shared list as
 * "object:event", so a test compares a whole sequence, order included. TouchGestures drives the
 * fingers over several frames. The list is reached through a global pointer that the fixture sets
 * before each test and clears after it. Several tests destroy objects from inside a handler to see
 * that delivery goes on properly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/TouchGestures.h"
#include "platform/engine/events/EventSystem.h"
#include "platform/engine/events/BaseInputModule.h"
#include "platform/engine/events/EventTrigger.h"
#include "platform/engine/events/ExecuteEvents.h"
#include "platform/engine/events/StandaloneInputModule.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/GraphicRaycaster.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "platform/engine/ui/ScrollRect.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"

namespace {

using namespace engine;

// Points at the running test's list. The probes are created by the engine and have no other way to
// reach the fixture.
std::vector<std::string>* g_Events = nullptr;

// Does nothing while no list is set. It reads the object's name, so a handler that destroys its
// object has to record first.
void Record(const Component* c, const std::string& what) {
  if (g_Events != nullptr) g_Events->push_back(c->gameObject()->name + ":" + what);
}

// Takes the pointer events of a pressable thing.
class PressProbe : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler {
  ENGINE_COMPONENT(PressProbe, Behaviour)
  void OnPointerEnter(PointerEventData&) override { Record(this, "enter"); }
  void OnPointerExit(PointerEventData&) override { Record(this, "exit"); }
  void OnPointerDown(PointerEventData&) override { Record(this, "down"); }
  void OnPointerUp(PointerEventData&) override { Record(this, "up"); }
  void OnPointerClick(PointerEventData&) override { Record(this, "click"); }
};

// Takes the drag events, noting how many touches there were at the begin.
class DragProbe : public Behaviour,
                  public IInitializePotentialDragHandler,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IEndDragHandler {
  ENGINE_COMPONENT(DragProbe, Behaviour)
  void OnInitializePotentialDrag(PointerEventData&) override { Record(this, "potential"); }
  void OnBeginDrag(PointerEventData& d) override {
    // The pointer id tells the fingers apart, and the touch count shows how many were down at the
    // moment the drag began.
    Record(this, "begin" + std::to_string(d.pointerId) + " touches=" + std::to_string(Input::touchCount()));
  }
  void OnDrag(PointerEventData&) override { Record(this, "drag"); }
  void OnEndDrag(PointerEventData&) override { Record(this, "end"); }
};

// Destroys its own object at once when it goes down.
class DestroyOnDown : public Behaviour, public IPointerDownHandler {
  ENGINE_COMPONENT(DestroyOnDown, Behaviour)
  void OnPointerDown(PointerEventData&) override {
    // Recorded before the destruction, since afterwards neither this component nor its object may
    // be used.
    Record(this, "destroying");
    DestroyImmediate(gameObject());
  }
};

// Destroys another object at once when it goes down.
class DestroyOtherOnDown : public Behaviour, public IPointerDownHandler {
  ENGINE_COMPONENT(DestroyOtherOnDown, Behaviour)
  Ref<GameObject> other;
  void OnPointerDown(PointerEventData&) override {
    Record(this, "down");
    // Here the handler's own object lives on, so delivery to its remaining handlers can be
    // observed.
    DestroyImmediate(other.Get());
  }
};

// Turns down hits inside a hole, like the guide's full-screen mask.
class HoleGraphic : public Graphic {
  ENGINE_COMPONENT(HoleGraphic, Graphic)
  Rect hole;
  // Returning false lets the hit pass to whatever lies behind. The point is in screen pixels, the
  // same units as the hole.
  bool IsRaycastLocationValid(const Vector2& p, Camera*) override { return !hole.Contains(p); }
};

class UiEventTest : public ::testing::Test {
 protected:
  // Screen and Input keep their state between tests, so both are reset first. The 1080 x 1920
  // screen puts its centre at (540, 960), the point that most boxes use.
  void SetUp() override {
    Screen::Reset();
    Screen::SetResolution(1080, 1920);
    Input::Reset();
    g_Events = &events;
    GameObject* es = GameObject::Create("EventSystem");
    system = es->AddComponent<EventSystem>();
    // The module sits beside the event system; it reads the input on each frame and sends the
    // pointer events.
    es->AddComponent<StandaloneInputModule>();
  }
  void TearDown() override {
    // Runs before the fixture's members are destroyed, so an object that goes away with the engine
    // cannot write into a list that is already gone.
    g_Events = nullptr;
    Input::Reset();
    Screen::Reset();
  }

  // Without the raycaster the canvas would draw its graphics but give no hits.
  Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject* go = GameObject::CreateUI(name);
    auto* c = go->AddComponent<Canvas>();
    c->SetSortingOrder(sortingOrder);
    go->AddComponent<GraphicRaycaster>();
    return c;
  }
  // A square of `size` pixels centred on screen point `centre`, on an overlay canvas or under `parent`.
  GameObject* MakeBox(const std::string& name, Transform* parent, const Vector2& centre, float size = 200) {
    GameObject* go = GameObject::CreateUI(name);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetParent(parent, false);
    rt->SetSizeDelta({size, size});
    // The position is set after the parent, because a later SetParent that keeps local values
    // would move the box. On an overlay canvas a world unit is a screen pixel, so the centre can
    // be given as a screen point.
    rt->SetPosition(Vector3(centre.x, centre.y, 0));
    // A plain Graphic is enough to be hit; the probes are added by the tests that need them.
    go->AddComponent<Graphic>();
    return go;
  }
  // Names of everything under the point, frontmost first, taken directly from the raycast with no
  // input or frame involved.
  std::vector<std::string> Hits(const Vector2& at) {
    PointerEventData data(system);
    data.position = at;
    std::vector<RaycastResult> results;
    system->RaycastAll(data, results);
    std::vector<std::string> names;
    for (const RaycastResult& r : results) names.push_back(r.gameObject->name);
    return names;
  }
  int Play(TouchGestures& g) { return g.Play(stepper.engine(), 0.0625); }

  testsupport::FrameStepper stepper;
  testsupport::LogCapture log;
  std::vector<std::string> events;
  EventSystem* system = nullptr;
};

using Names = std::vector<std::string>;

// Each box covers 100 pixels around its centre, so the boxes at one point all overlap and just the
// order decides.
TEST_F(UiEventTest, RaycastOrdersBySortingOrderThenDrawOrder) {
  Canvas* back = MakeCanvas("Back", 0);
  Canvas* front = MakeCanvas("Front", 5);
  Canvas* later = MakeCanvas("Later", 0);
  MakeBox("b1", back->transform(), {540, 960});
  GameObject* b2 = MakeBox("b2", back->transform(), {540, 960});
  MakeBox("b2child", b2->transform(), {540, 960});
  MakeBox("f1", front->transform(), {540, 960});
  MakeBox("l1", later->transform(), {540, 960});
  MakeBox("elsewhere", back->transform(), {100, 100});
  // A nested canvas keeps its graphics (its own raycaster hits them), drawn in its parent's order after it.
  GameObject* inner = MakeBox("inner", back->transform(), {100, 100});
  inner->AddComponent<Canvas>();
  inner->AddComponent<GraphicRaycaster>();
  MakeBox("innerChild", inner->transform(), {100, 100});
  // Nothing has been laid out or drawn before the first frame, so the depths are read after it.
  stepper.Step();
  // Highest sorting order first; of equal orders the canvas later in the hierarchy; inside one, latest depth.
  EXPECT_EQ(Hits({540, 960}), (Names{"f1", "l1", "b2child", "b2", "b1"}));
  EXPECT_EQ(Hits({100, 100}), (Names{"innerChild", "inner", "elsewhere"}));
  EXPECT_EQ(Hits({700, 1500}), Names{});

  PointerEventData data(system);
  data.position = {540, 960};
  std::vector<RaycastResult> results;
  system->RaycastAll(data, results);
  ASSERT_EQ(results.size(), 5u);
  EXPECT_EQ(results[0].sortingOrder, 5);
  // Depth counts inside one canvas in drawing order: b1 is 0, b2 is 1 and its child is 2. The
  // index, in contrast, is the place in the whole result list.
  EXPECT_EQ(results[2].depth, 2);
  EXPECT_EQ(results[4].depth, 0);
  EXPECT_TRUE(results[1].screenPosition == Vector2(540, 960));
  EXPECT_EQ(results[3].index, 3);
}

// A graphic is passed over if it is no raycast target, is inactive or disabled, stands under a
// group that does not block, or turns the point down itself.
TEST_F(UiEventTest, RaycastSkipsWhatIsNotATarget) {
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* off = MakeBox("targetOff", canvas->transform(), {540, 960});
  off->GetComponent<Graphic>()->SetRaycastTarget(false);
  MakeBox("inactive", canvas->transform(), {540, 960})->SetActive(false);
  MakeBox("disabled", canvas->transform(), {540, 960})->GetComponent<Graphic>()->SetEnabled(false);

  GameObject* groupRoot = MakeBox("groupRoot", canvas->transform(), {540, 960});
  // Takes this box and those below it out of the hits, up to a group that ignores its parents.
  groupRoot->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  GameObject* underGroup = MakeBox("underGroup", groupRoot->transform(), {540, 960});
  GameObject* ignoring = MakeBox("ignoring", underGroup->transform(), {540, 960});
  ignoring->AddComponent<CanvasGroup>()->ignoreParentGroups = true;

  GameObject* mask = GameObject::CreateUI("mask");
  mask->transform()->SetParent(canvas->transform(), false);
  auto* maskRt = static_cast<RectTransform*>(mask->transform());
  maskRt->SetAnchorMin({0, 0});
  // Anchors at opposite corners with no size difference stretch the mask over the whole canvas.
  maskRt->SetAnchorMax({1, 1});
  maskRt->SetSizeDelta({0, 0});
  // The hole spans x from 400 to 700 and y from 800 to 1100, so (540, 960) falls through, while
  // (50, 50) hits the mask.
  mask->AddComponent<HoleGraphic>()->hole = Rect(400, 800, 300, 300);
  stepper.Step();

  // The ignoring group sits under a non-blocking one and still takes hits; the hole lets its inside through.
  EXPECT_EQ(Hits({540, 960}), (Names{"ignoring"}));
  EXPECT_EQ(Hits({50, 50}), (Names{"mask"}));
  // Depth counts every active, enabled graphic, targets or not.
  PointerEventData data(system);
  data.position = {540, 960};
  std::vector<RaycastResult> results;
  system->RaycastAll(data, results);
  ASSERT_EQ(results.size(), 1u);
  // Counted are targetOff as 0, groupRoot as 1 and underGroup as 2, so "ignoring" gets 3; the
  // inactive and the disabled box take no number.
  EXPECT_EQ(results[0].depth, 3);

  // The nearer group blocks again, but the new one on the canvas does not, so groupRoot and
  // underGroup still give no hit. The ignoring group is untouched by either.
  groupRoot->GetComponent<CanvasGroup>()->blocksRaycasts = true;
  canvas->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_EQ(Hits({540, 960}), (Names{"ignoring"}));
  canvas->GetComponent<GraphicRaycaster>()->SetEnabled(false);
  EXPECT_EQ(Hits({540, 960}), Names{});
}

// After the first frame no other is stepped, so each change has to show in the very next raycast.
// Results kept from a frame or an earlier query would fail here.
TEST_F(UiEventTest, RaycastSeesEveryChangeBetweenQueries) {
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* a = MakeBox("a", canvas->transform(), {540, 960});
  GameObject* b = MakeBox("b", canvas->transform(), {540, 960});
  stepper.Step();
  EXPECT_EQ(Hits({540, 960}), (Names{"b", "a"}));
  a->transform()->SetAsLastSibling();  // no position change: only the order
  EXPECT_EQ(Hits({540, 960}), (Names{"a", "b"}));
  b->transform()->SetPosition(Vector3(100, 100, 0));
  EXPECT_EQ(Hits({540, 960}), (Names{"a"}));
  b->GetComponent<Graphic>()->SetRaycastTarget(false);
  EXPECT_EQ(Hits({100, 100}), Names{});
  b->GetComponent<Graphic>()->SetRaycastTarget(true);
  // A box made after the last frame has to be hit at once, in front of the older sibling at the
  // same place.
  GameObject* c = MakeBox("c", canvas->transform(), {100, 100});
  EXPECT_EQ(Hits({100, 100}), (Names{"c", "b"}));
  auto* group = c->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  EXPECT_EQ(Hits({100, 100}), (Names{"b"}));
  group->blocksRaycasts = true;
  // Leaves `b` pointing at a destroyed object; the raycast must not meet it either.
  DestroyImmediate(b);
  EXPECT_EQ(Hits({100, 100}), (Names{"c"}));
  c->SetActive(false);
  EXPECT_EQ(Hits({100, 100}), Names{});
}

// Here world units need not match pixels, so the box is placed by anchors. It fills the lower left
// quarter, x up to 540 and y up to 960, which holds (100, 100) but not (600, 1000).
TEST_F(UiEventTest, RaycastThroughACameraCanvas) {
  GameObject* camGo = GameObject::Create("Camera");
  auto* cam = camGo->AddComponent<Camera>();
  Canvas* canvas = MakeCanvas("CamCanvas");
  canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(cam);
  GameObject* box = GameObject::CreateUI("box");
  auto* rt = static_cast<RectTransform*>(box->transform());
  rt->SetParent(canvas->transform(), false);
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({0.5f, 0.5f});
  rt->SetSizeDelta({0, 0});
  box->AddComponent<Graphic>();
  stepper.Step();
  EXPECT_EQ(Hits({100, 100}), (Names{"box"}));
  EXPECT_EQ(Hits({600, 1000}), Names{});
}

// The place of the current event system stays with its holder until that one is disabled. The
// first system does not win it back when it is enabled again, because the second one holds it by
// then.
TEST_F(UiEventTest, EventSystemCurrentIsTheFirstEnabled) {
  EXPECT_EQ(EventSystem::current(), system);
  GameObject* second = GameObject::Create("Second");
  auto* other = second->AddComponent<EventSystem>();
  EXPECT_TRUE(log.Contains(ELogLevel::Warning,
                           "EventSystem \"Second\" stays idle: \"EventSystem\" is the current event system"));
  EXPECT_EQ(EventSystem::current(), system);
  EXPECT_EQ(system->pixelDragThreshold(), 10);
  system->SetEnabled(false);
  EXPECT_EQ(EventSystem::current(), other);
  system->SetEnabled(true);
  EXPECT_EQ(EventSystem::current(), other);
}

// One gesture and the complete event list it has to give.
struct GestureRow {
  const char* name;
  float moveBy;  // pixels along x before the release
  bool cancel;
  Names expected;
};

// A press stays a click while the finger moves less than the drag threshold of 10 pixels, as with
// 3 px. The 20 px row moves in two steps of 10, so the first step already starts the drag, and the
// click is lost though the finger is still on the button. A cancelled touch gives the up without a
// click.
TEST_F(UiEventTest, PressMoveAndReleaseRules) {
  const GestureRow rows[] = {
      {"tap", 0, false, {"btn:enter", "btn:down", "btn:potential", "btn:up", "btn:click", "btn:exit"}},
      {"3px", 3, false, {"btn:enter", "btn:down", "btn:potential", "btn:up", "btn:click", "btn:exit"}},
      {"20px",
       20,
       false,
       {"btn:enter", "btn:down", "btn:potential", "btn:begin0 touches=1", "btn:drag", "btn:drag", "btn:up", "btn:end",
        "btn:exit"}},
      {"canceled", 0, true, {"btn:enter", "btn:down", "btn:potential", "btn:up", "btn:exit"}},
  };
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* btn = MakeBox("btn", canvas->transform(), {540, 960});
  btn->AddComponent<PressProbe>();
  btn->AddComponent<DragProbe>();
  stepper.Step();
  // The same button serves all the rows. This works because each touch ends with an exit, so the
  // next one begins with a new enter.
  for (const GestureRow& row : rows) {
    SCOPED_TRACE(row.name);
    events.clear();
    TouchGestures g;
    g.Press({540, 960});
    if (row.moveBy != 0) g.Move({540 + row.moveBy, 960}, 2);
    if (row.cancel) g.Cancel();
    else g.Release();
    Play(g);
    EXPECT_EQ(events, row.expected);
  }
}

// The button reaches from y = 860 to 1060. Four steps of 85 bring the finger to 1045, still
// inside, and then to 1130, where the exit comes. The up goes to the pressed object wherever the
// finger is, while a click needs the release to be over it.
TEST_F(UiEventTest, AFingerLeavingAPressedButtonGetsExitAndNoClick) {
  Canvas* canvas = MakeCanvas("Canvas");
  MakeBox("btn", canvas->transform(), {540, 960})->AddComponent<PressProbe>();
  stepper.Step();
  TouchGestures g;
  g.Press({540, 960}).Move({540, 1300}, 4).Move({540, 960}, 1).Move({540, 1300}, 1).Release();
  Play(g);
  EXPECT_EQ(events, (Names{"btn:enter", "btn:down", "btn:exit", "btn:enter", "btn:exit", "btn:up"}));
}

// The child has no drag handler, so the drag goes to the scroll view above it. Once the drag
// begins, the view owns the gesture and the child's press is ended early.
TEST_F(UiEventTest, ADragOnAScrollViewTakesThePressFromItsChild) {
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* view = MakeBox("view", canvas->transform(), {540, 960}, 400);
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* content = GameObject::CreateUI("content");
  auto* contentRt = static_cast<RectTransform*>(content->transform());
  contentRt->SetParent(view->transform(), false);
  contentRt->SetSizeDelta({1200, 400});
  // Pivot and anchor both lie in the middle of the left edge, so an anchored x of 0 means that the
  // left edges of content and view meet.
  contentRt->SetPivot({0, 0.5f});
  contentRt->SetAnchorMin({0, 0.5f});
  contentRt->SetAnchorMax({0, 0.5f});
  scroll->SetContent(contentRt);
  // With vertical scrolling off, the horizontal offset is the one value to follow.
  scroll->SetVertical(false);
  GameObject* item = MakeBox("item", content->transform(), {540, 960}, 100);
  item->AddComponent<PressProbe>();
  stepper.Step();
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);

  TouchGestures g;
  g.Press({540, 960}).Move({440, 960}, 4).Release();
  Play(g);
  // The parent's begin-drag gives the child its up at once, and no click follows.
  EXPECT_EQ(events, (Names{"item:enter", "item:down", "item:up", "item:exit"}));
  // The content follows the finger from where the drag began, 25 px after the press.
  EXPECT_FLOAT_EQ(contentRt->anchoredPosition().x, -75.0f);
  // The content is 1200 wide in a view of 400, which leaves 800 to scroll; 75 / 800 = 0.09375.
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.09375f, 1e-5f);

  // Dragging the other way is clamped at the content's edge.
  g.Press({540, 960}).Move({1000, 960}, 4).Release();
  Play(g);
  EXPECT_FLOAT_EQ(contentRt->anchoredPosition().x, 0.0f);

  // A child with its own drag handler keeps the drag: the content stays.
  events.clear();
  // The search for a drag handler starts at the pressed object and goes up, so the item now comes
  // before the scroll view. It keeps its press as well: the up arrives at the release, not at the
  // begin.
  item->AddComponent<DragProbe>();
  g.Press({540, 960}).Move({440, 960}, 2).Release();
  Play(g);
  EXPECT_EQ(events, (Names{"item:enter", "item:down", "item:potential", "item:begin0 touches=1", "item:drag",
                           "item:exit", "item:drag", "item:up", "item:end"}));
  EXPECT_FLOAT_EQ(contentRt->anchoredPosition().x, 0.0f);
}

// Each finger has its own pointer data and so its own press and drag. The fingers are handled in
// turn: the first begins and gets its drag event before the second begins.
TEST_F(UiEventTest, TwoFingersGiveTwoBeginDrags) {
  Canvas* canvas = MakeCanvas("Canvas");
  MakeBox("surface", canvas->transform(), {540, 960}, 1000)->AddComponent<DragProbe>();
  stepper.Step();
  TouchGestures g;
  g.Pinch({540, 960}, 100, 400, 3);
  Play(g);
  ASSERT_GE(events.size(), 4u);
  EXPECT_EQ(events[0], "surface:potential");
  EXPECT_EQ(events[1], "surface:potential");
  EXPECT_EQ(events[2], "surface:begin0 touches=2");
  EXPECT_EQ(events[3], "surface:drag");
  EXPECT_EQ(events[4], "surface:begin1 touches=2");
  // Both drags have to end, one for each finger, whatever number of drag events came between.
  EXPECT_EQ(std::count(events.begin(), events.end(), "surface:end"), 2);
}

// The enter goes to the object hit and then to its parents, so both record it. The press belongs
// to the child; after its destruction the module must not send the up, click or drag to it, nor
// hand the press on to the parent.
TEST_F(UiEventTest, AHandlerThatDestroysItsObjectMidEvent) {
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* parent = MakeBox("parent", canvas->transform(), {540, 960}, 400);
  parent->AddComponent<PressProbe>();
  GameObject* doomed = MakeBox("doomed", parent->transform(), {540, 960});
  // Added before the other probes because handlers run in component order.
  doomed->AddComponent<DestroyOnDown>();
  doomed->AddComponent<PressProbe>();  // after the destroyer: never reached
  doomed->AddComponent<DragProbe>();
  stepper.Step();
  TouchGestures g;
  g.Press({540, 960}).Move({600, 960}, 2).Release();
  Play(g);
  EXPECT_EQ(events, (Names{"doomed:enter", "parent:enter", "doomed:destroying", "parent:exit"}));
  log.ExpectNoErrors();
  // The next tap reaches the parent as usual.
  events.clear();
  g.Tap({540, 960});
  Play(g);
  EXPECT_EQ(events, (Names{"parent:enter", "parent:down", "parent:up", "parent:click", "parent:exit"}));
}

// The event system disappears in the middle of its own update, with one finger already holding a
// button and the other one's down still being delivered.
TEST_F(UiEventTest, AHandlerThatDestroysTheEventSystemWhileFingersAreDown) {
  Canvas* canvas = MakeCanvas("Canvas");
  MakeBox("held", canvas->transform(), {200, 200})->AddComponent<PressProbe>();
  GameObject* killer = MakeBox("killer", canvas->transform(), {540, 960});
  // Wrapped in a Ref, since the handler asks for the object much later, when the finger goes down.
  killer->AddComponent<DestroyOtherOnDown>()->other = Ref<GameObject>(system->gameObject());
  killer->AddComponent<PressProbe>();
  stepper.Step();
  // Finger 0 gets an up because its press was complete. Finger 1 gets just an exit, as no press
  // had been noted for it when the system died.
  TouchGestures g;
  g.Press({200, 200}, 0).Press({540, 960}, 1).Move({560, 960}, 2, 1).Release(0).Release(1);
  Play(g);
  // The module lets every finger go when its object dies: ups (to what took a press) and exits, no clicks. The
  // down event still reaches the killer's other handler; nothing comes after it.
  EXPECT_EQ(events, (Names{"held:enter", "held:down", "killer:enter", "killer:down", "held:up", "held:exit",
                           "killer:exit", "killer:down"}));
  // Asked through the static function, because the fixture's `system` pointer leads to a destroyed
  // object from here on.
  EXPECT_EQ(EventSystem::current(), nullptr);
  log.ExpectNoErrors();
}

// Unlike a finger, a mouse stays where it is after the release, so the exit comes when it moves
// away and not with the up.
TEST_F(UiEventTest, MousePointerWhenThereIsNoTouch) {
  Canvas* canvas = MakeCanvas("Canvas");
  MakeBox("btn", canvas->transform(), {540, 960})->AddComponent<PressProbe>();
  stepper.Step();
  Input::SetMousePosition({540, 960, 0});
  Input::SetMouseButtonDown(0, true);
  stepper.Step();
  // The down and up flags hold for one frame on a real device; here they have to be cleared by
  // hand, or the next frame would see another press.
  Input::SetMouseButtonDown(0, false);
  Input::SetMouseButtonUp(0, true);
  stepper.Step();
  Input::SetMouseButtonUp(0, false);
  EXPECT_EQ(events, (Names{"btn:enter", "btn:down", "btn:up", "btn:click"}));
  EXPECT_TRUE(system->IsPointerOverGameObject());
  Input::SetMousePosition({10, 10, 0});
  stepper.Step();
  EXPECT_EQ(events.back(), "btn:exit");
  EXPECT_FALSE(system->IsPointerOverGameObject());

  // Presses on the same object less than 0.3 s apart count up.
  auto press = [this](double dt) {
    Input::SetMouseButtonDown(0, true);
    stepper.Step(dt);
    Input::SetMouseButtonDown(0, false);
    Input::SetMouseButtonUp(0, true);
    stepper.Step(0.0625);
    Input::SetMouseButtonUp(0, false);
    return system->currentInputModule()->GetPointerData(-1)->clickCount;
  };
  Input::SetMousePosition({540, 960, 0});
  EXPECT_EQ(press(1.0), 1);
  // The gap is 0.125 + 0.0625 = 0.1875 s and counts up; the last press comes after 0.5625 s and
  // starts again at 1.
  EXPECT_EQ(press(0.125), 2);
  EXPECT_EQ(press(0.125), 3);
  EXPECT_EQ(press(0.5), 1);
}

// One entry per event type is registered, all writing into one list, so the list shows both that
// the type matches and in which order the events came. No gesture here scrolls, so "scroll" must
// not appear.
TEST_F(UiEventTest, EventTriggerAnswersEveryEventByType) {
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* box = MakeBox("box", canvas->transform(), {540, 960});
  auto* trigger = box->AddComponent<EventTrigger>();
  std::vector<std::string> seen;
  const std::pair<EventTriggerType, const char*> types[] = {
      {EventTriggerType::PointerEnter, "enter"},   {EventTriggerType::PointerExit, "exit"},
      {EventTriggerType::PointerDown, "down"},     {EventTriggerType::PointerUp, "up"},
      {EventTriggerType::PointerClick, "click"},   {EventTriggerType::InitializePotentialDrag, "potential"},
      {EventTriggerType::BeginDrag, "begin"},      {EventTriggerType::Drag, "drag"},
      {EventTriggerType::EndDrag, "end"},          {EventTriggerType::Scroll, "scroll"}};
  for (const auto& [type, name] : types) {
    auto entry = std::make_shared<EventTrigger::Entry>();
    entry->eventID = type;
    // The listener keeps its own copy of the label, as it runs long after this turn of the loop;
    // `seen` is held by reference and has to outlive the gestures.
    std::string label = name;
    entry->callback.AddListener([&seen, label](BaseEventData* d) {
      seen.push_back(label);
      EXPECT_NE(dynamic_cast<PointerEventData*>(d), nullptr);
    });
    trigger->triggers.push_back(entry);
  }
  stepper.Step();
  TouchGestures g;
  // A single step of 20 pixels is past the drag threshold, so the release ends a drag and gives no
  // click.
  g.Press({540, 960}).Move({560, 960}, 1).Release();
  Play(g);
  EXPECT_EQ(seen, (Names{"enter", "down", "potential", "begin", "drag", "up", "end", "exit"}));
  seen.clear();
  g.Tap({540, 960});
  Play(g);
  EXPECT_EQ(seen, (Names{"enter", "down", "potential", "up", "click", "exit"}));

  // A callback that destroys the trigger's object ends the list there.
  auto killer = std::make_shared<EventTrigger::Entry>();
  killer->eventID = EventTriggerType::PointerDown;
  killer->callback.AddListener([box](BaseEventData*) { DestroyImmediate(box); });
  // Placed first, so that the object is gone before the older entry for the same event gets its
  // turn.
  trigger->triggers.insert(trigger->triggers.begin(), killer);
  seen.clear();
  g.Tap({540, 960});
  Play(g);
  // Neither "down" nor "exit" may follow, since the entries belong to a component that no longer
  // exists.
  EXPECT_EQ(seen, (Names{"enter"}));
  log.ExpectNoErrors();
}

// Calls the dispatch functions directly, without raycast or input, so the objects need neither a
// canvas nor a graphic. Two of three equal handlers answer because the middle one is disabled.
TEST_F(UiEventTest, ExecuteReachesEveryHandlerInComponentOrder) {
  GameObject* go = GameObject::CreateUI("go");
  go->AddComponent<PressProbe>();
  auto* off = go->AddComponent<PressProbe>();
  go->AddComponent<PressProbe>();
  off->SetEnabled(false);
  GameObject* child = GameObject::CreateUI("child");
  child->transform()->SetParent(go->transform(), false);
  PointerEventData data(system);
  EXPECT_TRUE(ExecuteEvents::Execute<IPointerClickHandler>(go, data, ExecuteEvents::pointerClickHandler));
  EXPECT_EQ(events, (Names{"go:click", "go:click"}));
  // Execute looks at the given object alone and reports false when nothing there takes the event.
  EXPECT_FALSE(ExecuteEvents::Execute<IPointerClickHandler>(child, data, ExecuteEvents::pointerClickHandler));
  // ExecuteHierarchy climbs from the child to the first object that handles the event and returns
  // that object, so a caller learns who took it.
  EXPECT_EQ(ExecuteEvents::ExecuteHierarchy<IPointerClickHandler>(child, data, ExecuteEvents::pointerClickHandler), go);
  // Looks upward in the same way but calls nothing; neither object takes drags, so there is none
  // to return.
  EXPECT_EQ(ExecuteEvents::GetEventHandler<IDragHandler>(child), nullptr);
}

}  // namespace
