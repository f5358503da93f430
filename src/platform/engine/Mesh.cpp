/*
 * Turns the JSON text of a mesh into vertices and triangle indices, and registers that reader for
 * the .mesh extension. Parse checks from the outside in: the document, the format, the two arrays,
 * then each element, stopping at the first error with a null result. Vertices come before
 * triangles because the indices are checked against the vertex count.
 */
#include "platform/engine/Mesh.h"

#include "platform/engine/AssetTypes.h"
#include "platform/engine/JsonReader.h"

namespace engine {

// Recomputed from the vertices on each call. Starting at the first vertex, not at a default
// Bounds, keeps the origin out of the box unless the vertices span it.
Bounds Mesh::bounds() const {
  if (m_Vertices.empty()) return {};
  Bounds b(m_Vertices.front(), Vector3::zero());
  for (const Vector3& v : m_Vertices) b.Encapsulate(v);
  return b;
}

std::shared_ptr<Mesh> Mesh::Parse(std::string_view text, std::string& error) {
  JsonReadResult read = JsonReader::Parse(text);
  if (!read.ok()) {
    error = read.error;
    return nullptr;
  }
  const nlohmann::json& doc = read.value;
  if (!doc.is_object()) {
    error = "a mesh is a JSON object";
    return nullptr;
  }
  auto format = doc.find("format");
  // The type test must come before get, which throws on a value that is not a string.
  if (format == doc.end() || !format->is_string() || format->get<std::string>() != kFormat) {
    error = "format is not \"" + std::string(kFormat) + "\"";
    return nullptr;
  }
  auto vertices = doc.find("vertices");
  auto triangles = doc.find("triangles");
  if (vertices == doc.end() || !vertices->is_array()) {
    error = "vertices is not an array";
    return nullptr;
  }
  if (triangles == doc.end() || !triangles->is_array()) {
    error = "triangles is not an array";
    return nullptr;
  }

  std::vector<Vector3> points;
  points.reserve(vertices->size());
  for (std::size_t i = 0; i < vertices->size(); ++i) {
    const nlohmann::json& v = (*vertices)[i];
    const std::string name = "vertices[" + std::to_string(i) + "]";
    if (!v.is_array() || v.size() != 3) {
      error = name + " is not an [x, y, z] array";
      return nullptr;
    }
    float xyz[3];
    for (std::size_t k = 0; k < 3; ++k) {
      error = JsonReader::ReadFloat(v[k], name, xyz[k]);
      if (!error.empty()) return nullptr;
    }
    points.emplace_back(xyz[0], xyz[1], xyz[2]);
  }

  if (triangles->size() % 3 != 0) {
    error = "triangles holds " + std::to_string(triangles->size()) + " indices, not a multiple of 3";
    return nullptr;
  }
  std::vector<int> indices;
  indices.reserve(triangles->size());
  // With 4 vertices the highest index is 3. With none it is -1, so the range 0..-1 is empty and no
  // index is accepted, though an empty triangle list still passes.
  const int last = static_cast<int>(points.size()) - 1;
  for (std::size_t i = 0; i < triangles->size(); ++i) {
    const std::string name = "triangles[" + std::to_string(i) + "]";
    std::int64_t index = 0;
    error = JsonReader::ReadInteger((*triangles)[i], name, 0, last < 0 ? -1 : last, index);
    if (!error.empty()) return nullptr;
    indices.push_back(static_cast<int>(index));
  }
  // An empty mesh runs neither loop, so text left in error by the caller would otherwise survive a
  // success.
  error.clear();
  return std::make_shared<Mesh>(std::move(points), std::move(indices));
}

namespace detail {
void RegisterMeshAssetType() {
  AssetTypes::Register<Mesh>({".mesh"}, [](const AssetSource& source, AssetLoadContext&) {
    std::string error;
    std::shared_ptr<Mesh> mesh = Mesh::Parse(source.bytes, error);
    // Parse knows no file name, so the asset path is added here.
    if (mesh == nullptr) return AssetResult::Fail(EAssetStatus::AssetError, "'" + source.path + "': " + error);
    return AssetResult{std::move(mesh), EAssetStatus::Ok, {}};
  });
}
}  // namespace detail

}  // namespace engine
