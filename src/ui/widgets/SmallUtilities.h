#pragma once
// Small UI pieces: margins of stretched rectangles, an image covering its parent at its texture's aspect,
// and the world-UI editor's settings holder.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/RectTransform.h"

namespace HuntGame {

struct RectTransformExtensions {
  // The distance from the parent's left edge: the minimum offset's x.
  static void SetLeft(engine::RectTransform* rt, float left);
  // The distance from the parent's right edge: the maximum offset's x, negated.
  static void SetRight(engine::RectTransform* rt, float right);
};

// Keeps the image on its object covering the parent rectangle at the texture's aspect ratio, overflowing
// on one axis, every frame.
class ImageMatch : public engine::Behaviour {
  ENGINE_COMPONENT(ImageMatch, engine::Behaviour)

  ImageMatch() = default;
  void Update() override;
};

enum class WorldUIEditorMode { CircleUI = 0, BuildProgressUI = 1 };

// Settings for the world-UI editing tools; nothing happens at run time.
class WorldUIEditor : public engine::Behaviour {
  ENGINE_COMPONENT(WorldUIEditor, engine::Behaviour)

  WorldUIEditor() = default;

  engine::Ref<engine::Transform> buildPool;
  engine::Ref<engine::Transform> rankPool;
  WorldUIEditorMode uiType = WorldUIEditorMode::CircleUI;
  engine::Ref<engine::Transform> uiRoot;
};

}  // namespace HuntGame
