/*
 * Checks that properties backed by the prefs store load once when created, save before they
 * announce and survive an engine restart. PrefsPropertyTest puts an in-memory RecordingStore
 * behind the static LumPrefs::saveCore, and listeners may write to the same trace, so one vector
 * shows loads, saves and announcements in order. PrefsRestartTest runs two engines in turn over
 * one temporary folder: WriteAndRead hands Run a body that writes and then one that reads.
 * saveCore and the registries are static, so both fixtures clear them when they finish.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ObservableSupport.h"
#include "observable/PrefsProperties.h"
#include "platform/engine/Engine.h"
#include "save/SaveCoreCache.h"
#include "save/SaveError.h"
#include "support/PinnedTimeZone.h"
#include "support/TempDir.h"
#include "util/FormatError.h"

namespace {

using namespace HuntGame;
using engine::ELogLevel;

// An in-memory store that writes every load and save into a trace the listeners share.
class RecordingStore : public SaveCoreCache {
 public:
  std::vector<std::string> trace;

  // The call is noted first and then passed to the base class, which keeps the value, so a later
  // property under the same key reads back what was saved.
  void SaveInt(const std::string& k, std::int32_t v) override { Note("SaveInt", k, std::to_string(v)); SaveCoreCache::SaveInt(k, v); }
  void SaveFloat(const std::string& k, float v) override { Note("SaveFloat", k, std::to_string(v)); SaveCoreCache::SaveFloat(k, v); }
  void SaveDouble(const std::string& k, double v) override { Note("SaveDouble", k, std::to_string(v)); SaveCoreCache::SaveDouble(k, v); }
  void SaveLong(const std::string& k, std::int64_t v) override { Note("SaveLong", k, std::to_string(v)); SaveCoreCache::SaveLong(k, v); }
  void SaveString(const std::string& k, const std::optional<std::string>& v) override {
    // The marker keeps an absent string apart from an empty one in the trace.
    Note("SaveString", k, v ? *v : "<absent>");
    SaveCoreCache::SaveString(k, v);
  }
  // The getters note the default that was asked for, not the value found: "GetInt coins 7" says
  // that 7 was the fallback.
  std::int32_t GetInt(const std::string& k, std::int32_t d) override { Note("GetInt", k, std::to_string(d)); return SaveCoreCache::GetInt(k, d); }
  float GetFloat(const std::string& k, float d) override { Note("GetFloat", k, std::to_string(d)); return SaveCoreCache::GetFloat(k, d); }
  double GetDouble(const std::string& k, double d) override { Note("GetDouble", k, std::to_string(d)); return SaveCoreCache::GetDouble(k, d); }
  std::int64_t GetLong(const std::string& k, std::int64_t d) override { Note("GetLong", k, std::to_string(d)); return SaveCoreCache::GetLong(k, d); }
  std::optional<std::string> GetString(const std::string& k, const std::optional<std::string>& d) override {
    Note("GetString", k, d ? *d : "<absent>");
    return SaveCoreCache::GetString(k, d);
  }

 private:
  // Joins the parts with single spaces, so an empty key shows up as two spaces in a row.
  void Note(const char* op, const std::string& k, const std::string& v) { trace.push_back(std::string(op) + " " + k + " " + v); }
};

using testsupport::PinnedTimeZone;

class PrefsPropertyTest : public observabletest::RegistryFixture {
 protected:
  void SetUp() override {
    RegistryFixture::SetUp();
    store = std::make_shared<RecordingStore>();
    // The store is initialised before it is published through saveCore, where the properties find
    // it.
    store->Init("SavefileName", std::nullopt);
    LumPrefs::saveCore = store;
  }
  void TearDown() override {
    // The static pointer would otherwise hand this test's store to whatever runs next.
    LumPrefs::saveCore.reset();
    RegistryFixture::TearDown();
  }
  std::shared_ptr<RecordingStore> store;
};

TEST_F(PrefsPropertyTest, OneLoadPerCreationAndOneSavePerChangeBeforeTheListeners) {
  auto p = PrefsIntProperty::Create("coins", 7);
  EXPECT_EQ(p->Value(), 7);
  // Nothing is stored under the key yet, so the load returns the default. That default is not
  // written back: the trace holds no SaveInt.
  EXPECT_EQ(store->trace, (std::vector<std::string>{"GetInt coins 7"}));
  p->AddObserver([&](int v) { store->trace.push_back("listener " + std::to_string(v)); });
  store->trace.clear();
  p->Value(7);  // the default again: nothing
  p->Value(9);
  EXPECT_EQ(store->trace, (std::vector<std::string>{"SaveInt coins 9", "listener 9"}));

  // The stored 9 wins over the default 0 given here.
  auto again = PrefsIntProperty::Create("coins", 0);
  EXPECT_EQ(again->Value(), 9);
  again->Value(10);
  // Two properties on one key share the stored entry but not the value in memory: again wrote 10
  // to the store while p stays at 9.
  EXPECT_EQ(p->Value(), 9);  // read once, never refreshed
}

TEST_F(PrefsPropertyTest, AnEmptyNameIsNeverLoadedButSavesUnderTheEmptyKey) {
  auto p = PrefsFloatProperty::Create("", 1.5f);
  EXPECT_EQ(p->Value(), 1.5f);
  EXPECT_TRUE(store->trace.empty());
  p->Value(2.0f);
  // The gap between the words is the empty key; to_string prints a float with six decimals.
  EXPECT_EQ(store->trace, (std::vector<std::string>{"SaveFloat  2.000000"}));
}

TEST_F(PrefsPropertyTest, SharedEntries) {
  // Int and bool share one entry: the stored 5 reads as true because it is not zero, and writing
  // false stores the integer 0. The fallback of -1 below shows that this 0 was really stored.
  PrefsIntProperty::Create("flag")->Value(5);
  auto b = PrefsBoolProperty::Create("flag");
  EXPECT_TRUE(b->Value());
  b->Value(false);
  EXPECT_EQ(LumPrefs::GetInt("flag", -1), 0);

  PrefsStringProperty::Create("text")->Value(std::string("not a date"));
  EXPECT_EQ(PrefsStringProperty::Create("text")->Value(), std::optional<std::string>("not a date"));
  // Dates and time spans are kept as text. Text that cannot be parsed makes Create throw; it does
  // not fall back to the default.
  EXPECT_THROW(PrefsDateTimeProperty::Create("text"), FormatError);
  EXPECT_THROW(PrefsTimeSpanProperty::Create("text"), FormatError);

  auto first = PrefsLongProperty::Create("shared", 0, true);
  auto second = PrefsLongProperty::Create("shared", 0, true);
  EXPECT_TRUE(log.Contains(ELogLevel::Warning, "Duplicated global observable property: shared"));
  // The name leads to first, the earlier holder, which saves 12. second loaded its value at
  // creation and is not told, so it stays at 0.
  EXPECT_TRUE(ObservableLong::SetValue("shared", 12));  // through the registry, saved like any change
  EXPECT_EQ(LumPrefs::GetLong("shared", 0), 12);
  EXPECT_EQ(second->Value(), 0);
}

TEST_F(PrefsPropertyTest, DateTimeKindsAndTimeSpansRoundTrip) {
  // The stored form of a local time carries the zone offset, so the expected +08:00 holds only
  // with the zone pinned.
  PinnedTimeZone tz("Asia/Shanghai");
  const DateTime utc(2024, 1, 2, 3, 4, 5, EDateTimeKind::Utc);
  const DateTime local(2024, 1, 2, 3, 4, 5, EDateTimeKind::Local);
  const DateTime unspecified(2024, 1, 2, 3, 4, 5, EDateTimeKind::Unspecified);
  struct Row {
    const char* key;
    DateTime value;
    std::string stored;
  };
  for (const Row& row : {Row{"utc", utc, "2024-01-02T03:04:05.0000000Z"},
                         Row{"local", local, "2024-01-02T03:04:05.0000000+08:00"},
                         Row{"unspecified", unspecified, "2024-01-02T03:04:05.0000000"}}) {
    PrefsDateTimeProperty::Create(row.key)->Value(row.value);
    EXPECT_EQ(LumPrefs::GetString(row.key, ""), std::optional<std::string>(row.stored)) << row.key;
    // A second property on the same key has to parse the stored text, whereas the first would just
    // return the value it holds in memory.
    const DateTime back = PrefsDateTimeProperty::Create(row.key)->Value();
    EXPECT_EQ(back.Ticks(), row.value.Ticks()) << row.key;
    // Checked apart from the ticks, because the kind takes no part in date-time equality.
    EXPECT_EQ(back.Kind(), row.value.Kind()) << row.key;
  }
  // Same ticks, other kind: no change, the stored zone stays.
  auto p = PrefsDateTimeProperty::Create("utc");
  store->trace.clear();
  // The write compares equal, so the kind cannot be changed this way; the stored text keeps its Z.
  p->Value(DateTime::SpecifyKind(utc, EDateTimeKind::Local));
  EXPECT_TRUE(store->trace.empty());
  EXPECT_EQ(p->Value().Kind(), EDateTimeKind::Utc);

  // The default of 5 ticks is there so that the zero written next is a change. With a default of
  // zero the write would be dropped and nothing saved.
  auto span = PrefsTimeSpanProperty::Create("span", TimeSpan(5));
  span->Value(TimeSpan());
  EXPECT_EQ(LumPrefs::GetString("span", ""), std::optional<std::string>("00:00:00"));
  span->Value(-TimeSpan(1, 2, 3, 4));
  EXPECT_EQ(PrefsTimeSpanProperty::Create("span")->Value(), -TimeSpan(1, 2, 3, 4));
  EXPECT_EQ(PrefsDateTimeProperty::Create("absent")->Value().Ticks(), 0);
}

TEST_F(PrefsPropertyTest, WithoutAStoreCreationThrowsAndAChangeIsKeptLoggedAndAnnounced) {
  LumPrefs::saveCore.reset();
  // A named property has to load while it is created, and without a store that throws.
  EXPECT_THROW(PrefsIntProperty::Create("named"), SaveError);
  // An empty name skips the load, so a property can exist without a store. Its first save then
  // fails, and the checks show that the failure is logged and stops neither the change nor the
  // announcement.
  auto unnamed = PrefsIntProperty::Create("", 1);
  int heard = 0;
  unnamed->AddObserver([&](int) { ++heard; });
  unnamed->Value(2);
  EXPECT_EQ(unnamed->Value(), 2);
  EXPECT_EQ(heard, 1);
  EXPECT_FALSE(log.Entries(ELogLevel::Error).empty());
}

// Each of the eight classes written by one engine and read back by a second over the same folder.
class PrefsRestartTest : public observabletest::RegistryFixture {
 protected:
  // Runs body inside a live engine with the given store version. dir must be set first, and two
  // calls with the same dir act as a restart.
  void Run(int version, const std::function<void()>& body) {
    const auto root = dir->path();
    const auto data = root / "data";
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(root / "cache");
    std::filesystem::create_directories(root / "package");
    {
      engine::Engine e(engine::EngineOptions{data, root / "cache", root / "package", 1});
      // Must be on disk before LumPrefs::Init. The stream is a temporary, so it is flushed and
      // closed at the end of this statement.
      std::ofstream(data / "savefile_version.txt") << version;
      LumPrefs::Init();
      body();
      LumPrefs::Shutdown();
      // Drops the store inside the block, so it is released before the engine is destroyed.
      LumPrefs::saveCore.reset();
    }
    // Clears the names between the two runs, so nothing registered under the first engine is seen
    // by the second.
    UnregisterEverything();
  }
  static void UnregisterEverything() { observabletest::UnregisterEverything(); }
  std::unique_ptr<testsupport::TempDir> dir;
};

// Plain copies of what the second engine read, so the checks can run after that engine is gone.
struct Readback {
  bool b;
  int i;
  float f;
  std::int64_t l;
  double d;
  std::optional<std::string> s;
  DateTime dt;
  TimeSpan ts;
};

Readback WriteAndRead(float f, double d, const std::function<void(const std::function<void()>&)>& run) {
  const DateTime when(2023, 7, 8, 9, 10, 11, EDateTimeKind::Utc);
  run([&] {
    PrefsBoolProperty::Create("b")->Value(true);
    // The values written differ from the defaults, since an equal write would save nothing and the
    // read would prove nothing.
    PrefsIntProperty::Create("i")->Value(-3);
    // A refused save keeps the value and still announces.
    auto fp = PrefsFloatProperty::Create("f", 1.0f);
    bool heard = false;
    fp->AddObserver([&](float) { heard = true; });
    fp->Value(f);
    EXPECT_TRUE(heard);
    // Equality by the property's own rule, since a NaN would fail an ordinary comparison with
    // itself.
    EXPECT_TRUE(DefaultEquality<float>::Equals(fp->Value(), f));
    PrefsLongProperty::Create("l")->Value(std::int64_t{1} << 40);
    PrefsDoubleProperty::Create("d", 1.0)->Value(d);
    PrefsStringProperty::Create("s")->Value(std::string("héllo"));
    PrefsDateTimeProperty::Create("dt")->Value(when);
    PrefsTimeSpanProperty::Create("ts")->Value(TimeSpan(1, 2, 3, 4, 5));
  });
  Readback r{};
  // The float and double defaults are again 1.0, so a lost value reads as 1.0 and cannot be
  // mistaken for 2.5 or 0.25.
  run([&] {
    r.b = PrefsBoolProperty::Create("b")->Value();
    r.i = PrefsIntProperty::Create("i")->Value();
    r.f = PrefsFloatProperty::Create("f", 1.0f)->Value();
    r.l = PrefsLongProperty::Create("l")->Value();
    r.d = PrefsDoubleProperty::Create("d", 1.0)->Value();
    r.s = PrefsStringProperty::Create("s")->Value();
    r.dt = PrefsDateTimeProperty::Create("dt")->Value();
    r.ts = PrefsTimeSpanProperty::Create("ts")->Value();
  });
  return r;
}

TEST_F(PrefsRestartTest, StoresOneThreeAndFourKeepEveryClassAndFiveKeepsNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const double dnan = std::numeric_limits<double>::quiet_NaN();
  struct Row {
    int version;
    float f;
    double d;
    // Speaks for the classes other than float and double. With store 3 and NaN the two floats fall
    // back to 1.0 while the rest is kept, so floats are judged by checkFloats.
    bool kept;
    // What a NaN write reads back as: the store's own rule.
    std::function<void(const Readback&)> checkFloats;
  };
  const std::vector<Row> rows{
      {1, 2.5f, 0.25, true, [](const Readback& r) { EXPECT_EQ(r.f, 2.5f); EXPECT_EQ(r.d, 0.25); }},
      {3, 2.5f, 0.25, true, [](const Readback& r) { EXPECT_EQ(r.f, 2.5f); EXPECT_EQ(r.d, 0.25); }},
      {4, 2.5f, 0.25, true, [](const Readback& r) { EXPECT_EQ(r.f, 2.5f); EXPECT_EQ(r.d, 0.25); }},
      {5, 2.5f, 0.25, false, [](const Readback& r) { EXPECT_EQ(r.f, 1.0f); EXPECT_EQ(r.d, 1.0); }},
      // SQLite refuses a NaN: the default comes back.
      {3, nan, dnan, true, [](const Readback& r) { EXPECT_EQ(r.f, 1.0f); EXPECT_EQ(r.d, 1.0); }},
      // So does the preferences store.
      {1, nan, dnan, true, [](const Readback& r) { EXPECT_EQ(r.f, 1.0f); EXPECT_EQ(r.d, 1.0); }},
      {4, nan, dnan, true, [](const Readback& r) { EXPECT_TRUE(std::isnan(r.f)); EXPECT_TRUE(std::isnan(r.d)); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("store " + std::to_string(row.version) + (std::isnan(row.f) ? " NaN" : ""));
    // A new folder for each row, so no row reads what an earlier one stored.
    dir = std::make_unique<testsupport::TempDir>();
    const Readback r = WriteAndRead(row.f, row.d, [&](const std::function<void()>& body) { Run(row.version, body); });
    row.checkFloats(r);
    if (row.kept) {
      EXPECT_TRUE(r.b);
      EXPECT_EQ(r.i, -3);
      EXPECT_EQ(r.l, std::int64_t{1} << 40);
      EXPECT_EQ(r.s, std::optional<std::string>("héllo"));
      EXPECT_EQ(r.dt.Ticks(), DateTime(2023, 7, 8, 9, 10, 11, EDateTimeKind::Utc).Ticks());
      EXPECT_EQ(r.dt.Kind(), EDateTimeKind::Utc);
      EXPECT_EQ(r.ts, TimeSpan(1, 2, 3, 4, 5));
    } else {
      // Nothing outlived the first engine, so these are the defaults of a first start.
      EXPECT_FALSE(r.b);
      EXPECT_EQ(r.i, 0);
      EXPECT_EQ(r.s, std::optional<std::string>(""));
      EXPECT_EQ(r.dt.Ticks(), 0);
    }
  }
}

}  // namespace
