/*
 * Checks how UI texts choose a font by language code and take their string by key. A test usually
 * creates a manager with a font list and then adds a localising component to an object that
 * already has a text; the component does its work on waking, so manager, language code and text
 * table have to be in place before that. Code and table are static state of LocalizationRead,
 * shared by all the components. The last fixture sets the same fields from scripts and reads them
 * back in C++.
 */
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "UiScripts.h"
#include "platform/engine/ui/Font.h"
#include "platform/engine/ui/Text.h"
#include "platform/script/EngineBindings.h"
#include "platform/script/ScriptEnv.h"
#include "platform/engine/ObjectTemplate.h"
#include "ui/Bindings.h"
#include "ui/UiTypes.h"
#include "ui/localization/LocalizationRead.h"
#include "ui/localization/LocalizedText.h"
#include "ui/localization/TextTable.h"

namespace {

using engine::ELogLevel;
using engine::Font;
using HuntGame::LocalFontConfig;
using HuntGame::LocalizationManager;
using HuntGame::LocalizationRead;
using HuntGame::LocalizedText;
using HuntGame::StaticLocalizedText;

// Only the start of the logged message; the manager's type name and the ending are matched
// separately where this is used.
constexpr const char* kNoManager = "Cannot find singleton instance of";

class LocalizedTextTest : public testsupport::UiFixture {
 protected:
  // The language code is static, and tests here leave it at values such as "EN" or "TH", so it is
  // set again for each test.
  LocalizedTextTest() { LocalizationRead::languageInEditorStr = "CN"; }

  // The configs are assigned after the component has been added. That is early enough because the
  // font is chosen at the first GetLocalFont call, but a text made before this returns would not
  // see them.
  LocalizationManager* Manager(std::vector<LocalFontConfig> configs) {
    auto* m = engine::GameObject::Create("Localization")->AddComponent<LocalizationManager>();
    m->LocalFontConfigs = std::move(configs);
    return m;
  }

  // A UI text with the template font "Template", then the localising component (its Awake runs Init).
  template <class L = LocalizedText>
  engine::Text* MakeText(L** out = nullptr) {
    engine::GameObject* go = engine::GameObject::CreateUI("Label");
    auto* text = go->AddComponent<engine::Text>();
    text->SetFont(templateFont);
    text->SetText("template");
    // Added last: waking looks for a text on the same object, and the font and string set above
    // are what the tests later expect to be kept or replaced.
    L* l = go->AddComponent<L>();
    if (out != nullptr) *out = l;
    return text;
  }

  // Tests compare these pointers with fonts that JSON or a script asked for by name, so they rely
  // on one name giving one Font object.
  std::shared_ptr<Font> templateFont = Font::Named("Template");
  std::shared_ptr<Font> cn = Font::Named("NotoSansSC");
  std::shared_ptr<Font> cn2 = Font::Named("SecondCN");
  std::shared_ptr<Font> en = Font::Named("Roboto");
};

TEST_F(LocalizedTextTest, CodeChoosesTheFirstExactMatchOrKeepsTheTemplateFont) {
  struct Row {
    std::string code;
    std::vector<LocalFontConfig> configs;
    std::string font;  // the text's font after Init
  };
  // In the first row the search passes over "EN", stops at the first "CN" and takes NotoSansSC;
  // SecondCN is not reached. Where nothing usable is found, the text has to keep "Template"
  // instead of losing its font.
  const std::vector<Row> rows = {
      {"CN", {{"EN", en}, {"CN", cn}, {"CN", cn2}}, "NotoSansSC"},
      {"EN", {{"EN", en}, {"CN", cn}}, "Roboto"},
      {"cn", {{"CN", cn}}, "Template"},          // codes compare exactly
      {"CN", {{"CN ", cn}}, "Template"},
      {"TH", {{"EN", en}, {"CN", cn}}, "Template"},  // no entry for the language
      {"CN", {}, "Template"},
      {"CN", {{"CN", nullptr}, {"CN", cn}}, "Template"},  // the first match wins even without a font
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code + " -> " + row.font);
    LocalizationRead::languageInEditorStr = row.code;
    LocalizationManager* m = Manager(row.configs);
    engine::Text* text = MakeText();
    ASSERT_NE(text->font(), nullptr);
    EXPECT_EQ(text->font()->name, row.font);
    // The manager counts as initialized in the rows without a match as well, and a miss is not
    // logged as an error.
    EXPECT_TRUE(m->initialized());
    log.ExpectNoErrors();
    // A manager keeps its first decision, so one left over from this row could answer the next
    // row's lookup with a stale font.
    engine::DestroyImmediate(m->gameObject());
    engine::DestroyImmediate(text->gameObject());
  }
}

