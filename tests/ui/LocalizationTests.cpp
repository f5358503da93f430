#include <gmock/gmock.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "platform/engine/Application.h"
#include "platform/script/EngineBindings.h"
#include "platform/script/ScriptEnv.h"
#include "ui/UiScripts.h"
#include "ui/Bindings.h"
#include "save/SaveHelper.h"
#include "support/TempDir.h"
#include "ui/localization/LanguageData.h"
#include "ui/localization/LocalizationRead.h"
#include "ui/localization/TextTable.h"

namespace {

using engine::ELogLevel;
using engine::SystemLanguage;
using HuntGame::LanguageData;
using HuntGame::LocalizationRead;
using HuntGame::SaveHelper;
using HuntGame::TextTable;

std::string Cipher(const std::string& json) { return SaveHelper::RijndaelEncrypt(json, SaveHelper::M_KEY()); }

std::string Table(const std::string& type, const std::vector<std::string>& keys, const std::vector<std::string>& values) {
  return Cipher(nlohmann::json{{"type", type}, {"dataKeys", keys}, {"dataValues", values}}.dump());
}

class LocalizationTest : public testsupport::UiFixture {
 protected:
  LocalizationTest() { engine::Application::SetDataPath(dir.path().string()); }

  // A table asset under the package's built-in resources, e.g. Put("Localization/EN", ...).
  void Put(const std::string& path, const std::string& text) { dir.Write("BuiltinResources/" + path + ".txt", text); }

  std::size_t Warnings(std::string_view prefix) const {
    std::size_t n = 0;
    for (const auto& e : log.Entries(ELogLevel::Warning))
      if (e.text.rfind(prefix, 0) == 0) ++n;
    return n;
  }

