#pragma once
// The pieces a graphic builds its mesh from. Nothing is drawn: the mesh is kept for tests and widgets to read.
#include <cstddef>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector.h"

namespace engine {

struct UIVertex {
  Vector3 position;
  Vector3 normal = Vector3(0.0f, 0.0f, -1.0f);
  Vector4 tangent = Vector4(1.0f, 0.0f, 0.0f, -1.0f);
  Color32 color = Color32(255, 255, 255, 255);
  Vector4 uv0;

  // Facing the viewer, white, at the origin with uv 0.
  static const UIVertex simpleVert;

  friend bool operator==(const UIVertex&, const UIVertex&) = default;
};

// What a graphic keeps after a rebuild: its vertices and index triples.
struct UIMesh {
  std::vector<UIVertex> vertices;
  std::vector<int> triangles;

  void Clear() {
    vertices.clear();
    triangles.clear();
  }
};

class VertexHelper {
 public:
  VertexHelper() = default;

  void Clear();
  int currentVertCount() const { return static_cast<int>(m_Vertices.size()); }
  int currentIndexCount() const { return static_cast<int>(m_Indices.size()); }

  void AddVert(const Vector3& position, const Color32& color, const Vector4& uv0);
  void AddVert(const UIVertex& vertex);
  // Indices must name vertices already added; a triangle that does not is logged and dropped.
  void AddTriangle(int idx0, int idx1, int idx2);
  // Four vertices and the two triangles (0, 1, 2) and (2, 3, 0) over them.
  void AddUIVertexQuad(const UIVertex (&verts)[4]);

  // Out of range: the vertex is left as it is and an error is logged.
  void PopulateUIVertex(UIVertex& vertex, int i) const;
  void SetUIVertex(const UIVertex& vertex, int i);

  const std::vector<UIVertex>& vertices() const { return m_Vertices; }
  const std::vector<int>& indices() const { return m_Indices; }
  void FillMesh(UIMesh& mesh) const;

 private:
  std::vector<UIVertex> m_Vertices;
  std::vector<int> m_Indices;
};

}  // namespace engine
