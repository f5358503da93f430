#pragma once
// Random positions, weighted rolls, picks and shuffles over the engine's one random source. Every operation
// is static; the order of the draws inside each is part of its result.
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Random.h"
#include "platform/engine/Vector.h"

namespace HuntGame {

class LumRandom : public engine::Behaviour {
  ENGINE_COMPONENT(LumRandom, engine::Behaviour)

  static engine::Vector2 Position(const engine::Vector2& min, const engine::Vector2& max);
  static engine::Vector3 Position(const engine::Vector3& min, const engine::Vector3& max);
  // A point of a grid of equal steps; the far edge itself is never answered.
  static engine::Vector2 Position(const engine::Vector2& min, const engine::Vector2& max, int cols, int rows);
  static engine::Vector3 Position(const engine::Vector3& min, const engine::Vector3& max, int cols, int layers,
                                  int rows);

  // The index whose interval [sum before, sum before + weight) holds the draw, -1 when none does; the draw is
  // written to `result`. `takeAway` zeroes the chosen weight in the caller's list.
  static int GetRoll(std::vector<float>& chances, float& result, bool takeAway = false);
  static int Roll(std::vector<float>& chances, bool takeAway = false);

  // Removes and answers a random element; T{} for an empty list.
  template <class T>
  static T Pick(std::vector<T>& list) {
    if (list.empty()) return T{};
    const auto i = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())));
    T value = std::move(list[i]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    return value;
  }
  // Throws engine::IndexError for an empty list.
  template <class T>
  static const T& Select(const std::vector<T>& list) {
    const int i = engine::Random::Range(0, static_cast<int>(list.size()));
    if (list.empty()) throw engine::IndexError("Index was outside the bounds of the array.");
    return list[static_cast<std::size_t>(i)];
  }

  // from .. to - 1 in a random, not uniform, order; throws std::length_error when to < from.
  static std::vector<int> Perm(int from, int to);

  static float sign();
  static bool whether();
  // Both ends reachable.
  static int Near(int radius, int center = 0);
  static float Near(float radius, float center = 0.0f);
};

}  // namespace HuntGame
