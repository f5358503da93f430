#include <gmock/gmock.h>

#include "FrameworkFixture.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/ObjectPoolComponent.h"
#include "platform/framework/ResourceComponent.h"
#include "support/LogCapture.h"

namespace {

using framework::DataRowBase;
using framework::UserData;
using ::testing::ElementsAre;

class DRScene : public DataRowBase {
 public:
  int Id() const override { return m_Id; }
  bool ParseDataRow(std::string_view line, const UserData&) override {
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return false;
    m_Id = std::stoi(std::string(line.substr(0, tab)));
    name = std::string(line.substr(tab + 1));
    return true;
  }
  std::string name;

 private:
  int m_Id = 0;
};

class ComponentTest : public fwtest::FrameworkTest {};

TEST_F(ComponentTest, DataTablesReadEveryRowLineOfTheirAsset) {
  framework::DataRowTypes::Register<DRScene>("HuntGame.DRScene");
  Base();
  Add<framework::ResourceComponent>();
  auto* events = Add<framework::EventComponent>();
  auto* tables = Add<framework::DataTableComponent>();
  Write("package/Assets/_Project_Assets/DataTables/Scene.txt",
        "# Id\tName\r\n#\tcomment\r\n\r\n1\tMenu\r\n  \n2\tHuntGround\n");
  std::vector<std::string> outcome;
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

  testsupport::LogCapture log;
  EXPECT_EQ(tables->CreateDataTable("HuntGame.DRScene"), nullptr);
  EXPECT_EQ(tables->CreateDataTable("HuntGame.DRNope", "x"), nullptr);
  EXPECT_EQ(log.Entries(engine::ELogLevel::Error).size(), 2u);
  EXPECT_TRUE(tables->CreateDataTable("HuntGame.DRScene", "Second"));
  EXPECT_FALSE(tables->GetDataTable("HuntGame.DRScene", "Second")->ParseData("1\tA\n1\tB\n"));
}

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
  EXPECT_EQ(pool->Spawn(), nullptr);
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
  EXPECT_EQ(loc->GetString("Game.Name"), "Hunt");
  EXPECT_EQ(loc->GetString("Nope"), "<NoKey>Nope");
  EXPECT_EQ(loc->GetString("Tips", 1, 3, "1.00 KB", "2.00 KB"), "1/3 files, 1.00 KB of 2.00 KB");
  EXPECT_EQ(loc->GetString("Odd", 1), "{0} and {");  // a text that does not fit stays as it is
  EXPECT_FALSE(loc->ParseData("not xml <"));
}

}  // namespace
