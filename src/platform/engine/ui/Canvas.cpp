/*
 * Places root canvases and answers nested ones from their root. Refresh first takes a new scale
 * from an enabled CanvasScaler on the same object, then Place derives size, pose and world scale
 * from the pixel size and that factor. Most setters, OnEnable and Update run this path, and it
 * returns early for a nested canvas, whose mode and scale are looked up along the parent chain on
 * each call.
 */
#include "platform/engine/ui/Canvas.h"

#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/CanvasScaler.h"

namespace engine {

void Canvas::ForceUpdateCanvases() {
  for (Canvas* c : FindObjectsOfType<Canvas>())
    if (c->isActiveAndEnabled() && c->isRootCanvas()) c->Refresh();
}

Canvas* Canvas::ParentCanvas() const {
  // Starts at the parent, so a canvas does not find itself.
  for (Transform* t = transform()->parent(); t != nullptr; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) return c;
  return nullptr;
}

Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  for (Canvas* c = ParentCanvas(); c != nullptr; c = c->ParentCanvas()) root = c;
  return const_cast<Canvas*>(root);
}

bool Canvas::isRootCanvas() const { return ParentCanvas() == nullptr; }

RenderMode Canvas::renderMode() const { return isRootCanvas() ? m_RenderMode : rootCanvas()->m_RenderMode; }

// On a nested canvas the value is stored, but renderMode keeps returning the root's.
void Canvas::SetRenderMode(RenderMode mode) {
  m_RenderMode = mode;
  Refresh();
}

void Canvas::SetWorldCamera(Camera* camera) {
  m_Camera = Ref<Camera>(camera);
  Refresh();
}

void Canvas::SetPlaneDistance(float distance) {
  m_PlaneDistance = distance;
  Refresh();
}

// Climbs until a canvas overrides sorting or has no parent canvas: under a root of order 5, a
// nested canvas with order 3 and no override reports 5.
int Canvas::sortingOrder() const {
  if (m_OverrideSorting) return m_SortingOrder;
  const Canvas* parent = ParentCanvas();
  return parent != nullptr ? parent->sortingOrder() : m_SortingOrder;
}

float Canvas::scaleFactor() const { return isRootCanvas() ? m_ScaleFactor : rootCanvas()->m_ScaleFactor; }

void Canvas::SetScaleFactor(float value) {
  // Written as a negated comparison so that NaN is refused too; Place divides by this factor.
  if (!(value > 0.0f) || !std::isfinite(value)) {
    Debug::LogError("Canvas \"" + gameObject()->name + "\": scaleFactor " + std::to_string(value) +
                    " refused, it must be above 0");
    return;
  }
  m_ScaleFactor = value;
  // Calls Place and not Refresh, which would let an enabled scaler replace the value at once. With
  // such a scaler the value lasts until the next Refresh.
  Place();
}

Camera* Canvas::eventCamera() const {
  const Canvas* root = rootCanvas();
  switch (root->m_RenderMode) {
    case RenderMode::ScreenSpaceOverlay: return nullptr;
    case RenderMode::ScreenSpaceCamera: return root->worldCamera();
    // A world-space canvas without its own camera falls back to the main one, which screen-camera
    // mode does not do.
    case RenderMode::WorldSpace: return root->worldCamera() != nullptr ? root->worldCamera() : Camera::main();
  }
  return nullptr;
}