  testsupport::TempDir dir;
};

TEST(TextTable, KeepsInsertionOrderThroughEdits) {
  TextTable t;
  EXPECT_TRUE(t.add("b", "2"));
  EXPECT_TRUE(t.add("a", "1"));
  EXPECT_FALSE(t.add("b", "other"));
  t.set("c", "3");
  t.set("b", "two");
  EXPECT_EQ(t.keys(), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(t.values(), (std::vector<std::string>{"two", "1", "3"}));
  EXPECT_TRUE(t.remove("b"));
  EXPECT_FALSE(t.remove("b"));
  // The index follows the shifted entries.
  EXPECT_EQ(t.get("c"), "3");
  EXPECT_EQ(t.get("a"), "1");
  EXPECT_EQ(t.keys(), (std::vector<std::string>{"a", "c"}));
  EXPECT_THROW(t.get("b"), std::out_of_range);
  t.clear();
  EXPECT_EQ(t.count(), 0u);
  EXPECT_FALSE(t.contains("a"));
}

TEST_F(LocalizationTest, GetLanguageTable) {
  struct Row {
    std::string forced;
    int inEditor;
    SystemLanguage device;
    std::string code;
    std::string warning;
  };
  const std::vector<Row> rows = {
      {"", -1, SystemLanguage::German, "DE", "GetLanguage : languageInEditor :-1 systemLanguage :German"},
      {"NONE", -1, SystemLanguage::Korean, "EN", "GetLanguage : languageInEditor :-1 systemLanguage :Korean"},
      {"", -1, SystemLanguage::Japanese, "JA", "GetLanguage : languageInEditor :-1 systemLanguage :Japanese"},
      {"", -1, SystemLanguage::Spanish, "ES", "GetLanguage : languageInEditor :-1 systemLanguage :Spanish"},
      {"", -1, SystemLanguage::ChineseTraditional, "CT",
       "GetLanguage : languageInEditor :-1 systemLanguage :ChineseTraditional"},
      {"", -1, SystemLanguage::Unknown, "EN", "GetLanguage : languageInEditor :-1 systemLanguage :Unknown"},
      {"", 6, SystemLanguage::English, "CN", "GetLanguage : languageInEditor :6 systemLanguage :Chinese"},
      {"", 40, SystemLanguage::German, "CN", "GetLanguage : languageInEditor :40 systemLanguage :ChineseSimplified"},
      {"", 14, SystemLanguage::German, "FR", "GetLanguage : languageInEditor :14 systemLanguage :French"},
      {"", 15, SystemLanguage::English, "DE", "GetLanguage : languageInEditor :15 systemLanguage :German"},
      {"", 23, SystemLanguage::German, "EN", "GetLanguage : languageInEditor :23 systemLanguage :Korean"},
      {"", -7, SystemLanguage::French, "FR", "GetLanguage : languageInEditor :-7 systemLanguage :French"},
      {"", 42, SystemLanguage::French, "EN", "GetLanguage : languageInEditor :42 systemLanguage :Unknown"},
      {"", 99, SystemLanguage::French, "EN", "GetLanguage : languageInEditor :99 systemLanguage :99"},
      {"th", 6, SystemLanguage::German, "th", "GetLanguage : languageInEditorStr :th systemLanguage :German"},
      {"none", -1, SystemLanguage::English, "none", "GetLanguage : languageInEditorStr :none systemLanguage :English"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.warning);
    log.Clear();
    LocalizationRead::languageInEditorStr = r.forced;
    LocalizationRead::languageInEditor = r.inEditor;
    engine::Application::SetSystemLanguage(r.device);
    EXPECT_EQ(LocalizationRead::GetLanguage(), r.code);
    EXPECT_EQ(log.Entries(ELogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.Contains(ELogLevel::Warning, r.warning));
  }
}

TEST_F(LocalizationTest, FallbackThroughTheResourceFolder) {
  Put("Localization/EN", Table("en", {"Game.Name"}, {"Hunting Ground"}));
  Put("Localization/B/DE", Table("de", {"Game.Name"}, {"Jagdrevier"}));
  Put("Localization/B/EN", Table("en-b", {"Game.Name"}, {"Hunting Ground B"}));
  Put("Localization/FR", Table("fr", {"Game.Name"}, {"Terrain"}));
  engine::Application::SetSystemLanguage(SystemLanguage::German);

  struct Row {
    std::string version;
    std::string forced;
    std::string text;
  };
  const std::vector<Row> rows = {
      {"B", "", "Jagdrevier"},          // the version folder's own table
      {"  ", "", "Hunting Ground"},     // a blank version name adds no folder; DE falls back to EN
      {"", "FR", "Terrain"},            // a forced code
      {"B", "FR", "Hunting Ground B"},  // the version folder has no FR: its EN
      {"", "fr", "Hunting Ground"},     // codes are used as written
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.version + "/" + r.forced);
    LocalizationRead::ResetStatics();
    const std::string version = r.version;
    LocalizationRead::SetVersionSource([version] { return version; });
    LocalizationRead::languageInEditorStr = r.forced;
    EXPECT_EQ(LocalizationRead::GetText("Game.Name"), r.text);
  }
  log.ExpectNoErrors();
}

TEST_F(LocalizationTest, InfoLineCarriesTheAssetText) {
  const std::string de = Table("de", {"k"}, {"v"});
  Put("Localization/DE", de);
  engine::Application::SetSystemLanguage(SystemLanguage::German);
  LocalizationRead::GetData();
  EXPECT_TRUE(log.Contains(ELogLevel::Info, "language: DE, tempAsset=" + de));

  LocalizationRead::ResetStatics();
  log.Clear();
  LocalizationRead::languageInEditorStr = "KR";
  LocalizationRead::GetData();
  EXPECT_TRUE(log.Contains(ELogLevel::Info, "language: KR, tempAsset="));
}

TEST_F(LocalizationTest, NoTableAtAllGivesTheErrorAndUndefinedKeys) {
  EXPECT_EQ(LocalizationRead::GetText("Menu.Title"), "[NoDefine]Menu.Title");
  EXPECT_EQ(LocalizationRead::GetText(""), "[NoDefine]");
  EXPECT_EQ(log.Count(ELogLevel::Error, "未检测到语言配置文件"), 1u);
  // Read once: later lookups neither read nor log again; a missing key is not logged.
  EXPECT_EQ(Warnings("GetLanguage"), 1u);
}

TEST_F(LocalizationTest, FirstUseIsKeptForTheProcess) {
  Put("Localization/EN", Table("en", {"k"}, {"english"}));
  Put("Localization/CN", Table("cn", {"k"}, {"中文"}));
  EXPECT_EQ(LocalizationRead::GetText("k"), "english");
  LocalizationRead::languageInEditorStr = "CN";
  EXPECT_EQ(LocalizationRead::GetText("k"), "english");
  // ReadData fills textData but not the lookup table.
  std::shared_ptr<TextTable> read = LocalizationRead::ReadData();
  EXPECT_EQ(read->get("k"), "中文");
  EXPECT_EQ(LocalizationRead::textData, read);
  EXPECT_EQ(LocalizationRead::GetText("k"), "english");
  EXPECT_NE(LocalizationRead::GetData(), read);
}

TEST_F(LocalizationTest, MultilineTurnsOnlyTheEscapes) {
  Put("Localization/EN", Table("en", {"a", "b", "c"}, {R"(one\ntwo\tthree)", "real\nbreak", R"(\\n)"}));
  EXPECT_EQ(LocalizationRead::GetMultilineText("a"), "one\ntwo\tthree");
  EXPECT_EQ(LocalizationRead::GetText("a"), R"(one\ntwo\tthree)");
  EXPECT_EQ(LocalizationRead::GetMultilineText("b"), "real\nbreak");
  EXPECT_EQ(LocalizationRead::GetMultilineText("c"), "\\\n");
  EXPECT_EQ(LocalizationRead::GetMultilineText("x"), "[NoDefine]x");
}

TEST_F(LocalizationTest, UnreadableTablesAreLoggedAndSkipped) {
  const std::string good = Table("en", {"k"}, {"english"});
  struct Row {
    std::string name;
    std::string de;  // the German table's text
    std::string reasonStart;
  };
  const std::vector<Row> rows = {
      {"not base64", "@@@not base64@@@", "Localization table 'Localization/DE' cannot be read: "},
      {"wrong key", SaveHelper::RijndaelEncrypt(R"({"type":"de"})", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"),
       "Localization table 'Localization/DE' cannot be read: "},
      {"bad json", Cipher(R"({"type":"de","dataKeys":[)"), "Localization table 'Localization/DE' cannot be read: json: "},
      {"keys not a list", Cipher(R"({"type":"de","dataKeys":"k","dataValues":["v"]})"),
       "Localization table 'Localization/DE' cannot be read: json: "},
      {"value not text", Cipher(R"({"type":"de","dataKeys":["k"],"dataValues":[1]})"),
       "Localization table 'Localization/DE' cannot be read: json: "},
      {"not an object", Cipher(R"(["k"])"), "Localization table 'Localization/DE' cannot be read: json: "},
  };
  engine::Application::SetSystemLanguage(SystemLanguage::German);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    LocalizationRead::ResetStatics();
    log.Clear();
    Put("Localization/DE", r.de);
    Put("Localization/EN", good);
    std::string text;
    EXPECT_NO_THROW(text = LocalizationRead::GetText("k"));
    EXPECT_EQ(text, "english");
    const auto errors = log.Entries(ELogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text.rfind(r.reasonStart, 0), 0u) << errors[0].text;
    EXPECT_EQ(errors[0].text.find(SaveHelper::M_KEY()), std::string::npos);

    // Both corrupt: each logged, then the missing-table error; read once.
    LocalizationRead::ResetStatics();
    log.Clear();
    Put("Localization/EN", r.de);
    EXPECT_NO_THROW(text = LocalizationRead::GetText("k"));
    EXPECT_EQ(text, "[NoDefine]k");
    EXPECT_NO_THROW(LocalizationRead::GetText("k"));
    EXPECT_EQ(log.Entries(ELogLevel::Error).size(), 3u);
    EXPECT_EQ(log.Count(ELogLevel::Error, "未检测到语言配置文件"), 1u);
    EXPECT_EQ(Warnings("GetLanguage"), 1u);
  }
}

TEST_F(LocalizationTest, MissingMembersReadAsEmpty) {
  Put("Localization/EN", Cipher(R"({"dataKeys":["a","b"]})"));
  EXPECT_EQ(LocalizationRead::GetText("a"), "[NoDefine]a");
  EXPECT_EQ(LocalizationRead::GetData()->count(), 0u);
  log.ExpectNoErrors();
}

TEST_F(LocalizationTest, LanguageDataPairsRepeatsAndPrints) {
  Put("Localization/EN", Table("en", {"a", "b", "a", "c"}, {"1", "2", "3"}));
  EXPECT_EQ(LocalizationRead::GetText("a"), "1");
  EXPECT_EQ(LocalizationRead::GetText("b"), "2");
  EXPECT_EQ(LocalizationRead::GetText("c"), "[NoDefine]c");  // one value short
  EXPECT_TRUE(log.Contains(ELogLevel::Warning, "Localization table 'en' repeats key 'a'"));

  LanguageData d;
  d.type = "demo";
  d.data->add("Game.Name", "狩猎场");
  d.data->add("Empty", "");
  EXPECT_EQ(d.ToString(), "Type:demo\nKey:[Game.Name] ==> Value:[狩猎场]\nKey:[Empty] ==> Value:[]");
  EXPECT_EQ(LanguageData{}.ToString(), "Type:");
}

TEST_F(LocalizationTest, LanguageDataSaveHelperRoundTrip) {
  LanguageData d;
  d.type = "round";
  d.data->set("z", "last");
  d.data->set("a", "first");
  d.data->set("狩猎", "场");
  d.OnBeforeSerialize();
  EXPECT_EQ(d.dataKeys, (std::vector<std::string>{"z", "a", "狩猎"}));
  const std::string file = (dir.path() / "table.txt").string();
  SaveHelper::SaveData(file, d);
  std::optional<LanguageData> back = SaveHelper::LoadData<LanguageData>(file);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->type, "round");
  EXPECT_EQ(back->dataKeys, d.dataKeys);
  EXPECT_EQ(back->dataValues, d.dataValues);
  EXPECT_EQ(back->ToString(), d.ToString());
}

TEST_F(LocalizationTest, SeamInstallsATableWithoutReading) {
  auto table = std::make_shared<TextTable>();
  table->set("k", "installed");
  LocalizationRead::InstallTable(table);
  EXPECT_EQ(LocalizationRead::GetText("k"), "installed");
  EXPECT_EQ(Warnings("GetLanguage"), 0u);
  LocalizationRead::SetText("k", "");
  EXPECT_EQ(LocalizationRead::GetText("k"), "[NoDefine]k");
  LocalizationRead::ResetStatics();
  EXPECT_FALSE(LocalizationRead::initialized());
  EXPECT_EQ(LocalizationRead::languageInEditor, -1);
}

// One table with non-Latin texts, read through the asset path from C++ and from scripts.
// The JSON text spells the last two entries with \u escapes (one a surrogate pair).
const char* kWorldJson = R"({"type":"world","dataKeys":["zh","zt","ja","ko","th","ru","astral","游戏.名称","esc","pair"],
  "dataValues":["狩猎场","狩獵場","狩り場","사냥터","สนามล่าสัตว์","Охотничьи угодья","🦌𠮷","中文键",
  "\u72e9\u730e\u573a","\ud83e\udd8c"]})";

