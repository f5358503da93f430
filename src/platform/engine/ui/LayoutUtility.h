#pragma once
// The layout interfaces and the size getters the layout groups read. A size property below 0 means unset;
// among the enabled layout elements of an object the highest layoutPriority that sets a value wins, and at
// equal priority the largest value.
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UIBehaviour.h"

namespace engine {

// Layout components are UIBehaviours that answer their roles through AsLayoutElement, AsLayoutController
// and AsLayoutIgnorer; an interface on any other component is not seen.

// Gives sizes. The inputs are calculated bottom-up before any placement along the same axis.
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() = 0;
  virtual void CalculateLayoutInputVertical() = 0;
  virtual float minWidth() const = 0;
  virtual float preferredWidth() const = 0;
  virtual float flexibleWidth() const = 0;
  virtual float minHeight() const = 0;
  virtual float preferredHeight() const = 0;
  virtual float flexibleHeight() const = 0;
  virtual int layoutPriority() const = 0;
};

// Places children (or itself), top-down.
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool ignoreLayout() const = 0;
};

class LayoutUtility {
 public:
  // axis 0: width, 1: height.
  static float GetMinSize(const RectTransform* rect, int axis);
  static float GetPreferredSize(const RectTransform* rect, int axis);
  static float GetFlexibleSize(const RectTransform* rect, int axis);
  static float GetMinWidth(const RectTransform* rect);
  // At least the min width.
  static float GetPreferredWidth(const RectTransform* rect);
  static float GetFlexibleWidth(const RectTransform* rect);
  static float GetMinHeight(const RectTransform* rect);
  static float GetPreferredHeight(const RectTransform* rect);
  static float GetFlexibleHeight(const RectTransform* rect);
  // The three sizes along an axis in one walk over the components (what the groups read per child).
  static void GetSizes(const RectTransform* rect, int axis, float& min, float& preferred, float& flexible);
  // The same from roles already looked up.
  static void GetSizes(const LayoutRoles& roles, int axis, float& min, float& preferred, float& flexible);
  // The winning value of `property` over the object's enabled layout elements, or defaultValue when none
  // sets it. source, when given, is the element that gave it (null for the default).
  using Property = float (ILayoutElement::*)() const;
  static float GetLayoutProperty(const RectTransform* rect, Property property, float defaultValue,
                                 const ILayoutElement** source = nullptr);
  // True when an enabled ILayoutIgnorer on the object says so.
  static bool IgnoresLayout(const RectTransform* rect);
  // The component's role when it is an enabled UIBehaviour that plays it, else null.
  static ILayoutElement* ElementOf(Component* c);
  static ILayoutController* ControllerOf(Component* c);
  // The object's roles, collected again once a behaviour anywhere turned on or off, or another engine is
  // current (always without one). A role's own code may change them: callers that run it compare
  // behaviourStateSerial after each call.
  static const LayoutRoles& RolesOf(const RectTransform* rect);
};

}  // namespace engine
