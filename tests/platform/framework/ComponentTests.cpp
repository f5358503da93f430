/*
 * Tests the framework's data table, object pool and localization components by adding them to a
 * running framework and checking return values, stored contents and logged messages. A small row
 * type, a pooled object and a localization helper stand in for what a game would supply; the row
 * type and the helper are registered under a name and then created by that name. Work that ends in
 * a later frame, such as loading a table or reading the language setting, needs a step before its
 * result can be checked. Log captures are opened just before the calls whose messages are counted.
 */
#include <gmock/gmock.h>

#include "FrameworkFixture.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/ObjectPoolComponent.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/framework/SettingComponent.h"
#include "support/LogCapture.h"

namespace {

using framework::DataRowBase;
using framework::UserData;
using ::testing::ElementsAre;

// Reads a line of the form id, tab, name. std::stoi throws on text that does not begin with a
// number, so comment and blank lines must be dropped before a line gets here; "# Id\tName" has a
// tab and would pass the check for one.
class DRScene : public DataRowBase {
 public:
  int Id() const override { return m_Id; }
  bool ParseDataRow(std::string_view line, const UserData&) override {
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return false;
    m_Id = std::stoi(std::string(line.substr(0, tab)));
    // Only the first tab separates; further tabs become part of the name.
    name = std::string(line.substr(tab + 1));
    return true;
  }
  std::string name;

 private:
  int m_Id = 0;
};

// Adds nothing to the shared fixture and only gives these tests a suite name of their own.
class ComponentTest : public fwtest::FrameworkTest {};

TEST_F(ComponentTest, DataTablesReadEveryRowLineOfTheirAsset) {
  // Tables are created by type name, so the row type has to be registered before CreateDataTable
  // can find it.
  framework::DataRowTypes::Register<DRScene>("HuntGame.DRScene");
  Base();
  Add<framework::ResourceComponent>();
  auto* events = Add<framework::EventComponent>();
  auto* tables = Add<framework::DataTableComponent>();
  // Mixes both line endings with comment lines, an empty line and one of spaces only. Just the
  // lines with ids 1 and 2 are rows, hence the count of 2 below.
  Write("package/Assets/_Project_Assets/DataTables/Scene.txt",
        "# Id\tName\r\n#\tcomment\r\n\r\n1\tMenu\r\n  \n2\tHuntGround\n");
  std::vector<std::string> outcome;
  // Subscribed before the read starts, because success is reported by an event during the steps
  // that follow and not by the return value.
  events->Subscribe(framework::LoadDataTableSuccessEventArgs::EventId,
                    framework::EventHandler([&](const void*, framework::GameEventArgs& e) {
                      outcome.push_back("ok " + static_cast<framework::LoadDataTableSuccessEventArgs&>(e).DataTableAssetName);
                    }));

  framework::DataTableBase* table = tables->CreateDataTable("HuntGame.DRScene");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->FullName(), "HuntGame.DRScene");
  table->ReadData("Assets/_Project_Assets/DataTables/Scene.txt", 100, UserData("u"));
  Step(2);
  EXPECT_THAT(outcome, ElementsAre("ok Assets/_Project_Assets/DataTables/Scene.txt"));
  ASSERT_EQ(table->Count(), 2u);
  EXPECT_EQ(static_cast<DRScene*>(table->GetDataRow(2))->name, "HuntGround");

  // Counts the errors of the next two calls only: one repeats a table that exists, the other names
  // a row type that was not registered. The same row type under a second name is a separate table
  // and is allowed.
  testsupport::LogCapture log;
  EXPECT_EQ(tables->CreateDataTable("HuntGame.DRScene"), nullptr);
  EXPECT_EQ(tables->CreateDataTable("HuntGame.DRNope", "x"), nullptr);
  EXPECT_EQ(log.Entries(engine::ELogLevel::Error).size(), 2u);
  EXPECT_TRUE(tables->CreateDataTable("HuntGame.DRScene", "Second"));
  // Both lines use id 1, and a repeated id makes the whole parse report failure.
  EXPECT_FALSE(tables->GetDataTable("HuntGame.DRScene", "Second")->ParseData("1\tA\n1\tB\n"));
}

