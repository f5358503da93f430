/*
 * Runs the XML dictionary reader against a live localization component: directly at first, then
 * through the component and from a script. The reader picks the blocks of the component's current
 * language and adds their strings to the component, so the tests look for the outcome there. It
 * stops at the first entry the component refuses, which is why a test that reads a text again
 * empties the component in between.
 */
#include <gmock/gmock.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "UiFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/Bindings.h"
#include "platform/framework/FrameworkEntry.h"
#include "platform/framework/FrameworkTypes.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/script/EngineBindings.h"
#include "platform/script/ScriptEnv.h"
#include "support/LogCapture.h"
#include "ui/UiScripts.h"
#include "ui/Bindings.h"
#include "ui/UiTypes.h"
#include "ui/localization/XmlLocalizationHelper.h"

namespace {

using engine::ELogLevel;
using framework::Language;
using framework::LocalizationComponent;
using HuntGame::XmlLocalizationHelper;

constexpr const char* kDuplicateWarning = "Can not add raw string with key '{0}' which may be invalid or duplicate.";

// The three characters of {0} are swapped for the key, so A gives "with key 'A' which", and an
// empty key leaves two quotes side by side.
std::string Warning(const std::string& key) {
  std::string text = kDuplicateWarning;
  text.replace(text.find("{0}"), 3, key);
  return text;
}

// Game.Name has a different value in each language, so reading the wrong one shows. Simplified
// Chinese is split over two blocks, so a reader that stopped after the first match would miss
// Second.Block.
constexpr const char* kTwoLanguages = R"(<?xml version="1.0" encoding="UTF-8"?>
<Dictionaries>
  <Dictionary Language="English">
    <String Key="Game.Name" Value="Hunting Ground"/>
    <String Key="Only.English" Value="yes"/>
  </Dictionary>
  <Dictionary Language="ChineseSimplified">
    <String Key="Game.Name" Value="狩猎场"/>
    <String Key="游戏.提示" Value="正在更新 {0}/{1}"/>
  </Dictionary>
  <Dictionary Language="ChineseSimplified">
    <String Key="Second.Block" Value="第二"/>
  </Dictionary>
</Dictionaries>)";

class XmlLocalizationTest : public testsupport::UiFixture {
 protected:
  void SetUp() override {
    framework::RegisterFrameworkTypes();
    HuntGame::RegisterUiTypes();
    // The object name matters: the script test finds the component through
    // GameObject.Find("Framework").
    loc = engine::GameObject::Create("Framework")->AddComponent<LocalizationComponent>();
  }
  void TearDown() override { framework::FrameworkEntry::Shutdown(); }

  bool Parse(std::string_view text) { return helper.ParseData(*loc, text, {}); }

  XmlLocalizationHelper helper;
  LocalizationComponent* loc = nullptr;
};

TEST_F(XmlLocalizationTest, OnlyTheCurrentLanguageIsRead) {
  // No language has been set yet; the test relies on the component starting in English.
  EXPECT_TRUE(Parse(kTwoLanguages));
  EXPECT_EQ(loc->GetString("Game.Name"), "Hunting Ground");
  EXPECT_EQ(loc->DictionaryCount(), 2u);

  // Without this, Game.Name would still be there from the English read, and the Chinese one would
  // stop at it as a duplicate.
  loc->RemoveAllRawStrings();
  loc->SetLanguage(Language::ChineseSimplified);
  EXPECT_TRUE(Parse(kTwoLanguages));
  EXPECT_EQ(loc->GetString("Game.Name"), "狩猎场");
  EXPECT_EQ(loc->GetString("游戏.提示", 1, 3), "正在更新 1/3");
  EXPECT_EQ(loc->GetString("Second.Block"), "第二");
  EXPECT_FALSE(loc->HasRawString("Only.English"));

  loc->RemoveAllRawStrings();
  loc->SetLanguage(Language::Japanese);  // no dictionary of its own: nothing, and that is no failure
  EXPECT_TRUE(Parse(kTwoLanguages));
  EXPECT_EQ(loc->DictionaryCount(), 0u);
}