TEST_F(LocalizedTextTest, TheFontIsChosenOnceAndStaysAfterTheCodeChanges) {
  LocalizationManager* m = Manager({{"EN", en}, {"CN", cn}});
  EXPECT_EQ(m->GetLocalFont(), cn);
  LocalizationRead::languageInEditorStr = "EN";
  // The list does hold an "EN" entry, so getting cn here means the stored choice is returned
  // without a new search. A text made afterwards gets the same stored font.
  EXPECT_EQ(m->GetLocalFont(), cn);
  EXPECT_EQ(MakeText()->font(), cn);

  // Whether or not one matched, a manager decides once.
  LocalizationManager none;
  none.LocalFontConfigs = {{"EN", en}};
  LocalizationRead::languageInEditorStr = "TH";
  EXPECT_EQ(none.GetLocalFont(), nullptr);
  // This list would match "TH", but the first call has already recorded the miss and it is not
  // searched again.
  none.LocalFontConfigs = {{"TH", en}};
  EXPECT_EQ(none.GetLocalFont(), nullptr);
  EXPECT_TRUE(none.initialized());
}

TEST_F(LocalizedTextTest, WithoutAManagerTheTextKeepsItsFontAndTheLookupIsRetried) {
  engine::Text* a = MakeText();
  EXPECT_EQ(a->font(), templateFont);
  EXPECT_EQ(a->text(), "template");
  EXPECT_EQ(log.Entries(ELogLevel::Error).size(), 1u);
  EXPECT_THAT(log.Entries(ELogLevel::Error).front().text,
              ::testing::AllOf(::testing::StartsWith(kNoManager), ::testing::HasSubstr("LocalizationManager"),
                               ::testing::EndsWith(" in scene or resources")));

  // One added later is found by the next text.
  Manager({{"CN", cn}});
  EXPECT_EQ(MakeText()->font(), cn);
  EXPECT_EQ(a->font(), templateFont);  // nothing re-localises a text already made
  // Still the single error from the first text: the second lookup found the manager and logged
  // nothing.
  EXPECT_EQ(log.Entries(ELogLevel::Error).size(), 1u);
}

TEST_F(LocalizedTextTest, WithoutATextComponentNothingHappens) {
  engine::GameObject* go = engine::GameObject::CreateUI("NoText");
  auto* l = go->AddComponent<LocalizedText>();
  auto* s = engine::GameObject::CreateUI("NoText2")->AddComponent<StaticLocalizedText>();
  s->LocalKey = "Game.Name";
  // Init is called by hand on top of the run at waking, so both ways in have to cope with a
  // missing text.
  l->Init();
  s->Init();
  // Not even the manager is looked up, so no error.
  log.ExpectNoErrors();
  // The static text has a key to look up, yet without a text to fill it does not get as far as the
  // string table.
  EXPECT_FALSE(LocalizationRead::initialized());
}

TEST_F(LocalizedTextTest, StaticTextTakesItsTextByKeyAndKeepsTheTemplateFont) {
  auto table = std::make_shared<HuntGame::TextTable>();
  table->set("Game.Name", "狩猎场🦌");
  LocalizationRead::InstallTable(table);
  // A manager with a matching font is present on purpose. Without it, the unchanged font below
  // would not show that static texts leave the font alone.
  Manager({{"CN", cn}});

  engine::GameObject* go = engine::GameObject::CreateUI("Title");
  auto* text = go->AddComponent<engine::Text>();
  text->SetFont(templateFont);
  // Set in the template before the component wakes: add it inactive, as a template does.
  go->SetActive(false);
  auto* s = go->AddComponent<StaticLocalizedText>();
  s->LocalKey = "Game.Name";
  go->SetActive(true);
  EXPECT_EQ(text->text(), "狩猎场🦌");
  EXPECT_EQ(text->font(), templateFont);

  s->LocalKey = "Missing.Key";
  // Init may run again and reads the current key. A key that is not in the table shows up as
  // "[NoDefine]" plus the key, and no error is logged.
  s->Init();
  EXPECT_EQ(text->text(), "[NoDefine]Missing.Key");
  log.ExpectNoErrors();
}

// A screen template: the manager's font list and the texts' keys come from the template, and both kinds of
// text localise themselves when the screen is made.
constexpr const char* kScreen = R"({"root": {"name": "Screen", "layer": "UI", "rect": {},
  "components": [{"type": "engine.Canvas"},
                 {"type": "HuntGame.LocalizationManager", "fields": {"LocalFontConfigs": [
                     {"Language": "EN", "Font": "Roboto"}, {"Language": "CN", "Font": "NotoSansSC"}]}}],
  "children": [
    {"name": "Title", "layer": "UI", "rect": {},
     "components": [{"type": "engine.Text", "fields": {"m_Text": "template", "m_Font": "Template"}},
                    {"type": "HuntGame.StaticLocalizedText", "fields": {"LocalKey": "Game.Name"}}]},
    {"name": "Body", "layer": "UI", "rect": {},
     "components": [{"type": "engine.Text", "fields": {"m_Text": "body", "m_Font": "Template"}},
                    {"type": "HuntGame.LocalizedText"}]}]}})";

