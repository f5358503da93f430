/*
 * Exercises SettingComponent against a real JSON file in the fixture's data directory. Values go
 * in through typed setters, reach the file on Save or on framework Shutdown, and are read back by
 * a second component made through Restart, so a check after a restart sees what the file held and
 * not what memory still had. Other tests write the file by hand first, to see how duplicate keys
 * and damaged content are taken at load.
 */
#include <gmock/gmock.h>

#include <limits>
#include <string>
#include <utility>

#include "FrameworkFixture.h"
#include "platform/framework/SettingComponent.h"
#include "support/LogCapture.h"

namespace {

using framework::SettingComponent;

class SettingTest : public fwtest::FrameworkTest {
 protected:
  // A fresh component on its own object reads the file as a new start of the game would.
  SettingComponent* Restart(SettingComponent* old) {
    // The old object goes at once, so the new component does not share the file with it; null
    // means there is no earlier one.
    if (old != nullptr) engine::DestroyImmediate(old->gameObject());
    return engine::GameObject::Create("Settings")->AddComponent<SettingComponent>();
  }
  std::filesystem::path File() { return Data() / "framework_settings.json"; }
};

TEST_F(SettingTest, ValuesSurviveSaveAndRestart) {
  SettingComponent* s = Restart(nullptr);
  s->SetBool("BaseFileDecompressed", true);
  s->SetInt("__Internal_Resource_Version__", -7);
  // 0.1 has no exact binary form, so the exact comparison after the restart holds only if the
  // file's text gives back the same float.
  s->SetFloat("Setting.MusicVolume", 0.1f);
  s->SetString("USER_CATEGORY_KEY", "猎人 \"A\"");
  s->SetString("Empty", "");
  ASSERT_TRUE(s->Save());

  s = Restart(s);
  EXPECT_TRUE(s->GetBool("BaseFileDecompressed"));
  EXPECT_EQ(s->GetInt("__Internal_Resource_Version__"), -7);
  EXPECT_EQ(s->GetFloat("Setting.MusicVolume"), 0.1f);
  EXPECT_EQ(s->GetString("USER_CATEGORY_KEY"), "猎人 \"A\"");
  // An empty string is a stored value of its own and counts among the five entries.
  EXPECT_TRUE(s->Has("Empty"));
  EXPECT_EQ(s->Count(), 5u);

  EXPECT_TRUE(s->Remove("BaseFileDecompressed"));
  EXPECT_FALSE(s->Has("BaseFileDecompressed"));
  EXPECT_EQ(s->GetInt("Missing", 42), 42);
}

TEST_F(SettingTest, AReadOfAnotherTypeAnswersTheDefaultWithAWarning) {
  testsupport::LogCapture log;
  SettingComponent* s = Restart(nullptr);
  s->SetString("GRAYTESTKEY", "1");
  // The text "1" could be parsed as an int, but a read does not convert: the caller's 9 comes back
  // and the entry stays as it was.
  EXPECT_EQ(s->GetInt("GRAYTESTKEY", 9), 9);
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning,
                           "Setting 'GRAYTESTKEY' holds a String, not a Int; the default is used."));
  EXPECT_EQ(s->GetString("GRAYTESTKEY"), "1");
}

TEST_F(SettingTest, ADamagedFileIsKeptAsBadAndTheSettingsStartEmpty) {
  SettingComponent* s = nullptr;
  // Six characters precede the brackets and the object itself is level 1, so the 256th '[' stands
  // at column 262 and opens level 257, the first one refused.
  const std::string deep = "{\"a\": " + std::string(100'000, '[') + std::string(100'000, ']') + "}";
  // Each with what the error must name; a value its type cannot hold is damage too, or it would be written
  // back as null and lose every setting at the next start.
  const std::pair<std::string, std::string> cases[] = {
      {"{\"a\": [\"bool\", tru", "line 1, column 19"},
      {"[1, 2]", "not a JSON object"},
      {"{\"a\": [\"int\", \"x\"]}", "entry 'a'"},
      {"{\"a\": 3}", "entry 'a'"},
      {"{\"a\": [\"float\", 1e300]}", "entry 'a': 1e+300 does not fit a float"},
      {"{\"a\": [\"float\", 1e39]}", "entry 'a': 1e+39 does not fit a float"},
      {"{\"a\": [\"int\", 5000000000]}", "entry 'a': 5000000000 is out of range"},
      {deep, "line 1, column 262: nesting deeper than 256 levels"},
  };
  for (const auto& [damaged, mention] : cases) {
    SCOPED_TRACE(damaged.substr(0, 60));
    // A .bad file left by the case before must not pass for this one's.
    std::filesystem::remove(Data() / "framework_settings.json.bad");
    Write("data/framework_settings.json", damaged);
    testsupport::LogCapture log;
    s = Restart(s);
    EXPECT_EQ(s->Count(), 0u);
    const auto errors = log.Entries(engine::ELogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0].text, ::testing::HasSubstr(mention));
    // Holds for the case with 200,000 brackets too, so the message cannot quote the whole file.
    EXPECT_LT(errors[0].text.size(), 400u);
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_EQ(stepper.dir().Read("data/framework_settings.json.bad"), damaged);
    s->SetInt("x", 1);
    EXPECT_TRUE(s->Save());
    s = Restart(s);
    EXPECT_EQ(s->GetInt("x"), 1);
  }
}

TEST_F(SettingTest, ADuplicateKeyIsAWarningAndTheLastValueCounts) {
  Write("data/framework_settings.json", R"({"a": ["int", 1], "b": ["bool", true], "a": ["int", 2]})");
  testsupport::LogCapture log;
  SettingComponent* s = Restart(nullptr);
  EXPECT_EQ(s->GetInt("a"), 2);
  EXPECT_TRUE(s->GetBool("b"));
  log.ExpectNoErrors();
  const auto warnings = log.Entries(engine::ELogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_THAT(warnings[0].text, ::testing::HasSubstr("duplicate key \"a\", the last one is kept at /a"));
}

TEST_F(SettingTest, ShutdownSavesOnlyChangedSettings) {
  SettingComponent* s = Restart(nullptr);
  framework::FrameworkEntry::Shutdown();
  EXPECT_FALSE(std::filesystem::exists(File())) << "nothing changed, nothing written";

  s = Restart(s);
  // False is stored but true is the default on reading, so a lost entry would show.
  s->SetBool("NeedUpdateVersion", false);
  framework::FrameworkEntry::Shutdown();
  EXPECT_FALSE(Restart(s)->GetBool("NeedUpdateVersion", true));
}

TEST_F(SettingTest, NonFiniteFloatsAreRefused) {
  testsupport::LogCapture log;
  SettingComponent* s = Restart(nullptr);
  // JSON has no number for infinity, so the setter turns it away with one error and makes no
  // entry.
  s->SetFloat("v", std::numeric_limits<float>::infinity());
  EXPECT_FALSE(s->Has("v"));
  EXPECT_EQ(log.Entries(engine::ELogLevel::Error).size(), 1u);
}

}  // namespace
