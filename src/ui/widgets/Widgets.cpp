#include "ui/widgets/Widgets.h"

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/events/PointerEventData.h"
#include "platform/script/Binder.h"
#include "platform/script/EventBinding.h"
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
}

}  // namespace HuntGame
