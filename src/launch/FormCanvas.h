#pragma once
// The canvas of a launch form that sorts itself above its group: a canvas of its own with its own sorting, a
// canvas group, a layout rectangle over the parent and a raycaster. On a depth change every canvas under the
// form takes group depth × UGuiGroupHelper::DepthFactor + depth in group × depthFactor + the form's original
// order, keeping the offsets the canvases had from the form's own.
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"

namespace HuntGame::FormCanvas {

// Answers the canvas's order once its own sorting is on: the form's original depth.
int Setup(engine::GameObject& form, engine::Ref<engine::Canvas>& canvas, engine::Ref<engine::CanvasGroup>& group);

// The form's own canvas order before a depth change (0 without a canvas), read before the base applies it.
int OwnOrder(const engine::Canvas* own);

// `remembered` is OwnOrder from before the change; `container` is scratch space, kept by the caller.
void ApplyDepth(engine::GameObject& form, int remembered, int originalDepth, int depthFactor, int uiGroupDepth,
                int depthInUIGroup, std::vector<engine::Canvas*>& container);

}  // namespace HuntGame::FormCanvas
