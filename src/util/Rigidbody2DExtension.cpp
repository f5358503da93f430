/*
 * Turns a blast into a single AddForce call, scaled by how near the body's transform lies to the
 * centre.
 */
#include "util/Rigidbody2DExtension.h"

#include "platform/engine/Transform.h"

namespace HuntGame {

void Rigidbody2DExtension::AddExplosionForce(engine::Rigidbody2D* body, float explosionForce,
                                             const engine::Vector3& explosionPosition, float explosionRadius,
                                             std::optional<engine::ForceMode2D> mode) {
  if (body == nullptr) return;
  const engine::Vector3 d = body->transform()->position() - explosionPosition;
  const float falloff = 1.0f - d.magnitude() / explosionRadius;
  // The negated test also catches a NaN falloff, as zero distance over a zero radius gives.
  if (!(falloff > 0.0f)) return;
  const engine::Vector3 dir = d.normalized();
  body->AddForce(engine::Vector2(dir.x, dir.y) * (falloff * explosionForce), mode.value_or(engine::ForceMode2D::Force));
}

}  // namespace HuntGame
