#pragma once
// Alpha and interaction switches shared by everything under an object.
#include "platform/engine/ui/UIBehaviour.h"

namespace engine {

class CanvasGroup : public UIBehaviour {
  ENGINE_COMPONENT(CanvasGroup, UIBehaviour)

  CanvasGroup() = default;

  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  // Groups above this one no longer count for what lies under it.
  bool ignoreParentGroups = false;

  static void RegisterType();
};

}  // namespace engine
