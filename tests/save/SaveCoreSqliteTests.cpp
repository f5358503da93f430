/*
 * Drives the SQLite store through LumPrefs and checks the file over separate connections. A save
 * is queued and answered from memory at once; Flush, or the writer thread on its period, then
 * commits the queue as one batch. The tests disturb that path with outside locks, refused rows,
 * and deleted, damaged or replaced files, and check which values land, wait or are dropped. The
 * writer period and busy time-out are static settings, which the tests choose before
 * LumPrefs::Init.
 */
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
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
  // Log lines of the level that hold `part`.
  std::vector<std::string> LinesWith(ELogLevel level, const std::string& part) const {
    std::vector<std::string> lines;
    for (const auto& e : log.Entries(level))
      if (e.text.find(part) != std::string::npos) lines.push_back(e.text);
    return lines;
  }
  // Waits until the file holds `stored` for the key, as the writer retries on its own.
  std::optional<std::string> StoredWithin(const std::string& table, const std::string& key, const std::string& stored,
                                          std::chrono::seconds limit) {
    savetest::RawSqlite raw(Db());
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::optional<std::string> now = raw.Stored(table, key);
    // A missing row is nullopt, which differs from any text, so it keeps the loop waiting. The
    // last value seen is returned even after the deadline, so a failed expectation prints what the
    // file really held.
    while (now != stored && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(20ms);
      now = raw.Stored(table, key);
    }
    return now;
  }
};

TEST_F(SqliteStoreTest, SchemaOnDiskIsTheCreateScript) {
  LumPrefs::Init();
  savetest::RawSqlite raw(Db());
  // In the order of kTableNames: int, float, double, long, string. The string column has no
  // declared type, so SQLite stores its texts without converting those that look like numbers.
  const char* types[] = {"INTEGER", "REAL", "REAL", "INTEGER", ""};
  for (int i = 0; i < 5; ++i) {
    const std::string table = HuntGame::SqliteSaveSchema::kTableNames[i];
    // SQLite keeps its own "CREATE TABLE " opening in the schema and the rest as written, so "if
    // not exists" and the lower case are missing here.
    EXPECT_EQ(raw.Value("select sql from sqlite_schema where type = 'table' and name = ?1", {table}),
              "CREATE TABLE \"" + table + "\"(\nname TEXT NOT NULL PRIMARY KEY,\nvalue " + types[i] + "\n)");
  }
  // A TEXT primary key gets an automatic index, which makes 5 + 5 entries.
  EXPECT_EQ(raw.Value("select count(*) from sqlite_schema"), "10");  // five tables, five key indexes
  // The lock tests below depend on this mode: with a rollback journal, an outside reader can hold
  // up a commit.
  EXPECT_EQ(raw.Value("pragma journal_mode"), "delete");
  // rfind with position 0 returning 0 is a test for a prefix.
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
  // Used as both key and value. If either were pasted into the SQL, the quote would end the
  // literal and the drop would run; the later row count of savesOfInt shows the table survived.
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
  // Floats are written with seven significant digits, so 1.23456789f becomes 1.234568, and the
  // read further down returns that shorter value.
  EXPECT_EQ(raw.Stored("savesOfFloat", "f"), "1.234568|real");
  EXPECT_EQ(raw.Stored("savesOfFloat", "tenth"), "0.1|real");
  EXPECT_EQ(raw.Stored("savesOfFloat", "tiny"), "1.0e-05|real");
  // Doubles get 15 significant digits, so the last bits of 1.0 / 3 are lost on the way to the
  // file.
  EXPECT_EQ(raw.Stored("savesOfDouble", "d"), "0.333333333333333|real");
  EXPECT_EQ(raw.Stored("savesOfLong", "l"), "-9223372036854775808|integer");
  EXPECT_EQ(raw.Stored("savesOfString", nasty), nasty + "|text");
  // A null string lands as empty text. After a reload it therefore reads as "", not as the default
  // and not as null.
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
  // These rows come from outside because SaveInt takes an int and could produce neither of them.
  ASSERT_TRUE(outside.Exec("insert into savesOfInt values ('null', NULL); insert into savesOfInt values ('big', 5000000000)"));
  // A row whose value is NULL reads like a missing one and gives the default.
  EXPECT_EQ(LumPrefs::GetInt("null", 4), 4);
  EXPECT_EQ(LumPrefs::GetInt("never", 4), 4);
  // 5000000000 is above the int limit of 2147483647; the read throws instead of cutting the value
  // down.
  EXPECT_THROW(LumPrefs::GetInt("big"), HuntGame::SaveError);
}

