#pragma once
// An explosion push for 2D bodies: full strength at the centre, falling linearly to nothing at the radius.
#include <optional>

#include "platform/engine/Vector.h"
#include "platform/engine/physics/Physics2D.h"

namespace HuntGame {

class Rigidbody2DExtension {
 public:
  // The depth difference shortens the planar push: the direction is normalised in 3D before z is dropped.
  static void AddExplosionForce(engine::Rigidbody2D* body, float explosionForce, const engine::Vector3& explosionPosition,
                                float explosionRadius, std::optional<engine::ForceMode2D> mode = std::nullopt);
};

}  // namespace HuntGame