class LocalizationScriptTest : public LocalizationTest {
 protected:
  void SetUp() override {
    script::RegisterEngineBindings(table);
    HuntGame::RegisterUiBindings(table);
    env = std::make_unique<script::ScriptEnv>(std::make_shared<testsupport::NoScriptModules>(), -1, table, script::ScriptEnvOptions{});
  }
  void TearDown() override { env.reset(); }
  std::string Run(const std::string& code) {
    return testsupport::RunAsText(*env, code, "threw: ");
  }

  script::BindingTable table;
  std::unique_ptr<script::ScriptEnv> env;
};

TEST_F(LocalizationTest, NonLatinTextsFromCpp) {
  Put("Localization/EN", Cipher(kWorldJson));
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"zh", "狩猎场"}, {"zt", "狩獵場"}, {"ja", "狩り場"}, {"ko", "사냥터"}, {"th", "สนามล่าสัตว์"},
      {"ru", "Охотничьи угодья"}, {"astral", "\xF0\x9F\xA6\x8C\xF0\xA0\xAE\xB7"}, {"游戏.名称", "中文键"},
      {"esc", "狩猎场"}, {"pair", "🦌"},
  };
  for (const auto& [key, text] : rows) EXPECT_EQ(LocalizationRead::GetText(key), text) << key;
  log.ExpectNoErrors();
}

