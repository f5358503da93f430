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

// `container` is scratch space, kept by the caller between calls.
void ApplyDepth(engine::GameObject& form, engine::Canvas* own, int originalDepth, int depthFactor, int uiGroupDepth,
                int depthInUIGroup, std::vector<engine::Canvas*>& container);

}  // namespace HuntGame::FormCanvas
