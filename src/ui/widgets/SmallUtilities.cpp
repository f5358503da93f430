/*
 * Writes rectangle margins through the offsets and, every frame, sizes an image so that it fills
 * its parent without distortion. ImageMatch reads the texture and parent sizes anew in each
 * Update, so a changed sprite or parent is picked up on the next frame.
 */
#include "ui/widgets/SmallUtilities.h"

#include "platform/engine/Image.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Texture.h"
#include "util/RectTransformExtension.h"

namespace HuntGame {

using engine::Vector2;

void RectTransformExtensions::SetLeft(engine::RectTransform* rt, float left) {
  rt->SetOffsetMin(Vector2(left, rt->offsetMin().y));
}

void RectTransformExtensions::SetRight(engine::RectTransform* rt, float right) {
  rt->SetOffsetMax(Vector2(-right, rt->offsetMax().y));
}

void ImageMatch::Update() {
  auto* image = GetComponent<engine::Image>();
  auto* rt = engine::RectTransform::Of(transform());
  if (image == nullptr || rt == nullptr) return;
  auto* parent = engine::RectTransform::Of(rt->parent());
  if (parent == nullptr) return;
  // The main texture is the sprite's, else the material's.
  float tw = 0, th = 0;
  if (const auto& sprite = image->sprite()) {
    tw = static_cast<float>(sprite->width());
    th = static_cast<float>(sprite->height());
  } else if (const auto& material = image->material(); material && material->mainTexture()) {
    tw = static_cast<float>(material->mainTexture()->width());
    th = static_cast<float>(material->mainTexture()->height());
  }
  const engine::Rect area = parent->rect();
  // Zero sizes are turned away before the divisions below; the rectangle then keeps its anchors
  // and size.
  if (tw <= 0 || th <= 0 || area.width <= 0 || area.height <= 0) return;

  rt->SetAnchorMin(Vector2(0.5f, 0.5f));
  rt->SetAnchorMax(Vector2(0.5f, 0.5f));
  const float aspect = tw / th;
  // A 200x100 texture in a 100x100 parent has aspect 2 against 1 and becomes 200x100; a 100x200
  // one has 0.5 and becomes 100x200.
  const Vector2 size = aspect > area.width / area.height ? Vector2(aspect * area.height, area.height)
                                                          : Vector2(area.width, area.width / aspect);
  RectTransformExtension::SetSize(rt, size);
}

}  // namespace HuntGame
