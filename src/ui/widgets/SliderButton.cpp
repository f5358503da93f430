/*
 * Moves a handle between the two ends of a track. A click just sets isMove; Update then steps
 * value toward the end opposite nowState, and on arrival clamps it, calls changeState and raises
 * OnChange. Until then nowState keeps naming the end being left, so another tap during the slide
 * neither reverses nor restarts it.
 */
#include "ui/widgets/SliderButton.h"

namespace HuntGame {

void SliderButton::Start() {
  isMove = false;
  if (engine::RectTransform* parent = handleParent.Get()) handleParentWidth = parent->sizeDelta().x * 2;
  if (engine::RectTransform* h = handle.Get()) {
    handlePosX = h->sizeDelta().x;
    handlePosY = h->sizeDelta().y;
  }
}

void SliderButton::Update() {
  if (isMove) {
    value += nowState == handlerState::right ? -moveSpeed : moveSpeed;
    if (value <= 0) {
      value = 0;
      isMove = false;
      // The state and sprites change before OnChange fires, so listeners read the new nowState.
      changeState(0);
      OnChange.Invoke();
    } else if (value >= 1) {
      value = 1;
      isMove = false;
      changeState(1);
      OnChange.Invoke();
    }
  }
  // Runs while idle too, so a value set from outside moves the handle on the next frame.
  if (engine::RectTransform* h = handle.Get()) h->SetAnchoredPosition(engine::Vector2(handleParentWidth * value, 0));
}

void SliderButton::OnPointerClick(engine::PointerEventData&) { isMove = true; }

void SliderButton::OnPointerDown(engine::PointerEventData&) {
  if (!lucency) return;
  color.a = 0.9f;
  if (engine::Image* bg = BgImg.Get()) bg->SetColor(color);
  color.a = 0.95f;
  if (engine::Image* h = handleImg.Get()) h->SetColor(color);
}

void SliderButton::OnPointerUp(engine::PointerEventData&) {
  if (!lucency) return;
  const engine::Color released(color.r, color.g, color.b, 1);
  if (engine::Image* bg = BgImg.Get()) bg->SetColor(released);
  if (engine::Image* h = handleImg.Get()) h->SetColor(released);
}

// Sets value without raising OnChange, so a caller can preset the switch without notifying
// listeners.
void SliderButton::changeState(int v) {
  engine::Image* bg = BgImg.Get();
  engine::Image* h = handleImg.Get();
  if (v == 0) {
    if (bg != nullptr) bg->SetSprite(BgHighlightedSprite);
    if (h != nullptr) h->SetSprite(handleHighlightedSprite);
    nowState = handlerState::left;
  } else if (v == 1) {
    if (bg != nullptr) bg->SetSprite(BgPressedSprite);
    if (h != nullptr) h->SetSprite(handlePressedSprite);
    nowState = handlerState::right;
  }
  value = static_cast<float>(v);
}

}  // namespace HuntGame
