#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/TouchGestures.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/GraphicRaycaster.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "ui/UiFixture.h"
#include "ui/widgets/SliderButton.h"

namespace {

using namespace HuntGame;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

class SliderButtonTest : public testsupport::UiFixture {
 protected:
  void SetUp() override {
    AddEventSystem();
    GameObject* c = GameObject::CreateUI("Canvas");
    canvas = c->AddComponent<engine::Canvas>();
    c->AddComponent<engine::GraphicRaycaster>();
  }

  GameObject* Box(const char* name, engine::Transform* parent, Vector2 centre, Vector2 size) {
    GameObject* go = GameObject::CreateUI(name);
    auto* rt = RectTransform::Of(go->transform());
    rt->SetParent(parent, false);
    rt->SetSizeDelta(size);
    rt->SetPosition({centre.x, centre.y, 0});
    return go;
  }

  // A switch of a 100-wide track at `centre`; the handle travels 200 (twice the track's width).
  SliderButton* MakeSwitch(engine::Transform* parent, Vector2 centre) {
    GameObject* track = Box("Track", parent, centre, {100, 40});
    auto* bg = track->AddComponent<engine::Image>();
    GameObject* knob = Box("Handle", track->transform(), centre, {40, 40});
    auto* handleImage = knob->AddComponent<engine::Image>();
    auto* s = track->AddComponent<SliderButton>();
    s->BgImg = bg;
    s->handleImg = handleImage;
    s->handleParent = RectTransform::Of(track->transform());
    s->handle = RectTransform::Of(knob->transform());
    s->BgHighlightedSprite = left;
    s->BgPressedSprite = right;
    s->handleHighlightedSprite = left;
    s->handlePressedSprite = right;
    s->OnChange.AddListener([this] { ++changes; });
    return s;
  }

  engine::Canvas* canvas = nullptr;
  std::shared_ptr<engine::Sprite> left = std::make_shared<engine::Sprite>(1, 1);
  std::shared_ptr<engine::Sprite> right = std::make_shared<engine::Sprite>(2, 2);
  int changes = 0;
};

TEST_F(SliderButtonTest, ATapSlidesForTenFramesAndChangesOnce) {
  SliderButton* s = MakeSwitch(canvas->transform(), {540, 960});
  stepper.Step(dt);
  EXPECT_FLOAT_EQ(s->handleParentWidth, 200);
  engine::TouchGestures g;
  g.Tap({540, 960});
  g.Apply();
  stepper.Step(dt);  // press
  g.Apply();
  stepper.Step(dt);  // release: the click, and the first step in the same frame's update
  int frames = 1;
  while (s->isMove && frames < 20) {
    stepper.Step(dt);
    ++frames;
  }
  EXPECT_EQ(frames, 10);
  EXPECT_EQ(s->value, 1.0f);
  EXPECT_EQ(s->nowState, handlerState::right);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(s->BgImg->sprite(), right);
  EXPECT_EQ(s->handle->anchoredPosition(), Vector2(200, 0));
}

TEST_F(SliderButtonTest, ScriptedStateAndAHalfWaySlide) {
  SliderButton* s = MakeSwitch(canvas->transform(), {540, 960});
  stepper.Step(dt);
  s->changeState(1);
  stepper.Step(dt);
  EXPECT_EQ(s->handle->anchoredPosition(), Vector2(200, 0));
  EXPECT_EQ(changes, 0) << "a scripted change raises nothing";

  s->changeState(0);
  s->value = 0.5f;
  engine::PointerEventData data;
  s->OnPointerClick(data);
  int frames = 0;
  while (s->isMove && frames < 20) {
    stepper.Step(dt);
    ++frames;
  }
  EXPECT_EQ(frames, 5);
  EXPECT_EQ(s->nowState, handlerState::right);
  EXPECT_EQ(changes, 1);
}

TEST_F(SliderButtonTest, PressedTintOnlyWithLucency) {
  SliderButton* s = MakeSwitch(canvas->transform(), {540, 960});
  s->color = engine::Color(0.5f, 0.6f, 0.7f, 1);
  engine::PointerEventData data;
  s->OnPointerDown(data);
  EXPECT_EQ(s->BgImg->color(), engine::Color::white());
  s->lucency = true;
  s->OnPointerDown(data);
  EXPECT_EQ(s->BgImg->color(), engine::Color(0.5f, 0.6f, 0.7f, 0.9f));
  EXPECT_EQ(s->handleImg->color(), engine::Color(0.5f, 0.6f, 0.7f, 0.95f));
  EXPECT_FLOAT_EQ(s->color.a, 0.95f);
  s->OnPointerUp(data);
  EXPECT_EQ(s->BgImg->color(), engine::Color(0.5f, 0.6f, 0.7f, 1));
  EXPECT_EQ(s->handleImg->color(), engine::Color(0.5f, 0.6f, 0.7f, 1));
}

TEST_F(SliderButtonTest, ADragOnTheSwitchLeavesTheScrollViewInPlace) {
  GameObject* view = Box("View", canvas->transform(), {540, 960}, {800, 400});
  view->AddComponent<engine::Image>();
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->SetVertical(false);
  GameObject* content = Box("Content", view->transform(), {540, 960}, {2000, 400});
  auto* contentRt = RectTransform::Of(content->transform());
  scroll->SetContent(contentRt);
  MakeSwitch(content->transform(), {400, 960});
  stepper.Step(dt);
  const Vector2 start = contentRt->anchoredPosition();

  engine::TouchGestures onSwitch;
  onSwitch.Drag({400, 960}, {100, 960}, 6);
  Play(onSwitch);
  EXPECT_EQ(contentRt->anchoredPosition(), start);

  engine::TouchGestures beside;
  beside.Drag({800, 960}, {500, 960}, 6);
  Play(beside);
  EXPECT_LT(contentRt->anchoredPosition().x, start.x - 100);
}

}  // namespace
