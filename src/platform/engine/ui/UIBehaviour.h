#pragma once
// The base of the canvas UI's components. They live only on objects made with a RectTransform
// (GameObject::CreateUI or a template node with "rect"); adding one elsewhere is refused.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine {

class UIBehaviour : public Behaviour {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo info{"UIBehaviour", &Behaviour::StaticType()};
    return info;
  }
  const TypeInfo& GetType() const override { return StaticType(); }

  RectTransform* rectTransform() const { return static_cast<RectTransform*>(transform()); }
};

}  // namespace engine
