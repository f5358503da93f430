/*
 * Drives the web request component with file, jar and HTTP addresses and checks what its success
 * and failure events carry. The fixture subscribes to both events and flattens each one into a
 * Seen record, so the tests read plain values after the event has passed. Request joins the
 * halves: it adds a request, steps frames until a record arrives, checks the serial and user data,
 * then returns the record. Tests that need no answer call the component and step the frames
 * themselves.
 */
#include <gmock/gmock.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "FrameworkFixture.h"
#include "ZipFixture.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/WebRequestComponent.h"
#include "platform/framework/WebRequestEventArgs.h"
#include "support/LocalHttpServer.h"

namespace {

using framework::EventHandler;
using framework::GameEventArgs;
using framework::UserData;
using framework::WebRequestComponent;
using framework::WebRequestFailureEventArgs;
using framework::WebRequestSuccessEventArgs;
using ::testing::HasSubstr;

// One finished request, whichever way it ended: bytes are filled on success and error on failure,
// and the other stays empty.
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
    // Success and failure have separate event ids, so both need a handler; with one missing, a
    // request ending that way would look like a request that never answered.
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

  // Turns the asynchronous request into a blocking call. It clears seen first, so one test can
  // call it repeatedly and index 0 is the answer to the latest address.
  Seen Request(const std::string& uri) {
    seen.clear();
    const std::int64_t frame = engine::Time::frameCount();
    const int serial = web->AddWebRequest(uri, UserData("tag"));
    // Network transfers take wall-clock time; local reads finish in the next frame.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The event is delivered while frames are stepped, so the loop has to keep stepping; the one
    // millisecond sleep leaves a network transfer time to progress. Ten seconds bounds a request
    // that never answers.
    while (seen.empty() && std::chrono::steady_clock::now() < deadline) {
      Step();
      if (seen.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(seen.empty()) << "no event for " << uri;
    // EXPECT_FALSE does not leave the function, so this return keeps seen[0] from being read on an
    // empty vector.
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
  // The file on disk is named "a b.txt", so this passes when %20 in the address is decoded to a
  // space.
  EXPECT_EQ(Request("file://" + Cache().string() + "/a%20b.txt").bytes, "spaced");

  Write("outside.txt", "secret");
  // Four ways to fail: an absolute path outside the folders, a climb out through "..", a relative
  // path, and a file that does not exist in a permitted folder.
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
  // The same entry path exists in the archive and as a loose file with different contents, so
  // "base" or "loose" tells which source was read.
  Write("package/assets/assetpack/jichu.zip", "loose");

  EXPECT_EQ(Request("jar:file://" + (Package() / "game.apk").string() + "!/assets/assetpack/jichu.zip").bytes, "base");
  EXPECT_EQ(Request("jar:file://" + Package().string() + "!/assets/assetpack/jichu.zip").bytes, "loose");

  Seen missing = Request("jar:file://" + (Package() / "game.apk").string() + "!/assets/none.zip");
  EXPECT_FALSE(missing.ok);
  EXPECT_THAT(missing.error, HasSubstr("assets/none.zip"));
  EXPECT_FALSE(Request("jar:file://" + Package().string() + "!/../outside.txt").ok);
}

TEST_F(WebRequestTest, HttpAnswersErrorsAndTimeouts) {
  testsupport::LocalHttpServer server;
  server.Get("/version.txt", [](const httplib::Request&, httplib::Response& res) { res.set_content("v2", "text/plain"); });
  server.Get("/gone", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
  // The handler can hold its answer for up to five seconds, far beyond the 0.3 second timeout set
  // below.
  server.Get("/stall", [&server](const httplib::Request&, httplib::Response& res) {
    server.WaitForStop(std::chrono::seconds(5));
    res.set_content("late", "text/plain");
  });
  server.Start();

  Seen ok = Request(server.Url("/version.txt"));
  EXPECT_TRUE(ok.ok) << ok.error;
  EXPECT_EQ(ok.bytes, "v2");
  Seen gone = Request(server.Url("/gone"));
  EXPECT_FALSE(gone.ok);
  EXPECT_THAT(gone.error, HasSubstr("404"));
  EXPECT_FALSE(Request("http://127.0.0.1:" + std::to_string(testsupport::LocalHttpServer::ClosedPort()) + "/x").ok);

  web->SetTimeout(0.3f);
  const auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(Request(server.Url("/stall")).ok);
  // Four seconds is less than the five second stall, so a failure that merely waited for the late
  // answer would not pass.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
}

TEST_F(WebRequestTest, OtherSchemesFailOnALaterFrame) {
  EXPECT_THAT(Request("ftp://example.invalid/x").error, HasSubstr("unsupported"));
}

TEST_F(WebRequestTest, ARemovedRequestReportsNothing) {
  Write("data/x.txt", "x");
  const int serial = web->AddWebRequest("file://" + (Data() / "x.txt").string());
  EXPECT_TRUE(web->RemoveWebRequest(serial));
  // The serial is spent after the first removal, so a second one returns false.
  EXPECT_FALSE(web->RemoveWebRequest(serial));
  Step(3);
  EXPECT_TRUE(seen.empty());
}

}  // namespace
