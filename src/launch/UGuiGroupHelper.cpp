/*
 * Keeps a canvas and a raycaster on the group's object and sorts the canvas by depth. CanvasOf
 * finds or adds the canvas for Awake, Start and SetDepth, so these may run in any order.
 */
#include "launch/UGuiGroupHelper.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/GraphicRaycaster.h"
#include "platform/engine/ui/RectTransform.h"

namespace HuntGame {

engine::Canvas* UGuiGroupHelper::CanvasOf() {
  if (engine::Canvas* canvas = m_CachedCanvas.Get()) return canvas;
  engine::Canvas* canvas = gameObject()->GetComponent<engine::Canvas>();
  if (canvas == nullptr) canvas = gameObject()->AddComponent<engine::Canvas>();
  m_CachedCanvas = engine::Ref<engine::Canvas>(canvas);
  return canvas;
}

void UGuiGroupHelper::Awake() {
  CanvasOf();
  if (gameObject()->GetComponent<engine::GraphicRaycaster>() == nullptr)
    gameObject()->AddComponent<engine::GraphicRaycaster>();
}

void UGuiGroupHelper::Start() {
  if (engine::Canvas* canvas = CanvasOf()) {
    canvas->SetOverrideSorting(true);
    // Applies the depth kept by SetDepth: after SetDepth(3) and then Start, the order is still 3.
    // If no depth was set, it is 0.
    canvas->SetSortingOrder(m_Depth);
  }
  if (transform()->IsA<engine::RectTransform>()) {
    auto& rt = static_cast<engine::RectTransform&>(*transform());
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({1, 1});
    rt.SetAnchoredPosition({0, 0});
    rt.SetSizeDelta({0, 0});
  }
}

void UGuiGroupHelper::SetDepth(int depth) {
  UIGroupHelperBase::SetDepth(depth);
  m_Depth = depth;
  if (engine::Canvas* canvas = CanvasOf()) {
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(depth);
  }
}

}  // namespace HuntGame