TEST_F(SqliteStoreTest, ReadsSeeEveryWriteAtOnceAndAfterTheBatch) {
  LumPrefs::Init();
  // The same key is read from all five tables, once while the values are queued and once after the
  // commit, and the answers must not differ.
  auto check = [&](const char* when) {
    EXPECT_EQ(LumPrefs::GetInt("v"), 11) << when;
    EXPECT_EQ(LumPrefs::GetFloat("v"), 2.5f) << when;
    EXPECT_EQ(LumPrefs::GetDouble("v"), 0.1) << when;
    EXPECT_EQ(LumPrefs::GetLong("v"), 1LL << 40) << when;
    EXPECT_EQ(LumPrefs::GetString("v"), "new") << when;
  };
  LumPrefs::SaveInt("v", 10);
  LumPrefs::SaveString("v", "old");
  // Puts the older values in the file first, so a read that skipped the queue would answer 10 and
  // "old".
  SaveCoreSqlite::Flush();
  LumPrefs::SaveInt("v", 11);
  LumPrefs::SaveFloat("v", 2.5f);
  LumPrefs::SaveDouble("v", 0.1);
  LumPrefs::SaveLong("v", 1LL << 40);
  LumPrefs::SaveString("v", "new");
  check("queued");
  savetest::RawSqlite raw(Db());
  // The file still has the old value, so the answers just checked came from the queue.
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
    // Clearing the lowest exponent bit rules out infinities and NaN, which the store refuses to
    // save.
    floats.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(rng()) & 0xFF7FFFFFu));
    doubles.push_back(std::bit_cast<double>(rng() & 0xFFEFFFFFFFFFFFFFull));
  }
  std::vector<std::uint32_t> pendingFloat;
  std::vector<std::uint64_t> pendingDouble;
  for (std::size_t i = 0; i < floats.size(); ++i) {
    LumPrefs::SaveFloat("f" + std::to_string(i), floats[i]);
    LumPrefs::SaveDouble("d" + std::to_string(i), doubles[i]);
    // Read before the flush, so this is the pending value. The text form drops digits, and the
    // pending read must lose the same ones; otherwise a value would change by itself when its
    // batch commits.
    pendingFloat.push_back(std::bit_cast<std::uint32_t>(LumPrefs::GetFloat("f" + std::to_string(i))));
    pendingDouble.push_back(std::bit_cast<std::uint64_t>(LumPrefs::GetDouble("d" + std::to_string(i))));
  }
  ASSERT_TRUE(SaveCoreSqlite::Flush());
  for (std::size_t i = 0; i < floats.size(); ++i) {
    // Compared as bits, because == would let a change in the sign of zero pass.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(LumPrefs::GetFloat("f" + std::to_string(i))), pendingFloat[i]) << floats[i];
    EXPECT_EQ(std::bit_cast<std::uint64_t>(LumPrefs::GetDouble("d" + std::to_string(i))), pendingDouble[i]) << doubles[i];
  }
}

TEST_F(SqliteStoreTest, LockedFileKeepsTheBatchAndRetriesItWhole) {
  // A short busy time-out keeps the flushes that are meant to fail from waiting long.
  SaveCoreSqlite::SetBusyTimeout(50ms);
  LumPrefs::Init();
  LumPrefs::SaveInt("a", 1);
  SaveCoreSqlite::Flush();

  savetest::RawSqlite outside(Db());
  // An exclusive lock keeps other connections from reading as well as writing, so the two reads
  // below can be answered only from the kept batch.
  ASSERT_TRUE(outside.Exec("BEGIN EXCLUSIVE"));
  LumPrefs::SaveInt("a", 2);
  LumPrefs::SaveString("b", "two");
  EXPECT_FALSE(SaveCoreSqlite::Flush());
  // The second failure shows that the first one did not throw the batch away.
  EXPECT_FALSE(SaveCoreSqlite::Flush());
  EXPECT_EQ(LumPrefs::GetInt("a"), 2);
  EXPECT_EQ(LumPrefs::GetString("b"), "two");
  // The connection that holds the lock can still read, and sees neither write.
  EXPECT_EQ(outside.Stored("savesOfInt", "a"), "1|integer");
  EXPECT_EQ(outside.Stored("savesOfString", "b"), std::nullopt);
  // Two flushes failed, but the list of waiting values is logged once.
  EXPECT_EQ(log.Count(ELogLevel::Error, "table=savesOfInt, name=a, val=2\ntable=savesOfString, name=b, val=two"), 1u);
  ASSERT_TRUE(outside.Exec("COMMIT"));

  // A new write joins the kept ones, and a single flush lands all three.
  LumPrefs::SaveInt("c", 3);
  ASSERT_TRUE(SaveCoreSqlite::Flush());
  EXPECT_EQ(outside.Stored("savesOfInt", "a"), "2|integer");
  EXPECT_EQ(outside.Stored("savesOfString", "b"), "two|text");
  EXPECT_EQ(outside.Stored("savesOfInt", "c"), "3|integer");
}

