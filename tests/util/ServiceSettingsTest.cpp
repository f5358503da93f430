#include "util/ServiceSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "support/LogCapture.h"

namespace {

using ServiceKit::ServiceSettings;

TEST(ServiceSettings, BuildValuesHaveTheirForms) {
  const ServiceSettings built = ServiceSettings::Build();
  EXPECT_EQ(built.Check(), "");
  EXPECT_EQ(built.installReferrerKey, "");  // nothing decrypts by default
  std::set<std::string> tokens;
  for (const auto& [key, token] : built.adjustTokens) tokens.insert(token);
  EXPECT_EQ(tokens.size(), 32u);
}

// Each row breaks one value; the failure names the key and rule, never the value.
TEST(ServiceSettings, CheckNamesTheKeyAndRule) {
  struct Row {
    std::function<void(ServiceSettings&)> breakIt;
    std::string failure;
  };
  const std::vector<Row> rows = {
      {[](auto& s) { s.maxSdkKey.pop_back(); }, "max.sdkKey must be 86 letters, digits, '-' or '_'"},
      {[](auto& s) { s.maxSdkKey[3] = '+'; }, "max.sdkKey must be 86 letters, digits, '-' or '_'"},
      {[](auto& s) { s.interstitialAdUnitId[0] = 'A'; },
       "max.interstitialAdUnitId must be 16 lower-case hexadecimal digits"},
      {[](auto& s) { s.rewardedAdUnitId += "0"; }, "max.rewardedAdUnitId must be 16 lower-case hexadecimal digits"},
      {[](auto& s) { s.aihelpAppKey = "_app_" + std::string(32, 'a'); },
       "aihelp.appKey must be account name + \"_app_\" + 32 lower-case hexadecimal digits"},
      {[](auto& s) { s.aihelpDomain = "host-.example"; }, "aihelp.domain must be a host name"},
      {[](auto& s) { s.aihelpAndroidAppId = "acc_app_" + std::string(32, 'a'); },
       "aihelp.androidAppId must be account name + \"_platform_\" + 32 lower-case hexadecimal digits"},
      {[](auto& s) { s.installReferrerKey = std::string(63, 'a'); },
       "HUNT_INSTALL_REFERRER_KEY must be empty or 64 hexadecimal digits"},
      {[](auto& s) { s.adjustTokens.pop_back(); }, "adjustTokens must hold exactly the 32 product keys"},
      {[](auto& s) { s.adjustTokens[0].first = "gem7"; }, "adjustTokens must hold exactly the 32 product keys"},
      {[](auto& s) { s.adjustTokens[7].second = "Gem1xx"; }, "adjustTokens.gem1 must be 6 lower-case letters or digits"},
      {[](auto& s) { s.adjustTokens[8].second = s.adjustTokens[7].second; },
       "adjustTokens.gem2 must differ from every other token"},
  };
  for (const Row& row : rows) {
    ServiceSettings s = ServiceSettings::Build();
    row.breakIt(s);
    EXPECT_EQ(s.Check(), row.failure);
  }
  ServiceSettings withKey = ServiceSettings::Build();
  withKey.installReferrerKey = std::string(64, 'F');
  EXPECT_EQ(withKey.Check(), "");
}

TEST(ServiceSettings, ConfigureRefusesWithoutLoggingTheValue) {
  testsupport::LogCapture log;
  ServiceSettings bad = ServiceSettings::Build();
  bad.maxSdkKey = std::string(85, 'Q');
  EXPECT_FALSE(ServiceSettings::Configure(bad));
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error,
                           "[ServiceSettings] refused: max.sdkKey must be 86 letters, digits, '-' or '_'"));
  for (const auto& entry : log.Entries()) EXPECT_EQ(entry.text.find("QQQQ"), std::string::npos);
  EXPECT_EQ(ServiceSettings::Current().maxSdkKey, ServiceSettings::Build().maxSdkKey);

  ServiceSettings good = ServiceSettings::Build();
  good.rewardedAdUnitId = "0123456789abcdef";
  EXPECT_TRUE(ServiceSettings::Configure(good));
  EXPECT_EQ(ServiceSettings::Current().rewardedAdUnitId, "0123456789abcdef");
  ServiceSettings::Reset();
  EXPECT_EQ(ServiceSettings::Current().rewardedAdUnitId, ServiceSettings::Build().rewardedAdUnitId);
}

}  // namespace
