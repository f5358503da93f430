#pragma once
// Triangle geometry as content ("hunt-mesh/1" in a .mesh file): what mesh colliders and the navigation
// builder take. Triangles are index triples into the vertices; front faces wind clockwise seen from outside.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Vector.h"

namespace engine {

class Mesh : public Asset {
  ENGINE_ASSET(Mesh, Asset)

  static constexpr std::string_view kFormat = "hunt-mesh/1";

  Mesh() = default;
  // Indices are not checked here; Parse refuses bad ones in content.
  Mesh(std::vector<Vector3> vertices, std::vector<int> triangles)
      : m_Vertices(std::move(vertices)), m_Triangles(std::move(triangles)) {}

  const std::vector<Vector3>& vertices() const { return m_Vertices; }
  const std::vector<int>& triangles() const { return m_Triangles; }
  // The local box around the vertices.
  Bounds bounds() const;

  // {"format": "hunt-mesh/1", "vertices": [[x,y,z]...], "triangles": [i,j,k,...]}. On failure answers
  // nullptr and an error naming the member and index.
  static std::shared_ptr<Mesh> Parse(std::string_view text, std::string& error);

 private:
  std::vector<Vector3> m_Vertices;
  std::vector<int> m_Triangles;
};

}  // namespace engine
