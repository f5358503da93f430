/*
 * Gathers vertices and index triples for one mesh, checks indices as they arrive, and copies both
 * lists out in FillMesh.
 */
#include "platform/engine/ui/VertexHelper.h"

#include <string>

#include "platform/engine/Debug.h"

namespace engine {

const UIVertex UIVertex::simpleVert{};

void VertexHelper::Clear() {
  m_Vertices.clear();
  m_Indices.clear();
}

void VertexHelper::AddVert(const Vector3& position, const Color32& color, const Vector4& uv0) {
  // Supplies the normal (0, 0, -1) and tangent (1, 0, 0, -1), for which this overload has no
  // parameters.
  UIVertex v = UIVertex::simpleVert;
  v.position = position;
  v.color = color;
  v.uv0 = uv0;
  m_Vertices.push_back(v);
}

void VertexHelper::AddVert(const UIVertex& vertex) { m_Vertices.push_back(vertex); }

void VertexHelper::AddTriangle(int idx0, int idx1, int idx2) {
  const int n = currentVertCount();
  // All three are checked before any is stored, so m_Indices stays a whole number of triples.
  for (int i : {idx0, idx1, idx2}) {
    if (i < 0 || i >= n) {
      Debug::LogError("VertexHelper.AddTriangle: index " + std::to_string(i) + " is outside the " +
                      std::to_string(n) + " vertices");
      return;
    }
  }
  m_Indices.insert(m_Indices.end(), {idx0, idx1, idx2});
}

void VertexHelper::AddUIVertexQuad(const UIVertex (&verts)[4]) {
  // With 8 vertices present, start is 8 and the triangles are (8, 9, 10) and (10, 11, 8), sharing
  // the diagonal 8 to 10.
  const int start = currentVertCount();
  for (const UIVertex& v : verts) m_Vertices.push_back(v);
  AddTriangle(start, start + 1, start + 2);
  AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::PopulateUIVertex(UIVertex& vertex, int i) const {
  if (i < 0 || i >= currentVertCount()) {
    Debug::LogError("VertexHelper.PopulateUIVertex: index " + std::to_string(i) + " is out of range");
    return;
  }
  vertex = m_Vertices[static_cast<std::size_t>(i)];
}

void VertexHelper::SetUIVertex(const UIVertex& vertex, int i) {
  if (i < 0 || i >= currentVertCount()) {
    Debug::LogError("VertexHelper.SetUIVertex: index " + std::to_string(i) + " is out of range");
    return;
  }
  m_Vertices[static_cast<std::size_t>(i)] = vertex;
}

void VertexHelper::FillMesh(UIMesh& mesh) const {
  // Replaces what the mesh held; the helper keeps its own lists until Clear.
  mesh.vertices = m_Vertices;
  mesh.triangles = m_Indices;
}

}  // namespace engine
