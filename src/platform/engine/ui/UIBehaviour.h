#pragma once
// The base of the canvas UI's components. They live only on objects made with a RectTransform
// (GameObject::CreateUI or a template node with "rect"); adding one elsewhere is refused.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine {

class ILayoutController;
class ILayoutElement;
class ILayoutIgnorer;

class UIBehaviour : public Behaviour {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo info{"UIBehaviour", &Behaviour::StaticType()};
    return info;
  }
  const TypeInfo& GetType() const override { return StaticType(); }

  RectTransform* rectTransform() const { return static_cast<RectTransform*>(transform()); }

  // The layout roles this component plays (see LayoutUtility.h). Layout reads them on every pass, so they
  // are asked for here rather than found by a cross-cast.
  virtual ILayoutElement* AsLayoutElement() { return nullptr; }
  virtual ILayoutController* AsLayoutController() { return nullptr; }
  virtual ILayoutIgnorer* AsLayoutIgnorer() { return nullptr; }
};

}  // namespace engine
