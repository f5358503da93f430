/*
 * Builds number symbols and date forms from the C library's installed locales and holds the one
 * current culture. That culture is made from the environment on first use and can be replaced
 * later. FromEnvironment gets its parts through FromLocale, and the invariant culture is the
 * fallback.
 */
#include "util/NumberCulture.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <memory>
#include <type_traits>

#include "platform/engine/Debug.h"

namespace HuntGame {

namespace {

// The environment is read on the first call only, even if that call comes from SetCurrent.
// Current() hands out a reference to this object, so a later SetCurrent changes what holders of
// that reference see.
NumberCulture& CurrentCulture() {
  static NumberCulture culture = NumberCulture::FromEnvironment();
  return culture;
}

// The empty name must count as invariant, because newlocale would take it as a request to read the
// environment.
bool IsInvariantName(std::string_view name) {
  return name.empty() || name == "C" || name == "POSIX" || name.starts_with("C.");
}

struct LocaleFree {
  void operator()(locale_t l) const { freelocale(l); }
};
using Locale = std::unique_ptr<std::remove_pointer_t<locale_t>, LocaleFree>;

// The search resumes behind the inserted text, so a replacement that contains `from` is not
// expanded again. `from` must not be empty.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The first of the variables that is set and not empty, as the C library picks a category's locale.
std::string LocaleNameFor(const char* category) {
  for (const char* variable : {"LC_ALL", category, "LANG"})
    if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') return value;
  return {};
}

}  // namespace

const NumberCulture& NumberCulture::Invariant() {
  static const NumberCulture invariant;
  return invariant;
}

const NumberCulture& NumberCulture::Current() { return CurrentCulture(); }

void NumberCulture::SetCurrent(const NumberCulture& culture) { CurrentCulture() = culture; }

std::optional<NumberCulture> NumberCulture::FromLocale(std::string_view name) {
  if (IsInvariantName(name)) return Invariant();
  const Locale locale(newlocale(LC_NUMERIC_MASK | LC_TIME_MASK, std::string(name).c_str(), static_cast<locale_t>(0)));
  if (!locale) return std::nullopt;
  NumberCulture culture;
  culture.decimalSeparator = nl_langinfo_l(RADIXCHAR, locale.get());
  // May be empty in a locale that does not group digits; the digits then run together without a
  // separator.
  culture.groupSeparator = nl_langinfo_l(THOUSEP, locale.get());
  culture.shortDatePattern = nl_langinfo_l(D_FMT, locale.get());
  // "%r" is the locale's own twelve-hour form.
  std::string twelveHour = nl_langinfo_l(T_FMT_AMPM, locale.get());
  if (twelveHour.empty()) twelveHour = "%I:%M:%S %p";
  culture.longTimePattern = ReplaceAll(nl_langinfo_l(T_FMT, locale.get()), "%r", twelveHour);
  const std::string am = nl_langinfo_l(AM_STR, locale.get());
  const std::string pm = nl_langinfo_l(PM_STR, locale.get());
  // Locales with a 24-hour clock often leave these empty; the default AM and PM then stay, as a
  // pair.
  if (!am.empty() && !pm.empty()) {
    culture.amDesignator = am;
    culture.pmDesignator = pm;
  }
  return culture;
}

NumberCulture NumberCulture::FromEnvironment() {
  const auto load = [](const std::string& name) {
    std::optional<NumberCulture> culture = FromLocale(name);
    if (!culture) {
      engine::Debug::LogWarning("Locale \"" + name + "\" is not installed; the invariant culture is used");
      culture = Invariant();
    }
    return *culture;
  };
  const std::string numericName = LocaleNameFor("LC_NUMERIC");
  const std::string timeName = LocaleNameFor("LC_TIME");
  NumberCulture culture = load(numericName);
  // With LC_ALL set both names are equal, so the locale is loaded once and a missing one warns
  // once. Otherwise only the date and time members come from the second locale.
  if (timeName != numericName) {
    const NumberCulture dates = load(timeName);
    culture.shortDatePattern = dates.shortDatePattern;
    culture.longTimePattern = dates.longTimePattern;
    culture.amDesignator = dates.amDesignator;
    culture.pmDesignator = dates.pmDesignator;
  }
  return culture;
}

}  // namespace HuntGame
