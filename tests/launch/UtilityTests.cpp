/*
 * Checks the small launch helpers one by one: text and binary parsing, dates, data table loading,
 * the progress form, the weighted version split and the launcher background. Pure functions are
 * called from plain TEST cases, while helpers that need engine objects use fixtures built on
 * launchtest::LaunchTest, where StartLaunch comes first and Step then runs frames. Some helpers
 * keep process-wide state, such as the printer's switch, the current layer table and the version
 * manager's instance, so the cases that touch it put it back or reset it. Random draws are either
 * seeded or queued by hand, which keeps the expected results fixed.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "LaunchFixture.h"
#include "launch/BinaryReaderExtension.h"
#include "launch/BuildInfo.h"
#include "launch/ButtonPointEvent.h"
#include "launch/Constant.h"
#include "launch/DataTableExtension.h"
#include "launch/DateTimeTool.h"
#include "launch/ImpactData.h"
#include "launch/LauncherBackground.h"
#include "launch/RunningTimePrinter.h"
#include "launch/UpdateResourceForm.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "launch/VersionTestManager.h"
#include "launch/WebUtility.h"
#include "platform/engine/Random.h"
#include "save/LumPrefs.h"
#include "support/ScriptedRandom.h"
#include "platform/engine/Image.h"
#include "support/PinnedTimeZone.h"
#include "util/FormatError.h"

namespace {

using namespace HuntGame;
using ::testing::ElementsAre;

// Escaping works on UTF-8 bytes, not characters: the one Chinese character is the three bytes E7
// 8C 8E and so becomes three escapes. A space turns into %20 rather than a plus sign, and the
// marks - _ . ~ pass through. Each pair is checked in both directions.
TEST(WebUtility, EscapesUtf8BytesAndKeepsMalformedEscapes) {
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"猎", "%E7%8C%8E"}, {" ", "%20"}, {"a-b_c.d~e", "a-b_c.d~e"}, {"a/b?c=d&e", "a%2Fb%3Fc%3Dd%26e"}};
  for (const auto& [text, escaped] : pairs) {
    EXPECT_EQ(WebUtility::EscapeString(text), escaped);
    EXPECT_EQ(WebUtility::UnescapeString(escaped), text);
  }
  // Unescaping does not fail on bad input but copies it through: here a percent sign at the very
  // end, below one followed by letters that are not hex digits and one with a single digit left.
  EXPECT_EQ(WebUtility::UnescapeString("100%"), "100%");
  EXPECT_EQ(WebUtility::UnescapeString("%zz%4"), "%zz%4");
}

// Shifting the bit pattern puts the low byte first whatever the byte order of the host. 0.5f has
// the bits 0x3F000000 and is written as 00 00 00 3F.
std::string LittleEndian(std::initializer_list<float> floats) {
  std::string out;
  for (float f : floats) {
    const auto bits = std::bit_cast<std::uint32_t>(f);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
  }
  return out;
}

// The stream holds 4 colour bytes, 16 for the rectangle, 8 for the ticks and 20 for the two
// vectors, 48 in all. The reader has a single position, so the reads must come in the order in
// which the bytes were appended.
TEST(BinaryReaderExtension, ReadsFieldsInOrderLittleEndian) {
  // None of the four bytes is zero, so building the string from a C literal keeps them all.
  std::string bytes = "\x01\x02\x03\x04";
  bytes += LittleEndian({0.5f, 1.5f, -2, 4});
  const std::int64_t ticks = DateTime(2024, 2, 29, 12, 30, 0).Ticks();
  for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>((ticks >> (8 * i)) & 0xFF));
  bytes += LittleEndian({1, 2, 3, 4, 5});
  BinaryReader reader(bytes);
  EXPECT_EQ(BinaryReaderExtension::ReadColor32(reader), engine::Color32(1, 2, 3, 4));
  const engine::Rect rect = BinaryReaderExtension::ReadRect(reader);
  EXPECT_EQ(rect.x, 0.5f);
  EXPECT_EQ(rect.y, 1.5f);
  EXPECT_EQ(rect.width, -2);
  EXPECT_EQ(rect.height, 4);
  const DateTime when = BinaryReaderExtension::ReadDateTime(reader);
  EXPECT_EQ(when.Ticks(), ticks);
  // Only the tick count is in the stream, so the date comes back without a time zone kind.
  EXPECT_EQ(when.Kind(), EDateTimeKind::Unspecified);
  EXPECT_EQ(BinaryReaderExtension::ReadVector2(reader), engine::Vector2(1, 2));
  EXPECT_EQ(BinaryReaderExtension::ReadVector3(reader), engine::Vector3(3, 4, 5));
  // The reads above used up all 48 bytes; a wrong size in one of them would show here or in the
  // values after it.
  EXPECT_THROW(reader.ReadSingle(), EndOfStreamError);

  // A read that does not fit takes nothing.
  BinaryReader shortReader(std::string_view("\x01\x02\x03", 3));
  EXPECT_THROW(shortReader.ReadInt32(), EndOfStreamError);
  EXPECT_EQ(shortReader.Remaining(), 3u);
  EXPECT_EQ(shortReader.ReadByte(), 1);
}

// Eight bytes are enough for the read itself, so the failure comes from the value being no valid
// date, and it is out_of_range instead of EndOfStreamError.
TEST(BinaryReaderExtension, ATickCountOutsideTheCalendarFails) {
  std::string bytes(8, '\xFF');  // -1
  BinaryReader reader(bytes);
  EXPECT_THROW(BinaryReaderExtension::ReadDateTime(reader), std::out_of_range);
}

// The two error types tell the causes apart: IndexError for too few parts, FormatError for a part
// that is no valid number. Parts beyond those needed are ignored, so "1,2,3,4" gives the vector
// (1, 2, 3), and blanks around a part do no harm.
TEST(DataTableExtension, ParsesTheLeadingPartsAndFailsOnTooFewOrBadOnes) {
  EXPECT_EQ(DataTableExtension::ParseVector3("1,2,3,4"), engine::Vector3(1, 2, 3));
  EXPECT_EQ(DataTableExtension::ParseVector2(" 1.5 , -2"), engine::Vector2(1.5f, -2));
  EXPECT_EQ(DataTableExtension::ParseColor32("255,0,10,128"), engine::Color32(255, 0, 10, 128));
  const engine::Quaternion q = DataTableExtension::ParseQuaternion("0,0,0,1");
  EXPECT_EQ(q.w, 1);
  EXPECT_THROW(DataTableExtension::ParseVector3("1,2"), engine::IndexError);
  EXPECT_THROW(DataTableExtension::ParseRect(""), engine::IndexError);
  EXPECT_THROW(DataTableExtension::ParseVector4("1,x,3,4"), FormatError);
  // Colour channels are whole numbers that fit a byte: 256 is one above the range, and 1.5 below
  // is refused instead of being cut to 1.
  EXPECT_THROW(DataTableExtension::ParseColor32("256,0,0,0"), FormatError);
  EXPECT_THROW(DataTableExtension::ParseColor32("1.5,0,0,0"), FormatError);
}

// The smallest row class that can be loaded. It keeps just the id, which is the text before the
// first tab.
class DRDemo : public framework::DataRowBase {
 public:
  int Id() const override { return m_Id; }
  bool ParseDataRow(std::string_view row, const framework::UserData&) override {
    // Without a tab, find gives npos and substr takes the whole row. std::stoi throws when no
    // number leads the text, as with the "# id" header of the table used below.
    m_Id = std::stoi(std::string(row.substr(0, row.find('\t'))));
    return true;
  }

 private:
  int m_Id = 0;
};

// Starts the launch with DRDemo registered by name, because the loader finds row classes through
// their text name. A failed ASSERT in SetUp keeps the test body from running, so tests can use the
// tables pointer without checking it. The fixture does not own that object.
class DataTableLoad : public launchtest::LaunchTest {
 protected:
  framework::DataTableComponent* tables = nullptr;
  void SetUp() override {
    LaunchTest::SetUp();
    framework::DataRowTypes::Register<DRDemo>("HuntGame.DRDemo");
    ASSERT_NE(StartLaunch(), nullptr);
    Step();
    tables = GameEntry::DataTable.get();
    ASSERT_NE(tables, nullptr);
  }
};

// The table name is split at the underscore. The first part selects the row class, so Demo leads
// to HuntGame.DRDemo, and an optional second part names the table, which lets one class serve
// several tables.
TEST_F(DataTableLoad, TheNameChoosesTheRowClassAndTheTableName) {
  stepper.dir().Write("package/Assets/_Project_Assets/DataTables/Demo.txt", "# id\tname\n1\ta\n\n2\tb\n");
  DataTableExtension::LoadDataTable(*tables, "Demo", "Assets/_Project_Assets/DataTables/Demo.txt", {});
  DataTableExtension::LoadDataTable(*tables, "Demo_Second", "Assets/_Project_Assets/DataTables/Demo.txt", {});
  // Both tables exist as soon as the calls return; the rows are counted after one more frame.
  ASSERT_TRUE(tables->HasDataTable("HuntGame.DRDemo"));
  ASSERT_TRUE(tables->HasDataTable("HuntGame.DRDemo", "Second"));
  Step();
  // The text has four lines, but the header that starts with # and the blank line yield no row.
  EXPECT_EQ(tables->GetDataTable("HuntGame.DRDemo")->Count(), 2u);

  // A name may have at most two parts: A_B_C has three, and the double underscore in Demo__x
  // leaves an empty part in the middle. The log is cleared each round so that an earlier warning
  // cannot satisfy the check for a later name.
  for (const char* bad : {"", "A_B_C", "Demo__x"}) {
    log.Clear();
    DataTableExtension::LoadDataTable(*tables, bad, "x.txt", {});
    EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning, "Data table name is invalid.")) << bad;
  }
  DataTableExtension::LoadDataTable(*tables, "Nope", "x.txt", {});
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning, "Can not get data row type with class name 'HuntGame.DRNope'."));
  // Refused names and the unknown class create nothing, so just Demo and Demo_Second remain.
  EXPECT_EQ(tables->Count(), 2u);
}

// Local time depends on the machine, so the zone is pinned for each test. Shanghai is eight hours
// ahead of universal time, which is where the 08:00 in the expected values comes from.
class ShanghaiTime : public ::testing::Test {
 protected:
  testsupport::PinnedTimeZone m_Zone{"Asia/Shanghai"};
};

TEST_F(ShanghaiTime, TheLocalEpochIsTheUniversalOneInLocalTime) {
  const DateTime epoch = DateTimeTool::TimeSpanToDateTime(0);
  EXPECT_EQ(epoch, DateTime(1970, 1, 1, 8, 0, 0));
  EXPECT_EQ(epoch.Kind(), EDateTimeKind::Local);
  // The text stops at minutes and cuts the seconds off. 86400 + 3600 + 59 seconds are one day, one
  // hour and 59 seconds past the epoch, shown as 09:00 on the second of January.
  EXPECT_EQ(DateTimeTool::GetTimeStr(0), "01/01/1970 08:00");
  // Seconds in, milliseconds out.
  EXPECT_EQ(DateTimeTool::GetTimeStr(86400 + 3600 + 59), "01/02/1970 09:00");
  // The span is counted from 08:00 local time, the local epoch. 08:00:01.500 is 1500 ms after it,
  // and 07:59:59 is one second before it and so negative.
  EXPECT_EQ(DateTimeTool::GetTimeSpan(DateTime(1970, 1, 1, 8, 0, 1, 500, EDateTimeKind::Local)), 1500);
  EXPECT_EQ(DateTimeTool::GetTimeSpan(DateTime(1970, 1, 1, 7, 59, 59, EDateTimeKind::Local)), -1000);
  EXPECT_EQ(DateTimeTool::GetTimeSpan(DateTimeTool::TimeSpanToDateTime(60)), 60000);
  // 2^62 seconds lie far outside the calendar, and scaled to a finer unit they would not fit 64
  // bits. The call has to throw instead of returning a wrapped date.
  EXPECT_THROW(DateTimeTool::TimeSpanToDateTime(std::int64_t{1} << 62), std::out_of_range);
}

// Despite its name, GetTimeStampSecond returns milliseconds, which is why the bounds are seconds
// times 1000.
TEST_F(ShanghaiTime, NowReadsTheClockInUniversalAndLocalTime) {
  const std::int64_t earliest = static_cast<std::int64_t>(std::time(nullptr)) * 1000;
  const std::int64_t stamp = DateTimeTool::GetTimeStampSecond();
  // std::time drops the fraction of a second, so the upper bound gets a full second more: a stamp
  // of 5900 ms is taken while std::time still says 5, and the limit is then 6000.
  const std::int64_t latest = static_cast<std::int64_t>(std::time(nullptr)) * 1000 + 1000;
  EXPECT_GE(stamp, earliest);
  EXPECT_LE(stamp, latest);
  const auto localDay = [] {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_mday;
  };
  // The day is read on both sides of the call, so a midnight that falls in between does not fail
  // the test.
  const int before = localDay();
  const int day = DateTimeTool::GetDateTime_Day();
  EXPECT_TRUE(day == before || day == localDay()) << day;
}

// The demo's progress form: both references resolve, so the slider and the label follow SetProgress.
using UpdateForm = launchtest::LaunchTest;
TEST_F(UpdateForm, TheDemoFormShowsProgressAndItsText) {
  const std::string path = std::string(HUNT_DEMO_PACKAGE) + "/Launch/UpdateResourceForm.json";
  std::ifstream in(path);
  ASSERT_TRUE(in) << path;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  engine::AssetResult r = engine::ObjectTemplate::FromJson(text, "Launch/UpdateResourceForm.json");
  ASSERT_TRUE(r.ok()) << r.message;
  engine::GameObject* copy = engine::Instantiate(*std::static_pointer_cast<engine::ObjectTemplate>(r.asset));
  ASSERT_NE(copy, nullptr);
  auto* form = copy->GetComponent<UpdateResourceForm>();
  ASSERT_NE(form, nullptr);
  // Both references are followed below, so an unresolved one has to end the test here.
  ASSERT_TRUE(form->m_ProgressSlider && form->m_DescriptionText);
  form->SetProgress(0.25f, "1/4 files");
  // No frame is stepped after SetProgress: the slider and the label change within the call.
  EXPECT_FLOAT_EQ(form->m_ProgressSlider->value(), 0.25f);
  EXPECT_EQ(form->m_DescriptionText->text(), "1/4 files");
}

// While the switch is off, Start and Stop leave no trace in the log.
TEST(RunningTimePrinter, TimesOnlyWhileEnabled) {
  testsupport::LogCapture log;
  RunningTimePrinter::Start("Off");
  RunningTimePrinter::Stop("Off");
  EXPECT_TRUE(log.Entries().empty());
  RunningTimePrinter::sEnable = true;
  // Start and Stop are each called twice with one name, yet one line is expected: a name has at
  // most one running timer, and a Stop without one prints nothing.
  RunningTimePrinter::Start("Step");
  RunningTimePrinter::Start("Step");
  RunningTimePrinter::Stop("Step");
  RunningTimePrinter::Stop("Step");
  // The switch is static and shared with other tests. It is turned off before the ASSERT below,
  // which could leave the test early.
  RunningTimePrinter::sEnable = false;
  // The printer writes its timing at Error level, so the result is looked for there.
  const auto errors = log.Entries(engine::ELogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0].text, ::testing::MatchesRegex("Time Printer:  Step -+> 耗时: [0-9]+"));
}

// No launch is started here, so these two layer ids must hold without the project's own layers.
TEST(Constant, NamesNumbersAndKeys) {
  EXPECT_EQ(Constant::Layer::DefaultLayerId(), 0);
  EXPECT_EQ(Constant::Layer::UILayerId(), 5);
  EXPECT_EQ(Constant::AssetPriority::ConfigAsset, 100);
  EXPECT_EQ(Constant::AssetPriority::MusicAsset, 20);
  EXPECT_EQ(Constant::Setting::SoundGroupMuted, "Setting.{0}Muted");
}

using LayerIds = launchtest::LaunchTest;

// The id is looked up in the current layer table on each call and not kept: the project's table
// gives 8, a table without that layer gives -1.
TEST_F(LayerIds, FollowTheProjectLayers) {
  EXPECT_EQ(Constant::Layer::TargetableObjectLayerId(), 8);
  engine::LayerTable bare;
  engine::LayerMask::SetCurrent(&bare);
  EXPECT_EQ(Constant::Layer::TargetableObjectLayerId(), -1);
  // The table above is a local variable, so the current pointer must go back to the engine's own
  // table before the test returns, or later lookups would read a destroyed object.
  engine::LayerMask::SetCurrent(&stepper.engine().layers());
}

// A key the record does not know, such as Extra, is ignored, and a missing one, such as FileList,
// keeps its empty default. A known key with the wrong type makes the whole record fail.
TEST(BuildInfo, ReadsTheRecordAndRefusesWrongTypes) {
  const auto info = BuildInfo::FromJson(
      R"({"GameVersion": "1.2", "InternalGameVersion": 7, "DirectorList": ["a", "b/c"], "Extra": true})");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->GameVersion, "1.2");
  EXPECT_EQ(info->InternalGameVersion, 7);
  EXPECT_THAT(info->DirectorList, ElementsAre("a", "b/c"));
  EXPECT_TRUE(info->FileList.empty());
  // Numbers are not converted or wrapped: "7" is text, 1.5 is not whole, 5000000000 is above the
  // range of a 32-bit int and -2147483649 is one below it.
  for (const char* bad : {"", "[]", R"({"InternalGameVersion": "7"})", R"({"InternalGameVersion": 1.5})",
                          R"({"FileList": [1]})", R"({"GameVersion": 3})", R"({"InternalGameVersion": 5000000000})",
                          R"({"InternalGameVersion": -2147483649})"})
    EXPECT_FALSE(BuildInfo::FromJson(bad)) << bad;
}

TEST(SmallRecords, VersionButtonsAndImpactData) {
  ButtonPointEvent button;
  button.OnDown();  // nothing set: nothing happens
  std::vector<std::string> calls;
  button.downAction = [&] { calls.push_back("down"); };
  button.upAction = [&] { calls.push_back("up"); };
  button.OnDown();
  button.OnUp();
  EXPECT_THAT(calls, ElementsAre("down", "up"));

  const ImpactData data(CampType::Enemy2, 100, 7, 3);
  EXPECT_EQ(data.Camp(), CampType::Enemy2);
  EXPECT_EQ(static_cast<int>(data.Camp()), 5);
  EXPECT_EQ(data.HP() + data.Attack() + data.Defense(), 110);
}

// Builds a canvas with the children Old1, Old2 and Background, so the background starts at sibling
// index 2. The launch itself is not started; the objects belong to the scene, and the fixture only
// points at them.
class Background : public launchtest::LaunchTest {
 protected:
  engine::GameObject* canvas = nullptr;
  LauncherBackground* background = nullptr;
  void SetUp() override {
    LaunchTest::SetUp();
    canvas = engine::GameObject::Create("Canvas");
    for (const char* name : {"Old1", "Old2"}) engine::GameObject::Create(name)->transform()->SetParent(canvas->transform());
    engine::GameObject* go = engine::GameObject::CreateUI("Background");
    go->transform()->SetParent(canvas->transform());
    // The image goes on first, so it is already there when LauncherBackground is added to the same
    // object.
    go->AddComponent<engine::Image>();
    background = go->AddComponent<LauncherBackground>();
  }
  engine::GameObject* AddLaunchScreen(const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(canvas->transform());
    return go;
  }
};

struct AliasCase {
  std::vector<int> weights;
  std::vector<std::pair<float, int>> columns;
};

// Each column is (chance of its own index, the index used otherwise); the draws follow the weights.
TEST(VersionTestManager, AliasTablesAndDrawsFollowTheWeights) {
  // Each weight is scaled by count / total, so that 1 fills a column. {3, 1} becomes 1.5 and 0.5,
  // and column 1 fills its missing half from index 0. {1, 2, 3, 4} becomes 0.4, 0.8, 1.2 and 1.6:
  // column 0 takes 0.6 from index 2, which leaves that one 0.6; column 1 takes 0.2 and column 2
  // takes 0.4 from index 3, which ends at exactly 1. A full column names itself as its other
  // index.
  const AliasCase cases[] = {
      {{1, 1}, {{1.0f, 0}, {1.0f, 1}}},
      {{3, 1}, {{1.0f, 0}, {0.5f, 0}}},
      {{1, 2, 3, 4}, {{0.4f, 2}, {0.8f, 3}, {0.6f, 3}, {1.0f, 3}}},
  };
  for (const AliasCase& c : cases) {
    VersionTestManager manager;
    manager.InitAdRewardWeight(c.weights);
    ASSERT_EQ(manager.AliasTable().size(), c.columns.size());
    for (std::size_t i = 0; i < c.columns.size(); ++i) {
      EXPECT_FLOAT_EQ(manager.AliasTable()[i].first, c.columns[i].first) << c.weights.size() << " column " << i;
      EXPECT_EQ(manager.AliasTable()[i].second, c.columns[i].second) << c.weights.size() << " column " << i;
    }
  }
  VersionTestManager manager;
  manager.InitAdRewardWeight({3, 1});
  // The fixed seed makes the draws repeat. With 10000 of them the standard deviation of the share
  // is about 0.004, so the tolerance of 0.02 is wide.
  engine::Random::InitState(20);
  int first = 0;
  for (int i = 0; i < 10000; ++i) first += manager.GetRandomIndex() == 0;
  EXPECT_NEAR(first / 10000.0, 0.75, 0.02);
}

// Value() may answer exactly 1; that draw is read as the largest float below 1, the last column.
TEST(VersionTestManager, ADrawOfOneStaysInsideTheTable) {
  testsupport::ScriptedRandom random;
  VersionTestManager manager;
  manager.InitAdRewardWeight({1, 1});
  random.QueueValue(1.0f);
  // Just under 1 times two columns is just under 2, so column 1 is chosen. An unchanged 1 would
  // select column 2, which does not exist.
  EXPECT_EQ(manager.GetRandomIndex(), 1);
  manager.InitAdRewardWeight({3, 1});
  random.QueueValue(1.0f);
  EXPECT_EQ(manager.GetRandomIndex(), 0);  // column 1 is (0.5, 0)
}

// One row of the start table below. The name becomes part of the test name, so it must be unique
// and made of letters, digits or underscores.
struct SplitStart {
  const char* name;
  const char* config;  // BuiltinResources/VersionTestConfig.json; nullptr for none
  const char* stored;  // "VersionTestMgr.Version" before the start; nullptr for none
  // What the manager reports and what stays saved are separate: with a config that cannot be used
  // no version is reported, but a stored A is kept.
  const char* version;
  const char* storedAfter;
  bool dimension;      // "User" + version reported
  const char* error;   // the engine error line, or nullptr
};

class SplitStarts : public launchtest::LaunchTest, public ::testing::WithParamInterface<SplitStart> {};

// One start of the split test: the launch's first frame opens the save front; the start is then made again
// with the row's stored value and a draw of 0.75 (the second of two equal versions).
TEST_P(SplitStarts, DrawOnceKeepOrClear) {
  // The config has to be in place, or gone, before the launch starts.
  const SplitStart& c = GetParam();
  if (c.config == nullptr) std::filesystem::remove(Package() / "BuiltinResources/VersionTestConfig.json");
  else stepper.dir().Write("package/BuiltinResources/VersionTestConfig.json", c.config);
  ASSERT_NE(StartLaunch(), nullptr);
  Step();
  // The launch's own first frame may already have saved a version, so the value is overwritten
  // even in rows without a stored one; an empty text then counts as none.
  LumPrefs::SaveString("VersionTestMgr.Version", c.stored != nullptr ? std::optional<std::string>(c.stored)
                                                                    : std::optional<std::string>(std::string()));
  // Dropping the instance makes the next Instance() call go through the start again. The journal
  // and the log are cleared after that, so the checks see this second start alone.
  VersionTestManager::ResetInstance();
  sdks.journal().Clear();
  log.Clear();
  testsupport::ScriptedRandom random;
  random.QueueValue(0.75f);
  EXPECT_EQ(VersionTestManager::Instance().Version(), c.version);
  EXPECT_EQ(LumPrefs::GetString("VersionTestMgr.Version"), std::optional<std::string>(c.storedAfter));
  const std::vector<std::string> dimension = {std::string("GameAnalytics.SetCustomDimension01(\"User") + c.version + "\")"};
  // The whole journal is compared, so a start that keeps its stored version must not report it a
  // second time.
  EXPECT_EQ(sdks.Lines(), c.dimension ? dimension : std::vector<std::string>{});
  if (c.error != nullptr) EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, c.error));
  else EXPECT_TRUE(log.Entries(engine::ELogLevel::Error).empty());
}

// Equal weights give two full columns, so the queued 0.75 times 2 is 1.5, which lands in column 1,
// version B.
constexpr const char* kAB = R"({"enable": true, "versions": [{"name": "A", "weight": 1}, {"name": "B", "weight": 1}]})";
constexpr const char* kNoDraw = "VersionTestMgr > VersionTestConfig has no version to draw ~";

// A draw happens when the test is enabled and nothing is stored. Switching the test off clears the
// stored version, while an unusable config leaves it alone. In the last row the weights 2 and -1
// still add up to 1, but one negative weight is enough to refuse the config.
INSTANTIATE_TEST_SUITE_P(
    Launch, SplitStarts,
    ::testing::Values(
        SplitStart{"FirstStartDraws", kAB, nullptr, "B", "B", true, nullptr},
        SplitStart{"LaterStartKeepsTheVersion", kAB, "A", "A", "A", false, nullptr},
        SplitStart{"ADisabledTestClearsIt", R"({"enable": false, "versions": [{"name": "A", "weight": 1}]})", "A",
                   "", "", false, nullptr},
        SplitStart{"NoAsset", nullptr, "A", "", "A", false, "VersionTestMgr > load VersionTestConfig fail ~"},
        SplitStart{"NoVersions", R"({"enable": true, "versions": []})", "A", "", "A", false, kNoDraw},
        SplitStart{"AllWeightsZero", R"({"enable": true, "versions": [{"name": "A", "weight": 0}]})", "A", "", "A",
                   false, kNoDraw},
        SplitStart{"ANegativeWeight",
                   R"({"enable": true, "versions": [{"name": "A", "weight": 2}, {"name": "B", "weight": -1}]})",
                   nullptr, "", "", false, kNoDraw}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Background, SetupShowsTheDefaultSpriteInWhiteAndActivatesChildren) {
  engine::GameObject* child = engine::GameObject::Create("Logo");
  child->transform()->SetParent(background->transform());
  child->SetActive(false);
  // The static Instance is set as soon as the component is added; no frame has run yet.
  EXPECT_EQ(LauncherBackground::Instance.Get(), background);
  background->Setup("");
  const engine::Image* image = background->GetComponent<engine::Image>();
  ASSERT_NE(image->sprite(), nullptr);
  EXPECT_EQ(image->sprite()->path(), "LauncherBg/Default.png");
  EXPECT_EQ(image->color(), engine::Color::white());
  EXPECT_TRUE(child->activeSelf());
  // A version without its own background shows none.
  background->Setup("B");
  EXPECT_EQ(image->sprite(), nullptr);
}

// When the number of children rises above the highest seen so far, the background moves to index
// count - 2, right under the last child. With 4 children that is 2, with 6 it is 4.
TEST_F(Background, StaysBeneathTheNewestLaunchScreen) {
  Step();
  EXPECT_EQ(background->transform()->GetSiblingIndex(), 2);
  AddLaunchScreen("New1");  // 4 children
  Step();
  EXPECT_EQ(background->transform()->GetSiblingIndex(), 2);
  // Two screens added between frames are handled by one move, from index 2 to 4.
  AddLaunchScreen("New2");
  AddLaunchScreen("New3");  // 6 children
  Step();
  EXPECT_EQ(background->transform()->GetSiblingIndex(), 4);
  // Fewer children leave it where it is.
  engine::DestroyImmediate(engine::GameObject::Find("Canvas/New3"));
  engine::DestroyImmediate(engine::GameObject::Find("Canvas/New2"));
  Step();
  // The background was not moved here: removing New2, which stood before it, shifted it from 4 to
  // 3.
  EXPECT_EQ(background->transform()->GetSiblingIndex(), 3);
  AddLaunchScreen("New4");  // 5 children, below the highest count seen
  Step();
  EXPECT_EQ(background->transform()->GetSiblingIndex(), 3);
}

}  // namespace
