#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "RawSqlite.h"
#include "SaveTestSupport.h"
#include "save/SaveCoreCache.h"
#include "save/SaveCoreSqliteCInterface.h"
#include "save/SaveCoreSqliteKit.h"
#include "save/SaveCoreSqliteSingleThread.h"

namespace {

using engine::ELogLevel;
using HuntGame::SaveCore;

struct Variant {
  const char* name;
  std::function<std::shared_ptr<SaveCore>()> make;
  std::array<const char*, 5> types;
  double storedThird;  // text-bound values keep 15 digits; typed binds keep the double
};

void PrintTo(const Variant& v, std::ostream* os) { *os << v.name; }

class SqliteVariantTest : public savetest::SaveFixture, public ::testing::WithParamInterface<Variant> {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    // The kit works on a copy of a database shipped in the package folder.
    savetest::RawSqlite shipped(std::filesystem::path(engine::Application::dataPath()) / "variant.db",
                                SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  }
  void TearDown() override {
    HuntGame::SaveCoreSqliteKit::db.reset();
    SaveFixture::TearDown();
  }
};

TEST_P(SqliteVariantTest, StoresAtOnceInTheSharedLayout) {
  auto store = GetParam().make();
  store->Init("variant.db", std::nullopt);
  const std::string nasty = "k'; drop table \"savesOfInt\"; --";
  store->SaveInt("k", 7);
  store->SaveString("k", "seven");
  store->SaveFloat("f", 0.1f);
  store->SaveDouble("d", 1.0 / 3);
  store->SaveLong("l", INT64_MAX);
  store->SaveString(nasty, nasty);
  store->SaveInt("k", 8);

  savetest::RawSqlite raw(File("variant.db"));
  for (int i = 0; i < 5; ++i) {
    const std::string table = HuntGame::SqliteSaveSchema::kTableNames[i];
    const std::string sql = *raw.Value("select sql from sqlite_schema where name = ?1", {table});
    EXPECT_NE(sql.find(std::string("value ") + GetParam().types[i] + "\n)"), std::string::npos) << sql;
  }
  EXPECT_EQ(raw.Stored("savesOfInt", "k"), "8|integer");  // on disk at once, no writer
  EXPECT_EQ(raw.Stored("savesOfString", nasty), nasty + "|text");

  EXPECT_EQ(store->GetInt("k", 0), 8);
  EXPECT_EQ(store->GetString("k", "d"), "seven");
  EXPECT_EQ(store->GetFloat("f", 0), 0.1f);
  EXPECT_EQ(store->GetDouble("d", 0), GetParam().storedThird);
  EXPECT_EQ(store->GetLong("l", 0), INT64_MAX);
  EXPECT_EQ(store->GetString(nasty, "d"), nasty);
  EXPECT_EQ(store->GetInt("missing", -2), -2);
  EXPECT_TRUE(store->ConvertToCacheFormat()->cache->savesOfInt.empty());
  const auto head = store->GetMagicHead();
  EXPECT_EQ(std::string(head.begin(), head.end()), "R2Ivod.V003DATA:");

  store->ClearData();
  EXPECT_EQ(store->GetInt("k", -1), -1);
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "清除存档"));
}

INSTANTIATE_TEST_SUITE_P(
    Variants, SqliteVariantTest,
    ::testing::Values(
        Variant{"SingleThread", [] { return std::make_shared<HuntGame::SaveCoreSqliteSingleThread>(); },
                {"INTEGER", "REAL", "REAL", "INTEGER", ""}, 0.333333333333333},
        Variant{"CInterface", [] { return std::make_shared<HuntGame::SaveCoreSqliteCInterface>(); },
                {"INTEGER", "REAL", "NUMERIC", "INTEGER", "TEXT"}, 1.0 / 3},
        Variant{"Kit", [] { return std::make_shared<HuntGame::SaveCoreSqliteKit>(); },
                {"INTEGER", "REAL", "NUMERIC", "INTEGER", ""}, 0.333333333333333}),
    [](const auto& info) { return std::string(info.param.name); });

