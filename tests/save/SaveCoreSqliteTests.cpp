#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <thread>

#include "RawSqlite.h"
#include "SaveTestSupport.h"
#include "save/SaveCoreCache.h"
#include "support/SdkStandInScope.h"

namespace {

using engine::ELogLevel;
using HuntGame::LumPrefs;
using HuntGame::SaveCoreSqlite;
using namespace std::chrono_literals;

class SqliteStoreTest : public savetest::SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    // Batches land only when a test flushes, unless it asks for the periodic writer.
    SaveCoreSqlite::SetWriterPeriod(std::chrono::hours(1));
  }
  std::filesystem::path Db() const { return File("savefile_sqlite.dat"); }
  SaveCoreSqlite& Store() { return dynamic_cast<SaveCoreSqlite&>(*LumPrefs::saveCore); }
};

TEST_F(SqliteStoreTest, SchemaOnDiskIsTheCreateScript) {
  LumPrefs::Init();
  savetest::RawSqlite raw(Db());
  const char* types[] = {"INTEGER", "REAL", "REAL", "INTEGER", ""};
  for (int i = 0; i < 5; ++i) {
    const std::string table = HuntGame::SqliteSaveSchema::kTableNames[i];
    EXPECT_EQ(raw.Value("select sql from sqlite_schema where type = 'table' and name = ?1", {table}),
              "CREATE TABLE \"" + table + "\"(\nname TEXT NOT NULL PRIMARY KEY,\nvalue " + types[i] + "\n)");
  }
  EXPECT_EQ(raw.Value("select count(*) from sqlite_schema"), "10");  // five tables, five key indexes
  EXPECT_EQ(raw.Value("pragma journal_mode"), "delete");
  EXPECT_EQ(HuntGame::SqliteSaveSchema::CreateTables().rfind(
                "create table if not exists \"savesOfInt\"(\nname TEXT NOT NULL PRIMARY KEY,\nvalue INTEGER\n);\n"
                "create table if not exists \"savesOfFloat\"(\nname TEXT NOT NULL PRIMARY KEY,\nvalue REAL\n);\n",
                0),
            0u);
  EXPECT_TRUE(HuntGame::SqliteSaveSchema::CreateTables().ends_with("\"savesOfString\"(\nname TEXT NOT NULL PRIMARY KEY,\nvalue \n);\n"));
  EXPECT_EQ(HuntGame::SqliteSaveSchema::DropTables().rfind("drop table if exists \"savesOfInt\";\ndrop table if exists \"savesOfFloat\";\n", 0), 0u);
}