TEST_F(SqliteStoreTest, AWriteThatCanNeverLandIsDroppedAloneAndLaterBatchesLand) {
  LumPrefs::Init();
  LumPrefs::SaveInt("a", 1);
  ASSERT_TRUE(SaveCoreSqlite::Flush());
  // A constraint the store cannot know of, added after the start check.
  savetest::RawSqlite outside(Db());
  // The triggers refuse two particular names, so the same batch holds rows that can land and rows
  // that cannot.
  ASSERT_TRUE(outside.Exec(
      "create trigger refuse_int before insert on savesOfInt when new.name = 'bad' begin select raise(abort, 'no'); end;"
      "create trigger refuse_text before insert on savesOfString when new.name = 'badtext' begin "
      "select raise(abort, 'no'); end;"));

  LumPrefs::SaveInt("a", 2);
  LumPrefs::SaveInt("bad", 3);
  LumPrefs::SaveString("badtext", "secret-value");
  LumPrefs::SaveString("s", "fine");
  LumPrefs::SaveLong("l", 4);
  EXPECT_EQ(LumPrefs::GetInt("bad"), 3);  // still pending
  // Flush answers true although two writes were refused: they are dropped, and nothing is left
  // waiting.
  EXPECT_TRUE(SaveCoreSqlite::Flush());
  EXPECT_EQ(outside.Stored("savesOfInt", "a"), "2|integer");
  EXPECT_EQ(outside.Stored("savesOfString", "s"), "fine|text");
  EXPECT_EQ(outside.Stored("savesOfLong", "l"), "4|integer");
  EXPECT_EQ(outside.Stored("savesOfInt", "bad"), std::nullopt);
  EXPECT_EQ(outside.Stored("savesOfString", "badtext"), std::nullopt);
  // Reads answer what the file holds.
  EXPECT_EQ(LumPrefs::GetInt("bad", -1), -1);
  EXPECT_EQ(LumPrefs::GetString("badtext", "d"), "d");
  // There is one error per dropped write, naming table and key.
  EXPECT_EQ(LinesWith(ELogLevel::Error, "table=savesOfInt, name=bad:").size(), 1u);
  EXPECT_EQ(LinesWith(ELogLevel::Error, "table=savesOfString, name=badtext:").size(), 1u);
  // The value itself must stay out of the error log.
  EXPECT_TRUE(LinesWith(ELogLevel::Error, "secret-value").empty());

  LumPrefs::SaveInt("a", 5);
  LumPrefs::SaveInt("b", 6);
  ASSERT_TRUE(SaveCoreSqlite::Flush());
  EXPECT_EQ(outside.Stored("savesOfInt", "a"), "5|integer");
  EXPECT_EQ(outside.Stored("savesOfInt", "b"), "6|integer");
  // Still one line after another flush, so the dropped write was not tried again.
  EXPECT_EQ(LinesWith(ELogLevel::Error, "name=bad:").size(), 1u);
}

TEST_F(SqliteStoreTest, AFailureOfTheWholeFileKeepsTheBatchInsteadOfDroppingEveryWrite) {
  LumPrefs::Init();
  LumPrefs::SaveInt("a", 1);
  ASSERT_TRUE(SaveCoreSqlite::Flush());
  std::filesystem::remove(Db());  // the open file is gone: every write fails alike
  LumPrefs::SaveInt("a", 2);
  LumPrefs::SaveString("b", "two");
  // When all writes fail alike, the cause is the file and not a row. Dropping them one by one, as
  // for a refused row, would lose the whole batch.
  EXPECT_FALSE(SaveCoreSqlite::Flush());
  EXPECT_TRUE(LinesWith(ELogLevel::Error, "丢弃该值").empty());
  // The value is still answered from the kept batch.
  EXPECT_EQ(LumPrefs::GetInt("a"), 2);

  LumPrefs::Init();  // opens a new file there and hands the kept batch over
  ASSERT_TRUE(SaveCoreSqlite::Flush());
  savetest::RawSqlite raw(Db());
  EXPECT_EQ(raw.Stored("savesOfInt", "a"), "2|integer");
  EXPECT_EQ(raw.Stored("savesOfString", "b"), "two|text");
}

