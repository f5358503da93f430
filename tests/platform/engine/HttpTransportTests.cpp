/*
 * Runs HttpTransport against a local HTTP server and checks redirects, result codes, streamed
 * bodies and shutdown. The fixture registers its routes and starts the server, then each test
 * sends requests and pumps the transport until the operation reports done. Nothing moves forward
 * without a step: it comes either from the fixture's loop or, once the transport is attached, from
 * the engine's frames.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/engine/HttpTransport.h"
#include "support/FrameStepper.h"
#include "support/LocalHttpServer.h"

namespace {

using engine::EHttpResult;
using engine::HttpOperation;
using engine::HttpRequestSpec;
using engine::HttpTransport;
using namespace std::chrono_literals;

class HttpTransportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each hop redirects to the number below, so the number in the path is the count of redirects
    // needed: /r/2 leads to /r/1, then /r/0, which answers "end".
    server.Get(R"(/r/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      const int left = std::stoi(req.matches[1]);
      if (left == 0) res.set_content("end", "text/plain");
      else res.set_redirect("/r/" + std::to_string(left - 1));
    });
    server.Get("/gone", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("nothing", "text/plain");
    });
    server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(300 * 1024, 'x'), "application/octet-stream");
    });
    // Holds the request open so that a test can look at an operation that is still in flight. The
    // wait has a limit, so a handler cannot block forever.
    server.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
      server.WaitForStop(10s);
      res.status = 200;
    });
    server.Start();
  }

  static HttpRequestSpec GetOf(const std::string& url) {
    HttpRequestSpec spec;
    spec.url = url;
    return spec;
  }
  // Pumps the transport by hand and gives up after ten seconds, so a hang becomes a failed
  // assertion. The short sleep leaves the server's threads time to answer.
  bool StepUntilDone(HttpTransport& transport, const HttpOperation& op) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!op.isDone() && std::chrono::steady_clock::now() < deadline) {
      transport.Step();
      std::this_thread::sleep_for(1ms);
    }
    return op.isDone();
  }

  testsupport::LocalHttpServer server;
};

TEST_F(HttpTransportTest, FollowsAtMostFiveRedirects) {
  HttpTransport transport;
  // Both requests are in flight together, so waiting for the first also advances the second.
  auto five = transport.Send(GetOf(server.Url("/r/5")));
  auto six = transport.Send(GetOf(server.Url("/r/6")));
  ASSERT_TRUE(StepUntilDone(transport, *five));
  ASSERT_TRUE(StepUntilDone(transport, *six));
  EXPECT_EQ(five->result(), EHttpResult::Success);
  EXPECT_EQ(std::string(five->body().begin(), five->body().end()), "end");
  // The sixth redirect is refused, and the operation fails as a connection error with a message
  // instead of returning the last redirect response.
  EXPECT_EQ(six->result(), EHttpResult::ConnectionError);
  EXPECT_FALSE(six->error().empty());
}

TEST_F(HttpTransportTest, StatusFromFourHundredIsAProtocolError) {
  HttpTransport transport;
  auto op = transport.Send(GetOf(server.Url("/gone")));
  ASSERT_TRUE(StepUntilDone(transport, *op));
  EXPECT_EQ(op->result(), EHttpResult::ProtocolError);
  EXPECT_EQ(op->responseCode(), 404);
  // An error status still delivers its body, so callers can read what the server said.
  EXPECT_EQ(std::string(op->body().begin(), op->body().end()), "nothing");

  HttpRequestSpec odd = GetOf(server.Url("/gone"));
  odd.method = "DELETE";
  auto refused = transport.Send(odd);
  // A method the transport does not take is refused inside Send: the operation is already done
  // before any step.
  EXPECT_TRUE(refused->isDone());
  EXPECT_EQ(refused->result(), EHttpResult::ConnectionError);
}

TEST_F(HttpTransportTest, OnDataTakesTheBodyInChunksAndCanAbort) {
  HttpTransport transport;
  HttpRequestSpec streamed = GetOf(server.Url("/big"));
  std::size_t seen = 0;
  int chunks = 0;
  // The callback holds seen and chunks by reference, so both must outlive the transfer.
  streamed.onData = [&](const std::uint8_t* data, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(data[i], 'x');
    seen += n;
    ++chunks;
    return true;
  };
  auto op = transport.Send(streamed);
  ASSERT_TRUE(StepUntilDone(transport, *op));
  EXPECT_EQ(op->result(), EHttpResult::Success);
  EXPECT_EQ(seen, 300u * 1024);
  EXPECT_GT(chunks, 1);
  EXPECT_TRUE(op->body().empty());  // not kept
  EXPECT_EQ(op->bytesReceived(), 300u * 1024);

  // A receiver that has had enough stops the transfer; what came before it still counts.
  HttpRequestSpec refused = GetOf(server.Url("/big"));
  std::size_t before = 0;
  refused.onData = [&](const std::uint8_t*, std::size_t n) {
    before += n;
    // The chunk that brings the total to 1024 or more is counted first and then answered with
    // false, so it is part of both before and bytesReceived.
    return before < 1024;
  };
  auto aborted = transport.Send(refused);
  ASSERT_TRUE(StepUntilDone(transport, *aborted));
  EXPECT_EQ(aborted->result(), EHttpResult::ConnectionError);
  EXPECT_EQ(aborted->error(), "aborted by the receiver");
  EXPECT_EQ(aborted->bytesReceived(), before);
  EXPECT_LT(before, 300u * 1024);

  // Without a receiver the same body is kept whole in the operation, and the byte count agrees
  // with its size.
  auto kept = transport.Send(GetOf(server.Url("/big")));
  ASSERT_TRUE(StepUntilDone(transport, *kept));
  EXPECT_EQ(kept->body().size(), 300u * 1024);
  EXPECT_EQ(kept->bytesReceived(), 300u * 1024);
}

TEST_F(HttpTransportTest, StepsInTheNetworkPhaseAndAbortsOnDestruction) {
  testsupport::FrameStepper stepper;
  // Declared outside the block so that the operation can still be read after its transport is
  // gone.
  std::shared_ptr<HttpOperation> stalled;
  {
    HttpTransport transport;
    // After this the test calls only the stepper, so a finished request proves that the engine's
    // frame drives the transport.
    transport.AttachTo(stepper.engine());
    auto op = transport.Send(GetOf(server.Url("/r/0")));
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!op->isDone() && std::chrono::steady_clock::now() < deadline) {
      stepper.Step();
      std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(op->result(), EHttpResult::Success);

    stalled = transport.Send(GetOf(server.Url("/stall")));
    stepper.StepFrames(3);  // one pass a frame, never waiting for the server
    EXPECT_FALSE(stalled->isDone());
    // The finished request no longer counts as active; only the stalled one does.
    EXPECT_EQ(transport.activeCount(), 1u);
  }
  // Destroying the transport completes what was pending with an error, so code that polls isDone
  // does not wait forever.
  EXPECT_TRUE(stalled->isDone());
  EXPECT_EQ(stalled->result(), EHttpResult::ConnectionError);
  stepper.Step();  // the hook went with the transport
}

}  // namespace