TEST_F(LocalizationScriptTest, NonLatinTextsFromScripts) {
  Put("Localization/EN", Cipher(kWorldJson));
  const std::string L = "host.HuntGame.LocalizationRead";
  EXPECT_EQ(Run(L + ".GetText('zh') + '|' + " + L + ".GetText('zh').length"), "狩猎场|3");
  EXPECT_EQ(Run(L + ".GetText('th').length"), "12");
  EXPECT_EQ(Run(L + ".GetText('ru')"), "Охотничьи угодья");
  EXPECT_EQ(Run(L + ".GetText('astral').length + ',' + " + L + ".GetText('astral').codePointAt(0).toString(16) + ',' + " +
                L + ".GetText('astral').codePointAt(2).toString(16)"),
            "4,1f98c,20bb7");
  EXPECT_EQ(Run(L + ".GetText('游戏.名称')"), "中文键");
  EXPECT_EQ(Run(L + ".GetText('pair').codePointAt(0).toString(16)"), "1f98c");
  EXPECT_EQ(Run(L + ".GetText('Missing.Key')"), "[NoDefine]Missing.Key");
  EXPECT_EQ(Run(L + ".GetData().count + ',' + " + L + ".GetData().get('ko') + ',' + " + L + ".ReadData().get('zt')"),
            "10,사냥터,狩獵場");

  // A script-set forced code reaches C++ byte for byte.
  EXPECT_EQ(Run("(" + L + ".languageInEditorStr = '中文🦌', " + L + ".languageInEditorStr)"), "中文🦌");
  EXPECT_EQ(LocalizationRead::languageInEditorStr, "中文🦌");
  EXPECT_EQ(Run("(" + L + ".languageInEditor = 40, " + L + ".languageInEditor)"), "40");
  EXPECT_EQ(LocalizationRead::languageInEditor, 40);
}

