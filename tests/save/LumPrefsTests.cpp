/*
 * Tests the static preference store from its first start to its text formats. Init reads a version
 * file in the data folder, picks one of several store kinds by the number found there and makes it
 * current; the typed getters and setters then work on that store. The tests write the version file
 * before calling Init, because the choice is made at that moment. Others swap in a temporary
 * memory store and discard it again, and check that dates and spans survive the trip through text.
 */
#include <gtest/gtest.h>

#include "support/PinnedTimeZone.h"

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "SaveTestSupport.h"
#include "save/SaveCoreCache.h"
#include "save/SaveCoreJson.h"
#include "save/SaveCorePrefs.h"
#include "util/FormatError.h"

namespace {

using engine::ELogLevel;
using HuntGame::DateTime;
using HuntGame::EDateTimeKind;
using HuntGame::LumPrefs;
using HuntGame::SaveCore;
using HuntGame::TimeSpan;

using testsupport::PinnedTimeZone;

class LumPrefsTest : public savetest::SaveFixture {
 protected:
  std::filesystem::path VersionFile() const { return File("savefile_version.txt"); }
  void WriteVersion(const std::string& text) { stepper.dir().Write("data/savefile_version.txt", text); }
  // Tells the store kind by its dynamic type. It is false for a null store as well, and true for a
  // type derived from T.
  template <class T>
  bool CurrentIs() const {
    return std::dynamic_pointer_cast<T>(LumPrefs::saveCore) != nullptr;
  }
};

TEST_F(LumPrefsTest, FirstStartWritesVersionThreeAndRunsOnSqlite) {
  LumPrefs::Init();
  EXPECT_EQ(savetest::Text(savetest::ReadBytes(VersionFile())), "3");
  EXPECT_TRUE(CurrentIs<HuntGame::SaveCoreSqlite>());
  EXPECT_TRUE(std::filesystem::exists(File("savefile_sqlite.dat")));
  // These progress messages are logged at Error level even though the start succeeded, so an Error
  // entry alone does not mean that Init failed.
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "savefileVersionStr=3, savefileVersion=3"));
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "savefileSqlite........"));
  EXPECT_EQ(LumPrefs::savefileVersionPath(), VersionFile().string());
}

// The text is the exact content of the version file. A null extraError means that the log is not
// checked for that case.
struct VersionCase {
  const char* text;
  int kind;  // store kind that must be current
  const char* extraError;
};

class LumPrefsVersionTest : public LumPrefsTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(LumPrefsVersionTest, VersionFileChoosesTheStore) {
  const VersionCase& c = GetParam();
  WriteVersion(c.text);
  LumPrefs::Init();
  switch (c.kind) {
    case LumPrefs::savefilePlayerPrefs: EXPECT_TRUE(CurrentIs<HuntGame::SaveCorePrefs>()); break;
    case LumPrefs::savefileSqlite: EXPECT_TRUE(CurrentIs<HuntGame::SaveCoreSqlite>()); break;
    case LumPrefs::savefileJson: EXPECT_TRUE(CurrentIs<HuntGame::SaveCoreJson>()); break;
    // Takes in kinds 2, 5 and 7. Numbers without a store of their own fall back to the memory
    // store.
    default: EXPECT_TRUE(CurrentIs<HuntGame::SaveCoreCache>()); break;
  }
  if (c.extraError != nullptr) {
    EXPECT_TRUE(log.Contains(ELogLevel::Error, c.extraError)) << c.text;
  }
  // The file keeps its content even when it was not a number or named an unknown kind.
  EXPECT_EQ(savetest::Text(savetest::ReadBytes(VersionFile())), c.text);  // never rewritten
  // The reported version is 3 whatever the file says, so it cannot be used to find out which store
  // is current.
  EXPECT_EQ(LumPrefs::GetSavefileVersion(), 3);
}