TEST_F(SqliteStoreTest, ValuesLandAsTypedTextsInTheirTables) {
  LumPrefs::Init();
  const std::string nasty = "x'); drop table \"savesOfInt\"; --\"";
  LumPrefs::SaveInt("k", -7);
  LumPrefs::SaveString("k", "seven");
  LumPrefs::SaveFloat("f", 1.23456789f);
  LumPrefs::SaveFloat("tenth", 0.1f);
  LumPrefs::SaveFloat("tiny", 1e-5f);
  LumPrefs::SaveDouble("d", 1.0 / 3);
  LumPrefs::SaveLong("l", INT64_MIN);
  LumPrefs::SaveString(nasty, nasty);
  LumPrefs::SaveString("none", std::nullopt);
  ASSERT_TRUE(LumPrefs::saveCore && SaveCoreSqlite::Flush());

  savetest::RawSqlite raw(Db());
  EXPECT_EQ(raw.Stored("savesOfInt", "k"), "-7|integer");
  EXPECT_EQ(raw.Stored("savesOfString", "k"), "seven|text");
  EXPECT_EQ(raw.Stored("savesOfFloat", "f"), "1.234568|real");
  EXPECT_EQ(raw.Stored("savesOfFloat", "tenth"), "0.1|real");
  EXPECT_EQ(raw.Stored("savesOfFloat", "tiny"), "1.0e-05|real");
  EXPECT_EQ(raw.Stored("savesOfDouble", "d"), "0.333333333333333|real");
  EXPECT_EQ(raw.Stored("savesOfLong", "l"), "-9223372036854775808|integer");
  EXPECT_EQ(raw.Stored("savesOfString", nasty), nasty + "|text");
  EXPECT_EQ(raw.Stored("savesOfString", "none"), "|text");
  EXPECT_EQ(raw.Value("select count(*) from savesOfInt"), "1");

  // Read back from the file, not from pending writes.
  LumPrefs::Init();
  EXPECT_EQ(LumPrefs::GetInt("k"), -7);
  EXPECT_EQ(LumPrefs::GetString("k"), "seven");
  EXPECT_EQ(LumPrefs::GetFloat("f"), 1.234568f);
  EXPECT_EQ(LumPrefs::GetFloat("tenth"), 0.1f);
  EXPECT_EQ(LumPrefs::GetDouble("d"), 0.333333333333333);
  EXPECT_EQ(LumPrefs::GetLong("l"), INT64_MIN);
  EXPECT_EQ(LumPrefs::GetString(nasty), nasty);
  EXPECT_EQ(LumPrefs::GetString("none", "d"), "");

  savetest::RawSqlite outside(Db());
  ASSERT_TRUE(outside.Exec("insert into savesOfInt values ('null', NULL); insert into savesOfInt values ('big', 5000000000)"));
  EXPECT_EQ(LumPrefs::GetInt("null", 4), 4);
  EXPECT_EQ(LumPrefs::GetInt("never", 4), 4);
  EXPECT_THROW(LumPrefs::GetInt("big"), HuntGame::SaveError);
}

TEST_F(SqliteStoreTest, ReadsSeeEveryWriteAtOnceAndAfterTheBatch) {
  LumPrefs::Init();
  auto check = [&](const char* when) {
    EXPECT_EQ(LumPrefs::GetInt("v"), 11) << when;
    EXPECT_EQ(LumPrefs::GetFloat("v"), 2.5f) << when;
    EXPECT_EQ(LumPrefs::GetDouble("v"), 0.1) << when;
    EXPECT_EQ(LumPrefs::GetLong("v"), 1LL << 40) << when;
    EXPECT_EQ(LumPrefs::GetString("v"), "new") << when;
  };
  LumPrefs::SaveInt("v", 10);
  LumPrefs::SaveString("v", "old");
  SaveCoreSqlite::Flush();
  LumPrefs::SaveInt("v", 11);
  LumPrefs::SaveFloat("v", 2.5f);
  LumPrefs::SaveDouble("v", 0.1);
  LumPrefs::SaveLong("v", 1LL << 40);
  LumPrefs::SaveString("v", "new");
  check("queued");
  savetest::RawSqlite raw(Db());
  EXPECT_EQ(raw.Stored("savesOfInt", "v"), "10|integer");
  ASSERT_TRUE(SaveCoreSqlite::Flush());
  check("committed");
  EXPECT_EQ(raw.Stored("savesOfInt", "v"), "11|integer");
}

TEST_F(SqliteStoreTest, PendingReadsConvertExactlyAsTheDatabaseDoes) {
  LumPrefs::Init();
  std::mt19937_64 rng(11);
  std::vector<float> floats;
  std::vector<double> doubles;
  for (int i = 0; i < 2000; ++i) {
    floats.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(rng()) & 0xFF7FFFFFu));
    doubles.push_back(std::bit_cast<double>(rng() & 0xFFEFFFFFFFFFFFFFull));
  }
  std::vector<std::uint32_t> pendingFloat;
  std::vector<std::uint64_t> pendingDouble;
  for (std::size_t i = 0; i < floats.size(); ++i) {
    LumPrefs::SaveFloat("f" + std::to_string(i), floats[i]);
    LumPrefs::SaveDouble("d" + std::to_string(i), doubles[i]);
    pendingFloat.push_back(std::bit_cast<std::uint32_t>(LumPrefs::GetFloat("f" + std::to_string(i))));
    pendingDouble.push_back(std::bit_cast<std::uint64_t>(LumPrefs::GetDouble("d" + std::to_string(i))));
  }
  ASSERT_TRUE(SaveCoreSqlite::Flush());
  for (std::size_t i = 0; i < floats.size(); ++i) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(LumPrefs::GetFloat("f" + std::to_string(i))), pendingFloat[i]) << floats[i];
    EXPECT_EQ(std::bit_cast<std::uint64_t>(LumPrefs::GetDouble("d" + std::to_string(i))), pendingDouble[i]) << doubles[i];
  }
}

