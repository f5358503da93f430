#include "platform/engine/JsonReader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace engine {
namespace {

using nlohmann::json;

struct Position {
  std::size_t line = 1;
  std::size_t column = 1;
};

// Line and column (both from 1, the column in bytes) of the byte at `offset`.
Position PositionOf(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  Position p;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < offset; ++i)
    if (text[i] == '\n') {
      ++p.line;
      lineStart = i + 1;
    }
  p.column = offset - lineStart + 1;
  return p;
}

std::string Positioned(std::string_view text, std::size_t offset, const std::string& reason) {
  const Position p = PositionOf(text, offset);
  return "line " + std::to_string(p.line) + ", column " + std::to_string(p.column) + ": " + reason;
}

// Drops a cut UTF-8 sequence at the end, so an excerpt stays valid text.
void TrimPartialUtf8(std::string& s) {
  std::size_t n = s.size();
  std::size_t continuation = 0;
  while (n > 0 && (static_cast<unsigned char>(s[n - 1]) & 0xC0) == 0x80 && continuation < 3) {
    --n;
    ++continuation;
  }
  if (n == 0 || static_cast<unsigned char>(s[n - 1]) < 0xC0) return;
  const unsigned char lead = static_cast<unsigned char>(s[n - 1]);
  const std::size_t want = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  if (continuation < want) s.resize(n - 1);
}

std::string Cut(std::string s, std::size_t limit) {
  if (s.size() <= limit) return s;
  s.resize(limit - 3);
  TrimPartialUtf8(s);
  return s + "...";
}

// The library's message without its code and position prefix, quoted tokens cut to the excerpt length.
std::string ParserReason(const std::string& what) {
  std::string reason = what;
  if (const std::size_t code = reason.find("] "); code != std::string::npos && reason.front() == '[')
    reason.erase(0, code + 2);
  if (reason.starts_with("parse error at line "))
    if (const std::size_t colon = reason.find(": "); colon != std::string::npos) reason.erase(0, colon + 2);
  // The library quotes the token it read, which may be a whole long string or number.
  for (const char* marker : {"last read: '", "parsing '"}) {
    const std::size_t start = reason.find(marker);
    if (start == std::string::npos) continue;
    const std::size_t from = start + std::char_traits<char>::length(marker);
    std::size_t to = reason.find("'; expected", from);
    if (to == std::string::npos) to = reason.rfind('\'');
    if (to == std::string::npos || to < from) continue;
    reason.replace(from, to - from, Cut(reason.substr(from, to - from), JsonReader::kExcerptChars));
  }
  return reason;
}

// Refuses nesting deeper than the cap before the library sees the text; answers the offset of the first
// bracket too deep, or npos.
std::size_t FindTooDeep(std::string_view text) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > JsonReader::kMaxDepth) return i;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return std::string_view::npos;
}

std::string PointerToken(std::string_view token) {
  std::string out;
  for (const char c : token) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

// Builds the document from the parser's events like the library's own builder, and also reports keys
// given twice. The nesting is already capped, so its stacks stay small.
template <class Json>
class DomBuilder {
 public:
  DomBuilder(Json& root, std::vector<JsonWarning>& warnings) : m_Root(root), m_Warnings(warnings) {}

  bool null() { return Add(nullptr); }
  bool boolean(bool v) { return Add(v); }
  bool number_integer(typename Json::number_integer_t v) { return Add(v); }
  bool number_unsigned(typename Json::number_unsigned_t v) { return Add(v); }
  bool number_float(typename Json::number_float_t v, const typename Json::string_t&) { return Add(v); }
  bool string(typename Json::string_t& v) { return Add(v); }
  bool binary(typename Json::binary_t& v) { return Add(Json::binary(v)); }

  bool start_object(std::size_t) { return Open(nlohmann::json::value_t::object); }
  bool start_array(std::size_t) { return Open(nlohmann::json::value_t::array); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(typename Json::string_t& k) {
    Level& level = m_Stack.back();
    auto& object = level.value->template get_ref<typename Json::object_t&>();
    auto it = object.find(k);
    if (it == object.end()) {
      it = object.emplace(k, Json()).first;
    } else {
      m_Warnings.push_back({Pointer() + "/" + PointerToken(k),
                            "duplicate key \"" + Cut(k, JsonReader::kExcerptChars) + "\", the last one is kept"});
      it->second = nullptr;
    }
    level.key = k;
    m_Element = &it->second;
    return true;
  }

  // `position` counts the bytes read: the last one is the offending byte, except for a number too large,
  // which has been read whole (and is the token).
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& ex) {
    const std::size_t back = ex.id == 406 ? token.size() : 1;
    errorOffset = position - std::min(position, back);
    errorReason = ParserReason(ex.what());
    return false;
  }

  std::size_t errorOffset = 0;
  std::string errorReason;

 private:
  struct Level {
    Json* value;
    std::string key;  // the member being read, for objects
  };

  template <class V>
  Json* Place(V&& v) {
    if (m_Stack.empty()) {
      m_Root = Json(std::forward<V>(v));
      return &m_Root;
    }
    Json* top = m_Stack.back().value;
    if (top->is_array()) {
      auto& array = top->template get_ref<typename Json::array_t&>();
      array.emplace_back(std::forward<V>(v));
      return &array.back();
    }
    *m_Element = Json(std::forward<V>(v));
    return m_Element;
  }

  template <class V>
  bool Add(V&& v) {
    Place(std::forward<V>(v));
    return true;
  }

  bool Open(nlohmann::json::value_t type) {
    m_Stack.push_back({Place(type), {}});
    return true;
  }

  bool Close() {
    m_Stack.pop_back();
    return true;
  }

  // The pointer of the innermost open container.
  std::string Pointer() const {
    std::string out;
    for (std::size_t i = 0; i + 1 < m_Stack.size(); ++i) {
      const Level& level = m_Stack[i];
      out += '/';
      if (level.value->is_array()) {
        out += std::to_string(level.value->size() - 1);
      } else {
        out += PointerToken(level.key);
      }
    }
    return out;
  }

  Json& m_Root;
  std::vector<JsonWarning>& m_Warnings;
  std::vector<Level> m_Stack;
  Json* m_Element = nullptr;
};


template <class Json>
BasicJsonReadResult<Json> ParseAs(std::string_view text) {
  BasicJsonReadResult<Json> result;
  if (const std::size_t deep = FindTooDeep(text); deep != std::string_view::npos) {
    result.error =
        Positioned(text, deep, "nesting deeper than " + std::to_string(JsonReader::kMaxDepth) + " levels");
    return result;
  }
  DomBuilder<Json> builder(result.value, result.warnings);
  if (!Json::sax_parse(text.begin(), text.end(), &builder, Json::input_format_t::json, true, false)) {
    result.error = Positioned(text, builder.errorOffset, builder.errorReason);
    result.value = nullptr;
    result.warnings.clear();
  }
  return result;
}

template <class Json>
std::string ExcerptOf(const Json& value) {
  constexpr std::size_t limit = JsonReader::kExcerptChars;
  std::string out;
  const auto quoted = [&](const std::string& s) {
    out += Json(s.size() > limit ? s.substr(0, limit) : s).dump(-1, ' ', false, Json::error_handler_t::replace);
  };
  struct Frame {
    const Json* container;
    typename Json::const_iterator it;
    bool first;
  };
  std::vector<Frame> stack;
  const auto emit = [&](const Json& v) {
    if (v.is_string()) {
      quoted(v.template get_ref<const std::string&>());
    } else if (!v.is_structured()) {
      out += v.dump();
    } else if (v.empty()) {
      out += v.is_array() ? "[]" : "{}";
    } else {
      out += v.is_array() ? '[' : '{';
      stack.push_back({&v, v.cbegin(), true});
    }
  };
  emit(value);
  while (!stack.empty() && out.size() <= limit) {
    Frame& frame = stack.back();
    if (frame.it == frame.container->cend()) {
      out += frame.container->is_array() ? ']' : '}';
      stack.pop_back();
      continue;
    }
    if (!frame.first) out += ',';
    frame.first = false;
    if (frame.container->is_object()) {
      quoted(frame.it.key());
      out += ':';
    }
    const Json& child = *frame.it;
    ++frame.it;
    emit(child);  // may grow the stack: frame is not used after this
  }
  return Cut(std::move(out), limit);
}

}  // namespace

