/*
 * Turns text into typed values and builds or cleans a few display strings. The To... methods go
 * through ToValue, which picks the ConvertTo overload by the type of the default and falls back on
 * that default. Colours and vectors share ParseParts, which splits at commas and reads each part
 * as a float; plain numbers, dates and time spans are handed to their own parsers. Enum conversion
 * works on a list of names and numbers, so its logic is not repeated for each enum type.
 */
#include "util/StringExtension.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "util/NumberFormat.h"

namespace HuntGame {

namespace {

// The range from tab to carriage return also covers line feed, vertical tab and form feed. Only
// ASCII counts: a no-break space is not trimmed.
bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
  return s;
}

// Removes any run of either bracket at both ends and does not ask for a matching pair, so "((1, 2"
// becomes "1, 2".
std::string_view TrimBrackets(std::string_view s) {
  while (!s.empty() && (s.front() == '(' || s.front() == ')')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == '(' || s.back() == ')')) s.remove_suffix(1);
  return s;
}

// Only A to Z are changed, independent of the locale; bytes of multi-byte characters must match
// exactly.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// `count` floats from the comma-separated parts of `text`, each trimmed.
bool ParseParts(std::string_view text, std::size_t count, float* out) {
  std::size_t n = 0;
  for (;;) {
    const std::size_t at = text.find(',');
    // The count is tested before the parse, so a surplus part fails without writing past `out`:
    // "1,2,3" with a count of 2 stops at the third part. On a failure `out` may be partly filled,
    // which is why callers pass a local array and assign the result only on success.
    if (n == count || !NumberFormat::ParseSingle(Trim(text.substr(0, at)), out[n])) return false;
    ++n;
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + 1);
  }
  return n == count;
}

// The result of ConvertTo can be dropped because a failed conversion must leave `to` alone, so it
// still holds the default. An overload that wrote to `to` before failing would break every To...
// method.
template <class T>
T ToValue(std::string_view from, T defaultValue) {
  T to = defaultValue;
  StringExtension::ConvertTo(from, to);
  return to;
}

}  // namespace

// Only the two words count: "1", "yes" and empty text fail.
bool StringExtension::ConvertTo(std::string_view from, bool& to) {
  const std::string_view s = Trim(from);
  if (EqualsNoCase(s, "True")) {
    to = true;
    return true;
  }
  if (EqualsNoCase(s, "False")) {
    to = false;
    return true;
  }
  return false;
}

bool StringExtension::ConvertTo(std::string_view from, std::int32_t& to) { return NumberFormat::ParseInt32(from, to); }
bool StringExtension::ConvertTo(std::string_view from, float& to) { return NumberFormat::ParseSingle(from, to); }
bool StringExtension::ConvertTo(std::string_view from, std::int64_t& to) { return NumberFormat::ParseInt64(from, to); }
bool StringExtension::ConvertTo(std::string_view from, double& to) { return NumberFormat::ParseDouble(from, to); }

bool StringExtension::ConvertTo(std::string_view from, engine::Color& to) {
  // The prefix is matched exactly and before any trimming, so "rgba(...)" or a leading space takes
  // the other path. "RGBA(1, 0.5, 0, 1)" loses its first four characters, then its brackets, and
  // yields the parts 1, 0.5, 0 and 1.
  if (!from.starts_with("RGBA")) return HexConvertTo(from, to);
  float v[4];
  if (!ParseParts(TrimBrackets(from.substr(4)), 4, v)) return false;
  to = engine::Color(v[0], v[1], v[2], v[3]);
  return true;
}

bool StringExtension::HexConvertTo(std::string_view from, engine::Color& /*to*/) {
  // Where a hexadecimal reader would start; none is defined, so nothing converts.
  if (from.starts_with("#")) from.remove_prefix(1);
  if (from.starts_with("0x")) from.remove_prefix(2);
  return false;
}

bool StringExtension::ConvertTo(std::string_view from, engine::Vector2& to) {
  float v[2];
  // White space goes first, since brackets are stripped only at the very ends: " (1, 2) " becomes
  // "(1, 2)" and then "1, 2".
  if (!ParseParts(TrimBrackets(Trim(from)), 2, v)) return false;
  to = engine::Vector2(v[0], v[1]);
  return true;
}

bool StringExtension::ConvertTo(std::string_view from, engine::Vector3& to) {
  float v[3];
  if (!ParseParts(TrimBrackets(Trim(from)), 3, v)) return false;
  to = engine::Vector3(v[0], v[1], v[2]);
  return true;
}

