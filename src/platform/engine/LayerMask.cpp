/*
 * Maps layer names to numbers 0..31 and to bit masks. The static LayerMask calls go through
 * Current(), which is the table given to SetCurrent or else one process-wide default, so switching
 * tables changes the answers of later lookups. Load lays the names of a JSON file over those the
 * table already holds. Bad layer numbers and bad file entries are logged and leave the table as it
 * was.
 */
#include "platform/engine/LayerMask.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/engine/JsonReader.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {

void LogError(std::string_view text, std::string_view context) {
  Log::Write(ELogSource::Engine, ELogLevel::Error, text, context);
}

// Borrowed, not owned: a table set here must outlive its use, so call SetCurrent(nullptr) before
// destroying it.
LayerTable* g_Current = nullptr;

LayerTable& DefaultTable() {
  static LayerTable table;
  return table;
}

// "Default" and "Water" are layers 0 and 4 in a new table, giving 1 | 16 = 17. A repeated name
// sets the same bit again.
template <typename Names>
int MaskOf(const Names& names) {
  std::uint32_t mask = 0;
  for (const auto& name : names) {
    const int layer = LayerMask::NameToLayer(name);
    // The shift is unsigned so that layer 31 can use the top bit, which makes the returned int
    // negative.
    if (layer >= 0) mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

}  // namespace

LayerTable::LayerTable() {
  m_Names[0] = "Default";
  m_Names[1] = "TransparentFX";
  m_Names[2] = "Ignore Raycast";
  m_Names[4] = "Water";
  m_Names[5] = "UI";
}

// Scans upward, so when two layers share a name the lower number wins.
int LayerTable::NameToLayer(std::string_view name) const {
  // Unnamed layers hold "", which must not match.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i) {
    if (m_Names[i] == name) return i;
  }
  return -1;
}

const std::string& LayerTable::LayerToName(int layer) const {
  static const std::string kNone;
  return IsValidLayer(layer) ? m_Names[layer] : kNone;
}

bool LayerTable::SetName(int layer, std::string name) {
  if (!IsValidLayer(layer)) {
    LogError("layer number out of range: " + std::to_string(layer), name);
    return false;
  }
  m_Names[layer] = std::move(name);
  return true;
}

bool LayerTable::Load(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return true;

  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const JsonReadResult read = JsonReader::Parse(text);
  // Text that parses to an array, say, leaves read.error empty, hence the separate object test.
  if (!read.ok() || !read.value.is_object()) {
    LogError("layer file is not a JSON object of names to layers: " + path.string(), read.error);
    return false;
  }
  for (const JsonWarning& warning : read.warnings)
    Log::Write(ELogSource::Engine, ELogLevel::Warning, "layer file: " + warning.ToString(), path.string());
  bool ok = true;
  for (const auto& [name, number] : read.value.items()) {
    int layer = -1;
    const std::string refused = JsonReader::ReadInt(number, "layer " + name, layer);
    // 2^40 is refused by ReadInt, while 40 fits an int and is stopped by IsValidLayer. The
    // remaining entries still take effect.
    if (name.empty() || !refused.empty() || !IsValidLayer(layer)) {
      LogError("layer entry skipped: " + name + " = " + JsonReader::Excerpt(number), path.string());
      ok = false;
      continue;
    }
    m_Names[static_cast<std::size_t>(layer)] = name;
  }
  return ok;
}

int LayerMask::NameToLayer(std::string_view name) { return Current().NameToLayer(name); }

std::string LayerMask::LayerToName(int layer) { return Current().LayerToName(layer); }

int LayerMask::GetMask(std::initializer_list<std::string_view> names) { return MaskOf(names); }

int LayerMask::GetMask(const std::vector<std::string>& names) { return MaskOf(names); }

void LayerMask::SetCurrent(LayerTable* table) { g_Current = table; }

LayerTable& LayerMask::Current() { return g_Current ? *g_Current : DefaultTable(); }

}  // namespace engine
