/*
 * Gives a form its own sorted canvas and moves all canvases beneath it together when its depth
 * changes. Setup runs first and returns the original order; on a depth change the caller takes
 * OwnOrder, lets its base class act, then passes both numbers to ApplyDepth.
 */
#include "launch/FormCanvas.h"

#include "launch/UGuiGroupHelper.h"
#include "platform/engine/ui/GraphicRaycaster.h"
#include "platform/engine/ui/RectTransform.h"

namespace HuntGame::FormCanvas {

namespace {

// Reuses a component that is already there, so repeated setup adds no second one.
template <class T>
T* GetOrAdd(engine::GameObject& object) {
  if (T* found = object.GetComponent<T>()) return found;
  return object.AddComponent<T>();
}

}  // namespace

int Setup(engine::GameObject& form, engine::Ref<engine::Canvas>& canvas, engine::Ref<engine::CanvasGroup>& group) {
  engine::Canvas* own = GetOrAdd<engine::Canvas>(form);
  // Switched on before the order is read at the end; otherwise that could be the parent's order.
  own->SetOverrideSorting(true);
  canvas = own;
  group = GetOrAdd<engine::CanvasGroup>(form);
  if (form.transform()->IsA<engine::RectTransform>()) {
    auto& rt = static_cast<engine::RectTransform&>(*form.transform());
    // Anchors at opposite corners with no size difference stretch the form over its whole parent.
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({1, 1});
    rt.SetAnchoredPosition({0, 0});
    rt.SetSizeDelta({0, 0});
  }
  GetOrAdd<engine::GraphicRaycaster>(form);
  return own->sortingOrder();
}

int OwnOrder(const engine::Canvas* own) { return own != nullptr ? own->sortingOrder() : 0; }

void ApplyDepth(engine::GameObject& form, int remembered, int originalDepth, int depthFactor, int uiGroupDepth,
                int depthInUIGroup, std::vector<engine::Canvas*>& container) {
  // With a base of 300 and a remembered order of 120, canvases at 120 and 125 move to 300 and 305.
  const int base = uiGroupDepth * UGuiGroupHelper::DepthFactor + depthInUIGroup * depthFactor + originalDepth;
  container = form.GetComponentsInChildren<engine::Canvas>(true);
  // A nested canvas without its own sorting reads its parent's order: take every offset before setting any.
  std::vector<int> offsets;
  offsets.reserve(container.size());
  for (engine::Canvas* c : container) offsets.push_back(c->sortingOrder() - remembered);
  for (std::size_t i = 0; i < container.size(); ++i) container[i]->SetSortingOrder(base + offsets[i]);
  container.clear();
}

}  // namespace HuntGame::FormCanvas