// Counts the calls the pool makes when it hands an object out and when it takes it back.
struct Pooled {
  void OnSpawn() { ++spawns; }
  void OnUnspawn() { ++unspawns; }
  int spawns = 0;
  int unspawns = 0;
};

TEST_F(ComponentTest, ObjectPoolsHandOutIdleObjects) {
  auto* pools = Add<framework::ObjectPoolComponent>();
  framework::ObjectPool<Pooled>* pool = pools->CreateObjectPool<Pooled>("Blood");
  EXPECT_EQ(pools->GetObjectPool<Pooled>("Blood"), pool);
  // An empty pool returns null and does not create an object; objects come in through Register.
  EXPECT_EQ(pool->Spawn(), nullptr);
  // The pool takes ownership, so the raw pointer is good only while the pool keeps the object.
  // Passing true registers it as already handed out: OnSpawn has run once and nothing is idle
  // until Unspawn, after which the same object comes back with a spawn count of 2.
  Pooled* a = pool->Register(std::make_unique<Pooled>(), true);
  EXPECT_EQ(a->spawns, 1);
  EXPECT_FALSE(pool->CanSpawn());
  pool->Unspawn(a);
  EXPECT_EQ(pool->Spawn(), a);
  EXPECT_EQ(a->spawns, 2);
  EXPECT_EQ(a->unspawns, 1);
  EXPECT_EQ(pool->Count(), 1u);
  EXPECT_EQ(pool->SpawnedCount(), 1u);
}

