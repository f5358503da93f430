#pragma once
// The symbols a number is shown with, and the culture's own date and time forms. Stored and parsed numbers
// are always invariant; only the big-number display and date parsing follow the current culture.
#include <optional>
#include <string>
#include <string_view>

namespace HuntGame {

struct NumberCulture {
  std::string groupSeparator = ",";
  std::string decimalSeparator = ".";
  std::string negativeSign = "-";
  std::string nanSymbol = "NaN";
  std::string positiveInfinitySymbol = "Infinity";
  std::string negativeInfinitySymbol = "-Infinity";
  // In the C library's strftime notation ("%d.%m.%Y", "%H:%M:%S"); empty where the culture adds no form to
  // the invariant ones.
  std::string shortDatePattern;
  std::string longTimePattern;
  std::string amDesignator = "AM";
  std::string pmDesignator = "PM";

  static const NumberCulture& Invariant();
  // Main thread only. FromEnvironment() when first asked, until set.
  static const NumberCulture& Current();
  static void SetCurrent(const NumberCulture& culture);

  // The culture of an installed C library locale ("de_DE.UTF-8"); nothing when it is not installed. "C",
  // "POSIX" and "C.<codeset>" give the invariant culture.
  static std::optional<NumberCulture> FromLocale(std::string_view name);
  // The process locale as its environment names it: numbers by LC_ALL, else LC_NUMERIC, else LANG; date
  // forms by LC_ALL, else LC_TIME, else LANG. Invariant where none is set; a locale that is not installed
  // is invariant too, with a warning.
  static NumberCulture FromEnvironment();
};

}  // namespace HuntGame
