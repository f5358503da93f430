#pragma once
// A graphic that covers its rectangle except for a hole over a target rectangle, with rounded hole corners.
// Its raycast follows the mesh, so a tap in the hole reaches what lies below.
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"

namespace HuntGame {

class UIOutImage : public engine::Graphic {
  ENGINE_COMPONENT(UIOutImage, engine::Graphic)

  UIOutImage() = default;

  float Radius = 10;
  int TriangleNum = 6;
  engine::Ref<engine::RectTransform> inner_trans;
  bool realtimeRefresh = false;
  bool ShowHollowOut = true;

  void Awake() override;
  void Update() override;
  bool IsRaycastLocationValid(const engine::Vector2& screenPoint, engine::Camera* eventCamera) override;

  const engine::Vector2& innerLeftBottom() const { return inner_lb; }
  const engine::Vector2& innerRightTop() const { return inner_rt; }

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  void ComputeCorners();

  engine::Ref<engine::RectTransform> outer_trans;
  engine::Vector2 inner_rt;
  engine::Vector2 inner_lb;
  engine::Vector2 outer_rt;
  engine::Vector2 outer_lb;
};

}  // namespace HuntGame
