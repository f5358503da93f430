#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/events/EventSystem.h"
#include "platform/engine/events/StandaloneInputModule.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/GraphicRaycaster.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/script/EngineBindings.h"
#include "ScriptFixture.h"

namespace {

using namespace engine;

class UiEventBindingsTest : public scripttest::ScriptFixture {
 protected:
  void SetUp() override {
    Screen::Reset();
    Screen::SetResolution(1080, 1920);
    Input::Reset();
    script::RegisterEngineBindings(table);
    GameObject* es = GameObject::Create("EventSystem");
    es->AddComponent<EventSystem>();
    es->AddComponent<StandaloneInputModule>();
    GameObject* c = GameObject::CreateUI("Canvas");
    c->AddComponent<Canvas>();
    c->AddComponent<GraphicRaycaster>();
    canvas = c->transform();
  }
  void TearDown() override {
    Input::Reset();
    Screen::Reset();
  }
  GameObject* MakeBox(const std::string& name, const Vector2& centre, const Vector2& size) {
    GameObject* go = GameObject::CreateUI(name);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetParent(canvas, false);
    rt->SetSizeDelta(size);
    rt->SetPosition(Vector3(centre.x, centre.y, 0));
    go->AddComponent<Graphic>();
    return go;
  }
  std::string Run(const std::string& code) {
    return env()
        .EvalAs<std::string>("(() => { try { return String(" + code +
                             "); } catch (e) { return e.name + ': ' + e.message; } })()")
        .value_or("<no value>");
  }

  Transform* canvas = nullptr;
};

TEST_F(UiEventBindingsTest, AScriptedTapReachesAScriptListenerOnButtonOnClick) {
  MakeBox("Play", {540, 960}, {300, 120})->AddComponent<Button>();
  stepper.Step();
  ASSERT_EQ(Run(R"((() => {
    const E = host.engine;
    globalThis.clicks = [];
    const button = E.GameObject.Find("Play").GetComponent("engine.Button");
    button.onClick.AddListener(() => clicks.push("play " + E.Input.touchCount));
    const t = new E.Touch();
    t.fingerId = 3;
    t.position = new E.Vector2(560, 970);
    t.phase = E.TouchPhase.Began;
    E.Input.SetTouches([t]);
    return button instanceof E.Selectable;
  })())"),
            "true");
  stepper.Step();
  EXPECT_TRUE(engine::Input::mousePosition() == Vector3(560, 970, 0));
  ASSERT_EQ(Run(R"((() => {
    const E = host.engine;
    const t = E.Input.GetTouch(0);
    t.phase = E.TouchPhase.Ended;
    E.Input.SetTouches([t]);
    return clicks.length;
  })())"),
            "0");
  stepper.Step();
  EXPECT_EQ(Run("clicks.join(',')"), "play 1");
  EXPECT_TRUE(Errors().empty());
}

TEST_F(UiEventBindingsTest, ScriptsDriveWidgetsAndRaycasts) {
  MakeBox("Toggle", {200, 200}, {100, 100})->AddComponent<Toggle>();
  MakeBox("Slider", {540, 960}, {1000, 40})->AddComponent<Slider>();
  GameObject* view = MakeBox("View", {540, 1500}, {400, 400});
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* content = GameObject::CreateUI("Content");
  auto* rt = static_cast<RectTransform*>(content->transform());
  rt->SetParent(view->transform(), false);
  rt->SetAnchorMin({0, 1});
  rt->SetAnchorMax({0, 1});
  rt->SetPivot({0, 1});
  rt->SetSizeDelta({1200, 400});
  scroll->SetContent(rt);
  stepper.Step();
  EXPECT_EQ(Run(R"((() => {
    const E = host.engine, U = E.RectTransformUtility;
    const toggle = E.GameObject.Find("Toggle").GetComponent("engine.Toggle");
    const seen = [];
    toggle.onValueChanged.AddListener(on => seen.push(on));
    const data = new E.PointerEventData(E.EventSystem.current);
    toggle.OnPointerClick(data);
    const slider = E.GameObject.Find("Slider").GetComponent("engine.Slider");
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    slider.value = 6.6;
    const s = E.GameObject.Find("View").GetComponent("engine.ScrollRect");
    s.horizontalNormalizedPosition = 0.5;
    data.position = new E.Vector2(540, 960);
    const hits = E.EventSystem.current.RaycastAll(data);
    const local = U.ScreenPointToLocalPointInRectangle(s.content, new E.Vector2(540, 1500), null);
    let nullData;
    try { toggle.OnPointerClick(null); } catch (e) { nullData = e.message.includes("eventData is null"); }
    return [toggle.isOn, seen.join('/'), slider.value, slider.normalizedValue.toFixed(2), s.content.anchoredPosition.x,
            hits.length, hits[0].gameObject.name, local.valid, local.point.x, E.Input.GetAxis("Mouse Y"),
            E.EventSystem.current.pixelDragThreshold, nullData].join(',');
  })())"),
            "true,true,7,0.70,-400,1,Slider,true,600,0,10,true");
}

}  // namespace
