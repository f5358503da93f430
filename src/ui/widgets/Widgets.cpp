/*
 * Makes the widget classes known to the engine and to scripts. One function registers component
 * types and their fields under string names; the other fills a script binding table with fields,
 * events and methods. The two lists are kept by hand and do not cover the same classes: the tabs
 * are registered but not bound, while the light tween helpers are bound but not registered. A
 * field that both sides need has to be added in both functions.
 */
#include "ui/widgets/Widgets.h"

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/events/PointerEventData.h"
#include "platform/script/Binder.h"
#include "platform/script/EventBinding.h"
#include "platform/engine/ui/Button.h"
#include "ui/widgets/AnimatedLayout.h"
#include "ui/widgets/HorizontalScrollPage.h"
#include "ui/widgets/LPressButton.h"
#include "ui/widgets/SliderButton.h"
#include "ui/widgets/SmallUtilities.h"
#include "ui/widgets/Tabs.h"
#include "ui/widgets/TextWidgets.h"
#include "ui/widgets/UIOutImage.h"

namespace HuntGame {

// Each chain ties a type name to a class and field names to member pointers. The field strings
// repeat the C++ member names, but nothing links the two: renaming a member forces a change to the
// pointer, while the string keeps its old spelling until it is edited as well.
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
  // The same fifteen fields appear again in BindWidgets, so a new tuning value for this button
  // belongs in both lists.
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
  // Only the inputs are registered. The outer transform and the four corner points are derived
  // from them at run time, in Awake and ComputeCorners.
  engine::ComponentTypes::Register<UIOutImage>("HuntGame.UIOutImage")
      .Field("Radius", &UIOutImage::Radius)
      .Field("TriangleNum", &UIOutImage::TriangleNum)
      .Field("inner_trans", &UIOutImage::inner_trans)
      .Field("realtimeRefresh", &UIOutImage::realtimeRefresh)
      .Field("ShowHollowOut", &UIOutImage::ShowHollowOut);
  // Registered by name alone, with no fields of its own listed.
  engine::ComponentTypes::Register<ImageMatch>("HuntGame.ImageMatch");
  engine::ComponentTypes::Register<WorldUIEditor>("HuntGame.WorldUIEditor")
      .Field("buildPool", &WorldUIEditor::buildPool)
      .Field("rankPool", &WorldUIEditor::rankPool)
      .Field("uiType", &WorldUIEditor::uiType)
      .Field("uiRoot", &WorldUIEditor::uiRoot);
  engine::ComponentTypes::Register<HorizontalScrollPage>("HuntGame.HorizontalScrollPage")
      .Field("Smooting", &HorizontalScrollPage::Smooting)
      .Field("PageCount", &HorizontalScrollPage::PageCount)
      .Field("NowIndex", &HorizontalScrollPage::NowIndex)
      .Field("IsUseAni", &HorizontalScrollPage::IsUseAni)
      .Field("EventFinish", &HorizontalScrollPage::EventFinish);
  // The field is bound to the plain member, so a value stored through it does not pass through
  // SetIsOn.
  engine::ComponentTypes::Register<Page>("HuntGame.Page").Field("isOn", &Page::isOn);
  // These are the two members that Tab's copy constructor carries over as well. The group, the
  // click callbacks and the listener belong to a running tab and are left out of both.
  engine::ComponentTypes::Register<Tab>("HuntGame.Tab").Field("m_Page", &Tab::m_Page).Field("m_Tag", &Tab::m_Tag);
  // No field lists the tabs, because they register themselves with the group when they are
  // enabled.
  engine::ComponentTypes::Register<TabGroup>("HuntGame.TabGroup");
  engine::ComponentTypes::Register<TabTest>("HuntGame.TabTest");
  // The class adds only results of the layout, the line count and scratch vertices, so it has no
  // field of its own to register. The size limits it searches between come from the base text.
  engine::ComponentTypes::Register<BestFitText>("HuntGame.BestFitText");
  // Neither the link colour nor the click delegate is a registered field: the colour starts at the
  // default given in the class, and the delegate is reached through the script binding below.
  engine::ComponentTypes::Register<HyperlinkText>("HuntGame.HyperlinkText");
  engine::ComponentTypes::Register<AnimationVerticalLayoutGroup>("HuntGame.AnimationVerticalLayoutGroup")
      .Field("m_Duration", &AnimationVerticalLayoutGroup::m_Duration)
      .Field("m_Ease", &AnimationVerticalLayoutGroup::m_Ease)
      .Field("m_ScaledTime", &AnimationVerticalLayoutGroup::m_ScaledTime);
  engine::ComponentTypes::Register<VContent>("HuntGame.VContent");
  engine::ComponentTypes::Register<VElement>("HuntGame.VElement")
      .Field("MaxShowChildSize", &VElement::MaxShowChildSize)
      .Field("Height", &VElement::Height)
      .Field("PaddingTop", &VElement::PaddingTop)
      .Field("PaddingBottom", &VElement::PaddingBottom)
      .Field("ChildsControlHeight", &VElement::ChildsControlHeight);
  // BindWidgets lists the same six fields, next to the calls that start and stop the effect.
  engine::ComponentTypes::Register<RUFLevelUpVFX>("HuntGame.RUFLevelUpVFX")
      .Field("endScale", &RUFLevelUpVFX::endScale)
      .Field("forwardDuration", &RUFLevelUpVFX::forwardDuration)
      .Field("forwardEase", &RUFLevelUpVFX::forwardEase)
      .Field("backwardDuration", &RUFLevelUpVFX::backwardDuration)
      .Field("backwardEase", &RUFLevelUpVFX::backwardEase)
      .Field("stayDuration", &RUFLevelUpVFX::stayDuration);
  engine::ComponentTypes::Register<RUFLeftRightLayout>("HuntGame.RUFLeftRightLayout")
      .Field("leftRightForIpad", &RUFLeftRightLayout::leftRightForIpad);
  engine::ComponentTypes::Register<UVOffset>("HuntGame.UVOffset")
      .Field("USpeed", &UVOffset::USpeed)
      .Field("VSpeed", &UVOffset::VSpeed)
      .Field("tex", &UVOffset::tex);
}

