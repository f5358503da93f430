/*
 * Builds small UI hierarchies in code or from a JSON template, changes them through setters or
 * simulated touches, and checks the resulting widget state. The fixture supplies a 1080 by 1920
 * screen, an event system and a canvas with a raycaster; the tests hang their boxes under that
 * canvas. Touches are queued as gestures and take effect as the engine is stepped, so the tests
 * that touch a widget step once after building it. Callbacks are gathered in local counters or
 * lists, which lets a test check their order as well as their number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Screen.h"
#include "platform/engine/TouchGestures.h"
#include "platform/engine/events/EventSystem.h"
#include "platform/engine/events/StandaloneInputModule.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/GraphicRaycaster.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/engine/ui/ToggleGroup.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"

namespace {

using namespace engine;

// The members are constructed before SetUp runs, so the stepper and the log capture already exist
// when the first objects are created. Input and Screen are reached through static calls, which is
// why they are reset on both sides of each test: a touch or resolution left behind would otherwise
// leak into the next one.
class UiWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::Reset();
    Screen::SetResolution(1080, 1920);
    Input::Reset();
    GameObject* es = GameObject::Create("EventSystem");
    es->AddComponent<EventSystem>();
    es->AddComponent<StandaloneInputModule>();
    GameObject* c = GameObject::CreateUI("Canvas");
    canvas = c->AddComponent<Canvas>();
    c->AddComponent<GraphicRaycaster>();
  }
  void TearDown() override {
    Input::Reset();
    Screen::Reset();
  }

  // Makes a box with a Graphic, which gives the raycaster something to hit. The parent is set
  // first, without keeping the world position, so that the size and the position set afterwards
  // are final. The centre is a world position even for a nested box; with no parent given, the box
  // goes under the canvas.
  GameObject* MakeBox(const std::string& name, const Vector2& centre, Vector2 size = {200, 200},
                      Transform* parent = nullptr) {
    GameObject* go = GameObject::CreateUI(name);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetParent(parent != nullptr ? parent : canvas->transform(), false);
    rt->SetSizeDelta(size);
    rt->SetPosition(Vector3(centre.x, centre.y, 0));
    go->AddComponent<Graphic>();
    return go;
  }
  // The state is set before the toggle joins the group, and silently, so a starting value neither
  // fires a callback nor passes through the group's one-on rule as a change.
  Toggle* MakeToggle(const std::string& name, ToggleGroup* group, bool on) {
    auto* t = MakeBox(name, {100, 100})->AddComponent<Toggle>();
    t->SetIsOnWithoutNotify(on);
    t->SetGroup(group);
    return t;
  }
  // Plays the whole gesture, press and release, before returning, so callers can check the outcome
  // on the next line.
  void Tap(const Vector2& at) {
    TouchGestures g;
    g.Tap(at);
    g.Play(stepper.engine(), 0.0625);
  }

  testsupport::FrameStepper stepper;
  testsupport::LogCapture log;
  Canvas* canvas = nullptr;
};

TEST_F(UiWidgetTest, ButtonClicksOnlyWhileActiveAndInteractable) {
  GameObject* go = MakeBox("btn", {540, 960});
  auto* button = go->AddComponent<Button>();
  EXPECT_EQ(button->targetGraphic(), go->GetComponent<Graphic>());
  int clicks = 0;
  button->onClick().AddListener([&clicks] { ++clicks; });
  stepper.Step();
  // The expected click count doubles as the expected result of IsInteractable: 1 means the button
  // reacts, 0 means it does not.
  struct Row {
    const char* name;
    bool interactable;
    bool groupInteractable;
    bool ignoreParents;  // a group on the button that ignores the canvas's group
    int clicks;
  };
  const Row rows[] = {
      {"plain", true, true, false, 1},
      {"not interactable", false, true, false, 0},
      {"in a group that is not", true, false, false, 0},
      {"own group ignores the parent", true, false, true, 1},
  };
  // The two groups are added once and only their flags change per row. In the last row the
  // canvas's group is not interactable, but the button's own group ignores its parents, so the tap
  // still counts 1.
  auto* canvasGroup = canvas->gameObject()->AddComponent<CanvasGroup>();
  auto* ownGroup = go->AddComponent<CanvasGroup>();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The listener stays attached across rows, so the counter must start from zero each time.
    clicks = 0;
    button->SetInteractable(row.interactable);
    canvasGroup->interactable = row.groupInteractable;
    ownGroup->ignoreParentGroups = row.ignoreParents;
    EXPECT_EQ(button->IsInteractable(), row.clicks == 1);
    Tap({540, 960});
    EXPECT_EQ(clicks, row.clicks);
  }
}

// The box is 200 high around y 960 and so covers 860 to 1060. Moving the finger to y 1500 leaves
// it: the button stops looking pressed, yet still remembers that the pointer went down on it until
// the release.
TEST_F(UiWidgetTest, SelectableIsPressedWhileDownAndInside) {
  auto* button = MakeBox("btn", {540, 960})->AddComponent<Button>();
  stepper.Step();
  TouchGestures g;
  g.Press({540, 960});
  g.Apply();
  stepper.Step();
  EXPECT_TRUE(button->IsPressed());
  g.Move({540, 1500}, 1);
  g.Apply();
  stepper.Step();
  EXPECT_FALSE(button->IsPressed());
  EXPECT_TRUE(button->isPointerDown());
  g.Release();
  g.Play(stepper.engine(), 0.0625);
  EXPECT_FALSE(button->isPointerDown());
}

TEST_F(UiWidgetTest, ToggleGroupKeepsOneOn) {
  GameObject* holder = GameObject::CreateUI("Group");
  holder->transform()->SetParent(canvas->transform(), false);
  auto* group = holder->AddComponent<ToggleGroup>();
  Toggle* a = MakeToggle("a", group, true);
  Toggle* b = MakeToggle("b", group, false);
  Toggle* c = MakeToggle("c", group, false);
  std::vector<std::string> changes;
  // The listeners are added after the starting states are set, so the list holds only the changes
  // made below.
  for (Toggle* t : {a, b, c})
    t->onValueChanged().AddListener(
        [&changes, t](bool on) { changes.push_back(t->gameObject()->name + (on ? "=on" : "=off")); });

  // Turning one on notifies the group, which turns the others off with their callbacks.
  b->SetIsOn(true);
  // The order matters: the group switches "a" off before "b" reports its own change, so a listener
  // on "b" already sees a group with a single toggle on.
  EXPECT_EQ(changes, (std::vector<std::string>{"a=off", "b=on"}));
  EXPECT_FALSE(a->isOn());
  // Without switch-off the last one on stays on.
  changes.clear();
  b->SetIsOn(false);
  EXPECT_TRUE(b->isOn());
  // The refused switch-off still fires the callback, with the value that was kept, so listeners
  // can receive "on" for a toggle that was on already.
  EXPECT_EQ(changes, (std::vector<std::string>{"b=on"}));
  // With switch-off it goes off; SetAllTogglesOff works either way.
  group->SetAllowSwitchOff(true);
  b->SetIsOn(false);
  EXPECT_FALSE(group->AnyTogglesOn());
  group->SetAllowSwitchOff(false);
  c->SetIsOn(true);
  group->SetAllTogglesOff(false);
  EXPECT_FALSE(group->AnyTogglesOn());
  // Switching everything off goes past the rule for that call only; the flag itself is still false
  // afterwards.
  EXPECT_FALSE(group->allowSwitchOff());

  // Double registration keeps one entry; a disabled toggle leaves the group and comes back when enabled.
  group->RegisterToggle(a);
  group->RegisterToggle(a);
  // "a" had joined through SetGroup already, so the two extra registrations leave the count at 3.
  EXPECT_EQ(group->toggles().size(), 3u);
  c->SetEnabled(false);
  EXPECT_EQ(group->toggles().size(), 2u);
  c->SetEnabled(true);
  EXPECT_EQ(group->toggles().size(), 3u);
  EXPECT_EQ(group->toggles().back(), c);

  // Notifying for a stranger is refused.
  auto* stranger = MakeBox("stranger", {0, 0})->AddComponent<Toggle>();
  // "a" is the only member on here. Had the call for the stranger been accepted, "a" would have
  // been switched off as one of the others, so its staying on shows that the group was left alone.
  a->SetIsOnWithoutNotify(true);
  group->NotifyToggleOn(stranger);
  EXPECT_TRUE(a->isOn());
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "Toggle \"stranger\" is not part of ToggleGroup \"Group\""));
}

// The boxes cover x 200 to 400 and 700 to 900, so a tap at 800 reaches only the right one. Neither
// toggle is set on by hand; the group picks the first to join.
TEST_F(UiWidgetTest, ToggleFlipsOnATapAndSwitchesTheGroup) {
  GameObject* holder = GameObject::CreateUI("Group");
  holder->transform()->SetParent(canvas->transform(), false);
  auto* group = holder->AddComponent<ToggleGroup>();
  auto* left = MakeBox("left", {300, 960})->AddComponent<Toggle>();
  auto* right = MakeBox("right", {800, 960})->AddComponent<Toggle>();
  left->SetGroup(group);
  right->SetGroup(group);
  stepper.Step();  // the group's Start turns the first member on
  EXPECT_TRUE(left->isOn());
  Tap({800, 960});
  EXPECT_TRUE(right->isOn());
  EXPECT_FALSE(left->isOn());
  Tap({800, 960});  // the only one on stays on
  EXPECT_TRUE(right->isOn());
}

// One slider serves all rows, so each row sets the range and the rounding before the value, which
// is then fitted to them. For -10 to 10 in whole numbers, 2.6 becomes 3 and (3 + 10) / 20 gives
// 0.65. A range of zero width, 5 to 5, reports 0 as its normalized value instead of dividing by
// zero.
TEST_F(UiWidgetTest, SliderValueRules) {
  auto* slider = MakeBox("slider", {540, 960}, {1000, 40})->AddComponent<Slider>();
  std::vector<float> sent;
  slider->onValueChanged().AddListener([&sent](float v) { sent.push_back(v); });
  struct Row {
    float min, max;
    bool whole;
    float set;
    float value;
    float normalized;
  };
  const Row rows[] = {
      {0, 1, false, 0.25f, 0.25f, 0.25f}, {0, 1, false, 2.0f, 1.0f, 1.0f},    {0, 10, true, 3.4f, 3.0f, 0.3f},
      {0, 10, true, 3.5f, 4.0f, 0.4f},    {0, 10, true, -2.0f, 0.0f, 0.0f},   {5, 5, false, 7.0f, 5.0f, 0.0f},
      {-10, 10, true, 2.6f, 3.0f, 0.65f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.set);
    slider->SetMinValue(row.min);
    slider->SetMaxValue(row.max);
    slider->SetWholeNumbers(row.whole);
    slider->SetValue(row.set);
    EXPECT_FLOAT_EQ(slider->value(), row.value);
    EXPECT_NEAR(slider->normalizedValue(), row.normalized, 1e-6f);
  }
  // Drops what the rows sent. Setting the present value again is no change, and the silent setter
  // moves the value to -5 without a callback, so the list must stay empty.
  sent.clear();
  slider->SetValue(slider->value());
  slider->SetValueWithoutNotify(-5.0f);
  EXPECT_TRUE(sent.empty());

  // A press on the slider sets the value under the finger; whole numbers round it.
  slider->SetMinValue(0);
  slider->SetMaxValue(10);
  stepper.Step();
  // Whole numbers are still on from the last row. The slider is 1000 wide around 540 and starts at
  // x 40; the finger lands at 800, which is 760 / 1000 of the way, so 7.6 rounds to 8.
  Tap({540 + 500 * 0.52f, 960});
  EXPECT_FLOAT_EQ(slider->value(), 8.0f);
}

TEST_F(UiWidgetTest, ScrollRectNormalizedPosition) {
  GameObject* view = MakeBox("view", {540, 960}, {400, 400});
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* content = GameObject::CreateUI("content");
  auto* rt = static_cast<RectTransform*>(content->transform());
  rt->SetParent(view->transform(), false);
  // Anchors and pivot at the top left make the anchored position the offset between the two top
  // left corners, so the expected numbers below can be read directly from the sizes.
  rt->SetAnchorMin({0, 1});
  rt->SetAnchorMax({0, 1});
  rt->SetPivot({0, 1});
  rt->SetSizeDelta({1200, 1000});
  scroll->SetContent(rt);
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
  scroll->SetHorizontalNormalizedPosition(0.5f);
  // The content is 1200 wide in a view of 400, so 800 can be scrolled; half of that moves the
  // content 400 to the left.
  EXPECT_FLOAT_EQ(rt->anchoredPosition().x, -400.0f);
  scroll->SetVerticalNormalizedPosition(0.0f);
  // Vertically 1 is the top and 0 the bottom. With 1000 - 400 = 600 hidden, reaching the bottom
  // lifts the content by 600.
  EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 600.0f);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-6f);
  // Not a number changes nothing.
  scroll->SetHorizontalNormalizedPosition(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(rt->anchoredPosition().x, -400.0f);
  // A vertical-only view ignores horizontal drags.
  scroll->SetHorizontal(false);
  stepper.Step();
  TouchGestures g;
  // The finger goes 200 left and 100 up. The content is already at its lower end, so the vertical
  // part may hold it at 600 or carry it further, but not bring it back; the small margin below
  // allows for float rounding.
  g.Drag({540, 960}, {340, 1060}, 4);
  g.Play(stepper.engine(), 0.0625);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().x, -400.0f);
  EXPECT_GT(rt->anchoredPosition().y, 600.0f - 1e-3f);
}

TEST_F(UiWidgetTest, WidgetFieldsFromATemplate) {
  const char* kText = R"({"root": {"name": "Root", "rect": {}, "components": [
      {"type": "engine.GraphicRaycaster"}, {"type": "engine.ToggleGroup", "fields": {"m_AllowSwitchOff": true}}],
    "children": [
      {"name": "Toggle", "rect": {}, "components": [
        {"type": "engine.Toggle", "fields": {"m_IsOn": true, "m_Interactable": false}}]},
      {"name": "Slider", "rect": {}, "components": [{"type": "engine.Slider",
        "fields": {"m_MinValue": 2, "m_MaxValue": 4, "m_WholeNumbers": true, "m_Value": 3.4, "m_Direction": 2}}]},
      {"name": "Scroll", "rect": {}, "components": [{"type": "engine.ScrollRect", "fields": {"m_Horizontal": false}}]},
      {"name": "Button", "rect": {}, "components": [{"type": "engine.Button"}, {"type": "engine.EventTrigger"}]},
      {"name": "Events", "components": [{"type": "engine.EventSystem", "fields": {"m_DragThreshold": 25}},
                                        {"type": "engine.StandaloneInputModule"}]}]}})";
  // The asserts stop the test here on a bad template, since the lines below dereference the asset,
  // the copy and its children.
  AssetResult r = ObjectTemplate::FromJson(kText, "Widgets.prefab");
  ASSERT_TRUE(r.ok()) << r.message;
  GameObject* copy = Instantiate(*std::static_pointer_cast<ObjectTemplate>(r.asset));
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->GetComponent<ToggleGroup>()->allowSwitchOff());
  auto* toggle = copy->transform()->Find("Toggle")->gameObject()->GetComponent<Toggle>();
  EXPECT_TRUE(toggle->isOn());
  EXPECT_FALSE(toggle->interactable());
  auto* slider = copy->transform()->Find("Slider")->gameObject()->GetComponent<Slider>();
  // The stored 3.4 lies within 2 to 4 but is rounded, so fields read from a template obey the same
  // whole-number rule as the setter.
  EXPECT_FLOAT_EQ(slider->value(), 3.0f);
  EXPECT_EQ(slider->direction(), Slider::Direction::BottomToTop);
  EXPECT_FALSE(copy->transform()->Find("Scroll")->gameObject()->GetComponent<ScrollRect>()->horizontal());
  EXPECT_NE(copy->transform()->Find("Button")->gameObject()->GetComponent<Button>(), nullptr);
  EXPECT_EQ(copy->transform()->Find("Events")->gameObject()->GetComponent<EventSystem>()->pixelDragThreshold(), 25);
}

}  // namespace
