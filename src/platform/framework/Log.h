#pragma once
// The framework's log, on the engine's sink. Formats use positional placeholders ("{0}", "{1}"); a format
// that does not fit its arguments is logged as its raw text. A text without arguments is never formatted.
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <type_traits>

namespace framework {

namespace detail {
template <class T>
auto LogArg(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return std::string_view(value ? "True" : "False");
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<std::underlying_type_t<T>>(value);
  } else {
    return value;
  }
}
}  // namespace detail

class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);

  template <class A, class... More>
  static void Info(std::string_view format, const A& arg, const More&... more) {
    Info(std::string_view(Format(format, arg, more...)));
  }
  template <class A, class... More>
  static void Warning(std::string_view format, const A& arg, const More&... more) {
    Warning(std::string_view(Format(format, arg, more...)));
  }
  template <class A, class... More>
  static void Error(std::string_view format, const A& arg, const More&... more) {
    Error(std::string_view(Format(format, arg, more...)));
  }

  template <class... A>
  static std::string Format(std::string_view format, const A&... args) {
    try {
      return fmt::format(fmt::runtime(format), detail::LogArg(args)...);
    } catch (const fmt::format_error&) {
      return std::string(format);
    }
  }
};

}  // namespace framework