TEST_F(SqliteStoreTest, AReaderHoldingItsLockAtCommitDelaysTheBatchOnly) {
  SaveCoreSqlite::SetBusyTimeout(100ms);
  LumPrefs::Init();
  LumPrefs::SaveInt("a", 1);
  ASSERT_TRUE(SaveCoreSqlite::Flush());

  savetest::RawSqlite reader(Db());
  // A plain BEGIN takes no lock yet; the select after it does, and the open transaction keeps that
  // lock once the select has finished. A shared lock lets another connection prepare its changes
  // but not commit them.
  ASSERT_TRUE(reader.Exec("BEGIN"));
  ASSERT_EQ(reader.Value("select count(*) from savesOfInt"), "1");  // holds a shared lock until its COMMIT
  LumPrefs::SaveInt("a", 2);
  LumPrefs::SaveString("b", "two");
  EXPECT_FALSE(SaveCoreSqlite::Flush());  // the COMMIT cannot take the file
  EXPECT_EQ(LumPrefs::GetInt("a"), 2);
  ASSERT_TRUE(reader.Exec("COMMIT"));

  // Had the failed COMMIT's transaction been left open, the next BEGIN would fail for good.
  LumPrefs::SaveInt("c", 3);
  ASSERT_TRUE(SaveCoreSqlite::Flush());
  EXPECT_EQ(reader.Stored("savesOfInt", "a"), "2|integer");
  EXPECT_EQ(reader.Stored("savesOfString", "b"), "two|text");
  EXPECT_EQ(reader.Stored("savesOfInt", "c"), "3|integer");
}

TEST_F(SqliteStoreTest, InitAgainHandsAFailedBatchToTheNewWriter) {
  SaveCoreSqlite::SetBusyTimeout(100ms);
  LumPrefs::Init();
  LumPrefs::SaveInt("a", 1);
  ASSERT_TRUE(SaveCoreSqlite::Flush());

  savetest::RawSqlite outside(Db());
  ASSERT_TRUE(outside.Exec("BEGIN IMMEDIATE"));  // a reserved lock: no batch can start
  LumPrefs::SaveInt("a", 2);
  LumPrefs::SaveString("b", "two");
  EXPECT_FALSE(SaveCoreSqlite::Flush());
  // This write is queued after the failed flush, so the handover has to carry both the failed
  // batch and newer writes.
  LumPrefs::SaveInt("c", 3);
  // The store is open here, so there are no closed-window writes to discard, and the three pending
  // values must survive the change of writer.
  LumPrefs().UnblockAndDiscardCache();
  EXPECT_EQ(LumPrefs::GetInt("a"), 2);
  EXPECT_EQ(LumPrefs::GetString("b"), "two");
  EXPECT_EQ(LumPrefs::GetInt("c"), 3);
  // The lock is still held, so the three answers above cannot have come from the file.
  EXPECT_EQ(outside.Stored("savesOfInt", "a"), "1|integer");
  ASSERT_TRUE(outside.Exec("COMMIT"));

  ASSERT_TRUE(SaveCoreSqlite::Flush());
  EXPECT_EQ(outside.Stored("savesOfInt", "a"), "2|integer");
  EXPECT_EQ(outside.Stored("savesOfString", "b"), "two|text");
  EXPECT_EQ(outside.Stored("savesOfInt", "c"), "3|integer");
  // Neither log level may report discarded values, since the handover keeps them all.
  EXPECT_TRUE(LinesWith(ELogLevel::Error, "丢弃未写入的值").empty());
  EXPECT_TRUE(LinesWith(ELogLevel::Warning, "丢弃未写入的值").empty());
}

TEST_F(SqliteStoreTest, AnOutsideExclusiveLockNeverFreezesThePauseNorDoublesARead) {
  LumPrefs::Init();
  LumPrefs::SaveInt("a", 1);
  ASSERT_TRUE(SaveCoreSqlite::Flush());

  {
    savetest::RawSqlite outside(Db());
    ASSERT_TRUE(outside.Exec("BEGIN EXCLUSIVE"));
    // The lock lasts until three seconds after this point, well past the 1200 ms that the pause
    // may take.
    const auto locked = std::chrono::steady_clock::now();
    LumPrefs::SaveInt("a", 2);
    LumPrefs::SaveString("p", "paused");
    const auto start = std::chrono::steady_clock::now();
    // Pausing flushes, but it must return while the file is still locked, or the game would freeze
    // as it goes to the background.
    engine::Application::SetPaused(true);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1200ms);
    engine::Application::SetPaused(false);
    EXPECT_EQ(LumPrefs::GetInt("a"), 2);
    std::this_thread::sleep_until(locked + 3s);
    ASSERT_TRUE(outside.Exec("COMMIT"));
  }
  // The writer kept the batch and lands it without another flush.
  EXPECT_EQ(StoredWithin("savesOfInt", "a", "2|integer", 20s), "2|integer");
  // One second is enough here, as both values were waiting together and "a" has already landed.
  EXPECT_EQ(StoredWithin("savesOfString", "p", "paused|text", 1s), "paused|text");

  {
    savetest::RawSqlite outside(Db());
    ASSERT_TRUE(outside.Exec("BEGIN EXCLUSIVE"));  // held past the read's 5 s
    LumPrefs::SaveInt("a", 3);
    EXPECT_FALSE(SaveCoreSqlite::FlushForPause());  // the writer now waits for the file, holding the connection
    const auto start = std::chrono::steady_clock::now();
    // No write is pending for this key, so the read has to go to the locked file and ends in an
    // error, not in the default.
    EXPECT_THROW(LumPrefs::GetInt("never-written"), HuntGame::SaveError);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GT(waited, 3s);
    // The busy time-out is 5 s, so waiting for the writer and then for the file in turn would take
    // about 10 s and break this limit.
    EXPECT_LT(waited, 7500ms);  // one busy time-out, not the writer's and then its own
    ASSERT_TRUE(outside.Exec("COMMIT"));
  }
  ASSERT_TRUE(SaveCoreSqlite::Flush());
  EXPECT_EQ(savetest::RawSqlite(Db()).Stored("savesOfInt", "a"), "3|integer");
}