Vector2 Canvas::pixelSize() const {
  const Canvas* root = rootCanvas();
  if (root->m_RenderMode == RenderMode::ScreenSpaceCamera && root->worldCamera() != nullptr)
    return Vector2(static_cast<float>(root->worldCamera()->pixelWidth()),
                   static_cast<float>(root->worldCamera()->pixelHeight()));
  return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

void Canvas::OnEnable() { Refresh(); }

void Canvas::Update() { Refresh(); }

void Canvas::Refresh() {
  // Nested canvases leave their rectangle alone.
  if (gameObject() == nullptr || !isRootCanvas()) return;
  if (auto* scaler = gameObject()->GetComponent<CanvasScaler>(); scaler != nullptr && scaler->enabled()) {
    const float scale = scaler->ComputeScale(pixelSize());
    // A zero, negative or non-finite result is dropped and the previous factor stays in use.
    if (scale > 0.0f && std::isfinite(scale)) m_ScaleFactor = scale;
  }
  Place();
}

// Sizes the rectangle in canvas units and scales it back up to fill its target. As overlay at
// 1920x1080 with factor 2, it is 960x540 units at scale 2, centred on (960, 540).
void Canvas::Place() {
  if (gameObject() == nullptr || !isRootCanvas() || m_RenderMode == RenderMode::WorldSpace) return;
  RectTransform* rt = rectTransform();
  const Vector2 pixels = pixelSize();
  const float s = m_ScaleFactor;
  Vector3 position(pixels.x * 0.5f, pixels.y * 0.5f, 0.0f);
  Quaternion rotation = Quaternion::identity();
  float worldScale = s;
  const Camera* cam = m_RenderMode == RenderMode::ScreenSpaceCamera ? worldCamera() : nullptr;
  // Without a camera, or with a pixel height of 0 that would be divided by below, the overlay
  // placement set above stands.
  if (cam != nullptr && pixels.y > 0.0f) {
    const Transform* ct = cam->transform();
    position = ct->position() + ct->forward() * m_PlaneDistance;
    rotation = ct->rotation();
    // The world height the camera sees: twice the orthographic size, or for perspective the height
    // of the view at the plane distance.
    const float viewHeight = cam->orthographic ? 2.0f * cam->orthographicSize
                                               : 2.0f * m_PlaneDistance * std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad);
    // Makes the rectangle's height equal the view's. With orthographicSize 5, 1000 pixels and
    // factor 2, the view is 10 high, the scale 10 * 2 / 1000 = 0.02, and 500 units * 0.02 give 10.
    worldScale = viewHeight * s / pixels.y;
  }
  // Writes only what differs, so a steady canvas leaves the transform stamps alone.
  const Vector2 size = pixels / s;
  // Both anchors go to the same point, so the size does not stretch with a parent, and the centred
  // pivot makes position the rectangle's centre.
  if (rt->anchorMin() != Vector2::zero()) rt->SetAnchorMin(Vector2::zero());
  if (rt->anchorMax() != Vector2::zero()) rt->SetAnchorMax(Vector2::zero());
  if (rt->pivot() != Vector2(0.5f, 0.5f)) rt->SetPivot(Vector2(0.5f, 0.5f));
  if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
  const Vector3 scale(worldScale, worldScale, worldScale);
  if (rt->localScale() != scale) rt->SetLocalScale(scale);
  if (rt->rotation() != rotation) rt->SetRotation(rotation);
  if (rt->position() != position) rt->SetPosition(position);
}

// The names are tied to the members themselves, not to the setters that call Refresh or Place.
void Canvas::RegisterType() {
  ComponentTypes::Register<Canvas>("engine.Canvas")
      .Field("m_RenderMode", &Canvas::m_RenderMode)
      .Field("m_Camera", &Canvas::m_Camera)
      .Field("m_PlaneDistance", &Canvas::m_PlaneDistance)
      .Field("m_SortingOrder", &Canvas::m_SortingOrder)
      .Field("m_OverrideSorting", &Canvas::m_OverrideSorting)
      .Field("m_ScaleFactor", &Canvas::m_ScaleFactor);
}

void CanvasGroup::RegisterType() {
  ComponentTypes::Register<CanvasGroup>("engine.CanvasGroup")
      .Field("m_Alpha", &CanvasGroup::alpha)
      .Field("m_Interactable", &CanvasGroup::interactable)
      .Field("m_BlocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("m_IgnoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace engine
