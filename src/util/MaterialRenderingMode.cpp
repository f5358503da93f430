/*
 * Picks one row of render state by the mode's number and writes all of it to the material, so none
 * of these settings survives from the previous mode. The table rows must stay in the order of the
 * enum values.
 */
#include "util/MaterialRenderingMode.h"

namespace HuntGame {

namespace {

struct ModeRow {
  const char* renderType;
  int srcBlend;
  int dstBlend;
  int zWrite;
  // At most one of these three is true in a row.
  bool alphaTest;
  bool alphaBlend;
  bool alphaPremultiply;
  int queue;
};

// Blend factors: 0 zero, 1 one, 5 source alpha, 10 one minus source alpha.
constexpr ModeRow kRows[] = {
    {"", 1, 0, 1, false, false, false, -1},
    {"TransparentCutout", 1, 0, 1, true, false, false, 2450},
    {"Transparent", 5, 10, 0, false, true, false, 3000},
    {"Transparent", 1, 10, 0, false, false, true, 3000},
};

// Switching off matters too: a keyword of the former mode would otherwise stay enabled.
void Keyword(engine::Material& m, const char* keyword, bool on) {
  if (on) m.EnableKeyword(keyword);
  else m.DisableKeyword(keyword);
}

}  // namespace

void MaterialRenderingMode::SetRenderingMode(engine::Material& material, RenderingMode mode) {
  const int index = static_cast<int>(mode);
  // A cast can produce a mode outside the enum; this keeps the index within the four rows.
  if (index < 0 || index > 3) return;
  const ModeRow& row = kRows[index];
  material.SetOverrideTag("RenderType", row.renderType);
  material.SetInt("_SrcBlend", row.srcBlend);
  material.SetInt("_DstBlend", row.dstBlend);
  material.SetInt("_ZWrite", row.zWrite);
  Keyword(material, "_ALPHATEST_ON", row.alphaTest);
  Keyword(material, "_ALPHABLEND_ON", row.alphaBlend);
  Keyword(material, "_ALPHAPREMULTIPLY_ON", row.alphaPremultiply);
  material.SetRenderQueue(row.queue);
}

}  // namespace HuntGame
