#pragma once
// The root of a UI tree. A root canvas places its own rectangle (see docs/canvas-ui.md):
// - overlay: screen ÷ scaleFactor in size, scaled by scaleFactor, centred on the screen's centre, so world
//   x, y are screen pixels;
// - camera: planeDistance in front of worldCamera, turned with it and scaled to fill its view there; without
//   a camera it acts as overlay;
// - world space: placed by its transform like any object.
// The placement and the scaler on the same object are applied when the canvas is enabled, when one of their
// fields is set, every Update, and by ForceUpdateCanvases; nested canvases take the root's mode and scale.
#include "platform/engine/Camera.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/UIBehaviour.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public UIBehaviour {
  ENGINE_COMPONENT(Canvas, UIBehaviour)

  Canvas() = default;

  // Re-places every enabled root canvas, applying its scaler first.
  static void ForceUpdateCanvases();

  // The root canvas's mode for a nested one.
  RenderMode renderMode() const;
  void SetRenderMode(RenderMode mode);
  Camera* worldCamera() const { return m_Camera.Get(); }
  void SetWorldCamera(Camera* camera);
  float planeDistance() const { return m_PlaneDistance; }
  void SetPlaneDistance(float distance);

  // A nested canvas without overrideSorting is drawn in its parent canvas's order.
  int sortingOrder() const;
  void SetSortingOrder(int order) { m_SortingOrder = order; }
  bool overrideSorting() const { return m_OverrideSorting; }
  void SetOverrideSorting(bool value) { m_OverrideSorting = value; }

  // The root canvas's for a nested one. Set by the scaler when there is one.
  float scaleFactor() const;
  void SetScaleFactor(float value);

  // The topmost canvas on the parent chain (this one when there is none above).
  Canvas* rootCanvas() const;
  bool isRootCanvas() const;
  // The camera screen points of this canvas go through: none for overlay (or camera mode without a camera).
  Camera* eventCamera() const;
  // The pixel size this canvas fills: the camera's in camera mode with a camera, else the screen's.
  Vector2 pixelSize() const;

  void OnEnable() override;
  void Update() override;

  static void RegisterType();

 private:
  friend class CanvasScaler;
  // The enclosing canvas above this one, active or not.
  Canvas* ParentCanvas() const;
  void Refresh();
  void Place();

  RenderMode m_RenderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> m_Camera;
  float m_PlaneDistance = 100.0f;
  int m_SortingOrder = 0;
  bool m_OverrideSorting = false;
  float m_ScaleFactor = 1.0f;
};

}  // namespace engine
