/*
 * Reads a point file's JSON into positions and w values, stopping at the first bad entry. Parse
 * checks the shape from the outside in, since each lookup relies on the type tested before it.
 */
#include "platform/engine/navigation/PointFile.h"

#include <cmath>

#include "platform/engine/JsonReader.h"

namespace engine {

PointFileResult PointFile::Parse(std::string_view text, std::string_view file) {
  PointFileResult result;
  const std::string prefix = file.empty() ? std::string() : std::string(file) + ": ";
  // Drops the points read so far, so a failed result never carries a partial list.
  auto fail = [&](std::string why) {
    result.points.clear();
    result.error = prefix + why;
    return result;
  };

  JsonReadResult read = JsonReader::Parse(text);
  if (!read.ok()) return fail(read.error);
  const nlohmann::json& root = read.value;
  if (!root.is_object()) return fail("the top level is not an object");
  auto points = root.find("points");
  if (points == root.end() || !points->is_array()) return fail("no \"points\" array");

  result.points.reserve(points->size());
  for (std::size_t i = 0; i < points->size(); ++i) {
    const nlohmann::json& entry = (*points)[i];
    const std::string at = "points[" + std::to_string(i) + "]";
    if (!entry.is_object()) return fail(at + " is not an object");
    float xyzw[4] = {0, 0, 0, 0};
    static constexpr const char* kMembers[4] = {"x", "y", "z", "w"};
    for (int k = 0; k < 4; ++k) {
      auto member = entry.find(kMembers[k]);
      // The zero stays: {"x": 3, "z": 4} reads as (3, 0, 4) with w 0.
      if (member == entry.end()) continue;
      std::string error = JsonReader::ReadFloat(*member, at + "." + kMembers[k], xyzw[k]);
      if (!error.empty()) return fail(error);
    }
    // The float is finite here, so the truncation is defined once it is known to be in range.
    const float whole = std::trunc(xyzw[3]);
    // 1023.9 passes as 1023 and -0.5 as 0, while 1024 fails. A missing w is 0 and passes, so
    // entry.at("w") runs only when the member exists.
    if (!(whole >= 0.0f && whole <= static_cast<float>(kMaxW)))
      return fail(at + ".w: " + JsonReader::Excerpt(entry.at("w")) + " is outside 0-" + std::to_string(kMaxW));
    result.points.push_back({Vector3(xyzw[0], xyzw[1], xyzw[2]), static_cast<int>(whole)});
  }
  return result;
}

}  // namespace engine