TEST_F(SqliteStoreTest, AGarbageFileIsSetAsideAndTheGameSavesAgain) {
  std::vector<std::vector<std::uint8_t>> garbage;
  for (int n = 0; n < 4; ++n) {
    // Length and content both depend on n, so the set-aside copies can be told apart.
    std::vector<std::uint8_t> bytes(3000 + n);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>((i * 31 + n * 7 + 3) % 251);
    garbage.push_back(bytes);
    savetest::WriteBytes(Db(), bytes);
    LumPrefs::Init();
    LumPrefs::SaveInt("w", n);
    // Shutdown writes the value and closes the file, so the next round can overwrite it with
    // garbage.
    LumPrefs::Shutdown();
  }
  // The three newest damaged copies, newest first.
  EXPECT_EQ(savetest::ReadBytes(File("savefile_sqlite.dat.bad")), garbage[3]);
  EXPECT_EQ(savetest::ReadBytes(File("savefile_sqlite.dat.bad.1")), garbage[2]);
  EXPECT_EQ(savetest::ReadBytes(File("savefile_sqlite.dat.bad.2")), garbage[1]);
  EXPECT_FALSE(std::filesystem::exists(File("savefile_sqlite.dat.bad.3")));
  EXPECT_EQ(LinesWith(ELogLevel::Error, "save database damaged, set aside as savefile_sqlite.dat.bad: ").size(), 4u);
  EXPECT_TRUE(LinesWith(ELogLevel::Warning, "carried over").empty());  // nothing could be read

  LumPrefs::Init();  // the restart
  EXPECT_EQ(LumPrefs::GetInt("w", -1), 3);
  // The count stays at four: the file written in the last round is sound and is not set aside.
  EXPECT_EQ(LinesWith(ELogLevel::Error, "save database damaged").size(), 4u);
}

