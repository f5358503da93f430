/*
 * Checks the store that keeps saves in engine::Preferences, where all types share one key space
 * and longs and doubles are held as text. It covers the precision of those texts, their dependence
 * on the global C++ locale, clearing on Init, and the operations this store refuses.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <locale>

#include "platform/engine/Preferences.h"
#include "save/SaveCorePrefs.h"
#include "support/FrameStepper.h"

namespace {

using HuntGame::SaveCorePrefs;
using HuntGame::SaveError;

struct DecimalComma : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

// Restores the previous global locale on leaving the scope, even by an exception, so later tests
// do not format numbers with a comma.
class GlobalLocale {
 public:
  explicit GlobalLocale(const std::locale& locale) : m_Previous(std::locale::global(locale)) {}
  ~GlobalLocale() { std::locale::global(m_Previous); }

 private:
  std::locale m_Previous;
};

class SaveCorePrefsTest : public ::testing::Test {
 protected:
  testsupport::FrameStepper stepper;
  SaveCorePrefs store;
};

TEST_F(SaveCorePrefsTest, TextFormsKeepLongsAndFifteenDigitDoubles) {
  store.Init("", std::nullopt);
  // 2^53 + 1 is the first positive integer a double cannot hold, so a long that passed through a
  // double would come back one off.
  const std::int64_t big = (std::int64_t{1} << 53) + 1;
  store.SaveLong("long", big);
  EXPECT_EQ(store.GetLong("long", 0), big);
  store.SaveLong("min", INT64_MIN);
  EXPECT_EQ(store.GetLong("min", 0), INT64_MIN);

  store.SaveDouble("third", 1.0 / 3);
  // Doubles are written with 15 significant digits, so 1.0 / 3 does not come back bit for bit.
  EXPECT_EQ(engine::Preferences::GetString("third"), "0.333333333333333");
  EXPECT_EQ(store.GetDouble("third", 0), 0.333333333333333);
  store.SaveDouble("small", 1e-5);
  EXPECT_EQ(engine::Preferences::GetString("small"), "1E-05");
  EXPECT_EQ(store.GetDouble("small", 0), 1e-5);

  // Written to the file at once.
  HuntGame::SaveCorePrefs().SaveInt("i", 4);
  // A second PreferencesStore on the same path has to load the value from disk, not from the live
  // one.
  engine::PreferencesStore reread(engine::Preferences::Current()->path());
  EXPECT_EQ(reread.GetInt("i"), 4);
}

TEST_F(SaveCorePrefsTest, DoublesFollowTheGlobalLocale) {
  {
    // The locale takes ownership of the facet, so nothing deletes it here.
    GlobalLocale comma(std::locale(std::locale::classic(), new DecimalComma));
    store.SaveDouble("d", 1.5);
    EXPECT_EQ(engine::Preferences::GetString("d"), "1,5");
    EXPECT_EQ(store.GetDouble("d", 0), 1.5);
  }
  // Read back under a decimal point the text no longer parses.
  EXPECT_EQ(store.GetDouble("d", -1), -1);
  engine::Preferences::SetString("bad", "12x");
  EXPECT_EQ(store.GetLong("bad", 8), 8);
  EXPECT_EQ(store.GetDouble("bad", 8), 8);
}

TEST_F(SaveCorePrefsTest, OneKeySpaceAndClearOnInit) {
  store.SaveString("k", "text");
  store.SaveInt("k", 5);
  // The int replaced the text under "k", and a string read of an int entry gives the default.
  EXPECT_EQ(store.GetString("k", "def"), "def");
  EXPECT_EQ(store.GetString("k", std::nullopt), std::nullopt);
  EXPECT_EQ(store.GetInt("k", 0), 5);

  engine::Preferences::SetInt("foreign", 1);
  store.SetWillClear(true);
  store.Init("", std::nullopt);
  EXPECT_FALSE(engine::Preferences::HasKey("k"));
  // Clearing removes entries the store did not write, too.
  EXPECT_FALSE(engine::Preferences::HasKey("foreign"));
}

TEST_F(SaveCorePrefsTest, UnsupportedOperationsFail) {
  bool called = false;
  EXPECT_THROW(store.GetSaveDataRaw(), SaveError);
  EXPECT_THROW(store.GetMagicHead(), SaveError);
  EXPECT_THROW(store.CloseAndDispose([&] { called = true; }), SaveError);
  EXPECT_THROW(store.ConvertToCacheFormat(), SaveError);
  EXPECT_THROW(store.ReOpenM2AndUnblockSave(), SaveError);
  EXPECT_FALSE(called);
  EXPECT_FALSE(store.RawSavefileContainsHead());
}

}  // namespace
