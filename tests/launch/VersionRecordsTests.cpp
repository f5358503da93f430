// The version file record and the published update progress.
#include <gmock/gmock.h>

#include <cmath>
#include <thread>

#include "LaunchFixture.h"
#include "launch/UpdateVersionInfo.h"
#include "launch/VersionInfo.h"

namespace {

using HuntGame::GameEntry;
using HuntGame::UpdateVersionInfo;
using HuntGame::VersionInfo;

// Hash codes are signed, so -5 is a valid value. A missing key keeps its default, as the empty
// object shows, but a known key of the wrong type fails the whole record.
TEST(VersionInfoTest, ReadsTheNineKeysLikeTheBuildRecord) {
  auto v = VersionInfo::FromJson(R"({"ForceUpdateGame": true, "LatestGameVersion": "1.2.0", "InternalGameVersion": 3,
    "InternalResourceVersion": 7, "UpdatePrefixUri": "http://127.0.0.1:1/c", "VersionListLength": 120,
    "VersionListHashCode": -5, "VersionListCompressedLength": 120, "VersionListCompressedHashCode": -5})");
  ASSERT_TRUE(v);
  EXPECT_TRUE(v->ForceUpdateGame);
  EXPECT_EQ(v->LatestGameVersion, "1.2.0");
  EXPECT_EQ(v->InternalResourceVersion, 7);
  EXPECT_EQ(v->UpdatePrefixUri, "http://127.0.0.1:1/c");
  EXPECT_EQ(v->VersionListHashCode, -5);
  EXPECT_EQ(v->VersionListCompressedLength, 120);
  auto defaults = VersionInfo::FromJson("{}");
  ASSERT_TRUE(defaults);
  EXPECT_FALSE(defaults->ForceUpdateGame);
  EXPECT_EQ(defaults->InternalResourceVersion, 0);
  // Values are not converted: the number 1 is no boolean, the text "7" is no number, and 1e12 does
  // not fit an int.
  for (const char* bad : {"", "[]", R"({"ForceUpdateGame": 1})", R"({"InternalResourceVersion": "7"})",
                          R"({"VersionListLength": 1e12})", R"({"UpdatePrefixUri": 3})"})
    EXPECT_FALSE(VersionInfo::FromJson(bad)) << bad;
}

// Each test works with an instance it makes itself, and TearDown drops it because it is static.
class UpdateVersionInfoTest : public launchtest::LaunchTest {
 protected:
  void TearDown() override {
    UpdateVersionInfo::ResetInstance();
    LaunchTest::TearDown();
  }
  void Start() {
    ASSERT_NE(StartLaunch(), nullptr);
    Step();
    // The launch may have made the instance already. Dropping it and clearing the log lets the
    // test's first GetInstance run the setup again, with its log lines in view.
    UpdateVersionInfo::ResetInstance();
    log.Clear();
  }
};

TEST_F(UpdateVersionInfoTest, TheFirstStartWritesAnEmptyCategoryOnce) {
  Start();
  UpdateVersionInfo* info = HuntGame::UpdateVersionInfoUtility::GetUpdateVersionInfoInstance();
  EXPECT_EQ(GameEntry::Setting->GetInt("GRAYTESTKEY"), 1);
  EXPECT_TRUE(GameEntry::Setting->Has("USER_CATEGORY_KEY"));
  EXPECT_EQ(info->GetCurrUserType(), "");
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Info, "当前没有进行灰度版本测试"));
  // Reading the file shows that the key was written to disk and is not just set in memory.
  EXPECT_NE(ReadData("framework_settings.json").find("GRAYTESTKEY"), std::string::npos);  // saved
  EXPECT_EQ(UpdateVersionInfo::GetInstance(), info);
  EXPECT_EQ(info->m_progressTotal, 1.0f);
}

TEST_F(UpdateVersionInfoTest, AStoredCategoryStaysAndIsNamed) {
  // The file must exist before Start, since the launch loads it. Each entry is a pair of type name
  // and value.
  WriteData("framework_settings.json", R"({"GRAYTESTKEY": ["int", 1], "USER_CATEGORY_KEY": ["string", "B"]})");
  Start();
  EXPECT_EQ(UpdateVersionInfo::GetInstance()->UserCategory(), "B");
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Info, "灰度版本测试进行中... 这个是B用户"));
}

TEST_F(UpdateVersionInfoTest, TwoThreadsGetOneInstance) {
  Start();
  UpdateVersionInfo* seen[2] = {};
  // Each thread writes its own slot, and the slots are read only after both joins, so the test
  // needs no lock of its own.
  std::thread a([&] { seen[0] = UpdateVersionInfo::GetInstance(); });
  std::thread b([&] { seen[1] = UpdateVersionInfo::GetInstance(); });
  a.join();
  b.join();
  EXPECT_NE(seen[0], nullptr);
  EXPECT_EQ(seen[0], seen[1]);
  // Equal pointers alone would not show a setup that ran twice; the single log line does.
  EXPECT_EQ(log.Count(engine::ELogLevel::Info, "当前没有进行灰度版本测试"), 1u);
}

TEST_F(UpdateVersionInfoTest, SetUpdateVersionPublishesCountsTextsAndProgress) {
  Start();
  UpdateVersionInfo* info = UpdateVersionInfo::GetInstance();
  // 1536 bytes are 1.50 KB, and 3 * 1024 * 1024 / 2 = 1572864 bytes are 1.50 MB. The progress is
  // their quotient, 1 / 1024.
  info->SetUpdateVersion(1, 2, 1536, 3 * 1024 * 1024 / 2);
  EXPECT_EQ(info->m_UpdateSuccessCount, 1);
  EXPECT_EQ(info->m_UpdateCount, 2);
  EXPECT_EQ(info->m_currentTotalUpdateLengthByte, "1.50 KB");
  EXPECT_EQ(info->m_UpdateTotalCompressedLengthByte, "1.50 MB");
  EXPECT_FLOAT_EQ(info->m_progressTotal, 1536.0f / (1536.0f * 1024.0f));
  // The division is done in floating point, so a total of 0 does not trap: 0 / 0 gives NaN, and 5
  // / 0 below gives infinity.
  info->SetUpdateVersion(0, 0, 0, 0);
  EXPECT_FALSE(std::isfinite(info->m_progressTotal));  // passed on unchanged
  info->SetUpdateVersion(0, 1, 5, 0);
  EXPECT_TRUE(std::isinf(info->m_progressTotal));
}

}  // namespace
