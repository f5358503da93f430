#pragma once
// A two-state switch: a tap slides the handle to the other end of its track at a fixed step per frame; on
// arrival the switch swaps its pictures and raises OnChange. It takes drags and ignores them, so a finger
// that starts on it does not scroll the view around it.
#include <memory>

#include "platform/engine/Color.h"
#include "platform/engine/Event.h"
#include "platform/engine/Image.h"
#include "platform/engine/Ref.h"
#include "platform/engine/events/EventInterfaces.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UIBehaviour.h"

namespace HuntGame {

enum class handlerState { left = 0, right = 1 };

class SliderButton : public engine::UIBehaviour,
                     public engine::IPointerClickHandler,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IDragHandler {
  ENGINE_COMPONENT(SliderButton, engine::UIBehaviour)

  SliderButton() = default;

  engine::Ref<engine::Image> BgImg;
  engine::Ref<engine::Image> handleImg;
  std::shared_ptr<engine::Sprite> BgHighlightedSprite;
  std::shared_ptr<engine::Sprite> handleHighlightedSprite;
  std::shared_ptr<engine::Sprite> BgPressedSprite;
  std::shared_ptr<engine::Sprite> handlePressedSprite;
  engine::Ref<engine::RectTransform> handleParent;
  engine::Ref<engine::RectTransform> handle;
  float handleParentWidth = 0;
  bool isMove = false;
  float handlePosX = 0;
  float handlePosY = 0;
  engine::Color color = engine::Color::white();
  // 32-bit on purpose: ten steps of 0.1f reach 1 (a double sum needs eleven).
  float moveSpeed = 0.1f;
  float value = 0;
  bool lucency = false;
  handlerState nowState = handlerState::left;
  engine::Event<> OnChange;

  void Start() override;
  void Update() override;

  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData&) override {}

  void changeState(int v);
};

}  // namespace HuntGame