// The byte order mark stands in its own literal because a hex escape takes in all the hex digits
// after it and would swallow the 3. The mark is gone from the logged text but the newline is still
// there. Blanks around 7 are accepted, while "abc" and empty content count as not a number and
// lead to 3.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LumPrefsVersionTest,
    ::testing::Values(VersionCase{"\xEF\xBB\xBF" "3\n", LumPrefs::savefileSqlite, "savefileVersionStr=3\n, savefileVersion=3"},
                      VersionCase{"4", LumPrefs::savefileJson, "savefileVersionStr=4, savefileVersion=4"},
                      VersionCase{"1", LumPrefs::savefilePlayerPrefs, nullptr},
                      VersionCase{"2", LumPrefs::savefileES3, "未知要加载的存档版本:2"},
                      VersionCase{"5", LumPrefs::savefileCache, "未知要加载的存档版本:5"},
                      VersionCase{" 7 ", 7, "未知要加载的存档版本:7"},
                      VersionCase{"abc", LumPrefs::savefileSqlite, "存档版本文件不是数字, 使用默认值 3: abc"},
                      VersionCase{"", LumPrefs::savefileSqlite, "存档版本文件不是数字, 使用默认值 3: "}));

TEST_F(LumPrefsTest, InitDateIsSetOnceAndNonPositiveValuesAreReplaced) {
  // Taken before Init, so the stored date can be fenced in between two clock readings.
  const std::int64_t before = DateTime::Now().Ticks();
  LumPrefs::Init();
  const std::int64_t first = LumPrefs::GetLong("SaveFileInitDate");
  EXPECT_GE(first, before);
  EXPECT_LE(first, DateTime::Now().Ticks());

  LumPrefs().UnblockAndDiscardCache();
  EXPECT_EQ(LumPrefs::GetLong("SaveFileInitDate"), first);

  // Zero and negative ticks count as unset and are replaced by the current time at the next Init.
  // The later value 42 is far from a real date but positive, so it is kept.
  for (std::int64_t stored : {std::int64_t{0}, std::int64_t{-5}}) {
    LumPrefs::SaveLong("SaveFileInitDate", stored);
    LumPrefs::Init();
    EXPECT_GE(LumPrefs::GetLong("SaveFileInitDate"), before) << stored;
  }
  LumPrefs::SaveLong("SaveFileInitDate", 42);
  LumPrefs::Init();
  EXPECT_EQ(LumPrefs::GetLong("SaveFileInitDate"), 42);
}

TEST_F(LumPrefsTest, BlockingSwapsInAThrowAwayStore) {
  LumPrefs::Init();
  LumPrefs::SaveInt("k", 5);
  int closed = 0;
  // The callback runs before this returns, as the count on the next line shows. The memory store
  // put in place starts empty, so "k" falls back to the default 7.
  LumPrefs::BlockSaveAndCloseCurrent([&] { ++closed; });
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(CurrentIs<HuntGame::SaveCoreCache>());
  EXPECT_EQ(LumPrefs::GetInt("k", 7), 7);
  LumPrefs::SaveInt("k", 9);
  EXPECT_EQ(LumPrefs::GetInt("k", 7), 9);
  EXPECT_THROW(LumPrefs::GetSaveFileRawBytes(), HuntGame::SaveError);
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "缓存形式存档无法转换成二进制形式"));

  // With the memory store current the callback never comes.
  LumPrefs::BlockSaveAndCloseCurrent([&] { ++closed; });
  EXPECT_EQ(closed, 1);

  // Called on a temporary because this is the one instance method used here; the state it changes
  // is static. The 9 saved while blocked is lost and the 5 from the real store is back.
  LumPrefs().UnblockAndDiscardCache();
  EXPECT_TRUE(CurrentIs<HuntGame::SaveCoreSqlite>());
  EXPECT_EQ(LumPrefs::GetInt("k", 7), 5);
}

TEST_F(LumPrefsTest, JsonStoreClosesAtOnceAndTheVersionStaysThree) {
  WriteVersion("4");
  LumPrefs::Init();
  // The request is ignored and logged, and the version stays 3. The version file still holds 4, so
  // unblocking at the end brings the JSON store back.
  LumPrefs::SetSavefileVersion(4);
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "现在存档总是 savefileSqlite, 不再允许设置"));
  EXPECT_EQ(LumPrefs::GetSavefileVersion(), 3);
  bool called = false;
  LumPrefs::BlockSaveAndCloseCurrent([&] { called = true; });
  EXPECT_TRUE(called);
  LumPrefs().UnblockAndDiscardCache();
  EXPECT_TRUE(CurrentIs<HuntGame::SaveCoreJson>());
}

