/*
 * Formats rectangles and boxes as text, with both box types relying on the ToString of their
 * vectors.
 */
#include "platform/engine/Geometry.h"

namespace engine {

std::string Rect::ToString() const {
  std::string out = "(x:";
  detail::AppendFixed(out, x, 2);
  out += ", y:";
  detail::AppendFixed(out, y, 2);
  out += ", width:";
  detail::AppendFixed(out, width, 2);
  out += ", height:";
  detail::AppendFixed(out, height, 2);
  out += ')';
  return out;
}

std::string RectInt::ToString() const {
  return "(x:" + std::to_string(x) + ", y:" + std::to_string(y) + ", width:" + std::to_string(width) +
         ", height:" + std::to_string(height) + ")";
}

// Prints the half-sizes as they are stored: a box built with size (2, 2, 2) shows extents of 1 on
// each axis.
std::string Bounds::ToString() const {
  return "Center: " + center.ToString() + ", Extents: " + extents.ToString();
}

std::string BoundsInt::ToString() const {
  return "Position: " + position.ToString() + ", Size: " + size.ToString();
}

}  // namespace engine
