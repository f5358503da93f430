#pragma once
// A source of UI raycast hits; the event system asks every enabled one (EventSystem::RaycastAll).
#include <vector>

#include "platform/engine/events/PointerEventData.h"
#include "platform/engine/events/RaycastResult.h"
#include "platform/engine/ui/UIBehaviour.h"

namespace engine {

class BaseRaycaster : public UIBehaviour {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo info{"BaseRaycaster", &UIBehaviour::StaticType()};
    return info;
  }
  const TypeInfo& GetType() const override { return StaticType(); }

  // Appends this raycaster's hits under eventData.position, unsorted; depth and sortingOrder filled in.
  virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) = 0;
  // The camera screen points go through; null for an overlay canvas.
  virtual Camera* eventCamera() const = 0;
  // Higher sorts first.
  virtual int sortOrderPriority() const { return 0; }

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