TEST_F(SqliteStoreTest, ADamagedFileAtStartIsSetAsideWithEveryReadableRowCarriedOver) {
  struct Case {
    const char* name;
    // Damages the closed file; gets the root pages by table and index name.
    std::function<void(std::vector<std::uint8_t>&, const std::map<std::string, int>&)> damage;
    // The expected rest of the carry-over warning, with the kept and lost rows of each table.
    const char* counts;
    std::map<std::string, std::int64_t> ints;  // expected reads of the int table after the start (-1: gone)
  };
  auto swapPages = [](std::vector<std::uint8_t>& bytes, int a, int b) {
    // Page numbers start at 1 and pages are taken as 4096 bytes, so page 3 covers bytes 8192 to
    // 12287.
    std::swap_ranges(bytes.begin() + (a - 1) * 4096, bytes.begin() + a * 4096, bytes.begin() + (b - 1) * 4096);
  };
  // Swapping two table roots puts each table's rows under the other's name, and both lose their
  // two rows. Swapping two index roots leaves the table pages alone, so each row can still be
  // carried over.
  const std::vector<Case> cases = {
      {"two tables' pages swapped",
       [&](auto& bytes, const auto& root) { swapPages(bytes, root.at("savesOfInt"), root.at("savesOfString")); },
       "savesOfInt kept 0 lost 2; savesOfFloat kept 1 lost 0; savesOfDouble kept 1 lost 0; savesOfLong kept 2 lost 0; "
       "savesOfString kept 0 lost 2",
       {{"i1", -1}, {"i2", -1}}},
      {"a damaged index",
       [&](auto& bytes, const auto& root) {
         swapPages(bytes, root.at("sqlite_autoindex_savesOfInt_1"), root.at("sqlite_autoindex_savesOfLong_1"));
       },
       "savesOfInt kept 2 lost 0; savesOfFloat kept 1 lost 0; savesOfDouble kept 1 lost 0; savesOfLong kept 2 lost 0; "
       "savesOfString kept 2 lost 0",
       {{"i1", 11}, {"i2", 12}}},
  };
  for (const Case& c : cases) {
    // Removes what the previous case left, so this one starts with a new database and no set-aside
    // copy.
    std::filesystem::remove(File("savefile_sqlite.dat.bad"));
    std::filesystem::remove(Db());
    LumPrefs::Init();
    LumPrefs::SaveInt("i1", 11);
    LumPrefs::SaveInt("i2", 12);
    LumPrefs::SaveFloat("f", 1.5f);
    LumPrefs::SaveDouble("d", 2.5);
    LumPrefs::SaveLong("l", 1LL << 40);  // with SaveFileInitDate, two longs
    LumPrefs::SaveString("s1", "one");
    LumPrefs::SaveString("s2", "two");
    LumPrefs::Shutdown();
    std::map<std::string, int> root;
    {
      savetest::RawSqlite raw(Db());
      // A table or index of this size sits on its root page alone, so swapping roots moves its
      // whole content.
      for (const auto& row : raw.Rows("select name, rootpage from sqlite_schema")) root[*row[0]] = std::stoi(*row[1]);
    }
    auto bytes = savetest::ReadBytes(Db());
    c.damage(bytes, root);
    savetest::WriteBytes(Db(), bytes);
    // The log runs on through all cases, so the check below looks for exactly one more line than
    // before.
    const std::size_t errorsBefore = LinesWith(ELogLevel::Error, "save database damaged").size();

    LumPrefs::Init();
    // The copy must equal the damaged bytes, so nothing was repaired or changed in it.
    EXPECT_EQ(savetest::ReadBytes(File("savefile_sqlite.dat.bad")), bytes) << c.name;
    EXPECT_EQ(LinesWith(ELogLevel::Error, "save database damaged, set aside as savefile_sqlite.dat.bad: integrity check failed")
                  .size(),
              errorsBefore + 1)
        << c.name;
    EXPECT_FALSE(LinesWith(ELogLevel::Warning, std::string("save database carried over: ") + c.counts).empty()) << c.name;
    for (const auto& [key, value] : c.ints) EXPECT_EQ(LumPrefs::GetInt(key, -1), value) << c.name << " " << key;
    EXPECT_EQ(LumPrefs::GetFloat("f"), 1.5f) << c.name;
    EXPECT_EQ(LumPrefs::GetDouble("d"), 2.5) << c.name;
    EXPECT_EQ(LumPrefs::GetLong("l"), 1LL << 40) << c.name;
    savetest::RawSqlite fresh(Db());
    EXPECT_EQ(fresh.Value("pragma integrity_check"), "ok") << c.name;
    // Shows that the rebuilt file takes new writes; Shutdown commits this one before the outside
    // read.
    LumPrefs::SaveInt("after", 1);
    LumPrefs::Shutdown();
    EXPECT_EQ(fresh.Stored("savesOfInt", "after"), "1|integer") << c.name;
  }
}

