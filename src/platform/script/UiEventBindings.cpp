// Input, the event system and the widgets for scripts. The handlers that scripts call directly take a
// PointerEventData the script made; the conversions of RectTransformUtility that have an out parameter answer
// a record with `valid` and the point instead.
#include <memory>

#include "platform/engine/Input.h"
#include "platform/engine/events/EventSystem.h"
#include "platform/engine/events/PointerEventData.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/engine/ui/ToggleGroup.h"
#include "platform/script/Binder.h"
#include "platform/script/EngineBindings.h"
#include "platform/script/EventBinding.h"

namespace script {
namespace {

using namespace engine;

using Data = std::shared_ptr<PointerEventData>;

// A handler call with no data is a script mistake: it throws rather than handing C++ a null reference.
PointerEventData& Need(const Data& d) {
  // The reference points into the object that d keeps alive. Each binding below takes its Data by
  // value and calls Need inside the argument list of the handler call, so the reference holds for
  // the whole of that call; a handler that stored it would outlive that promise.
  if (!d) throw engine::NullReferenceError("eventData is null");
  return *d;
}

// Joins the bool result and the out parameter of the local conversion in one value a script can
// read. The initial values are the answer when no conversion runs: valid false and point (0, 0).
struct LocalPointResult {
  bool valid = false;
  Vector2 point = Vector2::zero();
};
// Same record for the world conversion, with a Vector3 point that starts at (0, 0, 0).
struct WorldPointResult {
  bool valid = false;
  Vector3 point = Vector3::zero();
};

// An engine::Event member behind an accessor, found again through the owner's handle at each call.
template <class T, class... A>
auto EventAccessor(Event<A...>& (T::*accessor)()) {
  // The accessor is a member function pointer such as &Button::onClick, and the result is a getter
  // for Property. The T& is good only during the getter call, while a script may keep the EventRef
  // it returns. So the inner lambda captures a Ref made from &self, not the reference.
  return [accessor](T& self) {
    return EventRef::Of<A...>([ref = Ref<T>(&self), accessor]() -> Event<A...>* {
      T* t = ref.Get();
      // Runs on each use of the EventRef. When the handle no longer resolves, the answer is
      // nullptr instead of an event inside a destroyed owner, so users of EventRef have to expect
      // null here.
      return t != nullptr ? &(t->*accessor)() : nullptr;
    });
  };
}

// A free function whose parameter is exactly T. &T::enabled would take the type of whichever class
// declares enabled, perhaps a base; this wrapper gives Property a getter on T itself in either
// case.
template <class T>
bool EnabledOf(const T& b) {
  return b.enabled();
}
// Setter half of the pair. It goes through SetEnabled, so whatever the component does on a change
// of state also happens when a script assigns enabled.
template <class T>
void SetEnabledOf(T& b, bool v) {
  b.SetEnabled(v);
}

// Registers each enum ahead of the class whose members use it: TouchPhase before Touch, KeyCode
// before Input. Keep that grouping when adding members.
void BindInput(BindingTable& table) {
  Enum<TouchPhase>(table, "engine.TouchPhase")
      .Value("Began", TouchPhase::Began)
      .Value("Moved", TouchPhase::Moved)
      .Value("Stationary", TouchPhase::Stationary)
      .Value("Ended", TouchPhase::Ended)
      .Value("Canceled", TouchPhase::Canceled);
  // The empty constructor lets a script build touches itself, fill in the fields and hand a list
  // of them to Input.SetTouches.
  Class<Touch>(table, "engine.Touch", ByValue)
      .Ctor<>()
      .Field("fingerId", &Touch::fingerId)
      .Field("position", &Touch::position)
      .Field("deltaPosition", &Touch::deltaPosition)
      .Field("phase", &Touch::phase)
      .Field("tapCount", &Touch::tapCount);
  // Scripts see only the eight names listed here. A key that exists in the C++ enum but has no
  // Value line cannot be named by a script, so supporting another key starts with a line here.
  Enum<KeyCode>(table, "engine.KeyCode")
      .Value("None", KeyCode::None)
      .Value("Space", KeyCode::Space)
      .Value("A", KeyCode::A)
      .Value("C", KeyCode::C)
      .Value("D", KeyCode::D)
      .Value("X", KeyCode::X)
      .Value("LeftControl", KeyCode::LeftControl)
      .Value("LeftAlt", KeyCode::LeftAlt);
  // No constructor and no instance members: everything hangs off the class. touchCount and touches
  // have no setter, so a script replaces touches through SetTouches, while mousePosition can be
  // assigned directly. The held, down and up states each forward to their own Input setter and
  // nothing here derives one from another, so a script that imitates a press sets each state it
  // wants seen.
  Class<Input>(table, "engine.Input", ByRef)
      .StaticProperty("touchCount", [] { return Input::touchCount(); })
      .StaticProperty("touches", [] { return Input::touches(); })
      .StaticProperty(
          "mousePosition", [] { return Input::mousePosition(); },
          [](Vector3 p) { Input::SetMousePosition(p); })
      .Function("GetTouch", [](int i) { return Input::GetTouch(i); })
      .Function("SetTouches", [](std::vector<Touch> touches) { Input::SetTouches(std::move(touches)); })
      .Function("GetMouseButton", [](int b) { return Input::GetMouseButton(b); })
      .Function("GetMouseButtonDown", [](int b) { return Input::GetMouseButtonDown(b); })
      .Function("GetMouseButtonUp", [](int b) { return Input::GetMouseButtonUp(b); })
      .Function("SetMouseButton", [](int b, bool v) { Input::SetMouseButton(b, v); })
      .Function("SetMouseButtonDown", [](int b, bool v) { Input::SetMouseButtonDown(b, v); })
      .Function("SetMouseButtonUp", [](int b, bool v) { Input::SetMouseButtonUp(b, v); })
      .Function("GetKey", [](KeyCode k) { return Input::GetKey(k); })
      .Function("GetKeyDown", [](KeyCode k) { return Input::GetKeyDown(k); })
      .Function("GetKeyUp", [](KeyCode k) { return Input::GetKeyUp(k); })
      .Function("SetKey", [](KeyCode k, bool v) { Input::SetKey(k, v); })
      .Function("SetKeyDown", [](KeyCode k, bool v) { Input::SetKeyDown(k, v); })
      .Function("SetKeyUp", [](KeyCode k, bool v) { Input::SetKeyUp(k, v); })
      .Function("GetAxis", [](std::string name) { return Input::GetAxis(name); })
      .Function("SetAxis", [](std::string name, float v) { Input::SetAxis(name, v); });
}

// Goes from the plain data to its users: RaycastResult is registered before PointerEventData,
// which holds two of them, and both before EventSystem, whose RaycastAll takes the one and returns
// a list of the other.
void BindEvents(BindingTable& table) {
  // gameObject is a Property with a getter and no setter, so a script can read the object that was
  // hit but not assign it; isValid is likewise an answer and not stored by the script.
  Class<RaycastResult>(table, "engine.RaycastResult", ByValue)
      .Ctor<>()
      .Property("gameObject", [](const RaycastResult& r) { return r.gameObject; })
      .Field("depth", &RaycastResult::depth)
      .Field("sortingOrder", &RaycastResult::sortingOrder)
      .Field("screenPosition", &RaycastResult::screenPosition)
      .Field("worldPosition", &RaycastResult::worldPosition)
      .Field("distance", &RaycastResult::distance)
      .Field("index", &RaycastResult::index)
      .Property("isValid", &RaycastResult::isValid);

  // The name nests under engine.PointerEventData as in C++. The button field of the class below
  // takes these values.
  Enum<PointerEventData::InputButton>(table, "engine.PointerEventData.InputButton")
      .Value("Left", PointerEventData::InputButton::Left)
      .Value("Right", PointerEventData::InputButton::Right)
      .Value("Middle", PointerEventData::InputButton::Middle);
  // This is the object scripts construct and pass to the handlers in BindWidgets, where it arrives
  // as Data. The event system argument may be left out: the default is an empty Ref. The two
  // cameras and the event system come from C++ as pointers and are wrapped in Ref, so a script
  // gets handles to them and no ownership. They have no setters.
  Class<PointerEventData>(table, "engine.PointerEventData", ByRef)
      .Ctor<Ref<EventSystem>>(Defaults(Ref<EventSystem>()))
      .Field("position", &PointerEventData::position)
      .Field("delta", &PointerEventData::delta)
      .Field("pressPosition", &PointerEventData::pressPosition)
      .Field("pointerId", &PointerEventData::pointerId)
      .Field("pointerCurrentRaycast", &PointerEventData::pointerCurrentRaycast)
      .Field("pointerPressRaycast", &PointerEventData::pointerPressRaycast)
      .Field("pointerPress", &PointerEventData::pointerPress)
      .Field("rawPointerPress", &PointerEventData::rawPointerPress)
      .Field("pointerDrag", &PointerEventData::pointerDrag)
      .Field("pointerEnter", &PointerEventData::pointerEnter)
      .Field("dragging", &PointerEventData::dragging)
      .Field("eligibleForClick", &PointerEventData::eligibleForClick)
      .Field("useDragThreshold", &PointerEventData::useDragThreshold)
      .Field("clickCount", &PointerEventData::clickCount)
      .Field("clickTime", &PointerEventData::clickTime)
      .Field("button", &PointerEventData::button)
      .Property("pressEventCamera", [](const PointerEventData& d) { return Ref<Camera>(d.pressEventCamera()); })
      .Property("enterEventCamera", [](const PointerEventData& d) { return Ref<Camera>(d.enterEventCamera()); })
      .Property("eventSystem", [](const PointerEventData& d) { return Ref<EventSystem>(d.eventSystem()); })
      .Property("used", &PointerEventData::used)
      .Method("Use", &PointerEventData::Use)
      .Method("IsPointerMoving", &PointerEventData::IsPointerMoving);

  // current is read only for scripts. IsPointerOverGameObject() without an argument passes -1 as
  // the id; IsPointerOverGameObject(2) passes 2.
  Class<EventSystem>(table, "engine.EventSystem", Handle)
      .Base<Component>()
      .Property("enabled", &EnabledOf<EventSystem>, &SetEnabledOf<EventSystem>)
      .StaticProperty("current", [] { return Ref<EventSystem>(EventSystem::current()); })
      .Property("pixelDragThreshold", &EventSystem::pixelDragThreshold, &EventSystem::SetPixelDragThreshold)
      .Method("RaycastAll",
              [](EventSystem& s, Data d) {
                // The C++ call fills an out parameter, which scripts do not have. A fresh vector
                // for each call becomes the return value, so hits from an earlier call never mix
                // in, and a call that adds nothing returns an empty list.
                std::vector<RaycastResult> results;
                s.RaycastAll(Need(d), results);
                return results;
              })
      .Method(
          "IsPointerOverGameObject", [](const EventSystem& s, int id) { return s.IsPointerOverGameObject(id); },
          Defaults(-1));
}

// Base classes come before the classes that name them in Base: Selectable precedes Button, Toggle
// and Slider. ToggleGroup precedes Toggle, whose group property refers to it. All are bound as
// Handle.
void BindWidgets(BindingTable& table) {
  // Members bound here also serve Button, Toggle and Slider, so they are not repeated there.
  // Assigning an empty handle to targetGraphic passes nullptr on to SetTargetGraphic. The four
  // pointer handlers pass through Need, so missing data throws before the widget is touched.
  Class<Selectable>(table, "engine.Selectable", Handle)
      .Base<Component>()
      .Property("enabled", &EnabledOf<Selectable>, &SetEnabledOf<Selectable>)
      .Property("interactable", &Selectable::interactable, &Selectable::SetInteractable)
      .Property(
          "targetGraphic", [](const Selectable& s) { return Ref<Graphic>(s.targetGraphic()); },
          [](Selectable& s, Ref<Graphic> g) { s.SetTargetGraphic(g.Get()); })
      .Method("IsInteractable", [](const Selectable& s) { return s.IsInteractable(); })
      .Method("IsPressed", &Selectable::IsPressed)
      .Method("OnPointerDown", [](Selectable& s, Data d) { s.OnPointerDown(Need(d)); })
      .Method("OnPointerUp", [](Selectable& s, Data d) { s.OnPointerUp(Need(d)); })
      .Method("OnPointerEnter", [](Selectable& s, Data d) { s.OnPointerEnter(Need(d)); })
      .Method("OnPointerExit", [](Selectable& s, Data d) { s.OnPointerExit(Need(d)); });

  // onClick has no setter: a script works with the event the button owns and cannot swap it for
  // another.
  Class<Button>(table, "engine.Button", Handle)
      .Base<Selectable>()
      .Property("onClick", EventAccessor(&Button::onClick))
      .Method("OnPointerClick", [](Button& b, Data d) { b.OnPointerClick(Need(d)); });

  // Toggles arrive as handles and go on as t.Get(), so an empty handle reaches the group as
  // nullptr. The send argument of NotifyToggleOn and SetAllTogglesOff is true when omitted:
  // NotifyToggleOn(t) equals NotifyToggleOn(t, true).
  Class<ToggleGroup>(table, "engine.ToggleGroup", Handle)
      .Base<Component>()
      .Property("allowSwitchOff", &ToggleGroup::allowSwitchOff, &ToggleGroup::SetAllowSwitchOff)
      .Method("RegisterToggle", [](ToggleGroup& g, Ref<Toggle> t) { g.RegisterToggle(t.Get()); })
      .Method("UnregisterToggle", [](ToggleGroup& g, Ref<Toggle> t) { g.UnregisterToggle(t.Get()); })
      .Method(
          "NotifyToggleOn", [](ToggleGroup& g, Ref<Toggle> t, bool send) { g.NotifyToggleOn(t.Get(), send); },
          Defaults(true))
      .Method("AnyTogglesOn", &ToggleGroup::AnyTogglesOn)
      .Method("ActiveToggles", [](const ToggleGroup& g) { return g.ActiveToggles(); })
      .Method("GetFirstActiveToggle", [](const ToggleGroup& g) { return Ref<Toggle>(g.GetFirstActiveToggle()); })
      .Method(
          "SetAllTogglesOff", [](ToggleGroup& g, bool send) { g.SetAllTogglesOff(send); }, Defaults(true))
      .Method("EnsureValidState", &ToggleGroup::EnsureValidState);

  // There are two ways to write the state: assigning isOn runs SetIsOn, while the method
  // SetIsOnWithoutNotify is the separate path for changes that should not notify. Assigning an
  // empty handle to group calls SetGroup(nullptr).
  Class<Toggle>(table, "engine.Toggle", Handle)
      .Base<Selectable>()
      .Property("isOn", &Toggle::isOn, &Toggle::SetIsOn)
      .Property(
          "group", [](const Toggle& t) { return Ref<ToggleGroup>(t.group()); },
          [](Toggle& t, Ref<ToggleGroup> g) { t.SetGroup(g.Get()); })
      .Property("onValueChanged", EventAccessor(&Toggle::onValueChanged))
      .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify)
      .Method("OnPointerClick", [](Toggle& t, Data d) { t.OnPointerClick(Need(d)); });

