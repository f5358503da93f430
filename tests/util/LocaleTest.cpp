// Under a locale with a decimal comma, stored and parsed numbers stay invariant; the big-number display and
// date parsing follow the culture the process environment names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "util/Digit.h"
#include "util/LumCrypto.h"
#include "util/NumberFormat.h"
#include "util/StringExtension.h"
#include "support/LogCapture.h"

// glibc's newlocale loses its copy of LOCPATH on every call (2.36); only these tests set LOCPATH, for their
// compiled locale, so the sanitizer pass is told to pass over that one leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:__argz_add_sep\n"; }

namespace HuntGame {
namespace {

// The run-time variables win over the compiled-in directory, and a variable that is set but empty
// counts as missing. An empty result makes SetUp leave LOCPATH alone, so setlocale searches its
// default places.
std::string LocaleDir() {
  for (const char* name : {"HUNT_LOCALE_DIR", "LOCPATH"})
    if (const char* dir = std::getenv(name); dir && *dir) return dir;
#ifdef HUNT_LOCALE_DIR
  return HUNT_LOCALE_DIR;
#else
  return "";
#endif
}

class GermanLocaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string dir = LocaleDir();
    // glibc reads LOCPATH at each setlocale call.
    if (!dir.empty()) setenv("LOCPATH", dir.c_str(), 1);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "de_DE.UTF-8 not found in '" << dir << "'";
    // Proves the locale is really in force.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  }
  void TearDown() override {
    // The locale and the LumCrypto and NumberCulture settings are process-wide, so all three go
    // back to neutral values for the tests that follow.
    std::setlocale(LC_ALL, "C");
    ServiceKit::LumCrypto::Configure(ServiceKit::LumCryptoSettings());
    NumberCulture::SetCurrent(NumberCulture::Invariant());
  }
};

// Sets the locale variables for one scope and puts the old values back.
using Variables = std::vector<std::pair<const char*, const char*>>;

class LocaleVariables {
 public:
  static constexpr const char* kNames[] = {"LC_ALL", "LC_NUMERIC", "LC_TIME", "LANG"};
  // Clears all four names before setting the given ones; otherwise an LC_ALL inherited from the
  // shell would override the LANG or LC_NUMERIC a case sets.
  explicit LocaleVariables(const Variables& values) {
    for (const char* name : kNames) {
      const char* old = std::getenv(name);
      // Copies the text, because the pointer from getenv may become invalid once the variable is
      // changed. nullopt keeps "was not set" apart from "was set to empty".
      m_Old.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
      unsetenv(name);
    }
    for (const auto& [name, value] : values) setenv(name, value, 1);
  }
  ~LocaleVariables() {
    for (const auto& [name, value] : m_Old) {
      if (value)
        setenv(name, value->c_str(), 1);
      else
        unsetenv(name);
    }
  }

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> m_Old;
};

TEST_F(GermanLocaleTest, NumbersStayInvariant) {
  EXPECT_EQ(StringExtension::ToFloat("1.5"), 1.5f);
  EXPECT_EQ(StringExtension::ToDouble("1,234.5"), 1234.5);
  EXPECT_EQ(Digit::Format(1234567, 3), "1.2M");
  EXPECT_EQ(NumberFormat::FormatG7(-0.25f), "-0.25");

  // The sixteen-character password serves as the AES key itself. The sealed text is that of
  // "1.5,2,-0.25"; a float written with the locale's comma would change both the ciphertext and
  // the number of parts.
  ServiceKit::LumCryptoSettings settings;
  settings.defaultPassword = "0123456789abcdef";
  settings.aesSaltKey = "dev-salt-16chars";
  settings.aesRgbIvKey = "dev-iv-16-chars!";
  ServiceKit::LumCrypto::Configure(settings);
  const engine::Vector3 v(1.5f, 2.0f, -0.25f);
  const std::string sealed = ServiceKit::LumCrypto::EncryptVector3(v);
  EXPECT_EQ(sealed, "8g0hywW0gpLXJW0+LjPBcQ==");
  EXPECT_TRUE(engine::Vector3::ExactlyEquals(ServiceKit::LumCrypto::DecryptVector3(sealed), v));
  const engine::Color c(0.5f, 0.25f, 1.0f, 0.125f);
  EXPECT_EQ(ServiceKit::LumCrypto::DecryptColor(ServiceKit::LumCrypto::EncryptColor(c)), c);
}

TEST_F(GermanLocaleTest, CultureFromTheLocaleVariables) {
  const char* de = "de_DE.UTF-8";
  // LC_ALL beats the category variable, which beats LANG, and number and date are resolved
  // separately. With LANG German and LC_NUMERIC "C", the decimal is "." while dates keep
  // "%d.%m.%Y". An empty pattern stands for the invariant culture.
  const struct {
    const char* name;
    Variables variables;
    const char* decimal;
    const char* datePattern;
  } cases[] = {
      {"nothing set", {}, ".", ""},
      {"C", {{"LANG", "C"}}, ".", ""},
      {"C.UTF-8", {{"LANG", "C.UTF-8"}}, ".", ""},
      {"LANG", {{"LANG", de}}, ",", "%d.%m.%Y"},
      {"LC_NUMERIC over LANG", {{"LANG", de}, {"LC_NUMERIC", "C"}}, ".", "%d.%m.%Y"},
      {"LC_TIME over LANG", {{"LANG", "C"}, {"LC_TIME", de}}, ".", "%d.%m.%Y"},
      {"LC_ALL over all", {{"LC_ALL", "POSIX"}, {"LC_NUMERIC", de}, {"LC_TIME", de}}, ".", ""},
      {"empty is unset", {{"LC_ALL", ""}, {"LC_NUMERIC", de}}, ",", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const LocaleVariables scope(c.variables);
    const NumberCulture culture = NumberCulture::FromEnvironment();
    EXPECT_EQ(culture.decimalSeparator, c.decimal);
    // The two separators swap roles together. The std::string is needed since comparing the bare
    // pointer with a literal would compare addresses.
    EXPECT_EQ(culture.groupSeparator, std::string(c.decimal) == "," ? "." : ",");
    EXPECT_EQ(culture.shortDatePattern, c.datePattern);
  }

  testsupport::LogCapture log;
  // A locale that isn't installed doesn't fail; it falls back to the invariant culture and logs a
  // warning.
  const LocaleVariables missing(Variables{{"LANG", "xx_YY.UTF-8"}});
  EXPECT_EQ(NumberCulture::FromEnvironment().decimalSeparator, ".");
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning,
                           "Locale \"xx_YY.UTF-8\" is not installed; the invariant culture is used"));
}

