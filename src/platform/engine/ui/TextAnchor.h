#pragma once

namespace engine {

// Where content sits in its box: rows top to bottom, columns left to right.
enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

}  // namespace engine
