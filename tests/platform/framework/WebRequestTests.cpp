#include <gmock/gmock.h>

#include "FrameworkFixture.h"
#include "ZipFixture.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/WebRequestComponent.h"
#include "platform/framework/WebRequestEventArgs.h"

namespace {

using framework::EventHandler;
using framework::GameEventArgs;
using framework::UserData;
using framework::WebRequestComponent;
using framework::WebRequestFailureEventArgs;
using framework::WebRequestSuccessEventArgs;
using ::testing::HasSubstr;

struct Seen {
  int serial = 0;
  bool ok = false;
  std::string bytes;
  std::string error;
  UserData userData;
  std::int64_t frame = 0;
};

class WebRequestTest : public fwtest::FrameworkTest {
 protected:
  WebRequestComponent* web = nullptr;
  std::vector<Seen> seen;

  void SetUp() override {
    FrameworkTest::SetUp();
    Base();
    auto* events = Add<framework::EventComponent>();
    web = Add<WebRequestComponent>();
    events->Subscribe(WebRequestSuccessEventArgs::EventId, EventHandler([this](const void*, GameEventArgs& e) {
                        auto& s = static_cast<WebRequestSuccessEventArgs&>(e);
                        seen.push_back({s.SerialId(), true, s.GetWebResponseBytes(), {}, s.GetUserData(),
                                        engine::Time::frameCount()});
                      }));
    events->Subscribe(WebRequestFailureEventArgs::EventId, EventHandler([this](const void*, GameEventArgs& e) {
                        auto& f = static_cast<WebRequestFailureEventArgs&>(e);
                        seen.push_back({f.SerialId(), false, {}, f.ErrorMessage(), f.GetUserData(),
                                        engine::Time::frameCount()});
                      }));
    Step();  // the framework is running before any request
  }

  Seen Request(const std::string& uri) {
    seen.clear();
    const std::int64_t frame = engine::Time::frameCount();
    const int serial = web->AddWebRequest(uri, UserData("tag"));
    EXPECT_TRUE(stepper.StepUntil([&] { return !seen.empty(); }, 20));
    if (seen.empty()) return {};
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].serial, serial);
    EXPECT_EQ(seen[0].userData, UserData("tag"));
    EXPECT_GT(seen[0].frame, frame) << "never in the frame of the request";
    return seen[0];
  }
};

TEST_F(WebRequestTest, FileAddressesUnderThePackageDataAndCacheFolders) {
  Write("data/version.txt", "3");
  Write("cache/a b.txt", "spaced");
  EXPECT_EQ(Request("file://" + (Data() / "version.txt").string()).bytes, "3");
  EXPECT_EQ(Request("file://" + Cache().string() + "/a%20b.txt").bytes, "spaced");

  Write("outside.txt", "secret");
  for (const std::string& uri : {"file://" + (stepper.dir().path() / "outside.txt").string(),
                                 "file://" + Data().string() + "/../outside.txt", std::string("file://relative.txt"),
                                 "file://" + (Data() / "none.txt").string()}) {
    SCOPED_TRACE(uri);
    Seen s = Request(uri);
    EXPECT_FALSE(s.ok);
    EXPECT_FALSE(s.error.empty());
  }
}

TEST_F(WebRequestTest, JarAddressesReadAnArchiveEntryOrTheFileUnderAFolder) {
  const std::string zip = fwtest::MakeZip({{"assets/assetpack/jichu.zip", "base"}}, stepper.dir().path() / "scratch");
  std::filesystem::create_directories(Package());
  Write("package/game.apk", zip);
  Write("package/assets/assetpack/jichu.zip", "loose");

  EXPECT_EQ(Request("jar:file://" + (Package() / "game.apk").string() + "!/assets/assetpack/jichu.zip").bytes, "base");
  EXPECT_EQ(Request("jar:file://" + Package().string() + "!/assets/assetpack/jichu.zip").bytes, "loose");

  Seen missing = Request("jar:file://" + (Package() / "game.apk").string() + "!/assets/none.zip");
  EXPECT_FALSE(missing.ok);
  EXPECT_THAT(missing.error, HasSubstr("assets/none.zip"));
  EXPECT_FALSE(Request("jar:file://" + Package().string() + "!/../outside.txt").ok);
}

TEST_F(WebRequestTest, OtherSchemesAndUnreachableHostsFailOnALaterFrame) {
  EXPECT_THAT(Request("ftp://example.invalid/x").error, HasSubstr("unsupported"));
  EXPECT_FALSE(Request("http://127.0.0.1:1/version.txt").ok);
}

TEST_F(WebRequestTest, ARemovedRequestReportsNothing) {
  Write("data/x.txt", "x");
  const int serial = web->AddWebRequest("file://" + (Data() / "x.txt").string());
  EXPECT_TRUE(web->RemoveWebRequest(serial));
  EXPECT_FALSE(web->RemoveWebRequest(serial));
  Step(3);
  EXPECT_TRUE(seen.empty());
}

}  // namespace
