/*
 * Exercises PreferencesStore, a typed key-value store kept in one JSON file, and the static
 * engine::Preferences facade that forwards to an installed store. Values set in a store stay in
 * memory until Save writes them, and a second store on the same path reads them back from disk,
 * which is how the tests tell stored data from remembered data. Tests that need the file on disk
 * build its path inside a temporary directory. Damaged files are renamed rather than lost, and the
 * tests follow both the renamed copies and the errors logged with them.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "support/TempDir.h"

namespace {

using engine::PreferencesStore;

// Collects Error entries logged while it is alive, so it must be created before the call whose
// errors are to be counted. The listener holds this object's address, which means the object has
// to stay where it was built. The destructor unregisters the listener before the entries are
// destroyed.
class ErrorLog {
 public:
  ErrorLog()
      : m_Id(engine::Log::AddListener([this](const engine::LogEntry& e) {
          if (e.level == engine::ELogLevel::Error) entries.push_back(e);
        })) {}
  ~ErrorLog() { engine::Log::RemoveListener(m_Id); }
  // Declared before m_Id because members are built in this order, so the list exists by the time
  // the listener is registered.
  std::vector<engine::LogEntry> entries;

 private:
  int m_Id;
};

class PreferencesTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
  // The initializer reads dir, so dir has to stay declared above it.
  std::filesystem::path file = dir.path() / "preferences.json";
};

TEST_F(PreferencesTest, ValuesSurviveSaveAndReloadBitExact) {
  // Values that a careless text round trip would change: the sign of zero, the smallest subnormal,
  // both ends of the range, and 16777217, which the literal itself rounds to 16777216 because a
  // float has 24 significant bits.
  const std::vector<float> floats = {0.1f, 1e-38f, 1e-45f, FLT_MAX, -0.0f, 16777217.0f, -3.4028e38f, 1.0f / 3};
  // Nothing here creates the persist directory, so Save has to make it.
  const std::filesystem::path nested = dir.path() / "persist" / "preferences.json";
  {
    PreferencesStore store(nested);
    for (std::size_t i = 0; i < floats.size(); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
    store.SetInt("min", INT32_MIN);
    store.SetInt("max", INT32_MAX);
    store.SetString("text", "quote \" slash \\ 猎人\n");
    ASSERT_TRUE(store.Save());
  }
  PreferencesStore reloaded(nested);
  for (std::size_t i = 0; i < floats.size(); ++i) {
    // Bits are compared because -0.0f == 0.0f would hide a lost sign. The default 99 is not in the
    // list, so a missing key fails too.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(reloaded.GetFloat("f" + std::to_string(i), 99.0f)),
              std::bit_cast<std::uint32_t>(floats[i]))
        << floats[i];
  }
  EXPECT_EQ(reloaded.GetInt("min"), INT32_MIN);
  EXPECT_EQ(reloaded.GetInt("max"), INT32_MAX);
  EXPECT_EQ(reloaded.GetString("text"), "quote \" slash \\ 猎人\n");
}

TEST_F(PreferencesTest, OneKeySpaceAcrossTypes) {
  PreferencesStore store(file);
  store.SetString("k", "text");
  // Setting the key with a new type replaces the old entry, so the string read below falls back to
  // its default.
  store.SetInt("k", 5);
  EXPECT_EQ(store.GetString("k", "def"), "def");
  EXPECT_EQ(store.GetInt("k"), 5);
  EXPECT_EQ(store.GetFloat("k", 2.5f), 2.5f);  // no conversion between types
  store.SetFloat("k", 0.5f);
  EXPECT_EQ(store.GetInt("k", -1), -1);
  EXPECT_TRUE(store.HasKey("k"));

  store.DeleteKey("k");
  EXPECT_FALSE(store.HasKey("k"));
  store.SetInt("a", 1);
  store.SetInt("b", 2);
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_FALSE(store.HasKey("b"));
}

TEST_F(PreferencesTest, OnlySaveWritesAndInTheFileFormat) {
  PreferencesStore store(file);
  store.SetInt("k", 5);
  store.SetFloat("f", 0.5f);
  store.SetString("s", "x");
  EXPECT_FALSE(std::filesystem::exists(file));

  ASSERT_TRUE(store.Save());
  // The entries come out in key order f, k, s although they were set as k, f, s, so the text can
  // be compared whole.
  EXPECT_EQ(dir.Read("preferences.json"),
            R"({"version":1,"entries":{"f":["float",0.5],"k":["int",5],"s":["string","x"]}})");
  // No temporary file may stay behind after a successful save.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "preferences.json.tmp"));

  store.DeleteKey("k");
  // DeleteKey changes memory alone; the old entry stays on disk until the next Save.
  EXPECT_NE(dir.Read("preferences.json").find("\"k\""), std::string::npos);
  ASSERT_TRUE(store.Save());
  EXPECT_FALSE(PreferencesStore(file).HasKey("k"));
}

TEST_F(PreferencesTest, ReadsAHandWrittenFileLazily) {
  PreferencesStore store(file);
  // Written after construction: the file is only read on first use.
  dir.Write("preferences.json", R"({"version":1,"entries":{"k":["int",5],"f":["float",0.1],"s":["string","x"]}})");
  EXPECT_EQ(store.GetInt("k"), 5);
  EXPECT_EQ(store.GetFloat("f"), 0.1f);
  EXPECT_EQ(store.GetString("s"), "x");
}

TEST_F(PreferencesTest, MissingFileIsEmptyWithoutError) {
  ErrorLog log;
  PreferencesStore store(file);
  EXPECT_FALSE(store.HasKey("k"));
  EXPECT_EQ(store.GetInt("k", 3), 3);
  EXPECT_TRUE(log.entries.empty());
}

TEST_F(PreferencesTest, BadFileIsSetAsideAndTheStoreStartsEmpty) {
  // Kept in a named string because the table below stores just its c_str() pointer, which must
  // stay valid through the loop.
  const std::string deep =
      R"({"version":1,"entries":{"k":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}}";
  const char* cases[] = {
      "not json",
      "",
      "[1,2]",
      R"({"version":2,"entries":{}})",
      R"({"entries":{}})",
      R"({"version":1,"entries":[]})",
      R"({"version":1,"entries":{"k":["int","5"]}})",
      R"({"version":1,"entries":{"k":["int",1.5]}})",
      R"({"version":1,"entries":{"k":["int",5000000000]}})",
      R"({"version":1,"entries":{"k":["float",1e300]}})",
      R"({"version":1,"entries":{"k":["float",1e39]}})",
      // 200 KB of brackets crashed the start before the reader capped the nesting.
      deep.c_str(),
      R"({"version":1,"entries":{"k":["long",5]}})",
      R"({"version":1,"entries":{"k":5}})",
  };
  for (const char* text : cases) {
    // The trace is cut to 80 characters, otherwise a failure of the deep case would print about
    // 200,000 brackets.
    SCOPED_TRACE(std::string(text).substr(0, 80));
    // An older damaged copy is already there, so setting the file aside has to cope with a taken
    // name.
    dir.Write("preferences.json.bad", "older");
    dir.Write("preferences.json", text);
    ErrorLog log;
    PreferencesStore store(file);
    // This first read triggers the load, and with it the rename and the one logged error.
    EXPECT_FALSE(store.HasKey("k"));
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_NE(log.entries[0].text.find(file.string()), std::string::npos);
    // The context stays short even for the deep case, so a huge file cannot flood the log.
    EXPECT_LT(log.entries[0].context.size(), 200u) << log.entries[0].context;
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(dir.Read("preferences.json.bad"), text);

    // A store that began from a damaged file is still usable: it saves under the original name,
    // which the rename left free.
    store.SetInt("k", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferencesStore(file).GetInt("k"), 1);
  }

  // The reason names the entry, and where the text broke.
  const std::pair<const char*, const char*> reasons[] = {
      {R"({"version":1,"entries":{"speed":["float",1e39]}})", "entry speed: 1e+39 does not fit a float"},
      {"{\"version\":1,\n\"entries\":{]}", "not valid JSON: line 2, column 12: "},
  };
  for (const auto& [text, reason] : reasons) {
    dir.Write("preferences.json", text);
    ErrorLog log;
    EXPECT_FALSE(PreferencesStore(file).HasKey("speed"));
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_TRUE(log.entries[0].context.starts_with(reason)) << log.entries[0].context;
  }
}

TEST_F(PreferencesTest, NonFiniteFloatIsRefused) {
  ErrorLog log;
  PreferencesStore store(file);
  store.SetFloat("f", 1.5f);
  // A refused value leaves the earlier 1.5 in place and logs one error, so NaN and infinity
  // together give two.
  store.SetFloat("f", std::nanf(""));
  store.SetFloat("f", INFINITY);
  EXPECT_EQ(store.GetFloat("f"), 1.5f);
  EXPECT_EQ(log.entries.size(), 2u);
}

TEST_F(PreferencesTest, ManyThreadsMayWrite) {
  PreferencesStore store(file);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // The store is shared by reference, but t is copied, since the loop changes it while the
    // threads run.
    threads.emplace_back([&store, t] {
      for (int i = 0; i < 500; ++i) {
        store.SetInt("t" + std::to_string(t) + "_" + std::to_string(i), i);
        // True at i = 0 and i = 250, so each thread saves twice while others may be writing.
        if (i % 250 == 0) store.Save();
      }
    });
  }
  // All threads must be finished before the last Save, or it could miss some of their keys.
  for (auto& th : threads) th.join();
  ASSERT_TRUE(store.Save());
  PreferencesStore reloaded(file);
  for (int t = 0; t < 4; ++t) EXPECT_EQ(reloaded.GetInt("t" + std::to_string(t) + "_499", -1), 499);
}

TEST_F(PreferencesTest, FacadeWithoutStoreLogsAndAnswersDefaults) {
  engine::Preferences::SetCurrent(nullptr);
  {
    ErrorLog log;
    EXPECT_EQ(engine::Preferences::GetInt("k", 7), 7);
    EXPECT_EQ(engine::Preferences::GetString("k", "d"), "d");
    engine::Preferences::SetInt("k", 1);
    EXPECT_FALSE(engine::Preferences::HasKey("k"));
    // Three reads and one write without a store log one error each.
    EXPECT_EQ(log.entries.size(), 4u);
  }
  PreferencesStore store(file);
  engine::Preferences::SetCurrent(&store);
  engine::Preferences::SetFloat("k", 0.25f);
  EXPECT_EQ(store.GetFloat("k"), 0.25f);
  EXPECT_TRUE(engine::Preferences::Save());
  // Cleared while the local store still exists, so the facade does not keep a pointer to a
  // destroyed object.
  engine::Preferences::SetCurrent(nullptr);
  EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(PreferencesTest, SetAsideKeepsTheThreeNewestDamagedCopies) {
  ErrorLog log;
  for (const char* text : {"first", "second", "third", "fourth"}) {
    dir.Write("preferences.json", text);
    // A temporary store is enough: HasKey makes it read the file, fail and move it aside. Each
    // round shifts the older copies one number up, so after "fourth" the copy of "first" has
    // dropped off the end.
    PreferencesStore(file).HasKey("k");
  }
  EXPECT_EQ(dir.Read("preferences.json.bad"), "fourth");
  EXPECT_EQ(dir.Read("preferences.json.bad.1"), "third");
  EXPECT_EQ(dir.Read("preferences.json.bad.2"), "second");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "preferences.json.bad.3"));
}

}  // namespace
