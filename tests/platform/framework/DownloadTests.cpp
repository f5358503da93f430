/*
 * Runs the download component against a local HTTP server and checks what reaches the disk and
 * which events are fired. The fixture subscribes one recorder to the four download events; it
 * stores them in order with their serial and frame number, and the tests read that record.
 * Transfers take real time while the engine clock moves only when a test steps it, so the waiting
 * loops step, sleep briefly and give up at a real-time deadline. A single agent keeps the
 * downloads in sequence.
 */
#include <gmock/gmock.h>
#include <httplib.h>

#include <chrono>
#include <map>
#include <thread>

#include "FrameworkFixture.h"
#include "platform/framework/DownloadComponent.h"
#include "platform/framework/DownloadEventArgs.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/Sha256.h"
#include "support/LocalHttpServer.h"

namespace {

using framework::DownloadComponent;
using framework::EventHandler;
using framework::GameEventArgs;
using framework::Sha256;
using framework::UserData;
using ::testing::HasSubstr;

// One recorded event, copied out of its arguments so that a test can look at it after the handler
// has returned.
struct Outcome {
  std::string kind;  // "start", "update", "success", "failure"
  int serial = 0;
  std::int64_t length = 0;
  std::string detail;  // the SHA-256 or the error
  // The engine frame in which the event arrived, used to count the updates per frame.
  std::int64_t frame = 0;
};

class DownloadTest : public fwtest::FrameworkTest {
 protected:
  DownloadComponent* downloads = nullptr;
  std::vector<Outcome> seen;
  testsupport::LocalHttpServer server;
  // 200,003 bytes: long enough to arrive in several pieces, with a different ending so that a lost
  // tail changes the content as well as the length.
  const std::string body = std::string(200'000, 'd') + "end";

  void SetUp() override {
    FrameworkTest::SetUp();
    server.Get("/file", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(body, "application/octet-stream");
    });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    server.Start();
    Base();
    auto* events = Add<framework::EventComponent>();
    downloads = Add<DownloadComponent>();
    downloads->SetAgentCount(1);
    // Builds one handler for each kind. The kind is captured as a pointer, which stays valid
    // because string literals are passed in.
    auto record = [this](const char* kind) {
      return EventHandler([this, kind](const void*, GameEventArgs& e) {
        // The cast holds because these handlers are subscribed to download events and nothing
        // else. The two casts further down are guarded by the event's id.
        auto& d = static_cast<framework::DownloadEventArgsBase&>(e);
        Outcome o{kind, d.SerialId(), d.CurrentLength(), {}, engine::Time::frameCount()};
        if (e.Id() == framework::DownloadSuccessEventArgs::EventId)
          o.detail = static_cast<framework::DownloadSuccessEventArgs&>(e).Sha256();
        if (e.Id() == framework::DownloadFailureEventArgs::EventId)
          o.detail = static_cast<framework::DownloadFailureEventArgs&>(e).ErrorMessage();
        seen.push_back(o);
      });
    };
    events->Subscribe(framework::DownloadStartEventArgs::EventId, record("start"));
    events->Subscribe(framework::DownloadUpdateEventArgs::EventId, record("update"));
    events->Subscribe(framework::DownloadSuccessEventArgs::EventId, record("success"));
    events->Subscribe(framework::DownloadFailureEventArgs::EventId, record("failure"));
    Step();
  }

