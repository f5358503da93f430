/*
 * Turns draws from the engine's Random into points, weighted choices, orders and signs. Every draw
 * advances that shared source, so adding, dropping or reordering one changes what later calls get.
 * The integer Range leaves out its upper end while the float Range can reach it, and the code
 * relies on both.
 */
#include "util/LumRandom.h"

#include <stdexcept>

#include "platform/engine/Mathf.h"
#include "util/SignChoiceTable.h"

namespace HuntGame {

using engine::Random;
using engine::Vector2;
using engine::Vector3;

Vector2 LumRandom::Position(const Vector2& min, const Vector2& max) {
  const float x = Random::Range(min.x, max.x);
  const float y = Random::Range(min.y, max.y);
  return {x, y};
}

Vector3 LumRandom::Position(const Vector3& min, const Vector3& max) {
  const float x = Random::Range(min.x, max.x);
  const float y = Random::Range(min.y, max.y);
  const float z = Random::Range(min.z, max.z);
  return {x, y, z};
}

Vector2 LumRandom::Position(const Vector2& min, const Vector2& max, int cols, int rows) {
  // With min.x 0, max.x 10 and 5 columns the step is 2, so x is 0, 2, 4, 6 or 8. Both counts are
  // divisors and must not be zero.
  const float x = min.x + (max.x - min.x) / static_cast<float>(cols) * static_cast<float>(Random::Range(0, cols));
  const float y = min.y + (max.y - min.y) / static_cast<float>(rows) * static_cast<float>(Random::Range(0, rows));
  return {x, y};
}

Vector3 LumRandom::Position(const Vector3& min, const Vector3& max, int cols, int layers, int rows) {
  const float x = min.x + (max.x - min.x) / static_cast<float>(cols) * static_cast<float>(Random::Range(0, cols));
  const float y = min.y + (max.y - min.y) / static_cast<float>(layers) * static_cast<float>(Random::Range(0, layers));
  const float z = min.z + (max.z - min.z) / static_cast<float>(rows) * static_cast<float>(Random::Range(0, rows));
  return {x, y, z};
}

// Weights {1, 0, 3} give the intervals [0, 1), [1, 1) and [1, 4), so a draw of 2.5 answers 2 and a
// zero weight is never chosen. An empty or all-zero list answers -1.
int LumRandom::GetRoll(std::vector<float>& chances, float& result, bool takeAway) {
  float total = 0.0f;
  for (float c : chances) total += c;
  // Meant to keep the draw below the total, but total - epsilon rounds back to the total for any normal
  // total; a draw on the total is therefore given to the last entry that can be chosen.
  result = Random::Range(0.0f, total - engine::Mathf::Epsilon);
  int index = -1;
  float start = 0.0f;
  int lastNonZero = -1;
  // The loop runs on after a hit because lastNonZero must cover the whole list.
  for (std::size_t i = 0; i < chances.size(); ++i) {
    const float end = start + chances[i];
    if (chances[i] != 0.0f) lastNonZero = static_cast<int>(i);
    if (index < 0 && result >= start && result < end) index = static_cast<int>(i);
    start = end;
  }
  if (index < 0 && result == total) index = lastNonZero;
  // The entry keeps its place with no weight, so indexes stay valid for the next roll.
  if (index >= 0 && takeAway) chances[static_cast<std::size_t>(index)] = 0.0f;
  return index;
}

int LumRandom::Roll(std::vector<float>& chances, bool takeAway) {
  float ignored = 0.0f;
  return GetRoll(chances, ignored, takeAway);
}

std::vector<int> LumRandom::Perm(int from, int to) {
  if (to < from) throw std::length_error("Perm: negative length " + std::to_string(to - from));
  std::vector<int> a;
  a.reserve(static_cast<std::size_t>(to - from));
  for (int v = from; v < to; ++v) a.push_back(v);
  // Insertion sort stays in bounds and ends whatever the comparer answers; std::sort needs a consistent one.
  const SignChoiceTable<int> table;
  // Each value moves left while the comparer answers above zero. Perm(3, 6) starts from 3, 4, 5,
  // and equal bounds give an empty list.
  for (std::size_t i = 1; i < a.size(); ++i) {
    for (std::size_t j = i; j > 0 && table.Compare(a[j - 1], a[j]) > 0; --j) std::swap(a[j - 1], a[j]);
  }
  return a;
}

float LumRandom::sign() { return Random::Range(0, 2) == 0 ? -1.0f : 1.0f; }

bool LumRandom::whether() { return Random::Range(0, 2) == 1; }

// The added 1 makes the upper end reachable: Near(2, 10) draws from Range(8, 13), which is 8 to
// 12.
int LumRandom::Near(int radius, int center) { return Random::Range(center - radius, center + radius + 1); }

float LumRandom::Near(float radius, float center) { return Random::Range(center - radius, center + radius); }

}  // namespace HuntGame