TEST_F(LumPrefsTest, BoolsAndUseBeforeInit) {
  // Before Init there is no store to ask, and the getter throws instead of returning its default.
  EXPECT_THROW(LumPrefs::GetInt("k"), HuntGame::SaveError);
  WriteVersion("5");
  LumPrefs::Init();
  LumPrefs::SaveInt("five", 5);
  // A nonzero integer reads as true, so the stored 5 does too. Saving true stores 1.
  EXPECT_TRUE(LumPrefs::GetBool("five"));
  EXPECT_TRUE(LumPrefs::GetBool("missing", true));
  EXPECT_FALSE(LumPrefs::GetBool("missing"));
  LumPrefs::SaveBool("b", true);
  EXPECT_EQ(LumPrefs::GetInt("b"), 1);
  EXPECT_EQ(LumPrefs::GetString("absent"), "");
}

TEST_F(LumPrefsTest, DateTimeAndTimeSpanTexts) {
  // In this notation the sign is reversed: minus means east of UTC, which is why local times below
  // are written with +05:30. Pinning the zone makes that text independent of the machine.
  PinnedTimeZone tz("XYZ-05:30");
  WriteVersion("5");
  LumPrefs::Init();

  // The constructor stops at whole seconds, so the fraction is added in ticks of 100 nanoseconds:
  // 1234567 ticks are 0.1234567 seconds.
  const DateTime utc(DateTime(2024, 1, 2, 3, 4, 5, EDateTimeKind::Utc).Ticks() + 1234567, EDateTimeKind::Utc);
  const DateTime local(2024, 6, 1, 12, 0, 0, EDateTimeKind::Local);
  const DateTime plain(2024, 6, 1, 12, 0, 0, EDateTimeKind::Unspecified);
  struct DateCase {
    DateTime value;
    const char* text;
  };
  // The ending of the text carries the kind: Z for UTC, an offset for local time and nothing for
  // unspecified. Reading restores both ticks and kind from it.
  for (const DateCase& c : {DateCase{utc, "2024-01-02T03:04:05.1234567Z"},
                            DateCase{local, "2024-06-01T12:00:00.0000000+05:30"},
                            DateCase{plain, "2024-06-01T12:00:00.0000000"}}) {
    LumPrefs::SaveDateTime("d", c.value);
    EXPECT_EQ(LumPrefs::GetString("d"), c.text);
    const DateTime back = LumPrefs::GetDateTime("d");
    EXPECT_EQ(back.Ticks(), c.value.Ticks()) << c.text;
    EXPECT_EQ(back.Kind(), c.value.Kind()) << c.text;
  }
  EXPECT_EQ(LumPrefs::GetDateTime("never", utc).Ticks(), utc.Ticks());

  struct SpanCase {
    TimeSpan value;
    const char* text;
  };
  // Days and fraction appear only when they are not zero. 500 milliseconds are written as
  // .5000000, and the last value is one tick below minus one day, 02:03:04, hence the ending
  // .0000001.
  for (const SpanCase& c : {SpanCase{TimeSpan(), "00:00:00"}, SpanCase{TimeSpan(0, 1, 2, 3), "01:02:03"},
                            SpanCase{TimeSpan(2, 3, 4, 5, 500), "2.03:04:05.5000000"},
                            SpanCase{-TimeSpan(1, 2, 3, 4) - TimeSpan(1), "-1.02:03:04.0000001"}}) {
    LumPrefs::SaveTimeSpan("t", c.value);
    EXPECT_EQ(LumPrefs::GetString("t"), c.text);
    EXPECT_EQ(LumPrefs::GetTimeSpan("t"), c.value) << c.text;
  }
  EXPECT_EQ(LumPrefs::GetTimeSpan("never", TimeSpan(5)), TimeSpan(5));

  // Month 13 and day 45 do not exist, and the text is no time span either. Stored text that cannot
  // be read throws; the default is for missing keys.
  LumPrefs::SaveString("bad", "2024-13-45");
  EXPECT_THROW(LumPrefs::GetDateTime("bad"), HuntGame::FormatError);
  EXPECT_THROW(LumPrefs::GetTimeSpan("bad"), HuntGame::FormatError);
}

}  // namespace