TEST_F(SqliteStoreTest, LockedFileKeepsTheBatchAndRetriesItWhole) {
  SaveCoreSqlite::SetBusyTimeout(50ms);
  LumPrefs::Init();
  LumPrefs::SaveInt("a", 1);
  SaveCoreSqlite::Flush();

  savetest::RawSqlite outside(Db());
  ASSERT_TRUE(outside.Exec("BEGIN EXCLUSIVE"));
  LumPrefs::SaveInt("a", 2);
  LumPrefs::SaveString("b", "two");
  EXPECT_FALSE(SaveCoreSqlite::Flush());
  EXPECT_FALSE(SaveCoreSqlite::Flush());
  EXPECT_EQ(LumPrefs::GetInt("a"), 2);
  EXPECT_EQ(LumPrefs::GetString("b"), "two");
  EXPECT_EQ(outside.Stored("savesOfInt", "a"), "1|integer");
  EXPECT_EQ(outside.Stored("savesOfString", "b"), std::nullopt);
  EXPECT_EQ(log.Count(ELogLevel::Error, "table=savesOfInt, name=a, val=2\ntable=savesOfString, name=b, val=two"), 1u);
  ASSERT_TRUE(outside.Exec("COMMIT"));

  LumPrefs::SaveInt("c", 3);
  ASSERT_TRUE(SaveCoreSqlite::Flush());
  EXPECT_EQ(outside.Stored("savesOfInt", "a"), "2|integer");
  EXPECT_EQ(outside.Stored("savesOfString", "b"), "two|text");
  EXPECT_EQ(outside.Stored("savesOfInt", "c"), "3|integer");
}

TEST_F(SqliteStoreTest, PeriodicWriterCommitsWithoutAFlush) {
  SaveCoreSqlite::SetWriterPeriod(20ms);
  LumPrefs::Init();
  LumPrefs::SaveInt("p", 1);
  savetest::RawSqlite raw(Db());
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (raw.Stored("savesOfInt", "p") != "1|integer" && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(5ms);
  EXPECT_EQ(raw.Stored("savesOfInt", "p"), "1|integer");
}

TEST_F(SqliteStoreTest, QuitPauseCloseInitAndRawBytesIncludeTheLastWrite) {
  LumPrefs::Init();
  savetest::RawSqlite raw(Db());

  LumPrefs::SaveInt("pause", 1);
  engine::Application::SetPaused(true);
  EXPECT_EQ(raw.Stored("savesOfInt", "pause"), "1|integer");
  engine::Application::SetPaused(false);

  LumPrefs::SaveInt("raw", 2);
  const auto bytes = LumPrefs::GetSaveFileRawBytes();
  savetest::WriteBytes(File("copy.db"), bytes);
  EXPECT_EQ(savetest::RawSqlite(File("copy.db")).Stored("savesOfInt", "raw"), "2|integer");

  LumPrefs::SaveInt("close", 3);
  std::optional<std::string> seenAtClose;
  LumPrefs::CloseM2AndBlockSave([&] { seenAtClose = raw.Stored("savesOfInt", "close"); });
  EXPECT_EQ(seenAtClose, "3|integer");
  LumPrefs::ReOpenM2AndUnblockSave();

  LumPrefs::SaveInt("init", 4);
  LumPrefs::Init();
  EXPECT_EQ(raw.Stored("savesOfInt", "init"), "4|integer");
  EXPECT_TRUE(log.Contains(ELogLevel::Warning, "强制结束旧的写入线程"));

  LumPrefs::SaveInt("quit", 5);
  stepper.engine().Shutdown();
  EXPECT_EQ(raw.Stored("savesOfInt", "quit"), "5|integer");
}

TEST_F(SqliteStoreTest, ClosedWindowWritesWaitForTheReopen) {
  LumPrefs::Init();
  LumPrefs::SaveInt("k", 1);
  LumPrefs::CloseM2AndBlockSave({});
  EXPECT_FALSE(SaveCoreSqlite::IsOpen());
  LumPrefs::SaveInt("k", 2);
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "临时存储, 数据库还未开启, 临时加入失败表"));
  EXPECT_EQ(LumPrefs::GetInt("k", 9), 9);
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "数据库已经关闭, 将返回默认值"));
  EXPECT_THROW(LumPrefs::saveCore->ConvertToCacheFormat(), HuntGame::SaveError);

  LumPrefs::ReOpenM2AndUnblockSave();
  EXPECT_EQ(LumPrefs::GetInt("k"), 2);
  ASSERT_TRUE(SaveCoreSqlite::Flush());
  EXPECT_EQ(savetest::RawSqlite(Db()).Stored("savesOfInt", "k"), "2|integer");
}

