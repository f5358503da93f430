/*
 * Awake caches the text component found on this object or its children; Start reads `key` once, so
 * changing `key` later leaves the shown text alone.
 */
#include "ui/facility/MeshTextLocalization.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/render/WorldText.h"
#include "ui/localization/LocalizationRead.h"

namespace HuntGame {

void MeshTextLocalization::Awake() { _TextMesh = gameObject()->GetComponentInChildren<engine::WorldText>(); }

void MeshTextLocalization::Start() {
  if (engine::WorldText* text = _TextMesh.Get()) text->text = LocalizationRead::GetMultilineText(key);
}

engine::WorldText* MeshTextLocalization::textMesh() const { return _TextMesh.Get(); }

}  // namespace HuntGame