  // Steps until `count` downloads have ended.
  void RunUntilEnded(std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    auto ended = [&] {
      return static_cast<std::size_t>(std::count_if(seen.begin(), seen.end(), [](const Outcome& o) {
        return o.kind == "success" || o.kind == "failure";
      }));
    };
    while (ended() < count && std::chrono::steady_clock::now() < deadline) {
      Step();
      // Gives the server and the transfer real time to run; stepping alone would use up frames
      // without data arriving.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(ended(), count);
  }
  // Searches from the back, so it finds the latest event of a download. The reference points into
  // the record and is valid until more events are added or the record is cleared.
  const Outcome& Last(int serial) {
    // Returned for an unknown serial; its empty kind matches no expected outcome, so the
    // comparison fails in an ordinary way.
    static const Outcome none;
    for (auto it = seen.rbegin(); it != seen.rend(); ++it)
      if (it->serial == serial) return *it;
    return none;
  }
};

// The data is collected beside the target under the added name '.download'. The target appears
// after the length and hash checks pass, and the temporary file is gone after success and failure
// alike. A limit of -1 and an empty hash leave those checks out.
TEST_F(DownloadTest, OnlyAFileThatPassesItsChecksIsPlaced) {
  const std::string good = Sha256::HexOf(body);
  std::string upper = good;
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF.
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  struct Case {
    const char* name;
    std::string path;
    std::int64_t maxLength;
    std::string sha256;
    const char* failure;  // nullptr: succeeds
  };
  // The limit is inclusive: 200,003 bytes pass with a limit of 200,003 and fail with 200,002.
  const std::int64_t size = static_cast<std::int64_t>(body.size());
  const Case cases[] = {
      {"unchecked", "/file", -1, "", nullptr},
      {"exact length and hash", "/file", size, good, nullptr},
      {"hash asked in capitals", "/file", size, upper, nullptr},
      {"one byte too long", "/file", size - 1, "", "longer than"},
      {"another hash", "/file", -1, std::string(64, '0'), "SHA-256"},
      {"not found", "/missing", -1, "", "HTTP 404"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seen.clear();
    const auto target = Data() / "sub" / "out.bin";
    // Removes the previous case's file, which would otherwise look like a success, and the folder
    // 'sub', so the download has to create it again.
    std::filesystem::remove_all(Data());
    const int serial = downloads->AddDownload(target.string(), server.Url(c.path), UserData("t"), c.maxLength, c.sha256);
    RunUntilEnded(1);
    const Outcome& end = Last(serial);
    // A start event comes first even when the download goes on to fail.
    ASSERT_EQ(seen.front().kind, "start");
    EXPECT_FALSE(std::filesystem::exists(target.string() + ".download"));
    if (c.failure == nullptr) {
      EXPECT_EQ(end.kind, "success") << end.detail;
      EXPECT_EQ(end.length, size);
      // The reported hash is lower case even when the caller asked for it in capitals.
      EXPECT_EQ(end.detail, good);
      EXPECT_EQ(stepper.dir().Read("data/sub/out.bin"), body);
    } else {
      EXPECT_EQ(end.kind, "failure");
      EXPECT_THAT(end.detail, HasSubstr(c.failure));
      EXPECT_FALSE(std::filesystem::exists(target));
    }
  }
}

// Adding a download only queues it; work starts with the next frame. With one agent the second
// waits until the first has ended, so the events of two downloads do not mix.
TEST_F(DownloadTest, QueuesBeyondItsAgentsAndReportsProgressOncePerUpdate) {
  const int first = downloads->AddDownload((Data() / "a").string(), server.Url("/file"));
  const int second = downloads->AddDownload((Data() / "b").string(), server.Url("/file"));
  // An unsupported scheme is not turned down at once: the download gets a serial, waits its turn,
  // and then fires a start and a failure.
  const int refused = downloads->AddDownload((Data() / "c").string(), "ftp://127.0.0.1/x");
  EXPECT_EQ(downloads->WaitingTaskCount(), 3u);
  Step();
  EXPECT_EQ(downloads->WorkingAgentCount(), 1u);  // one agent
  EXPECT_EQ(downloads->WaitingTaskCount(), 2u);
  RunUntilEnded(3);

  // In the order asked, one at a time; at most one update per download per frame.
  std::vector<std::pair<std::string, int>> order;
  std::map<std::pair<int, std::int64_t>, int> updatesPerFrame;
  for (const Outcome& o : seen) {
    // Updates are left out of the order, because how many there are depends on timing.
    if (o.kind != "update") order.emplace_back(o.kind, o.serial);
    else EXPECT_EQ(++updatesPerFrame[std::make_pair(o.serial, o.frame)], 1);
  }
  EXPECT_THAT(order, ::testing::ElementsAre(std::pair<std::string, int>{"start", first},
                                            std::pair<std::string, int>{"success", first},
                                            std::pair<std::string, int>{"start", second},
                                            std::pair<std::string, int>{"success", second},
                                            std::pair<std::string, int>{"start", refused},
                                            std::pair<std::string, int>{"failure", refused}));
  EXPECT_THAT(Last(refused).detail, HasSubstr("unsupported address scheme"));
  EXPECT_EQ(stepper.dir().Read("data/b"), body);

  // Speed: what came within the last second of (engine) real time; nothing once a second has passed quietly.
  EXPECT_GT(downloads->CurrentSpeed(), 0.0f);
  // Two bodies were received, 400,006 bytes in all, so a window of one second cannot show more
  // than that.
  EXPECT_LE(downloads->CurrentSpeed(), 2.0f * static_cast<float>(body.size()));
  // Nine frames make 1.125 s, which moves the last received bytes out of the one-second window;
  // eight would end exactly on its edge.
  Step(9);  // 9 frames of 0.125 s
  EXPECT_EQ(downloads->CurrentSpeed(), 0.0f);
}

// Removes a download while data is still arriving. The partial file must go at once, and later
// frames must neither fire an event nor bring a file back.
TEST_F(DownloadTest, ARemovedDownloadStopsAndLeavesNoFile) {
  // A server that sends forever, until it stops.
  testsupport::LocalHttpServer slow;
  slow.Get("/slow", [&slow](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("application/octet-stream", [&slow](std::size_t, httplib::DataSink& sink) {
      // Returning false ends the response. Without this check the handler would keep sending and
      // the server could not finish stopping. The wait also limits the flow to about 1000 bytes
      // every 5 ms.
      if (slow.WaitForStop(std::chrono::milliseconds(5))) return false;
      const std::string piece(1000, 's');
      sink.write(piece.data(), piece.size());
      return true;
    });
  });
  slow.Start();
  const auto target = Data() / "slow.bin";
  const int serial = downloads->AddDownload(target.string(), slow.Url("/slow"));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Waits until bytes are on the disk, so the removal hits a running transfer and not one still
  // queued.
  while (!std::filesystem::exists(target.string() + ".download") || std::filesystem::file_size(target.string() + ".download") == 0) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline);
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(downloads->RemoveDownload(serial));
  // The serial is forgotten after the first removal, so a second call reports that there was
  // nothing to remove.
  EXPECT_FALSE(downloads->RemoveDownload(serial));
  EXPECT_FALSE(std::filesystem::exists(target.string() + ".download"));
  // Drops the start and update events from before the removal, so whatever is recorded from here
  // on came after it.
  seen.clear();
  Step(5);
  EXPECT_TRUE(seen.empty());  // nothing more is fired for it
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_FALSE(std::filesystem::exists(target.string() + ".download"));
}

}  // namespace
