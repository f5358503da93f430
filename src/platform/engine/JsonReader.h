#pragma once
// The one way the program reads JSON text, whether content or the player's data folder. Its rules:
// - nesting deeper than kMaxDepth (256) is refused before any value is built, so no input makes the
//   parser, the document or its destruction recurse without bound;
// - every error of the text names its line and column ("line 3, column 7: ...");
// - an error never quotes more than kExcerptChars (80) of a value: quote values with Excerpt, never dump();
// - a key given twice in one object keeps the last value and is reported as a warning with its pointer;
// - numbers are converted only through the checked readers below, which refuse a value the field's type
//   cannot hold (1e39 into a float, 2^40 into an int) with the field's name.
// New JSON formats read their text with Parse and convert their numbers with the checked readers.
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

struct JsonWarning {
  std::string pointer;  // JSON pointer of the place, "" for the document
  std::string message;

  std::string ToString() const { return message + " at " + (pointer.empty() ? std::string("(document)") : pointer); }
};

template <class Json>
struct BasicJsonReadResult {
  Json value;          // null when error is set
  std::string error;   // "line L, column C: reason", empty on success
  std::vector<JsonWarning> warnings;

  bool ok() const { return error.empty(); }
};
using JsonReadResult = BasicJsonReadResult<nlohmann::json>;
using OrderedJsonReadResult = BasicJsonReadResult<nlohmann::ordered_json>;

class JsonReader {
 public:
  static constexpr int kMaxDepth = 256;
  static constexpr std::size_t kExcerptChars = 80;

  static JsonReadResult Parse(std::string_view text);
  // The same, keeping the members in the order of the text.
  static OrderedJsonReadResult ParseOrdered(std::string_view text);

  // The value as compact JSON, cut to at most kExcerptChars (ending in "..." when cut); walks
  // without recursion and stops as soon as the excerpt is full.
  static std::string Excerpt(const nlohmann::json& value);
  static std::string Excerpt(const nlohmann::ordered_json& value);

  // Checked conversions. Each answers an error naming `name`, empty on success; `out` is set only on success.
  static std::string ReadFloat(const nlohmann::json& value, std::string_view name, float& out);
  static std::string ReadDouble(const nlohmann::json& value, std::string_view name, double& out);
  // An integer token within [min, max]; 3.0 and 1e3 are not integers here.
  static std::string ReadInteger(const nlohmann::json& value, std::string_view name, std::int64_t min,
                                 std::int64_t max, std::int64_t& out);
  static std::string ReadUnsigned(const nlohmann::json& value, std::string_view name, std::uint64_t max,
                                  std::uint64_t& out);

  template <class I>
  static std::string ReadInt(const nlohmann::json& value, std::string_view name, I& out) {
    static_assert(std::is_integral_v<I> && !std::is_same_v<I, bool>);
    if constexpr (std::is_signed_v<I>) {
      std::int64_t n = 0;
      std::string error = ReadInteger(value, name, std::numeric_limits<I>::min(), std::numeric_limits<I>::max(), n);
      if (error.empty()) out = static_cast<I>(n);
      return error;
    } else {
      std::uint64_t n = 0;
      std::string error = ReadUnsigned(value, name, std::numeric_limits<I>::max(), n);
      if (error.empty()) out = static_cast<I>(n);
      return error;
    }
  }

  // Whether a finite double rounds to a finite float; the float conversion is undefined otherwise.
  static bool FitsFloat(double d);
  // The float of a double that FitsFloat.
  static float ToFloat(double d);
};

}  // namespace engine
