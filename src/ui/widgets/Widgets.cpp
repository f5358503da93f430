#include "ui/widgets/Widgets.h"

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/events/PointerEventData.h"
#include "platform/script/Binder.h"
#include "platform/script/EventBinding.h"
#include "platform/engine/ui/Button.h"
#include "ui/widgets/LPressButton.h"
#include "ui/widgets/SliderButton.h"
#include "ui/widgets/SmallUtilities.h"
#include "ui/widgets/UIOutImage.h"

namespace HuntGame {

void RegisterWidgetTypes() {
  engine::ComponentTypes::Register<SliderButton>("HuntGame.SliderButton")
      .Field("BgImg", &SliderButton::BgImg)
      .Field("handleImg", &SliderButton::handleImg)
      .Field("BgHighlightedSprite", &SliderButton::BgHighlightedSprite)
      .Field("handleHighlightedSprite", &SliderButton::handleHighlightedSprite)
      .Field("BgPressedSprite", &SliderButton::BgPressedSprite)
      .Field("handlePressedSprite", &SliderButton::handlePressedSprite)
      .Field("handleParent", &SliderButton::handleParent)
      .Field("handle", &SliderButton::handle)
      .Field("color", &SliderButton::color)
      .Field("moveSpeed", &SliderButton::moveSpeed)
      .Field("value", &SliderButton::value)
      .Field("lucency", &SliderButton::lucency)
      .Field("nowState", &SliderButton::nowState);
  engine::ComponentTypes::Register<LPressButton>("HuntGame.LPressButton")
      .Field("longPressThreshold", &LPressButton::longPressThreshold)
      .Field("repeatInvokeInterval", &LPressButton::repeatInvokeInterval)
      .Field("smoothTime", &LPressButton::smoothTime)
      .Field("onceClickSmallScale", &LPressButton::onceClickSmallScale)
      .Field("onceClickSmallDuration", &LPressButton::onceClickSmallDuration)
      .Field("onceClickBiggerScale", &LPressButton::onceClickBiggerScale)
      .Field("onceClickBiggerDuration", &LPressButton::onceClickBiggerDuration)
      .Field("onceClickNormalScale", &LPressButton::onceClickNormalScale)
      .Field("onceClickNormalDuration", &LPressButton::onceClickNormalDuration)
      .Field("longPressBiggerScale", &LPressButton::longPressBiggerScale)
      .Field("longPressBiggerDuration", &LPressButton::longPressBiggerDuration)
      .Field("longPressSmallScale", &LPressButton::longPressSmallScale)
      .Field("longPressSmallDuration", &LPressButton::longPressSmallDuration)
      .Field("longPressEnable", &LPressButton::longPressEnable)
      .Field("particleEnable", &LPressButton::particleEnable);
  engine::ComponentTypes::Register<UIOutImage>("HuntGame.UIOutImage")
      .Field("Radius", &UIOutImage::Radius)
      .Field("TriangleNum", &UIOutImage::TriangleNum)
      .Field("inner_trans", &UIOutImage::inner_trans)
      .Field("realtimeRefresh", &UIOutImage::realtimeRefresh)
      .Field("ShowHollowOut", &UIOutImage::ShowHollowOut);
  engine::ComponentTypes::Register<ImageMatch>("HuntGame.ImageMatch");
  engine::ComponentTypes::Register<WorldUIEditor>("HuntGame.WorldUIEditor")
      .Field("buildPool", &WorldUIEditor::buildPool)
      .Field("rankPool", &WorldUIEditor::rankPool)
      .Field("uiType", &WorldUIEditor::uiType)
      .Field("uiRoot", &WorldUIEditor::uiRoot);
}

void BindWidgets(script::BindingTable& table) {
  using script::Class;
  using engine::Ref;
  using Data = std::shared_ptr<engine::PointerEventData>;
  auto data = [](const Data& d) -> engine::PointerEventData& {
    if (!d) throw engine::NullReferenceError("eventData is null");
    return *d;
  };
  using S = SliderButton;
  Class<S>(table, "HuntGame.SliderButton", script::Handle)
      .Base<engine::Component>()
      .Field("BgImg", &S::BgImg)
      .Field("handleImg", &S::handleImg)
      .Field("BgHighlightedSprite", &S::BgHighlightedSprite)
      .Field("handleHighlightedSprite", &S::handleHighlightedSprite)
      .Field("BgPressedSprite", &S::BgPressedSprite)
      .Field("handlePressedSprite", &S::handlePressedSprite)
      .Field("handleParent", &S::handleParent)
      .Field("handle", &S::handle)
      .Field("moveSpeed", &S::moveSpeed)
      .Field("value", &S::value)
      .Field("lucency", &S::lucency)
      .Property("OnChange", script::EventGetter(&S::OnChange))
      .Method("OnPointerClick", [data](S& self, Data d) { self.OnPointerClick(data(d)); })
      .Method("OnPointerDown", [data](S& self, Data d) { self.OnPointerDown(data(d)); })
      .Method("OnPointerUp", [data](S& self, Data d) { self.OnPointerUp(data(d)); })
      .Method("OnDrag", [](S&, Data) {})
      .Method("changeState", [](S& self, int v) { self.changeState(v); });
  using L = LPressButton;
  Class<L>(table, "HuntGame.LPressButton", script::Handle)
      .Base<engine::Button>()
      .Field("longPressThreshold", &L::longPressThreshold)
      .Field("repeatInvokeInterval", &L::repeatInvokeInterval)
      .Field("smoothTime", &L::smoothTime)
      .Field("onceClickSmallScale", &L::onceClickSmallScale)
      .Field("onceClickSmallDuration", &L::onceClickSmallDuration)
      .Field("onceClickBiggerScale", &L::onceClickBiggerScale)
      .Field("onceClickBiggerDuration", &L::onceClickBiggerDuration)
      .Field("onceClickNormalScale", &L::onceClickNormalScale)
      .Field("onceClickNormalDuration", &L::onceClickNormalDuration)
      .Field("longPressBiggerScale", &L::longPressBiggerScale)
      .Field("longPressBiggerDuration", &L::longPressBiggerDuration)
      .Field("longPressSmallScale", &L::longPressSmallScale)
      .Field("longPressSmallDuration", &L::longPressSmallDuration)
      .Field("longPressEnable", &L::longPressEnable)
      .Field("particleEnable", &L::particleEnable)
      .Method("OnPointerDown", [data](L& self, Data d) { self.OnPointerDown(data(d)); })
      .Method("OnPointerUp", [data](L& self, Data d) { self.OnPointerUp(data(d)); })
      .Method("OnPointerExit", [data](L& self, Data d) { self.OnPointerExit(data(d)); })
      .Method("OnPointerClick", [data](L& self, Data d) { self.OnPointerClick(data(d)); })
      .Method("ResetImageScale", [](L& self) { self.ResetImageScale(); });
}

}  // namespace HuntGame