  Enum<Slider::Direction>(table, "engine.Slider.Direction")
      .Value("LeftToRight", Slider::Direction::LeftToRight)
      .Value("RightToLeft", Slider::Direction::RightToLeft)
      .Value("BottomToTop", Slider::Direction::BottomToTop)
      .Value("TopToBottom", Slider::Direction::TopToBottom);
  // value and normalizedValue each have their own setter on the slider, so the conversion between
  // them stays in the engine and not in the binding. Both rects accept an empty handle, which
  // arrives as nullptr. OnDrag is added here; the press handlers come from Selectable.
  Class<Slider>(table, "engine.Slider", Handle)
      .Base<Selectable>()
      .Property("value", &Slider::value, &Slider::SetValue)
      .Property("minValue", &Slider::minValue, &Slider::SetMinValue)
      .Property("maxValue", &Slider::maxValue, &Slider::SetMaxValue)
      .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers)
      .Property("normalizedValue", &Slider::normalizedValue, &Slider::SetNormalizedValue)
      .Property("direction", &Slider::direction, &Slider::SetDirection)
      .Property(
          "fillRect", [](const Slider& s) { return Ref<RectTransform>(s.fillRect()); },
          [](Slider& s, Ref<RectTransform> r) { s.SetFillRect(r.Get()); })
      .Property(
          "handleRect", [](const Slider& s) { return Ref<RectTransform>(s.handleRect()); },
          [](Slider& s, Ref<RectTransform> r) { s.SetHandleRect(r.Get()); })
      .Property("onValueChanged", EventAccessor(&Slider::onValueChanged))
      .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify)
      .Method("OnDrag", [](Slider& s, Data d) { s.OnDrag(Need(d)); });

  // Derives from Component, not Selectable, so enabled is bound again and there is no
  // interactable. normalizedPosition and dragging are read only; a script scrolls through the
  // horizontal and vertical normalized positions. The four drag handlers are separate calls that
  // the binding does not chain, so a script that imitates a drag makes each of them itself.
  Class<ScrollRect>(table, "engine.ScrollRect", Handle)
      .Base<Component>()
      .Property("enabled", &EnabledOf<ScrollRect>, &SetEnabledOf<ScrollRect>)
      .Property(
          "content", [](const ScrollRect& s) { return Ref<RectTransform>(s.content()); },
          [](ScrollRect& s, Ref<RectTransform> r) { s.SetContent(r.Get()); })
      .Property(
          "viewport", [](const ScrollRect& s) { return Ref<RectTransform>(s.viewport()); },
          [](ScrollRect& s, Ref<RectTransform> r) { s.SetViewport(r.Get()); })
      .Property("horizontal", &ScrollRect::horizontal, &ScrollRect::SetHorizontal)
      .Property("vertical", &ScrollRect::vertical, &ScrollRect::SetVertical)
      .Property("horizontalNormalizedPosition", &ScrollRect::horizontalNormalizedPosition,
                &ScrollRect::SetHorizontalNormalizedPosition)
      .Property("verticalNormalizedPosition", &ScrollRect::verticalNormalizedPosition,
                &ScrollRect::SetVerticalNormalizedPosition)
      .Property("normalizedPosition", &ScrollRect::normalizedPosition)
      .Property("dragging", &ScrollRect::dragging)
      .Property("onValueChanged", EventAccessor(&ScrollRect::onValueChanged))
      .Method("OnInitializePotentialDrag", [](ScrollRect& s, Data d) { s.OnInitializePotentialDrag(Need(d)); })
      .Method("OnBeginDrag", [](ScrollRect& s, Data d) { s.OnBeginDrag(Need(d)); })
      .Method("OnDrag", [](ScrollRect& s, Data d) { s.OnDrag(Need(d)); })
      .Method("OnEndDrag", [](ScrollRect& s, Data d) { s.OnEndDrag(Need(d)); });
}

