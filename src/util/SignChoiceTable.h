#pragma once
// A comparer that ignores its arguments and answers -1, 0 or +1 at random: sorting with it shuffles.
#include <array>

#include "platform/engine/Random.h"

namespace HuntGame {

template <class T>
class SignChoiceTable {
 public:
  static constexpr std::array<int, 3> vs = {-1, 0, 1};

  SignChoiceTable() = default;

  int Compare(const T&, const T&) const { return vs[static_cast<std::size_t>(engine::Random::Range(0, 3))]; }
};

}  // namespace HuntGame