TEST_F(ComponentTest, LocalizationSpeaksEnglishUnlessTold) {
  auto* loc = Add<framework::LocalizationComponent>();
  EXPECT_EQ(framework::LanguageName(loc->GetLanguage()), "English");
  EXPECT_TRUE(loc->ParseData(R"(<Dictionaries>
      <Dictionary Language="English"><String Key="Game.Name" Value="Hunt"/>
        <String Key="Tips" Value="{0}/{1} files, {2} of {3}"/><String Key="Odd" Value="{0} and {"/></Dictionary>
      <Dictionary Language="ChineseSimplified"><String Key="Game.Name" Value="猎"/></Dictionary></Dictionaries>)"));
  // Both dictionaries define this key; the English text shows that only the one for the current
  // language was taken in.
  EXPECT_EQ(loc->GetString("Game.Name"), "Hunt");
  EXPECT_EQ(loc->GetString("Nope"), "<NoKey>Nope");
  // Arguments fill the placeholders by index and may mix numbers and strings.
  EXPECT_EQ(loc->GetString("Tips", 1, 3, "1.00 KB", "2.00 KB"), "1/3 files, 1.00 KB of 2.00 KB");
  EXPECT_EQ(loc->GetString("Odd", 1), "{0} and {");  // a text that does not fit stays as it is
  EXPECT_FALSE(loc->ParseData("not xml <"));
}

TEST_F(ComponentTest, RawStringsTakeOnlyNewNonEmptyKeys) {
  auto* loc = Add<framework::LocalizationComponent>();
  EXPECT_TRUE(loc->AddRawString("A", "1"));
  EXPECT_FALSE(loc->AddRawString("A", "2"));
  EXPECT_FALSE(loc->AddRawString("", "3"));
  // An empty text is allowed, only an empty key is not. So "A", still with its first text, and
  // this key make the count of 2.
  EXPECT_TRUE(loc->AddRawString("键", ""));
  EXPECT_EQ(loc->GetString("A"), "1");
  EXPECT_TRUE(loc->HasRawString("键"));
  EXPECT_FALSE(loc->HasRawString(""));
  EXPECT_EQ(loc->DictionaryCount(), 2u);
}

// The stock reader goes on past a bad entry: the empty key silently, the repeated one with a warning.
TEST_F(ComponentTest, TheDefaultHelperSkipsBadEntriesAndGoesOn) {
  auto* loc = Add<framework::LocalizationComponent>();
  EXPECT_EQ(loc->m_LocalizationHelperTypeName, "framework.DefaultLocalizationHelper");
  testsupport::LogCapture log;
  EXPECT_TRUE(loc->ParseData(R"(<Dictionaries><Dictionary Language="English">
      <String Key="A" Value="1"/><String Key="" Value="x"/><String Key="A" Value="2"/><String Key="B" Value="3"/>
      </Dictionary></Dictionaries>)"));
  EXPECT_EQ(loc->GetString("A"), "1");
  EXPECT_EQ(loc->GetString("B"), "3");
  EXPECT_EQ(log.Count(engine::ELogLevel::Warning,
                      "Can not add raw string with key 'A' which may be invalid or duplicate."), 1u);
  // The total is checked too, which proves that the empty key added no warning of its own.
  EXPECT_EQ(log.Entries(engine::ELogLevel::Warning).size(), 1u);
  EXPECT_FALSE(loc->ParseData("<Other/>"));
}

// The component creates the helper from its registered name and the test has no instance to ask,
// so the records are static. They outlive a test, which is why the counter is set to 0 before use.
class CountingHelper : public framework::LocalizationHelper {
 public:
  static inline int calls = 0;
  static inline std::string lastData;
  bool ParseData(framework::LocalizationComponent& manager, std::string_view text,
                 const framework::UserData& userData) override {
    ++calls;
    lastData = std::string(userData.text());
    return manager.AddRawString("Counted", text);
  }
};

TEST_F(ComponentTest, TheHelperIsChosenByTypeNameAndAnUnknownOneFallsBack) {
  framework::LocalizationHelpers::Register<CountingHelper>("Test.CountingHelper");
  EXPECT_TRUE(framework::LocalizationHelpers::Has("Test.CountingHelper"));
  EXPECT_TRUE(framework::LocalizationHelpers::Has("framework.DefaultLocalizationHelper"));
  EXPECT_EQ(framework::LocalizationHelpers::Create("Test.Nope"), nullptr);

  auto* loc = Add<framework::LocalizationComponent>();
  loc->m_LocalizationHelperTypeName = "Test.CountingHelper";
  CountingHelper::calls = 0;
  EXPECT_TRUE(loc->ParseData("raw", framework::UserData(std::string("tag"))));
  EXPECT_EQ(CountingHelper::calls, 1);
  EXPECT_EQ(CountingHelper::lastData, "tag");
  EXPECT_EQ(loc->GetString("Counted"), "raw");

  testsupport::LogCapture log;
  // The name is changed after the first helper has been used, and the next parse follows the new
  // name. As it is unknown, one error is logged and the default helper reads the XML; the counter
  // staying at 1 shows that the earlier helper was not used again.
  loc->m_LocalizationHelperTypeName = "Test.Nope";
  EXPECT_TRUE(loc->ParseData(R"(<Dictionaries><Dictionary Language="English"><String Key="K" Value="V"/>
      </Dictionary></Dictionaries>)"));
  EXPECT_EQ(loc->GetString("K"), "V");
  EXPECT_EQ(CountingHelper::calls, 1);
  EXPECT_EQ(log.Entries(engine::ELogLevel::Error).size(), 1u);
  EXPECT_NE(dynamic_cast<framework::DefaultLocalizationHelper*>(&loc->Helper()), nullptr);
}

// The language comes from the setting only when it names one; a copy keeps helper name and texts.
TEST_F(ComponentTest, TheLanguageSettingIsTakenAtStartWhenItNamesALanguage) {
  // A null stored value means that no setting is written at all, which is a different case from an
  // empty string.
  struct Case {
    const char* stored;
    const char* expected;
  };
  for (const Case& c : {Case{"ChineseSimplified", "ChineseSimplified"}, Case{"Klingon", "English"},
                        Case{"", "English"}, Case{nullptr, "English"}}) {
    SCOPED_TRACE(c.stored == nullptr ? "(none)" : c.stored);
    auto* object = engine::GameObject::Create("Framework");
    auto* settings = object->AddComponent<framework::SettingComponent>();
    // Clears what an earlier case stored; otherwise the case without a setting could pick up a
    // language left behind.
    settings->RemoveAll();
    // Must come before the step, since the language is read when the component starts and not when
    // it is added.
    if (c.stored != nullptr) settings->SetString("Setting.Language", c.stored);
    auto* loc = object->AddComponent<framework::LocalizationComponent>();
    Step();
    EXPECT_EQ(framework::LanguageName(loc->GetLanguage()), c.expected);
    // Each case builds a framework of its own, so this one is shut down and its object destroyed
    // at once, before the next case adds the same components again.
    framework::FrameworkEntry::Shutdown();
    engine::DestroyImmediate(object);
  }
}

}  // namespace
