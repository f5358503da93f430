// Under a locale with a decimal comma, stored and parsed numbers stay invariant.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "util/Digit.h"
#include "util/LumCrypto.h"
#include "util/NumberFormat.h"
#include "util/StringExtension.h"

namespace HuntGame {
namespace {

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
    std::setlocale(LC_ALL, "C");
    ServiceKit::LumCrypto::Configure(ServiceKit::LumCryptoSettings());
  }
};

TEST_F(GermanLocaleTest, NumbersStayInvariant) {
  EXPECT_EQ(StringExtension::ToFloat("1.5"), 1.5f);
  EXPECT_EQ(StringExtension::ToDouble("1,234.5"), 1234.5);
  EXPECT_EQ(Digit::Format(1234567, 3), "1.2M");
  EXPECT_EQ(NumberFormat::FormatG7(-0.25f), "-0.25");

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

}  // namespace
}  // namespace HuntGame
