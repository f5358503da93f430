/*
 * Runs the pointer-over-UI queries, the passing of events to world labels and the event trigger
 * helpers against live engine objects. The fixture builds an event system and a canvas with a
 * raycaster, and the tests place square graphics on it and aim either the mouse or an event's own
 * position at them. The checker and the click log both keep static state that outlives a test, so
 * SetUp clears it before anything is built. Clicks come back as object names in order of arrival,
 * which shows both who was served and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Screen.h"
#include "platform/engine/events/EventSystem.h"
#include "platform/engine/events/EventTrigger.h"
#include "platform/engine/events/ExecuteEvents.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/GraphicRaycaster.h"
#include "platform/engine/ui/RectTransform.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"
#include "util/EventTriggerExtension.h"
#include "util/PointerOverUiChecker.h"

namespace HuntGame {
namespace {

using engine::EventSystem;
using engine::GameObject;
using engine::Input;
using engine::PointerEventData;
using engine::RectTransform;
using engine::Vector2;
using Checker = PointerOverUiChecker;

constexpr int kUiLayer = 5;
// SetUp gives this index the layer name "WorldUI" and TearDown blanks it again.
constexpr int kWorldUiLayer = 8;

// Records the clicks it takes, by object name, in arrival order.
struct ClickLog : engine::Behaviour, engine::IPointerClickHandler {
  ENGINE_COMPONENT(ClickLog, engine::Behaviour)
  static inline std::vector<std::string> clicks;
  bool queryInside = false;  // asks the checker again from inside the click
  void OnPointerClick(PointerEventData&) override {
    // Logged before the nested query, so the outer click is on record whatever the query does to
    // the walk.
    clicks.push_back(gameObject()->name);
    // The answer is dropped; the call matters for its side effect on the checker's shared hit
    // list.
    if (queryInside) Checker::IsPointerOverUIObject(EventSystem::current());
  }
};

class PointerOverUiCheckerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Puts the centre of the canvas at (540, 960), from which the pointer positions below are
    // worked out.
    engine::Screen::SetResolution(1080, 1920);
    Input::Reset();
    engine::LayerMask::Current().SetName(kWorldUiLayer, "WorldUI");
    // Static, so data made by an earlier test would still refer to that test's event system.
    Checker::currentPositionEventData.reset();
    ClickLog::clicks.clear();
    system = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    auto* canvasGo = GameObject::CreateUI("Canvas");
    canvasGo->AddComponent<engine::Canvas>();
    canvasGo->AddComponent<engine::GraphicRaycaster>();
    canvas = static_cast<RectTransform*>(canvasGo->transform());
  }
  void TearDown() override {
    // The layer table, input and screen are process-wide; leaving them changed would leak into
    // other tests.
    engine::LayerMask::Current().SetName(kWorldUiLayer, "");
    Input::Reset();
    engine::Screen::Reset();
  }

  // A 200 x 200 graphic centred at (540 + x, 960), drawn over those made before it.
  GameObject* Label(const std::string& name, int layer, float x = 0) {
    GameObject* go = GameObject::CreateUI(name);
    auto* rt = static_cast<RectTransform*>(go->transform());
    // The false keeps the local placement, so the anchored position below counts from the canvas
    // centre.
    rt->SetParent(canvas, false);
    rt->SetSizeDelta({200, 200});
    rt->SetAnchoredPosition({x, 0});
    go->SetLayer(layer);
    go->AddComponent<engine::Graphic>();
    go->AddComponent<ClickLog>();
    return go;
  }

  void PointAt(const Vector2& p) { Input::SetMousePosition({p.x, p.y, 0}); }

  testsupport::FrameStepper stepper;
  testsupport::LogCapture log;
  EventSystem* system = nullptr;
  RectTransform* canvas = nullptr;
};

TEST_F(PointerOverUiCheckerTest, BothFormsByLayerAndByObject) {
  // The three squares span x 140 to 340, 440 to 640 and 740 to 940. They do not overlap, so each
  // row's pointer meets one element at most.
  GameObject* ui = Label("ui", kUiLayer, -300);
  GameObject* world = Label("world", kWorldUiLayer, 0);
  GameObject* plain = Label("plain", 0, 300);
  struct Row {
    const char* name;
    Vector2 at;
    bool overUi;
    GameObject* asked;
    bool overAsked;
  } rows[] = {
      {"nothing under the pointer", {540, 1500}, false, ui, false},
      {"a UI-layer element", {240, 960}, true, ui, true},
      {"a WorldUI-layer element", {540, 960}, true, world, true},
      {"another element is not the one asked", {540, 960}, true, ui, false},
      {"an element of another layer counts only when asked for", {840, 960}, false, plain, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The queries take no position argument, so the mouse has to be moved before they run.
    PointAt(r.at);
    EXPECT_EQ(Checker::IsPointerOverUIObject(system), r.overUi);
    EXPECT_EQ(Checker::IsPointerOverUIObject(system, r.asked), r.overAsked);
  }
  // A null system or a null object answers false and, as the log check shows, is not reported as
  // an error.
  EXPECT_FALSE(Checker::IsPointerOverUIObject(nullptr));
  EXPECT_FALSE(Checker::IsPointerOverUIObject(system, nullptr));
  log.ExpectNoErrors();
}

TEST_F(PointerOverUiCheckerTest, SharedPointerDataIsMadeForTheCurrentSystemAndRemadeOnceItIsGone) {
  GameObject* world = Label("world", kWorldUiLayer);
  PointAt({540, 960});
  EXPECT_TRUE(Checker::IsPointerOverUIObject(system, world));
  ASSERT_NE(Checker::currentPositionEventData, nullptr);
  // Kept only to compare addresses while the data lives; it is not used once the system is
  // destroyed.
  const PointerEventData* first = Checker::currentPositionEventData.get();
  EXPECT_EQ(first->eventSystem(), system);
  EXPECT_TRUE(Checker::IsPointerOverUIObject(system));
  EXPECT_EQ(Checker::currentPositionEventData.get(), first) << "reused while its system lives";
  EXPECT_EQ(Checker::currentPositionEventData->position, Vector2(540, 960));

  engine::DestroyImmediate(system->gameObject());
  auto* next = GameObject::Create("EventSystem 2")->AddComponent<EventSystem>();
  EXPECT_TRUE(Checker::IsPointerOverUIObject(next, world));
  // Checked by owner and not by address, since a new allocation may land where the old one was.
  EXPECT_EQ(Checker::currentPositionEventData->eventSystem(), next);
}

TEST_F(PointerOverUiCheckerTest, PassEventServesEveryWorldLabelUnderThePointerTopmostFirst) {
  Label("lower label", kWorldUiLayer);
  Label("upper label", kWorldUiLayer);
  Label("screen button", kUiLayer);  // topmost, but not a world label
  Label("aside", kWorldUiLayer, 400);
  PointerEventData data(system);
  // The mouse is not moved in this test: PassEvent finds its targets from the position inside the
  // event data. "aside" spans x 840 to 1040 and is missed.
  data.position = {540, 960};
  Checker::PassEvent<engine::IPointerClickHandler>(data, &engine::ExecuteEvents::pointerClickHandler);
  // The screen button lies on top of both labels, yet it neither receives the click nor blocks it.
  EXPECT_EQ(ClickLog::clicks, (std::vector<std::string>{"upper label", "lower label"}));

  // A query from inside a handler refills the shared list: the walk stops rather than serve its hits.
  ClickLog::clicks.clear();
  // The topmost label is served first, so its query runs while the lower label is still waiting in
  // the list.
  GameObject::Find("Canvas/upper label")->GetComponent<ClickLog>()->queryInside = true;
  Checker::PassEvent<engine::IPointerClickHandler>(data, &engine::ExecuteEvents::pointerClickHandler);
  EXPECT_EQ(ClickLog::clicks, (std::vector<std::string>{"upper label"}));

  // Without an event system nothing is served.
  ClickLog::clicks.clear();
  engine::DestroyImmediate(system->gameObject());
  Checker::PassEvent<engine::IPointerClickHandler>(data, &engine::ExecuteEvents::pointerClickHandler);
  EXPECT_TRUE(ClickLog::clicks.empty());
}

TEST_F(PointerOverUiCheckerTest, EventTriggerEntriesByType) {
  using Ext = EventTriggerExtension;
  using engine::EventTriggerType;
  auto* trigger = GameObject::Create("trigger")->AddComponent<engine::EventTrigger>();
  std::vector<std::string> calls;
  // The returned id is what UnbindEvent later needs to remove this one listener.
  const int first = Ext::BindEvent(trigger, EventTriggerType::PointerClick, [&](engine::BaseEventData*) {
    calls.push_back("first");
  });
  Ext::BindEvent(trigger, EventTriggerType::PointerClick, [&](engine::BaseEventData*) { calls.push_back("second"); });
  Ext::BindEvent(trigger, EventTriggerType::Drag, [&](engine::BaseEventData*) { calls.push_back("drag"); });
  // Three bindings but two entries: both click listeners share the entry of their type.
  ASSERT_EQ(trigger->triggers.size(), 2u);
  engine::EventTrigger::Entry* click = Ext::FindEntry(trigger, EventTriggerType::PointerClick);
  ASSERT_NE(click, nullptr);
  // The pointer is borrowed from the trigger's own list, so it is usable only while that entry
  // exists.
  EXPECT_EQ(click, trigger->triggers[0].get());
  EXPECT_EQ(click->callback.ListenerCount(), 2u);
  EXPECT_EQ(Ext::FindEntry(trigger, EventTriggerType::PointerUp), nullptr);

  PointerEventData data(system);
  trigger->OnPointerClick(data);
  // Listeners run in the order they were bound, and the drag listener stays silent on a click.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

  // The id belongs to a click listener, but the type is looked up first, so the click entry is
  // left alone.
  Ext::UnbindEvent(trigger, EventTriggerType::PointerUp, first);  // no entry: nothing changes
  EXPECT_EQ(trigger->triggers.size(), 2u);
  EXPECT_EQ(click->callback.ListenerCount(), 2u);
  Ext::UnbindEvent(trigger, EventTriggerType::PointerClick, first);
  calls.clear();
  trigger->OnPointerClick(data);
  EXPECT_EQ(calls, (std::vector<std::string>{"second"}));

  EXPECT_EQ(Ext::BindEvent(nullptr, EventTriggerType::Drag, [](engine::BaseEventData*) {}), 0);
  // Counts the errors of the whole test: the null trigger logs one, and the unbinding without an
  // entry logged none.
  EXPECT_EQ(log.Entries(engine::ELogLevel::Error).size(), 1u);
}

}  // namespace
}  // namespace HuntGame