TEST_F(GermanLocaleTest, DisplayAndDatesFollowTheCultureNumbersStayInvariant) {
  const std::optional<NumberCulture> german = NumberCulture::FromLocale("de_DE.UTF-8");
  ASSERT_TRUE(german.has_value());
  NumberCulture::SetCurrent(*german);
  EXPECT_EQ(Digit::Format(1234567, 3), "1,2M");
  EXPECT_EQ(Digit::Format(-123456.0, 3), "-123.456");
  // The German pattern puts the day first, so "05.03" is 5 March. Leading zeros and the time may
  // be left out, and ISO order is still accepted.
  EXPECT_EQ(StringExtension::ToDateTime("05.03.2024 07:08:09"), DateTime(2024, 3, 5, 7, 8, 9));
  EXPECT_EQ(StringExtension::ToDateTime("5.3.2024"), DateTime(2024, 3, 5));
  EXPECT_EQ(StringExtension::ToDateTime("2024-03-05 07:08"), DateTime(2024, 3, 5, 7, 8, 0));
  // ToFloat and FormatN ignore the current culture, so stored values read the same under each one.
  EXPECT_EQ(StringExtension::ToFloat("2.25"), 2.25f);
  EXPECT_EQ(NumberFormat::FormatN(1234.5, 1), "1,234.5");
  EXPECT_FALSE(NumberCulture::FromLocale("xx_YY.UTF-8").has_value());
}

// Current() is read from the environment the process starts with; a fresh process shows it.
TEST_F(GermanLocaleTest, CurrentIsTheStartingEnvironmentsCulture) {
  // The threadsafe style runs the test binary again instead of just forking; a plain fork would
  // inherit a culture this process may have read already.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Must come before EXPECT_EXIT, so that the new process inherits the variable.
  const LocaleVariables scope(Variables{{"LC_NUMERIC", "de_DE.UTF-8"}});
  EXPECT_EXIT(
      {
        std::fputs(Digit::Format(123456.0, 3).c_str(), stderr);
        std::fflush(stderr);
        _exit(0);
      },
      ::testing::ExitedWithCode(0), "123\\.456");
}

}  // namespace
}  // namespace HuntGame