// At the first entry that cannot be added the read stops: a warning, false, what came before is kept.
TEST_F(XmlLocalizationTest, TheFirstFailedAddStopsTheRead) {
  struct Case {
    const char* name;
    const char* entries;
    const char* badKey;
  };
  // An entry without a Key attribute is reported just like one with an empty key. A comes first
  // and C last in each row, so A shows what is kept and C what is no longer read.
  const Case cases[] = {
      {"repeated in the text", R"(<String Key="A" Value="1"/><String Key="A" Value="2"/><String Key="C" Value="3"/>)", "A"},
      {"empty key", R"(<String Key="A" Value="1"/><String Key="" Value="2"/><String Key="C" Value="3"/>)", ""},
      {"no key at all", R"(<String Key="A" Value="1"/><String Value="2"/><String Key="C" Value="3"/>)", ""},
      {"present before", R"(<String Key="A" Value="1"/><String Key="Old" Value="2"/><String Key="C" Value="3"/>)", "Old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    loc->RemoveAllRawStrings();
    // Old gives the last row its clash, and it must come through each row with its value
    // unchanged.
    ASSERT_TRUE(loc->AddRawString("Old", "kept"));
    testsupport::LogCapture log;
    // D sits in a second matching block: the stop has to end the whole read, not just the current
    // block.
    const std::string text = std::string("<Dictionaries><Dictionary Language=\"English\">") + c.entries +
                             "</Dictionary><Dictionary Language=\"English\"><String Key=\"D\" Value=\"4\"/>" +
                             "</Dictionary></Dictionaries>";
    EXPECT_FALSE(Parse(text));
    EXPECT_EQ(loc->GetString("A"), "1");
    EXPECT_EQ(loc->GetString("Old"), "kept");
    EXPECT_FALSE(loc->HasRawString("C"));
    EXPECT_FALSE(loc->HasRawString("D"));
    EXPECT_EQ(log.Entries(ELogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.Contains(ELogLevel::Warning, Warning(c.badKey)));
  }
}

TEST_F(XmlLocalizationTest, TextThatIsNotADictionaryFileIsRefused) {
  // Broken XML, empty text, a wrong root, and the right element one level too deep. Just the start
  // of the warning is compared.
  for (const char* text : {"not xml <", "", "<Dictionary Language=\"English\"/>", "<Root><Dictionaries/></Root>"}) {
    SCOPED_TRACE(text);
    testsupport::LogCapture log;
    EXPECT_FALSE(Parse(text));
    ASSERT_EQ(log.Entries(ELogLevel::Warning).size(), 1u);
    EXPECT_THAT(log.Entries(ELogLevel::Warning)[0].text, ::testing::StartsWith("Can not parse dictionary data: "));
  }
  EXPECT_EQ(loc->DictionaryCount(), 0u);
  // An empty dictionary file is valid: it adds nothing and still returns true.
  EXPECT_TRUE(Parse("<Dictionaries/>"));
}

// Character references read as the same UTF-8 as the characters written out, beyond U+FFFF too.
TEST_F(XmlLocalizationTest, CharacterReferencesReadAsTheirCharacters) {
  loc->SetLanguage(Language::ChineseSimplified);
  // References are resolved in keys as well as values: the one with hex 540D is looked up as 名.
  // Decimal 129420 is hex 1F98C. The escaped angle brackets in the last entry become text, not
  // elements.
  EXPECT_TRUE(Parse(R"(<Dictionaries><Dictionary Language="ChineseSimplified">
      <String Key="&#x540D;" Value="&#x72E9;&#x730E;&#x573A;"/>
      <String Key="deer" Value="&#129420;&#x20BB7;"/>
      <String Key="thai" Value="&#x0E2A;&#x0E19;&#x0E32;&#x0E21;&#x0E25;&#x0E48;&#x0E32;"/>
      <String Key="mixed" Value="&lt;b&gt;Охота&lt;/b&gt; &amp; 狩り"/>
    </Dictionary></Dictionaries>)"));
  EXPECT_EQ(loc->GetString("名"), "狩猎场");
  EXPECT_EQ(loc->GetString("deer"), "🦌𠮷");
  EXPECT_EQ(loc->GetString("thai"), "สนามล่า");
  EXPECT_EQ(loc->GetString("mixed"), "<b>Охота</b> & 狩り");
}

TEST_F(XmlLocalizationTest, TheComponentUsesTheHelperItsSceneNames) {
  const std::string repeated = R"(<Dictionaries><Dictionary Language="English">
      <String Key="A" Value="1"/><String Key="A" Value="2"/><String Key="B" Value="3"/></Dictionary></Dictionaries>)";
  // The stock reader goes on past the repeated key; the XML helper stops there.
  EXPECT_TRUE(loc->ParseData(repeated));
  EXPECT_TRUE(loc->HasRawString("B"));

  loc->RemoveAllRawStrings();
  // The name changes after the stock helper has already parsed, so the component must not hold on
  // to the helper it used before.
  loc->m_LocalizationHelperTypeName = std::string(XmlLocalizationHelper::kTypeName);
  EXPECT_NE(dynamic_cast<XmlLocalizationHelper*>(&loc->Helper()), nullptr);
  EXPECT_FALSE(loc->ParseData(repeated));
  EXPECT_EQ(loc->GetString("A"), "1");
  EXPECT_FALSE(loc->HasRawString("B"));
}

TEST_F(XmlLocalizationTest, ScriptsReadDictionariesThroughTheHelper) {
  script::BindingTable table;
  script::RegisterEngineBindings(table);
  framework::RegisterFrameworkBindings(table);
  HuntGame::RegisterUiBindings(table);
  script::ScriptEnv env(std::make_shared<testsupport::NoScriptModules>(), -1, table, script::ScriptEnvOptions{});
  const auto run = [&env](const std::string& code) {
    return testsupport::RunAsText(env, code, "threw: ");
  };
  // From the left: false because 名 comes twice, the first value kept, its length of 3 in UTF-16
  // units, one string stored, an empty key refused, and 名 present.
  EXPECT_EQ(run(R"((() => {
      const loc = host.engine.GameObject.Find("Framework").GetComponent('framework.LocalizationComponent');
      loc.Language = host.framework.Language.ChineseSimplified;
      const helper = new host.HuntGame.XmlLocalizationHelper();
      const ok = helper.ParseData(loc, '<Dictionaries><Dictionary Language="ChineseSimplified">' +
          '<String Key="名" Value="&#x72E9;猎场"/><String Key="名" Value="again"/></Dictionary></Dictionaries>');
      const name = loc.GetString("名");
      return [ok, name, name.length, loc.DictionaryCount, loc.AddRawString("", "x"), loc.HasRawString("名")].join("|");
    })())"),
            "false|狩猎场|3|1|false|true");
}

}  // namespace
