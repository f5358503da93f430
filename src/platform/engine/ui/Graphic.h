#pragma once
// A canvas UI element with a colour and a mesh. Nothing is drawn: the mesh is built in the Render phase, after
// layout, whenever it was marked dirty or its rectangle changed, and stays readable through mesh().
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/ui/UIBehaviour.h"
#include "platform/engine/ui/VertexHelper.h"

namespace engine {

class Camera;
class Canvas;
class CanvasUpdateRegistry;
class Material;

// A component that may turn down hits on the graphics of its object and of the objects under it.
class IRaycastFilter {
 public:
  virtual ~IRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(const Vector2& screenPoint, Camera* eventCamera) = 0;
};

class Graphic : public UIBehaviour {
  ENGINE_COMPONENT(Graphic, UIBehaviour)

  Graphic() = default;
  Graphic(const Graphic& other);
  ~Graphic() override;

  const Color& color() const { return m_Color; }
  virtual void SetColor(const Color& value);
  bool raycastTarget() const { return m_RaycastTarget; }
  void SetRaycastTarget(bool value) { m_RaycastTarget = value; }
  // Null: the canvas default.
  const std::shared_ptr<Material>& material() const { return m_Material; }
  virtual void SetMaterial(std::shared_ptr<Material> material);

  // Layout and vertices; each marks only what it names.
  virtual void SetAllDirty();
  virtual void SetVerticesDirty();
  virtual void SetLayoutDirty();
  virtual void SetMaterialDirty();
  bool verticesDirty() const { return m_VerticesDirty; }

  // This graphic's own test; every enabled IRaycastFilter on the object and its parents is asked as well
  // (Raycast). True by default.
  virtual bool IsRaycastLocationValid(const Vector2& screenPoint, Camera* eventCamera);
  // The own test and the filters, nearest first; false at the first that turns the point down.
  bool Raycast(const Vector2& screenPoint, Camera* eventCamera);

  // The mesh of the last rebuild, in the rectangle's local space.
  const UIMesh& mesh() const { return m_Mesh; }
  // Builds the mesh now (the Render phase calls it for dirty graphics).
  void Rebuild();
  // How many rebuilds this graphic did: what a frame without changes must not add to.
  std::uint64_t rebuildCount() const { return m_RebuildCount; }

  // The nearest enabled canvas on the parent chain, or null.
  Canvas* canvas() const;
  // Pre-order index among the graphics of its canvas (nested canvases keep their own); -1 without a canvas
  // or while inactive. Each call walks the canvas: a raycaster that needs many depths collects them once.
  int depth() const;
  // The active, enabled graphics of a canvas in pre-order, without those of nested canvases.
  static void CollectCanvasGraphics(const Canvas* canvas, std::vector<Graphic*>& out);

  void OnEnable() override;
  void OnDisable() override;

  static void RegisterType();

 protected:
  // By default the rect's quad: bottom-left, top-left, top-right, bottom-right in the graphic's colour.
  virtual void OnPopulateMesh(VertexHelper& vh);
  // The rect as the mesh covers it.
  Rect GetPixelAdjustedRect() const;

  Color m_Color = Color::white();
  bool m_RaycastTarget = true;
  std::shared_ptr<Material> m_Material;

 private:
  friend class CanvasUpdateRegistry;
  // Marked dirty, or the rect differs from the one the mesh was built for.
  bool NeedsRebuild() const;
  CanvasUpdateRegistry* m_Registry = nullptr;
  UIMesh m_Mesh;
  bool m_VerticesDirty = true;
  Rect m_BuiltRect;  // the rect the mesh was built for
  std::uint64_t m_RebuildCount = 0;
};

}  // namespace engine