TEST_F(SqliteStoreTest, ASchemaNotOursAtStartIsSetAsideAndItsRowsKept) {
  {
    // The file does not exist yet, so this connection needs the create flag.
    savetest::RawSqlite raw(Db(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    std::string script = HuntGame::SqliteSaveSchema::CreateTables();
    // Replaces the 13 characters of "value INTEGER" at their first occurrence, which is in
    // savesOfInt, the first table of the script.
    script.replace(script.find("value INTEGER"), 13, "value INTEGER CHECK(value < 100)");
    ASSERT_TRUE(raw.Exec(script + "insert into savesOfInt values ('coins', 50);"));
  }
  const auto before = savetest::ReadBytes(Db());
  LumPrefs::Init();
  // The file is readable and its row is valid; the differing table definition alone gets it set
  // aside.
  EXPECT_EQ(savetest::ReadBytes(File("savefile_sqlite.dat.bad")), before);
  EXPECT_EQ(LinesWith(ELogLevel::Error, "schema differs: table savesOfInt").size(), 1u);
  EXPECT_EQ(LumPrefs::GetInt("coins"), 50);
  LumPrefs::SaveInt("coins", 500);  // the constraint is gone with the old file
  ASSERT_TRUE(SaveCoreSqlite::Flush());
  EXPECT_EQ(savetest::RawSqlite(Db()).Stored("savesOfInt", "coins"), "500|integer");
}

TEST_F(SqliteStoreTest, PeriodicWriterCommitsWithoutAFlush) {
  // Replaces the one-hour period from SetUp, and is set before Init so that the new writer runs
  // with it.
  SaveCoreSqlite::SetWriterPeriod(20ms);
  LumPrefs::Init();
  LumPrefs::SaveInt("p", 1);
  savetest::RawSqlite raw(Db());
  // The deadline turns a writer that never commits into a failed expectation instead of an endless
  // loop.
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (raw.Stored("savesOfInt", "p") != "1|integer" && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(5ms);
  EXPECT_EQ(raw.Stored("savesOfInt", "p"), "1|integer");
}

TEST_F(SqliteStoreTest, QuitPauseCloseInitAndRawBytesIncludeTheLastWrite) {
  LumPrefs::Init();
  // This connection stays open through all the steps below, which works because none of them
  // replaces the file.
  savetest::RawSqlite raw(Db());

  LumPrefs::SaveInt("pause", 1);
  // No Flush call comes before the check: the pause itself has to commit the write.
  engine::Application::SetPaused(true);
  EXPECT_EQ(raw.Stored("savesOfInt", "pause"), "1|integer");
  engine::Application::SetPaused(false);

  LumPrefs::SaveInt("raw", 2);
  const auto bytes = LumPrefs::GetSaveFileRawBytes();
  savetest::WriteBytes(File("copy.db"), bytes);
  // The raw bytes must form a complete database that includes the latest write, so a copy made
  // from them is opened on its own.
  EXPECT_EQ(savetest::RawSqlite(File("copy.db")).Stored("savesOfInt", "raw"), "2|integer");

  LumPrefs::SaveInt("close", 3);
  std::optional<std::string> seenAtClose;
  // Reads the file from inside the callback, so the value must be committed before the callback
  // runs, not just by the time the call returns.
  LumPrefs::CloseM2AndBlockSave([&] { seenAtClose = raw.Stored("savesOfInt", "close"); });
  EXPECT_EQ(seenAtClose, "3|integer");
  LumPrefs::ReOpenM2AndUnblockSave();

  LumPrefs::SaveInt("init", 4);
  LumPrefs::Init();
  // Init on a store that is already open commits the waiting write and logs that the old writer
  // was ended by force.
  EXPECT_EQ(raw.Stored("savesOfInt", "init"), "4|integer");
  EXPECT_TRUE(log.Contains(ELogLevel::Warning, "强制结束旧的写入线程"));

  LumPrefs::SaveInt("quit", 5);
  // Shutting down the engine must commit the last write as well.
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
  // While the store is closed a read gives the caller's default, neither the 1 in the file nor the
  // 2 that is waiting.
  EXPECT_EQ(LumPrefs::GetInt("k", 9), 9);
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "数据库已经关闭, 将返回默认值"));
  EXPECT_THROW(LumPrefs::saveCore->ConvertToCacheFormat(), HuntGame::SaveError);

  LumPrefs::ReOpenM2AndUnblockSave();
  // The reopen brings back the write made while closed, so 2 takes the place of 1.
  EXPECT_EQ(LumPrefs::GetInt("k"), 2);
  ASSERT_TRUE(SaveCoreSqlite::Flush());
  EXPECT_EQ(savetest::RawSqlite(Db()).Stored("savesOfInt", "k"), "2|integer");
}

TEST_F(SqliteStoreTest, ClosedWindowWritesNeverReachAReplacedFile) {
  LumPrefs::Init();
  LumPrefs::SaveInt("k", 1);
  SaveCoreSqlite::Flush();
  // The image holds k = 1 and was taken before "other" was saved, so reads can later tell it from
  // the file it replaces.
  const auto image = savetest::ReadBytes(Db());
  LumPrefs::SaveInt("other", 1);

  LumPrefs::CloseM2AndBlockSave({});
  LumPrefs::SaveInt("k", 2);
  savetest::WriteBytes(Db(), image);  // the file replaced while closed, as a download does
  // Unlike the plain reopen, this call throws away the writes made while closed; k = 2 was meant
  // for the replaced file and must not reach the new one.
  LumPrefs().UnblockAndDiscardCache();
  EXPECT_EQ(LumPrefs::GetInt("k"), 1);
  // "other" went away with the replaced file, and no pending copy may answer for it.
  EXPECT_EQ(LumPrefs::GetInt("other", -1), -1);
  SaveCoreSqlite::Flush();
  EXPECT_EQ(savetest::RawSqlite(Db()).Stored("savesOfInt", "k"), "1|integer");

  LumPrefs::CloseM2AndBlockSave({});
  LumPrefs::SaveInt("k", 3);
  LumPrefs::SaveInt("j", 3);
  stepper.engine().Shutdown();
  // The two values are k and j. With the database closed at shutdown they are dropped with a
  // warning, and the file keeps k = 1.
  EXPECT_TRUE(log.Contains(ELogLevel::Warning, "数据库已关闭, 丢弃未写入的值, 数量: 2"));
  EXPECT_EQ(savetest::RawSqlite(Db()).Stored("savesOfInt", "k"), "1|integer");
}

TEST_F(SqliteStoreTest, ClearedValuesNeverComeBack) {
  LumPrefs::Init();
  LumPrefs::SaveInt("kept", 1);
  SaveCoreSqlite::Flush();
  // Left unflushed on purpose: clearing has to empty the queue as well as the tables, or the next
  // batch would bring the value back.
  LumPrefs::SaveInt("queued", 2);
  LumPrefs::saveCore->ClearData();
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "清除存档"));
  EXPECT_TRUE(log.Contains(ELogLevel::Warning, HuntGame::SqliteSaveSchema::DropTables()));
  EXPECT_EQ(LumPrefs::GetInt("queued", -1), -1);
  // The flush gives any leftover write its chance to land before the rows are counted.
  ASSERT_TRUE(SaveCoreSqlite::Flush());
  savetest::RawSqlite raw(Db());
  EXPECT_EQ(raw.Value("select count(*) from savesOfInt"), "0");

  LumPrefs::SaveInt("after", 3);
  // The second way to clear: the flag is set before Init on the same file, while "after" is still
  // pending.
  LumPrefs::saveCore->SetWillClear(true);
  LumPrefs::saveCore->Init("savefile_sqlite.dat", std::nullopt);
  EXPECT_EQ(raw.Value("select count(*) from savesOfInt"), "0");
  EXPECT_TRUE(LumPrefs::saveCore->ConvertToCacheFormat()->cache->savesOfInt.empty());
}