JsonReadResult JsonReader::Parse(std::string_view text) { return ParseAs<nlohmann::json>(text); }
OrderedJsonReadResult JsonReader::ParseOrdered(std::string_view text) { return ParseAs<nlohmann::ordered_json>(text); }

std::string JsonReader::Excerpt(const nlohmann::json& value) { return ExcerptOf(value); }
std::string JsonReader::Excerpt(const nlohmann::ordered_json& value) { return ExcerptOf(value); }

bool JsonReader::FitsFloat(double d) {
  // Up to half a unit above FLT_MAX still rounds to FLT_MAX.
  constexpr double kLimit = static_cast<double>(FLT_MAX) + 0x1p103;
  return std::isfinite(d) && std::fabs(d) < kLimit;
}

float JsonReader::ToFloat(double d) {
  return static_cast<float>(std::clamp(d, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

std::string JsonReader::ReadFloat(const json& value, std::string_view name, float& out) {
  if (!value.is_number()) return std::string(name) + ": expected a number, got " + Excerpt(value);
  const double d = value.get<double>();
  if (!FitsFloat(d)) return std::string(name) + ": " + Excerpt(value) + " does not fit a float";
  out = ToFloat(d);
  return {};
}

std::string JsonReader::ReadDouble(const json& value, std::string_view name, double& out) {
  if (!value.is_number()) return std::string(name) + ": expected a number, got " + Excerpt(value);
  const double d = value.get<double>();
  if (!std::isfinite(d)) return std::string(name) + ": " + Excerpt(value) + " does not fit a double";
  out = d;
  return {};
}

std::string JsonReader::ReadInteger(const json& value, std::string_view name, std::int64_t min, std::int64_t max,
                                    std::int64_t& out) {
  const auto outOfRange = [&] {
    return std::string(name) + ": " + Excerpt(value) + " is out of range [" + std::to_string(min) + ", " +
           std::to_string(max) + "]";
  };
  if (value.is_number_unsigned()) {
    const std::uint64_t u = value.get<std::uint64_t>();
    if (max < 0 || u > static_cast<std::uint64_t>(max)) return outOfRange();
    out = static_cast<std::int64_t>(u);
    return {};
  }
  if (value.is_number_integer()) {
    const std::int64_t n = value.get<std::int64_t>();
    if (n < min || n > max) return outOfRange();
    out = n;
    return {};
  }
  return std::string(name) + ": expected an integer, got " + Excerpt(value);
}

std::string JsonReader::ReadUnsigned(const json& value, std::string_view name, std::uint64_t max,
                                     std::uint64_t& out) {
  const auto outOfRange = [&] {
    return std::string(name) + ": " + Excerpt(value) + " is out of range [0, " + std::to_string(max) + "]";
  };
  if (value.is_number_unsigned()) {
    const std::uint64_t u = value.get<std::uint64_t>();
    if (u > max) return outOfRange();
    out = u;
    return {};
  }
  if (value.is_number_integer()) return outOfRange();  // negative
  return std::string(name) + ": expected a non-negative integer, got " + Excerpt(value);
}

}  // namespace engine
