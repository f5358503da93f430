#pragma once
// The shortest text that reads back to the same number; "NaN", "Infinity" and "-Infinity" otherwise.
#include <string>

namespace sdk {

std::string NumberText(float value);
std::string NumberText(double value);

}  // namespace sdk
