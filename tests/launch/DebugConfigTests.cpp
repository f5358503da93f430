/*
 * Checks how the launch reads debug_config.txt: the password is matched first, then language,
 * debug switch and safe area are taken over as a whole or not at all. The tests write the file,
 * apply it with a chosen DebugAccess and read the static settings that it changes. One test goes
 * through the real launch instead, and the last looks at DebugAccess alone.
 */
#include <gtest/gtest.h>

#include "LaunchFixture.h"

namespace {

using HuntGame::DebugAccess;
using HuntGame::DebugConfig;
using HuntGame::LocalizationRead;
using HuntGame::ProcedureLaunch;
using launchtest::LaunchTest;

const std::string kCode = "0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF";

class DebugConfigFile : public LaunchTest {
 protected:
  // Writes the file anew for each call and returns whether it was accepted. The settings are
  // statics, so effects are read from DebugConfig and LocalizationRead.
  bool Apply(const std::string& text, const DebugAccess& access = DebugAccess::FromCode(kCode)) {
    WriteData("debug_config.txt", text);
    return ProcedureLaunch::ApplyDebugConfig(Data() / "debug_config.txt", access);
  }
  // An empty rest adds no comma, so the result stays valid JSON holding the password alone.
  static std::string File(const std::string& password, const std::string& rest) {
    return R"({"password": ")" + password + "\"" + (rest.empty() ? "" : ", " + rest) + "}";
  }
};

TEST_F(DebugConfigFile, TheRightPasswordAppliesEveryValue) {
  ASSERT_TRUE(Apply(File(kCode, R"("language": "German", "debug": "enabled",
      "safe_area": {"x": 0, "y": 0.05, "z": 1, "w": 0.95}, "safe_area_color": {"r": 1, "g": 0, "b": 0.5, "a": 0.25})")));
  EXPECT_EQ(LocalizationRead::languageInEditorStr, "German");
  EXPECT_TRUE(DebugConfig::EnableDebugByDebugConfigFile);
  EXPECT_EQ(DebugConfig::safe_area, engine::Vector4(0, 0.05f, 1, 0.95f));
  EXPECT_EQ(DebugConfig::safe_area_color, engine::Vector4(1, 0, 0.5f, 0.25f));
}

// The debug word is compared with its case: "Enabled" is not "enabled", and so it switches off a
// flag that was on.
TEST_F(DebugConfigFile, LanguageNoneKeepsTheLanguageAndOtherDebugWordsSwitchDebugOff) {
  LocalizationRead::languageInEditorStr = "French";
  DebugConfig::EnableDebugByDebugConfigFile = true;
  ASSERT_TRUE(Apply(File(kCode, R"("language": "NONE", "debug": "Enabled", "safe_area": {"x": 1, "y": 2, "z": 3, "w": 4})")));
  EXPECT_EQ(LocalizationRead::languageInEditorStr, "French");
  EXPECT_FALSE(DebugConfig::EnableDebugByDebugConfigFile);
  EXPECT_EQ(DebugConfig::safe_area, engine::Vector4(1, 2, 3, 4));
}

// A missing language empties the setting, unlike "NONE", which keeps it. The nines are there to
// show that a missing safe area is written as zeros and not skipped.
TEST_F(DebugConfigFile, MissingKeysReadEmpty) {
  DebugConfig::EnableDebugByDebugConfigFile = true;
  DebugConfig::safe_area = engine::Vector4(9, 9, 9, 9);
  ASSERT_TRUE(Apply(File(kCode, "")));
  EXPECT_TRUE(LocalizationRead::languageInEditorStr.empty());
  EXPECT_FALSE(DebugConfig::EnableDebugByDebugConfigFile);
  EXPECT_EQ(DebugConfig::safe_area, engine::Vector4(0, 0, 0, 0));
}

// Several rows pair a valid "enabled" with a bad value elsewhere, so applying the file piece by
// piece would leave the debug flag on. 1e39 is valid JSON but lies above the largest float, about
// 3.4e38. The deep nesting sits under a key that no setting uses, and the file is refused all the
// same.
TEST_F(DebugConfigFile, RefusedFilesChangeNothingAndLogNothing) {
  struct Case {
    const char* name;
    std::string text;
    DebugAccess access;
  };
  const std::vector<Case> cases = {
      {"wrong password", File(std::string(63, 'A') + "B", R"("debug": "enabled")"), DebugAccess::FromCode(kCode)},
      {"password in other case", File("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef",
                                      R"("debug": "enabled")"),
       DebugAccess::FromCode(kCode)},
      {"no code configured", File("", R"("debug": "enabled")"), DebugAccess::None()},
      {"not JSON", "password=" + kCode, DebugAccess::FromCode(kCode)},
      {"not an object", "[1, 2]", DebugAccess::FromCode(kCode)},
      {"debug of another type", File(kCode, R"("debug": 1)"), DebugAccess::FromCode(kCode)},
      {"vector of another type", File(kCode, R"("debug": "enabled", "safe_area": [1, 2, 3, 4])"),
       DebugAccess::FromCode(kCode)},
      {"component of another type", File(kCode, R"("debug": "enabled", "safe_area_color": {"r": "1"})"),
       DebugAccess::FromCode(kCode)},
      {"component beyond a float", File(kCode, R"("debug": "enabled", "safe_area": {"x": 1e39})"),
       DebugAccess::FromCode(kCode)},
      {"nested too deep", File(kCode, R"("debug": "enabled", "x": )" + std::string(300, '[') + std::string(300, ']')),
       DebugAccess::FromCode(kCode)},
  };
  for (const Case& c : cases) {
    log.Clear();
    EXPECT_FALSE(Apply(c.text, c.access)) << c.name;
    EXPECT_FALSE(DebugConfig::EnableDebugByDebugConfigFile) << c.name;
    EXPECT_TRUE(log.Entries().empty()) << c.name;
  }
  // A file that does not exist is refused like the others.
  std::filesystem::remove(Data() / "debug_config.txt");
  EXPECT_FALSE(ProcedureLaunch::ApplyDebugConfig(Data() / "debug_config.txt", DebugAccess::FromCode(kCode)));
}

// Runs only in builds without a code, since the expectations rest on DebugAccess accepting
// nothing.
TEST_F(DebugConfigFile, TheLaunchAppliesItOnlyWithTheBuildsCode) {
  if (DebugAccess::FromBuild().Configured()) GTEST_SKIP() << "this build configures a debug access code";
  // Without a configured code even an empty password is refused.
  WriteData("debug_config.txt", File("", R"("debug": "enabled", "language": "German")"));
  ASSERT_NE(StartLaunch(), nullptr);
  Step();
  EXPECT_FALSE(DebugConfig::EnableDebugByDebugConfigFile);
  EXPECT_TRUE(LocalizationRead::languageInEditorStr.empty());
}

// A digest needs exactly 64 hexadecimal digits: the empty one, the one of 63 digits and the one
// ending in "g" all leave the access unconfigured.
TEST(DebugAccess, DigestsOfOtherShapesConfigureNothing) {
  EXPECT_FALSE(DebugAccess::FromDigestHex("").Configured());
  EXPECT_FALSE(DebugAccess::FromDigestHex(std::string(63, 'a')).Configured());
  EXPECT_FALSE(DebugAccess::FromDigestHex(std::string(63, 'a') + "g").Configured());
  // SHA-256 of "abc".
  const DebugAccess abc = DebugAccess::FromDigestHex("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_TRUE(abc.Accepts("abc"));
  EXPECT_FALSE(abc.Accepts("abd"));
  EXPECT_FALSE(abc.Accepts(""));
}

}  // namespace