TEST_F(LocalizedTextTest, ATemplateScreenLocalisesItsTextsWhenMade) {
  // The initialiser of a static local runs once per process, so the types are registered a single
  // time even when the test is repeated.
  static const bool registered = (HuntGame::RegisterUiTypes(), true);
  (void)registered;
  auto table = std::make_shared<HuntGame::TextTable>();
  table->set("Game.Name", "狩猎场");
  LocalizationRead::InstallTable(table);
  engine::AssetResult r = engine::ObjectTemplate::FromJson(kScreen, "Screen");
  ASSERT_TRUE(r.ok()) << r.message;
  engine::GameObject* screen = engine::Instantiate(*std::static_pointer_cast<engine::ObjectTemplate>(r.asset));
  auto* title = screen->transform()->Find("Title")->gameObject()->GetComponent<engine::Text>();
  auto* body = screen->transform()->Find("Body")->gameObject()->GetComponent<engine::Text>();
  // The two kinds split the work: StaticLocalizedText replaces the string and leaves the font,
  // while LocalizedText replaces the font and leaves the string.
  EXPECT_EQ(title->text(), "狩猎场");
  EXPECT_EQ(title->font()->name, "Template");
  EXPECT_EQ(body->text(), "body");
  EXPECT_EQ(body->font(), cn);
  auto* m = screen->GetComponent<LocalizationManager>();
  ASSERT_EQ(m->LocalFontConfigs.size(), 2u);
  EXPECT_EQ(m->LocalFontConfigs[0].Language, "EN");
  // The template names its font by a string; by now it has been resolved to the shared Font
  // object.
  EXPECT_EQ(m->LocalFontConfigs[0].Font, en);
  log.ExpectNoErrors();

  // A malformed entry fails the template load with its place named.
  engine::AssetResult bad = engine::ObjectTemplate::FromJson(
      R"({"root": {"name": "M", "components": [{"type": "HuntGame.LocalizationManager",
          "fields": {"LocalFontConfigs": [{"Language": 3}]}}]}})", "M");
  EXPECT_FALSE(bad.ok());
  EXPECT_THAT(bad.message, ::testing::HasSubstr("Language"));
}

// Runs the same components through a script environment. The environment is built from the binding
// table, so the engine and UI bindings are both registered first.
class LocalizedTextScriptTest : public LocalizedTextTest {
 protected:
  void SetUp() override {
    script::RegisterEngineBindings(table);
    HuntGame::RegisterUiBindings(table);
    env = std::make_unique<script::ScriptEnv>(std::make_shared<testsupport::NoScriptModules>(), -1, table, script::ScriptEnvOptions{});
  }
  // Ends the environment while the base fixture's members still exist.
  void TearDown() override { env.reset(); }
  std::string Run(const std::string& code) { return testsupport::RunAsText(*env, code, "threw: "); }

  script::BindingTable table;
  std::unique_ptr<script::ScriptEnv> env;
};

TEST_F(LocalizedTextScriptTest, ScriptsSetKeysAndFontConfigs) {
  StaticLocalizedText* s = nullptr;
  // The object is called "Label", the name the script searches for.
  MakeText<StaticLocalizedText>(&s);
  // A script-set key reaches C++ byte for byte, astral characters included.
  EXPECT_EQ(Run("(() => { const l = host.engine.GameObject.Find('Label').GetComponent(host.HuntGame.StaticLocalizedText);"
                " l.LocalKey = '鹿角.🦌\\u00e9'; return l.LocalKey; })()"),
            "鹿角.🦌é");
  // The deer is one four-byte UTF-8 sequence here, although a script string holds it as two UTF-16
  // units. Converting each unit by itself would give six bytes.
  EXPECT_EQ(s->LocalKey, "\xE9\xB9\xBF\xE8\xA7\x92.\xF0\x9F\xA6\x8C\xC3\xA9");

  // Starts with an empty list that the script fills before its first GetLocalFont call; asking for
  // the font earlier would have fixed the choice at none.
  LocalizationManager* m = Manager({});
  EXPECT_EQ(Run(R"((() => { const m = host.HuntGame.LocalizationManager.instance;
      const c = new host.HuntGame.LocalFontConfig(); c.Language = 'CN'; c.Font = host.engine.Font.Named('NotoSansSC');
      m.LocalFontConfigs = [c];
      return m.LocalFontConfigs.length + ',' + m.LocalFontConfigs[0].Language + ',' + m.GetLocalFont().name; })())"),
            "1,CN,NotoSansSC");
  ASSERT_EQ(m->LocalFontConfigs.size(), 1u);
  EXPECT_EQ(m->LocalFontConfigs[0].Font, cn);
  EXPECT_EQ(m->GetLocalFont(), cn);
}

}  // namespace
