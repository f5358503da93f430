/*
 * Grows a tree of shrinking copies from one object. Start names its object and, while depth is at
 * least 2, clones it five times and gives the clones a depth one lower, so their own Start calls
 * carry the growth on. A root of depth 4 ends as 1 + 5 + 25 + 125 = 156 objects.
 */
#include "util/Fractal.h"

#include <array>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"

namespace HuntGame {

using engine::Quaternion;
using engine::Vector3;

std::int32_t Fractal::Serial = 0;

void Fractal::Start() {
  gameObject()->name =
      Serial == 0 ? std::string("Fractal") : "Fractal" + std::to_string(depth) + "_" + std::to_string(Serial);
  ++Serial;
  if (depth < 2) return;

  struct Face {
    Vector3 direction;
    Vector3 euler;
  };
  // No entry points down: each rotation turns the copy's up axis outwards, so its underside faces
  // the parent.
  static const std::array<Face, 5> kFaces = {{
      {Vector3::up(), {0, 0, 0}},
      {Vector3::right(), {0, 0, -90}},
      {Vector3::left(), {0, 0, 90}},
      {Vector3::forward(), {90, 0, 0}},
      {Vector3::back(), {-90, 0, 0}},
  }};
  // All copies first: a copy made after an earlier one was parented here would copy that one too.
  std::array<engine::GameObject*, 5> copies{};
  for (auto& copy : copies) copy = engine::Instantiate(gameObject());
  for (std::size_t i = 0; i < copies.size(); ++i) {
    copies[i]->GetComponent<Fractal>()->depth = depth - 1;
    engine::Transform* t = copies[i]->transform();
    t->SetParent(transform(), false);
    t->SetLocalScale(Vector3::one() * 0.5f);
    // For a shape one unit wide, 0.75 is half the parent (0.5) plus half the copy (0.25), so the
    // two just touch.
    t->SetLocalPosition(kFaces[i].direction * 0.75f);
    t->SetLocalRotation(Quaternion::Euler(kFaces[i].euler));
  }
}

}  // namespace HuntGame
