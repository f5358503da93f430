/*
 * Works out which enabled components of an object take part in layout and picks the winning min,
 * preferred and flexible sizes from them. RolesOf sorts the components into role lists cached on
 * the rectangle, and the size getters and IgnoresLayout read those lists instead of walking the
 * components. Only the roles are cached: each query asks the elements for their sizes again.
 * GetLayoutProperty chooses for one property and GetSizes for three in one loop, so a change to
 * the choice rule must be made in both.
 */
#include "platform/engine/ui/LayoutUtility.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/Text.h"

namespace engine {

namespace {
UIBehaviour* EnabledUi(Component* c) {
  if (!c->IsA<UIBehaviour>()) return nullptr;
  auto* b = static_cast<UIBehaviour*>(c);
  return b->isActiveAndEnabled() ? b : nullptr;
}
}  // namespace

ILayoutElement* LayoutUtility::ElementOf(Component* c) {
  UIBehaviour* b = EnabledUi(c);
  return b != nullptr ? b->AsLayoutElement() : nullptr;
}

ILayoutController* LayoutUtility::ControllerOf(Component* c) {
  UIBehaviour* b = EnabledUi(c);
  return b != nullptr ? b->AsLayoutController() : nullptr;
}

// The reference is to the rectangle's own cache, which a later call may clear and refill. Don't
// hold it or its entries across code that can turn behaviours on or off.
const LayoutRoles& LayoutUtility::RolesOf(const RectTransform* rect) {
  const Engine* engine = Engine::Current();
  const std::uint32_t serial = engine != nullptr ? engine->behaviourStateSerial() : 0;
  // Serial 0 never hits the cache, so without an engine the lists are collected on each call. The
  // engine is compared too, since two engines can reach the same serial.
  if (serial != 0 && rect->m_LayoutRolesAt == serial && rect->m_LayoutRolesEngine == engine)
    return rect->m_LayoutRoles;
  LayoutRoles& roles = rect->m_LayoutRoles;
  roles.elements.clear();
  roles.controllers.clear();
  roles.ignorers.clear();
  // Stays true for an object with no elements. Types are compared exactly, so one element of a
  // subclass of Text clears it.
  roles.builtInElements = true;
  const auto& components = rect->gameObject()->components();
  // The first component is the transform.
  for (std::size_t k = 1; k < components.size(); ++k) {
    UIBehaviour* b = EnabledUi(components[k].get());
    if (b == nullptr) continue;
    if (ILayoutElement* e = b->AsLayoutElement()) {
      // The index k lets LayoutRebuilder's ForEachRole resume its walk after this component if a
      // call changes behaviour states.
      roles.elements.push_back({b, e, k});
      const TypeInfo* type = &b->GetType();
      if (type != &Text::StaticType() && type != &Image::StaticType() && type != &LayoutElement::StaticType() &&
          type != &HorizontalLayoutGroup::StaticType() && type != &VerticalLayoutGroup::StaticType())
        roles.builtInElements = false;
    }
    if (ILayoutController* c = b->AsLayoutController()) roles.controllers.push_back({b, c, k});
    if (ILayoutIgnorer* i = b->AsLayoutIgnorer()) roles.ignorers.push_back(i);
  }
  rect->m_LayoutRolesEngine = engine;
  rect->m_LayoutRolesAt = serial;
  return roles;
}

float LayoutUtility::GetLayoutProperty(const RectTransform* rect, Property property, float defaultValue,
                                       const ILayoutElement** source) {
  if (source != nullptr) *source = nullptr;
  if (rect == nullptr) return 0.0f;
  float value = defaultValue;
  // Low enough that the first set value replaces the default even when smaller: default 5 and an
  // element giving 3 at priority 0 return 3.
  int best = -2147483647;
  for (const auto& entry : RolesOf(rect).elements) {
    const ILayoutElement* e = entry.role;
    const float v = (e->*property)();
    // Skipped before the priority is looked at, so an unset value blocks nothing: -1 at priority 2
    // and 40 at priority 1 give 40.
    if (v < 0.0f) continue;
    const int priority = e->layoutPriority();
    if (priority > best || (priority == best && v > value)) {
      value = v;
      best = priority;
      if (source != nullptr) *source = e;
    }
  }
  return value;
}

float LayoutUtility::GetMinWidth(const RectTransform* rect) {
  return GetLayoutProperty(rect, &ILayoutElement::minWidth, 0.0f);
}
float LayoutUtility::GetPreferredWidth(const RectTransform* rect) {
  // The two values may come from different elements: min 80 from one and preferred 50 from another
  // give 80.
  return std::max(GetMinWidth(rect),
                  GetLayoutProperty(rect, &ILayoutElement::preferredWidth, 0.0f));
}
float LayoutUtility::GetFlexibleWidth(const RectTransform* rect) {
  return GetLayoutProperty(rect, &ILayoutElement::flexibleWidth, 0.0f);
}
float LayoutUtility::GetMinHeight(const RectTransform* rect) {
  return GetLayoutProperty(rect, &ILayoutElement::minHeight, 0.0f);
}
float LayoutUtility::GetPreferredHeight(const RectTransform* rect) {
  return std::max(GetMinHeight(rect),
                  GetLayoutProperty(rect, &ILayoutElement::preferredHeight, 0.0f));
}
float LayoutUtility::GetFlexibleHeight(const RectTransform* rect) {
  return GetLayoutProperty(rect, &ILayoutElement::flexibleHeight, 0.0f);
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
  return axis == 0 ? GetMinWidth(rect) : GetMinHeight(rect);
}
float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
  return axis == 0 ? GetPreferredWidth(rect) : GetPreferredHeight(rect);
}
float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
  return axis == 0 ? GetFlexibleWidth(rect) : GetFlexibleHeight(rect);
}

void LayoutUtility::GetSizes(const RectTransform* rect, int axis, float& min, float& preferred, float& flexible) {
  min = preferred = flexible = 0.0f;
  if (rect == nullptr) return;
  GetSizes(RolesOf(rect), axis, min, preferred, flexible);
}

void LayoutUtility::GetSizes(const LayoutRoles& roles, int axis, float& min, float& preferred, float& flexible) {
  min = preferred = flexible = 0.0f;
  const int kUnsetPriority = -2147483647;
  // One best priority per property, so a single element need not win all three.
  int minAt = kUnsetPriority, preferredAt = kUnsetPriority, flexibleAt = kUnsetPriority;
  // The same choice as GetLayoutProperty, for the three properties at once.
  auto take = [](float v, int priority, float& value, int& best) {
    if (v < 0.0f) return;
    if (priority > best || (priority == best && v > value)) {
      value = v;
      best = priority;
    }
  };
  for (const auto& entry : roles.elements) {
    const ILayoutElement* e = entry.role;
    const int priority = e->layoutPriority();
    if (axis == 0) {
      take(e->minWidth(), priority, min, minAt);
      take(e->preferredWidth(), priority, preferred, preferredAt);
      take(e->flexibleWidth(), priority, flexible, flexibleAt);
    } else {
      take(e->minHeight(), priority, min, minAt);
      take(e->preferredHeight(), priority, preferred, preferredAt);
      take(e->flexibleHeight(), priority, flexible, flexibleAt);
    }
  }
  // Must follow the loop, as a later element can still raise min.
  preferred = std::max(min, preferred);
}

// A null rectangle counts as ignored; otherwise one ignorer answering true is enough.
bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
  if (rect == nullptr) return true;
  for (const ILayoutIgnorer* i : RolesOf(rect).ignorers)
    if (i->ignoreLayout()) return true;
  return false;
}

}  // namespace engine