// Each class gets an entry under the same name style as its registration, with its base named so
// that the entry extends that of the base. Methods go through small lambdas, because scripts hand
// over shared pointers and handles where the C++ methods take references and raw pointers.
void BindWidgets(script::BindingTable& table) {
  using script::Class;
  using engine::Ref;
  using Data = std::shared_ptr<engine::PointerEventData>;
  // Turns a null event into an error with a clear message before a reference is formed from it.
  // The lambda captures nothing and is copied into each binding that uses it, so the bindings do
  // not depend on this function's locals. The caller's by-value shared pointer keeps the event
  // alive during the call.
  auto data = [](const Data& d) -> engine::PointerEventData& {
    if (!d) throw engine::NullReferenceError("eventData is null");
    return *d;
  };
  using S = SliderButton;
  // The registered fields color and nowState have no entry here; a script changes the state
  // through changeState. OnDrag has an empty body: a script may call it, even with a null event,
  // and nothing happens. The other pointer methods throw on null.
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
  // Extends the entry of the engine's button. All four pointer methods reject a null event, while
  // ResetImageScale needs no event at all.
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
  using H = HorizontalScrollPage;
  // StartEvent and EndEvent are properties with only a getter, so a script reaches the event
  // object but is given no setter for it. EventFinish is a plain field. The page fields are
  // members too: writing NowIndex sets the number and runs none of the turning methods bound
  // below.
  Class<H>(table, "HuntGame.HorizontalScrollPage", script::Handle)
      .Base<engine::Component>()
      .Field("Smooting", &H::Smooting)
      .Field("PageCount", &H::PageCount)
      .Field("NowIndex", &H::NowIndex)
      .Field("IsUseAni", &H::IsUseAni)
      .Field("EventFinish", &H::EventFinish)
      .Property("StartEvent", script::EventGetter(&H::StartEvent))
      .Property("EndEvent", script::EventGetter(&H::EndEvent))
      .Method("OnBeginDrag", [data](H& self, Data d) { self.OnBeginDrag(data(d)); })
      .Method("OnEndDrag", [data](H& self, Data d) { self.OnEndDrag(data(d)); })
      .Method("BtnLeftGo", [](H& self) { self.BtnLeftGo(); })
      .Method("BtnRightGo", [](H& self) { self.BtnRightGo(); })
      .Method("NormalSmootingTurningTo", [](H& self, int num) { self.NormalSmootingTurningTo(num); })
      .Method("SetSmootingTurningTo", [](H& self, int num, float speed) { self.SetSmootingTurningTo(num, speed); })
      .Method("MaxSmootingTurningTo", [](H& self, int num) { self.MaxSmootingTurningTo(num); })
      .Method("TurningToNoAnima", [](H& self, int num) { self.TurningToNoAnima(num); });
  using HT = HyperlinkText;
  // GetHyperlinkInfo is a method in C++ but a property here, so a script reads it without a call.
  // The lambda's deduced return type drops the reference, so the script side receives a copy of
  // the raw text, tags included. SetVerticesDirty also parses the links again, and
  // onHyperlinkClick receives the name of the link.
  Class<HT>(table, "HuntGame.HyperlinkText", script::Handle)
      .Base<engine::Text>()
      .Field("onHyperlinkClick", &HT::onHyperlinkClick)
      .Property("GetHyperlinkInfo", [](HT& self) { return self.GetHyperlinkInfo(); })
      .Method("SetVerticesDirty", [](HT& self) { self.SetVerticesDirty(); })
      .Method("OnPointerClick", [data](HT& self, Data d) { self.OnPointerClick(data(d)); });
  using VC = VContent;
  // RefreshContent is the single entry; the class has no fields in either list.
  Class<VC>(table, "HuntGame.VContent", script::Handle)
      .Base<engine::Component>()
      .Method("RefreshContent", [](VC& self) { self.RefreshContent(); });
  using VE = VElement;
  // The five fields match the registered ones. The methods cover an element's whole course, from
  // Init with its position and index to control while in view and fading.
  Class<VE>(table, "HuntGame.VElement", script::Handle)
      .Base<engine::Component>()
      .Field("MaxShowChildSize", &VE::MaxShowChildSize)
      .Field("Height", &VE::Height)
      .Field("PaddingTop", &VE::PaddingTop)
      .Field("PaddingBottom", &VE::PaddingBottom)
      .Field("ChildsControlHeight", &VE::ChildsControlHeight)
      .Method("Init", [](VE& self, float y, int index) { self.Init(y, index); })
      .Method("GetTotalHeight", [](VE& self) { return self.GetTotalHeight(); })
      .Method("StartControlInView", [](VE& self, float viewHeight, Ref<engine::RectTransform> content) {
        // The script passes a reference object, and the method takes the raw pointer taken out of
        // it.
        self.StartControlInView(viewHeight, content.Get());
      })
      .Method("EndControlInView", [](VE& self) { self.EndControlInView(); })
      .Method("Fade", [](VE& self, float endValue, float duration, script::Delegate<void()> callback) {
        // The delegate arrived by value, so it is moved on instead of being copied again.
        self.Fade(endValue, duration, std::move(callback));
      });
  // These are functions and not methods: there is no self, and the script passes the light as the
  // first argument.
  Class<LightTweenExtension>(table, "HuntGame.LightTweenExtension", script::ByRef)
      .Function("DOColor", [](Ref<engine::Light> light, engine::Color endValue, float duration) {
        // The result of the tween call is handed back to the script, so the caller can keep hold
        // of it.
        return LightTweenExtension::DOColor(light.Get(), endValue, duration);
      })
      .Function("DOIntensity", [](Ref<engine::Light> light, float endValue, float duration) {
        return LightTweenExtension::DOIntensity(light.Get(), endValue, duration);
      });
  using LV = RUFLevelUpVFX;
  // Play and Stop take no arguments, so scale, durations and easing are given beforehand through
  // the six fields.
  Class<LV>(table, "HuntGame.RUFLevelUpVFX", script::Handle)
      .Base<engine::Component>()
      .Field("endScale", &LV::endScale)
      .Field("forwardDuration", &LV::forwardDuration)
      .Field("forwardEase", &LV::forwardEase)
      .Field("backwardDuration", &LV::backwardDuration)
      .Field("backwardEase", &LV::backwardEase)
      .Field("stayDuration", &LV::stayDuration)
      .Method("Play", [](LV& self) { self.Play(); })
      .Method("Stop", [](LV& self) { self.Stop(); });
}

}  // namespace HuntGame