// The conversions the canvas bindings leave out; the class itself is bound there.
void BindRectUtility(BindingTable& table) {
  Class<LocalPointResult>(table, "engine.RectTransformUtility.LocalPoint", ByValue)
      .Ctor<>()
      .Field("valid", &LocalPointResult::valid)
      .Field("point", &LocalPointResult::point);
  Class<WorldPointResult>(table, "engine.RectTransformUtility.WorldPoint", ByValue)
      .Ctor<>()
      .Field("valid", &WorldPointResult::valid)
      .Field("point", &WorldPointResult::point);
  // Adds functions under the class name the canvas bindings use. In both point conversions the
  // camera may be left out; the default empty handle then arrives in C++ as nullptr.
  Class<RectTransformUtility>(table, "engine.RectTransformUtility", ByRef)
      .Function(
          "ScreenPointToLocalPointInRectangle",
          [](Ref<RectTransform> rect, Vector2 screenPoint, Ref<Camera> cam) {
            LocalPointResult r;
            // The rect is dereferenced for the call, so an empty or dead handle must be caught
            // first. Such a call returns { valid: false, point: (0, 0) } and does not throw.
            // Otherwise valid is the function's own result and point is what it wrote, so scripts
            // check valid before using point.
            if (rect.Get() != nullptr)
              r.valid = RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect.Get(), screenPoint, cam.Get(),
                                                                                 r.point);
            return r;
          },
          Defaults(Ref<Camera>()))
      .Function(
          "ScreenPointToWorldPointInRectangle",
          [](Ref<RectTransform> rect, Vector2 screenPoint, Ref<Camera> cam) {
            WorldPointResult r;
            // Same guard as in the local conversion: without a rect the untouched record goes
            // back, valid false with a zero point.
            if (rect.Get() != nullptr)
              r.valid = RectTransformUtility::ScreenPointToWorldPointInRectangle(*rect.Get(), screenPoint, cam.Get(),
                                                                                 r.point);
            return r;
          },
          Defaults(Ref<Camera>()))
      .Function("CalculateRelativeRectTransformBounds",
                [](Ref<Transform> root, Ref<Transform> child) {
                  // Without a root there is no space to measure in, so a default Bounds is
                  // returned instead of dereferencing null.
                  if (root.Get() == nullptr) return Bounds();
                  // An omitted, empty or dead child falls back to the root: f(root) gives the same
                  // result as f(root, root).
                  return RectTransformUtility::CalculateRelativeRectTransformBounds(
                      *root.Get(), child.Get() != nullptr ? *child.Get() : *root.Get());
                },
                Defaults(Ref<Transform>()));
}

}  // namespace

// Entry point for this group. The event class is registered first, ahead of the widgets whose
// onClick and onValueChanged properties hand out EventRef values.
void BindUiEvents(BindingTable& table) {
  RegisterEventClass(table);
  BindInput(table);
  BindEvents(table);
  BindWidgets(table);
  BindRectUtility(table);
}

}  // namespace script