TEST_F(SqliteStoreTest, ClosedWindowWritesNeverReachAReplacedFile) {
  LumPrefs::Init();
  LumPrefs::SaveInt("k", 1);
  SaveCoreSqlite::Flush();
  const auto image = savetest::ReadBytes(Db());
  LumPrefs::SaveInt("other", 1);

  LumPrefs::CloseM2AndBlockSave({});
  LumPrefs::SaveInt("k", 2);
  savetest::WriteBytes(Db(), image);  // the file replaced while closed, as a download does
  LumPrefs().UnblockAndDiscardCache();
  EXPECT_EQ(LumPrefs::GetInt("k"), 1);
  EXPECT_EQ(LumPrefs::GetInt("other", -1), -1);
  SaveCoreSqlite::Flush();
  EXPECT_EQ(savetest::RawSqlite(Db()).Stored("savesOfInt", "k"), "1|integer");

  LumPrefs::CloseM2AndBlockSave({});
  LumPrefs::SaveInt("k", 3);
  LumPrefs::SaveInt("j", 3);
  stepper.engine().Shutdown();
  EXPECT_TRUE(log.Contains(ELogLevel::Warning, "数据库已关闭, 丢弃未写入的值, 数量: 2"));
  EXPECT_EQ(savetest::RawSqlite(Db()).Stored("savesOfInt", "k"), "1|integer");
}

TEST_F(SqliteStoreTest, ClearedValuesNeverComeBack) {
  LumPrefs::Init();
  LumPrefs::SaveInt("kept", 1);
  SaveCoreSqlite::Flush();
  LumPrefs::SaveInt("queued", 2);
  LumPrefs::saveCore->ClearData();
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "清除存档"));
  EXPECT_TRUE(log.Contains(ELogLevel::Warning, HuntGame::SqliteSaveSchema::DropTables()));
  EXPECT_EQ(LumPrefs::GetInt("queued", -1), -1);
  ASSERT_TRUE(SaveCoreSqlite::Flush());
  savetest::RawSqlite raw(Db());
  EXPECT_EQ(raw.Value("select count(*) from savesOfInt"), "0");

  LumPrefs::SaveInt("after", 3);
  LumPrefs::saveCore->SetWillClear(true);
  LumPrefs::saveCore->Init("savefile_sqlite.dat", std::nullopt);
  EXPECT_EQ(raw.Value("select count(*) from savesOfInt"), "0");
  EXPECT_TRUE(LumPrefs::saveCore->ConvertToCacheFormat()->cache->savesOfInt.empty());
}

