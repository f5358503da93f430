#pragma once
// Measuring and aligning UI rectangles across canvases: world and screen rectangles, hit tests, moving one
// element onto another's centre or pivot, and resizing about the pivot. A canvas argument only lends its
// camera, and only when it is not an overlay canvas; without one, world x, y are screen pixels.
// A missing receiver logs an error and answers the default value.
#include "platform/engine/Camera.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Vector.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"

namespace HuntGame {

class RectTransformExtension {
 public:
  using RectTransform = engine::RectTransform;
  using Canvas = engine::Canvas;
  using Rect = engine::Rect;
  using Vector2 = engine::Vector2;

  // |top-right − bottom-left| of the world corners, per axis.
  static Vector2 GetWorldSize(const RectTransform* self);
  // Spans the top-left and bottom-right world corners.
  static Rect GetWorldRect(const RectTransform* self);
  // The bottom-left and top-right corners on the screen, each coordinate rounded half to even.
  static Rect GetScreenRect(const RectTransform* self, const Canvas* canvas = nullptr);
  // Minimum edges inside, maximum edges outside.
  static bool HitTest(const RectTransform* self, const Vector2& screenPosition);

  // The centre of `from` in the local space of `to`, relative to the centre of `to`.
  static Vector2 ConvertCenterTo(const RectTransform* from, const RectTransform* to, const Canvas* fromCanvas = nullptr,
                                 const Canvas* toCanvas = nullptr);
  // Puts the centre of self on the centre of source, for anchors that meet at the parent's centre. Nothing
  // happens when the parent has no rectangle.
  static void MakeSameCenterAs(RectTransform* self, const RectTransform* source, const Canvas* fromCanvas = nullptr,
                               const Canvas* toCanvas = nullptr);
  // The pivot of `from` in the local space of `to`, relative to the centre of `to`.
  static Vector2 ConvertAnchorTo(const RectTransform* from, const RectTransform* to, const Canvas* fromCanvas = nullptr,
                                 const Canvas* toCanvas = nullptr);
  // Puts the pivot of self on the pivot of `to`; nothing happens when the parent has no rectangle.
  static void MakeSameAnchorAs(RectTransform* self, const RectTransform* to, const Canvas* fromCanvas = nullptr,
                               const Canvas* toCanvas = nullptr);
  // The local size of `from` × its world scale ÷ the world scale of `to`.
  static Vector2 ConvertSizeTo(const RectTransform* from, const RectTransform* to);
  // The size delta becomes source's size in self's scale: self's size when its anchors coincide.
  static void MakeSameSizeAs(RectTransform* self, const RectTransform* source);

  // The box of the screen rectangle's corners that convert into self's local space; from (+∞, +∞) with a
  // size of (−∞, −∞) when none does.
  static Rect ScreenRectToLocalRectInRectangle(const RectTransform* self, const Rect& rect,
                                               const Canvas* toCanvas = nullptr);
  // The box's screen rectangle through fromCamera (none: the main camera), then into self's local space.
  static Rect WorldBoundsToLocalRectInRectangle(const RectTransform* self, const engine::Bounds& bounds,
                                                const engine::Camera* fromCamera = nullptr,
                                                const Canvas* toCanvas = nullptr);

  // Resizes about the pivot, whatever the anchors.
  static void SetSize(RectTransform* self, const Vector2& newSize);
  // The bottom-left and top-right world corners as fractions of the screen: (blx, bly, trx, try).
  static engine::Vector4 GetWorldAnchors(const RectTransform* rt);
  // The minimum anchor first, then the maximum.
  static void SetAnchors(RectTransform* rt, float minX, float minY, float maxX, float maxY);
};

}  // namespace HuntGame