TEST_F(SqliteStoreTest, NonFiniteRealsAreRefusedWithAnAnalyticsEvent) {
  // Must be in place before the saves below, as it records the analytics calls they make.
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
  // All six saves were refused, so the earlier good values are still the answer.
  EXPECT_EQ(LumPrefs::GetFloat("x"), 1.5f);
  EXPECT_EQ(LumPrefs::GetDouble("y"), 2.5);
  std::vector<std::string> design;
  for (const std::string& line : sdks.Lines())
    if (line.rfind("GameAnalytics.NewDesignEvent(\"SqliteError", 0) == 0) design.push_back(line);
  // Comparing the whole list checks the order too: one event per refused save, in the order of the
  // calls, with key and reason in its name.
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
    // The returned object holds the queue lock until the block ends. The saves inside therefore
    // cannot take it and go to a side queue instead of waiting, which on this thread would never
    // end.
    auto held = SaveCoreSqlite::HoldQueueLock();
    for (int i = 0; i < 20; ++i) LumPrefs::SaveInt("q" + std::to_string(i), i);
  }
  EXPECT_EQ(SaveCoreSqlite::LockFailCount(), 20u);
  std::vector<std::string> warnings;
  for (const auto& e : log.Entries(ELogLevel::Warning)) warnings.push_back(e.text);
  // All warnings are compared, so 20 failed saves must warn at lengths 8 and 16 and at no other.
  EXPECT_EQ(warnings, (std::vector<std::string>{"写入锁失败, 累计队列长度: 8", "写入锁失败, 累计队列长度: 16"}));
  // Values in the side queue are visible to reads as well.
  EXPECT_EQ(LumPrefs::GetInt("q19"), 19);

  LumPrefs::SaveInt("last", 1);  // takes the lock and carries the side queue along
  EXPECT_EQ(SaveCoreSqlite::LockFailCount(), 0u);
  ASSERT_TRUE(SaveCoreSqlite::Flush());
  // The pattern leaves out "last", so the count is that of the 20 side-queue writes.
  EXPECT_EQ(savetest::RawSqlite(Db()).Value("select count(*) from savesOfInt where name like 'q%'"), "20");
}

TEST_F(SqliteStoreTest, InitOnAnotherNameCopiesTheOpenFile) {
  LumPrefs::Init();
  LumPrefs::SaveInt("k", 5);
  SaveCoreSqlite other;
  // The saved value has not been flushed by the test, yet the copy under the new name must contain
  // it.
  other.Init("second.db", std::nullopt);
  EXPECT_EQ(other.GetInt("k", 0), 5);
  // Reads second.db directly, as other.GetInt alone could have been answered from memory.
  EXPECT_EQ(savetest::RawSqlite(File("second.db")).Stored("savesOfInt", "k"), "5|integer");
  const auto head = other.GetMagicHead();
  EXPECT_EQ(std::string(head.begin(), head.end()), "R2Ivod.V003DATA:");
  // The store has a head to give out, but its raw file is a plain SQLite database without one.
  EXPECT_FALSE(other.RawSavefileContainsHead());
}

}  // namespace