bool StringExtension::ConvertTo(std::string_view from, DateTime& to) {
  // Unlike the numbers, dates are read with the current culture, so the same text may give another
  // result under another one.
  return DateTime::TryParse(from, NumberCulture::Current(), to);
}
bool StringExtension::ConvertTo(std::string_view from, TimeSpan& to) { return TimeSpan::TryParse(from, to); }

// Names are tried before numbers, and the first matching member wins. With members A = 1 and B =
// 2, "b" gives 2 when case is ignored, and "2" gives 2 as well. "3" is refused because no member
// has that number, so a combination of flags passes only if it is itself a member. `value` is
// written only on success.
bool StringExtension::ConvertToEnumValue(std::string_view from, std::string_view enumName,
                                         const std::vector<EnumMember>& members, bool ignoreCase,
                                         std::int64_t& value) {
  const std::string_view s = Trim(from);
  for (const EnumMember& m : members) {
    if (ignoreCase ? EqualsNoCase(m.name, s) : m.name == s) {
      value = m.value;
      return true;
    }
  }
  std::int64_t number = 0;
  if (NumberFormat::ParseInt64(s, number)) {
    const bool defined =
        std::any_of(members.begin(), members.end(), [&](const EnumMember& m) { return m.value == number; });
    if (defined) {
      value = number;
      return true;
    }
  }
  engine::Debug::LogError("Cannot convert '" + std::string(from) + "' to " + std::string(enumName));
  return false;
}

bool StringExtension::ToBool(std::string_view from, bool defaultValue) { return ToValue(from, defaultValue); }
std::int32_t StringExtension::ToInt(std::string_view from, std::int32_t defaultValue) {
  return ToValue(from, defaultValue);
}
float StringExtension::ToFloat(std::string_view from, float defaultValue) { return ToValue(from, defaultValue); }
std::int64_t StringExtension::ToLong(std::string_view from, std::int64_t defaultValue) {
  return ToValue(from, defaultValue);
}
double StringExtension::ToDouble(std::string_view from, double defaultValue) { return ToValue(from, defaultValue); }
engine::Color StringExtension::ToColor(std::string_view from, engine::Color defaultValue) {
  return ToValue(from, defaultValue);
}
engine::Vector2 StringExtension::ToVector2(std::string_view from, engine::Vector2 defaultValue) {
  return ToValue(from, defaultValue);
}
engine::Vector3 StringExtension::ToVector3(std::string_view from, engine::Vector3 defaultValue) {
  return ToValue(from, defaultValue);
}
DateTime StringExtension::ToDateTime(std::string_view from, DateTime defaultValue) {
  return ToValue(from, defaultValue);
}
TimeSpan StringExtension::ToTimeSpan(std::string_view from, TimeSpan defaultValue) {
  return ToValue(from, defaultValue);
}

// Copies the pieces between the matches in one pass, so "Enemy(Clone)(Clone)" gives "Enemy". The
// joined result is not searched again: "(Clo(Clone)ne)" gives "(Clone)".
std::string StringExtension::RemoveGameObjectCloneString(std::string_view from) {
  constexpr std::string_view kClone = "(Clone)";
  std::string out;
  out.reserve(from.size());
  for (;;) {
    const std::size_t at = from.find(kClone);
    out += from.substr(0, at);
    if (at == std::string_view::npos) return out;
    from.remove_prefix(at + kClone.size());
  }
}

std::string StringExtension::AddColorTag(std::string_view text, std::string_view colorName) {
  return AddTag(text, "color", colorName);
}

std::string StringExtension::AddTag(std::string_view text, std::string_view tagName, std::string_view value1) {
  std::string out;
  // The 6 covers the fixed characters of "<", "=", ">", "</" and ">". For "Hi", "color" and "red"
  // this is 2 + 10 + 3 + 6 = 21, the exact length of "<color=red>Hi</color>".
  out.reserve(text.size() + 2 * tagName.size() + value1.size() + 6);
  out += '<';
  out += tagName;
  out += '=';
  out += value1;
  out += '>';
  out += text;
  out += "</";
  out += tagName;
  out += '>';
  return out;
}

std::string StringExtension::AddTag(std::string_view text, std::string_view tagName) {
  return "<" + std::string(tagName) + ">" + std::string(text) + "</" + std::string(tagName) + ">";
}

}  // namespace HuntGame
