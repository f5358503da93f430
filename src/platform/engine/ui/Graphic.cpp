/*
 * Keeps a UI element's colour, material and mesh, and decides when the mesh must be built again.
 * Setters only raise marks; the registry that OnEnable joins later asks NeedsRebuild and calls
 * Rebuild, which runs the overridable OnPopulateMesh and stores the result. The same parent chain
 * that finds the canvas also supplies the filters for Raycast. CollectCanvasGraphics defines the
 * order from which depth is read.
 */
#include "platform/engine/ui/Graphic.h"

#include "platform/engine/render/Material.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasUpdateRegistry.h"
#include "platform/engine/ui/LayoutRebuilder.h"

namespace engine {

// A copy starts unregistered and rebuilds its own mesh.
Graphic::Graphic(const Graphic& other)
    : UIBehaviour(other), m_Color(other.m_Color), m_RaycastTarget(other.m_RaycastTarget), m_Material(other.m_Material) {}

// The registry holds a raw pointer to this graphic, so it has to be removed here if it is still
// registered. A registry that dies first sets m_Registry to null.
Graphic::~Graphic() {
  if (m_Registry != nullptr) m_Registry->Unregister(*this);
}

void Graphic::SetColor(const Color& value) {
  if (m_Color == value) return;
  m_Color = value;
  SetVerticesDirty();
}

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
  if (m_Material == material) return;
  m_Material = std::move(material);
  SetMaterialDirty();
}

void Graphic::SetAllDirty() {
  SetLayoutDirty();
  SetVerticesDirty();
  SetMaterialDirty();
}

void Graphic::SetVerticesDirty() { m_VerticesDirty = true; }

void Graphic::SetLayoutDirty() {
  if (gameObject() != nullptr && rectTransform() != nullptr) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

// Nothing is drawn, so the material is only kept.
void Graphic::SetMaterialDirty() {}

bool Graphic::IsRaycastLocationValid(const Vector2&, Camera*) { return true; }

// The walk goes on to the root and does not stop at a canvas, so a filter above the canvas can
// refuse the point too. Disabled behaviours are skipped; a filter that is not a Behaviour has no
// such switch and is asked regardless.
bool Graphic::Raycast(const Vector2& screenPoint, Camera* eventCamera) {
  if (!IsRaycastLocationValid(screenPoint, eventCamera)) return false;
  for (Transform* t = transform(); t != nullptr; t = t->parent()) {
    // Copied, because a filter may add or remove components.
    std::vector<IRaycastFilter*> filters;
    for (const auto& c : t->gameObject()->components()) {
      auto* filter = dynamic_cast<IRaycastFilter*>(c.get());
      if (filter == nullptr) continue;
      auto* b = dynamic_cast<Behaviour*>(c.get());
      if (b != nullptr && !b->isActiveAndEnabled()) continue;
      filters.push_back(filter);
    }
    for (IRaycastFilter* f : filters)
      if (!f->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
  }
  return true;
}

Rect Graphic::GetPixelAdjustedRect() const { return rectTransform()->rect(); }

// For a rect from (-50, -25) to (50, 25) the corners are added as (-50, -25), (-50, 25), (50, 25),
// (50, -25). The two triangles share the diagonal between vertices 0 and 2 and wind the same way.
void Graphic::OnPopulateMesh(VertexHelper& vh) {
  const Rect r = GetPixelAdjustedRect();
  const Color32 c(m_Color);
  vh.Clear();
  vh.AddVert(Vector3(r.xMin(), r.yMin(), 0.0f), c, Vector4(0.0f, 0.0f));
  vh.AddVert(Vector3(r.xMin(), r.yMax(), 0.0f), c, Vector4(0.0f, 1.0f));
  vh.AddVert(Vector3(r.xMax(), r.yMax(), 0.0f), c, Vector4(1.0f, 1.0f));
  vh.AddVert(Vector3(r.xMax(), r.yMin(), 0.0f), c, Vector4(1.0f, 0.0f));
  vh.AddTriangle(0, 1, 2);
  vh.AddTriangle(2, 3, 0);
}

void Graphic::Rebuild() {
  VertexHelper vh;
  OnPopulateMesh(vh);
  vh.FillMesh(m_Mesh);
  // Stored so that NeedsRebuild can notice a later move or resize of the rect, which sets no dirty
  // mark.
  m_BuiltRect = rectTransform()->rect();
  m_VerticesDirty = false;
  ++m_RebuildCount;
}

bool Graphic::NeedsRebuild() const {
  if (m_VerticesDirty) return true;
  const Rect r = rectTransform()->rect();
  return r.x != m_BuiltRect.x || r.y != m_BuiltRect.y || r.width != m_BuiltRect.width ||
         r.height != m_BuiltRect.height;
}

Canvas* Graphic::canvas() const {
  for (Transform* t = transform(); t != nullptr; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c != nullptr && c->isActiveAndEnabled()) return c;
  return nullptr;
}

namespace {
// Appends an object's own graphics before those of its children, so parents come before children
// and earlier siblings before later ones. The nested-canvas test is skipped at the top, where the
// canvas itself sits. An inactive object ends the walk for its whole subtree.
void CollectUnder(Transform* t, const Canvas* canvas, bool top, std::vector<Graphic*>& out) {
  GameObject* go = t->gameObject();
  if (!go->activeInHierarchy()) return;
  if (!top) {
    // A nested canvas keeps its own graphics.
    if (Canvas* c = go->GetComponent<Canvas>(); c != nullptr && c != canvas && c->isActiveAndEnabled()) return;
  }
  for (Graphic* g : go->GetComponents<Graphic>())
    if (g->isActiveAndEnabled()) out.push_back(g);
  for (Transform* child : t->children()) CollectUnder(child, canvas, false, out);
}
}  // namespace

void Graphic::CollectCanvasGraphics(const Canvas* canvas, std::vector<Graphic*>& out) {
  out.clear();
  if (canvas == nullptr || !canvas->isActiveAndEnabled()) return;
  CollectUnder(canvas->transform(), canvas, true, out);
}

// If the canvas object has a graphic and two children with one each, and the first child has a
// child graphic, the depths are 0 for the canvas, 1 for the first child, 2 for its child and 3 for
// the second child.
int Graphic::depth() const {
  const Canvas* c = canvas();
  if (c == nullptr || !isActiveAndEnabled()) return -1;
  std::vector<Graphic*> all;
  CollectCanvasGraphics(c, all);
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i] == this) return static_cast<int>(i);
  return -1;
}

void Graphic::OnEnable() {
  // Register does not look for duplicates, so this test keeps the graphic from being listed twice.
  if (m_Registry == nullptr) {
    m_Registry = CanvasUpdateRegistry::Current();
    if (m_Registry != nullptr) m_Registry->Register(*this);
  }
  SetAllDirty();
}

void Graphic::OnDisable() {
  if (m_Registry != nullptr) m_Registry->Unregister(*this);
  m_Registry = nullptr;
  // Still needed while going off, because a layout that counted this element may have to close the
  // gap.
  SetLayoutDirty();
}

}  // namespace engine

namespace engine {

void Graphic::RegisterType() {
  ComponentTypeBuilder<Graphic>()
      .Field("m_Color", &Graphic::m_Color)
      .Field("m_RaycastTarget", &Graphic::m_RaycastTarget)
      .Field("m_Material", &Graphic::m_Material);
}

}  // namespace engine
