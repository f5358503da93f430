#pragma once
// Gives each UI group a canvas of its own whose sorting order is the group's depth.
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/framework/UIGroupHelperBase.h"

namespace HuntGame {

class UGuiGroupHelper : public framework::UIGroupHelperBase {
  ENGINE_COMPONENT(UGuiGroupHelper, framework::UIGroupHelperBase)

  UGuiGroupHelper() = default;
  UGuiGroupHelper(const UGuiGroupHelper& other) : framework::UIGroupHelperBase(other) {}

  static constexpr int DepthFactor = 10000;

  void Awake() override;
  void Start() override;
  // The sorting order is the depth itself, not depth × DepthFactor.
  void SetDepth(int depth) override;
  engine::Canvas* CachedCanvas() const { return m_CachedCanvas.Get(); }

 private:
  engine::Canvas* CanvasOf();

  int m_Depth = 0;
  engine::Ref<engine::Canvas> m_CachedCanvas;
};

}  // namespace HuntGame