class SqliteVariantDetailTest : public savetest::SaveFixture {};

TEST_F(SqliteVariantDetailTest, SingleThreadClosesReopensAndWritesNonFiniteAsText) {
  HuntGame::SaveCoreSqliteSingleThread store;
  store.Init("single.db", std::nullopt);
  store.SaveFloat("nan", std::nanf(""));
  EXPECT_EQ(savetest::RawSqlite(File("single.db")).Stored("savesOfFloat", "nan"), "NaN|text");
  bool released = false;
  store.CloseAndDispose([&] { released = true; });
  EXPECT_TRUE(released);
  store.SaveInt("k", 1);
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "临时存储, 数据库还未开启"));
  EXPECT_EQ(store.GetInt("k", 3), 3);
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "数据库已经关闭, 将返回默认值"));
  store.ReOpenM2AndUnblockSave();
  store.SaveInt("k", 2);
  EXPECT_EQ(store.GetInt("k", 3), 2);
}

TEST_F(SqliteVariantDetailTest, CInterfaceChecksKeysAndTypesAndClosesAtQuit) {
  HuntGame::SaveCoreSqliteCInterface store;
  store.Init("c.db", std::nullopt);
  EXPECT_TRUE(log.Contains(ELogLevel::Info, "初始化语句"));
  store.SaveInt("", 5);
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "要存储的数据名是空, 它不会被存储, table=savesOfInt, val=5"));
  store.SaveString("猎", "x");
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "要存储的数据名不是 ASCII, name=猎, table=savesOfString, val=x"));
  EXPECT_EQ(store.GetString("猎", "d"), "x");

  savetest::RawSqlite raw(File("c.db"));
  ASSERT_TRUE(raw.Exec("insert into savesOfInt values ('t', 'text')"));
  EXPECT_EQ(store.GetInt("t", 4), 4);
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "读值, 表=savesOfInt, name=t, val=未知, 类型=3, 应该匹配的类型=[1]"));

  bool released = false;
  store.CloseAndDispose([&] { released = true; });
  EXPECT_FALSE(released);
  ASSERT_NE(store.hConnectionWrite(), nullptr);
  stepper.engine().Shutdown();
  EXPECT_EQ(store.hConnectionWrite(), nullptr);
}

TEST_F(SqliteVariantDetailTest, KitLogsItsStatementsAndNeedsAShippedDatabase) {
  HuntGame::SaveCoreSqliteKit store;
  EXPECT_THROW(store.Init("none.db", std::nullopt), HuntGame::SaveError);
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "SqliteKitDatabase: no shipped database none.db"));

  {
    savetest::RawSqlite shipped(std::filesystem::path(engine::Application::dataPath()) / "kit.db",
                                SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    ASSERT_TRUE(shipped.Exec("create table savesOfInt(name TEXT NOT NULL PRIMARY KEY, value INTEGER);"
                             "insert into savesOfInt values ('shipped', 1)"));
  }
  store.Init("kit.db", std::nullopt);
  EXPECT_TRUE(log.Contains(ELogLevel::Error,
                           "ExecuteScript,,," + HuntGame::SqliteSaveSchema::CreateTables(HuntGame::SaveCoreSqliteKit::kValueTypes)));
  EXPECT_EQ(store.GetInt("shipped", 0), 1);
  EXPECT_TRUE(log.Contains(ELogLevel::Error,
                           "ExecuteQuery,,,select * from savesOfInt where name = $name,,, dt=shipped|1, rows=1"));
  store.SaveInt("k", 2);
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "ExecuteScript, cmd= " + HuntGame::SqliteSaveSchema::InsertSql("savesOfInt") +
                                                 ";\n" + HuntGame::SqliteSaveSchema::UpdateSql("savesOfInt") + ";"));
  HuntGame::SaveCoreSqliteKit::db.reset();
  store.SaveInt("k", 3);
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "临时存储, 数据库还未开启"));
  EXPECT_EQ(store.GetInt("k", 9), 9);
}

}  // namespace