TEST_F(SqliteStoreTest, NonFiniteRealsAreRefusedWithAnAnalyticsEvent) {
  testsupport::SdkStandInScope sdks;
  LumPrefs::Init();
  LumPrefs::SaveFloat("x", 1.5f);
  LumPrefs::SaveDouble("y", 2.5);
  const float inf = std::numeric_limits<float>::infinity();
  const double dinf = std::numeric_limits<double>::infinity();
  LumPrefs::SaveFloat("x", -inf);
  LumPrefs::SaveFloat("x", inf);
  LumPrefs::SaveFloat("x", std::nanf(""));
  LumPrefs::SaveDouble("y", -dinf);
  LumPrefs::SaveDouble("y", dinf);
  LumPrefs::SaveDouble("y", std::nan(""));
  EXPECT_EQ(LumPrefs::GetFloat("x"), 1.5f);
  EXPECT_EQ(LumPrefs::GetDouble("y"), 2.5);
  std::vector<std::string> design;
  for (const std::string& line : sdks.Lines())
    if (line.rfind("GameAnalytics.NewDesignEvent(\"SqliteError", 0) == 0) design.push_back(line);
  EXPECT_EQ(design, (std::vector<std::string>{
                        R"(GameAnalytics.NewDesignEvent("SqliteError:x:floatIsNegativeInfinity"))",
                        R"(GameAnalytics.NewDesignEvent("SqliteError:x:floatIsPositiveInfinity"))",
                        R"(GameAnalytics.NewDesignEvent("SqliteError:x:floatIsNAN"))",
                        R"(GameAnalytics.NewDesignEvent("SqliteError:y:doubleIsNegativeInfinity"))",
                        R"(GameAnalytics.NewDesignEvent("SqliteError:y:doubleIsPositiveInfinity"))",
                        R"(GameAnalytics.NewDesignEvent("SqliteError:y:doubleIsNAN"))"}));
}

TEST_F(SqliteStoreTest, LockFailQueueWarnsAtEightAndSixteen) {
  LumPrefs::Init();
  {
    auto held = SaveCoreSqlite::HoldQueueLock();
    for (int i = 0; i < 20; ++i) LumPrefs::SaveInt("q" + std::to_string(i), i);
  }
  EXPECT_EQ(SaveCoreSqlite::LockFailCount(), 20u);
  std::vector<std::string> warnings;
  for (const auto& e : log.Entries(ELogLevel::Warning)) warnings.push_back(e.text);
  EXPECT_EQ(warnings, (std::vector<std::string>{"写入锁失败, 累计队列长度: 8", "写入锁失败, 累计队列长度: 16"}));
  EXPECT_EQ(LumPrefs::GetInt("q19"), 19);

  LumPrefs::SaveInt("last", 1);  // takes the lock and carries the side queue along
  EXPECT_EQ(SaveCoreSqlite::LockFailCount(), 0u);
  ASSERT_TRUE(SaveCoreSqlite::Flush());
  EXPECT_EQ(savetest::RawSqlite(Db()).Value("select count(*) from savesOfInt where name like 'q%'"), "20");
}

TEST_F(SqliteStoreTest, InitOnAnotherNameCopiesTheOpenFile) {
  LumPrefs::Init();
  LumPrefs::SaveInt("k", 5);
  SaveCoreSqlite other;
  other.Init("second.db", std::nullopt);
  EXPECT_EQ(other.GetInt("k", 0), 5);
  EXPECT_EQ(savetest::RawSqlite(File("second.db")).Stored("savesOfInt", "k"), "5|integer");
  const auto head = other.GetMagicHead();
  EXPECT_EQ(std::string(head.begin(), head.end()), "R2Ivod.V003DATA:");
  EXPECT_FALSE(other.RawSavefileContainsHead());
}

}  // namespace
