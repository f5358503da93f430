#pragma once
// Tolerant conversions of text into values, each as a try form (false leaves `to` unchanged) and a form
// with a default; numbers are always read invariant. Also the copy-suffix removal for object names and
// rich-text tags.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector.h"
#include "util/DateTime.h"
#include "util/EnumTraits.h"
#include "util/TimeSpan.h"

namespace HuntGame {

class StringExtension {
 public:
  // "True" or "False" in any case, white space around allowed.
  static bool ConvertTo(std::string_view from, bool& to);
  static bool ConvertTo(std::string_view from, std::int32_t& to);
  static bool ConvertTo(std::string_view from, float& to);
  static bool ConvertTo(std::string_view from, std::int64_t& to);
  static bool ConvertTo(std::string_view from, double& to);
  // "RGBA(r, g, b, a)"; any other text goes to HexConvertTo.
  static bool ConvertTo(std::string_view from, engine::Color& to);
  // Hexadecimal colours are not read: the prefixes are stripped and the answer is false.
  static bool HexConvertTo(std::string_view from, engine::Color& to);
  // "(x, y)" / "(x, y, z)", the brackets optional.
  static bool ConvertTo(std::string_view from, engine::Vector2& to);
  static bool ConvertTo(std::string_view from, engine::Vector3& to);
  static bool ConvertTo(std::string_view from, DateTime& to);
  static bool ConvertTo(std::string_view from, TimeSpan& to);

  // A member's name (letter case ignored when asked) or a member's number. A failure logs
  // "Cannot convert '<text>' to <EnumName>" at error level.
  template <class E>
  static bool ConvertToEnum(std::string_view from, E& to, bool ignoreCase = true) {
    std::vector<EnumMember> members;
    for (const auto& [name, value] : EnumTraits<E>::Members) members.push_back({name, static_cast<std::int64_t>(value)});
    std::int64_t value = 0;
    if (!ConvertToEnumValue(from, EnumTraits<E>::Name, members, ignoreCase, value)) return false;
    to = static_cast<E>(value);
    return true;
  }

  static bool ToBool(std::string_view from, bool defaultValue = false);
  static std::int32_t ToInt(std::string_view from, std::int32_t defaultValue = 0);
  static float ToFloat(std::string_view from, float defaultValue = 0.0f);
  static std::int64_t ToLong(std::string_view from, std::int64_t defaultValue = 0);
  static double ToDouble(std::string_view from, double defaultValue = 0.0);
  static engine::Color ToColor(std::string_view from, engine::Color defaultValue = engine::Color());
  static engine::Vector2 ToVector2(std::string_view from, engine::Vector2 defaultValue = engine::Vector2());
  static engine::Vector3 ToVector3(std::string_view from, engine::Vector3 defaultValue = engine::Vector3());
  static DateTime ToDateTime(std::string_view from, DateTime defaultValue = DateTime());
  static TimeSpan ToTimeSpan(std::string_view from, TimeSpan defaultValue = TimeSpan());

  // Every "(Clone)" removed.
  static std::string RemoveGameObjectCloneString(std::string_view from);
  // "<color=NAME>TEXT</color>".
  static std::string AddColorTag(std::string_view text, std::string_view colorName);

 private:
  static std::string AddTag(std::string_view text, std::string_view tagName, std::string_view value1);
  static std::string AddTag(std::string_view text, std::string_view tagName);
  static bool ConvertToEnumValue(std::string_view from, std::string_view enumName,
                                 const std::vector<EnumMember>& members, bool ignoreCase, std::int64_t& value);
};

}  // namespace HuntGame