TEST_F(LocalizationScriptTest, ScriptsReadConstantsAndUseTables) {
  const std::string L = "host.HuntGame.LocalizationRead";
  EXPECT_EQ(Run("[" + L + ".LANGUAGE_CHINESE, " + L + ".LANGUAGE_GERMAN, " + L + ".LANGUAGE_THAI].join()"), "CN,GE,TH");
  // Constants are read-only.
  Run(L + ".LANGUAGE_ENGLISH = 'XX'");
  EXPECT_EQ(Run(L + ".LANGUAGE_ENGLISH"), "EN");

  EXPECT_EQ(Run(R"((() => { const t = new host.HuntGame.TextTable();
      t.set('b', '2'); t.add('a', '1'); const again = t.add('b', 'x'); t.set('狩', '猎');
      const before = [t.count, t.contains('a'), again, t.get('b'), t.keys().join('/'), t.values().join('/')];
      t.remove('a');
      return before.concat([t.count, t.keys().join('/')]).join(); })())"),
            "3,true,false,2,b/a/狩,2/1/猎,2,b/狩");
  EXPECT_THAT(Run("new host.HuntGame.TextTable().get('nope')"), ::testing::StartsWith("threw: "));
  EXPECT_THAT(Run("new host.HuntGame.TextTable().get('nope')"), ::testing::HasSubstr("nope"));

  EXPECT_EQ(Run(R"((() => { const d = new host.HuntGame.LanguageData();
      d.type = 'js'; d.dataKeys = ['k', 'k', '鹿']; d.dataValues = ['v', 'w', '鹿角'];
      d.OnAfterDeserialize();
      return d.ToString() + '|' + d.data.count; })())"),
            "Type:js\nKey:[k] ==> Value:[v]\nKey:[鹿] ==> Value:[鹿角]|2");
  EXPECT_TRUE(log.Contains(ELogLevel::Warning, "Localization table 'js' repeats key 'k'"));
}

}  // namespace
