#pragma once
// Layer names and masks: 32 layers, a few named by the engine itself, the rest named by the content.
#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

constexpr int kLayerCount = 32;

constexpr bool IsValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

class LayerTable {
 public:
  // With the built-in names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
  LayerTable();

  // −1 for a name that no layer has.
  int NameToLayer(std::string_view name) const;
  // "" for an unnamed or out-of-range layer.
  const std::string& LayerToName(int layer) const;
  // False, logged, for a layer outside 0..31.
  bool SetName(int layer, std::string name);

  // Adds the names of a JSON object of name → layer number. A missing file adds nothing and is fine.
  // False when the file is malformed or an entry was skipped (both logged).
  bool Load(const std::filesystem::path& path);

 private:
  std::array<std::string, kLayerCount> m_Names;
};

struct LayerMask {
  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int v) : value(v) {}
  constexpr operator int() const { return value; }

  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  // Unknown names add no bit.
  static int GetMask(std::initializer_list<std::string_view> names);
  static int GetMask(const std::vector<std::string>& names);

  // Not owning; nullptr goes back to the process default table.
  static void SetCurrent(LayerTable* table);
  static LayerTable& Current();
};

}  // namespace engine
