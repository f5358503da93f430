/*
 * Sends real HTTP requests from a WebRequest component to a server in the same process, then
 * checks both the callback's result and what the server recorded. Tests start a request with a
 * callback from Into, and Pump steps frames until it has come. Callbacks are expected only during
 * a frame step, which the inStep flag makes visible. An absent text means failure, while an empty
 * one is a successful reply without a body. The last test needs no server: it covers the singleton
 * lookup and the tuner start.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "platform/engine/GameObject.h"
#include "services/net/WebRequest.h"
#include "support/FrameStepper.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"
#include "support/SdkStandInScope.h"

namespace {

using HuntGame::RequestMethod;
using HuntGame::WebParameters;
using HuntGame::WebRequest;
using namespace std::chrono_literals;

class WebRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    web = engine::GameObject::Create("Web")->AddComponent<WebRequest>();
    server.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi 猎人", "text/plain"); });
    server.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("not here", "text/plain");
    });
    server.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    server.Get("/q", [](const httplib::Request&, httplib::Response& res) { res.set_content("q", "text/plain"); });
    // Holds the reply until the server stops or 10 seconds pass. The client's timeout comes first,
    // and stopping the server frees the handler thread so that teardown does not wait the full
    // time.
    server.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
      server.WaitForStop(10s);
      res.set_content("late", "text/plain");
    });
    // Redirects from http to a file URL, a target the client must refuse.
    server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/hostname"); });
    server.Post("/form", [](const httplib::Request&, httplib::Response& res) { res.set_content("posted", "text/plain"); });
    server.Put("/put", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
    // Routes are added before the start, so no request can arrive while the table is still being
    // filled.
    server.Start();
  }

  // Steps frames until the callback has come; callbacks must arrive only while a frame steps.
  struct Outcome {
    bool called = false;
    bool calledInsideStep = true;
    std::optional<std::string> text;
  };
  // The callback holds a reference to the outcome, so the outcome must stay alive until the
  // callback has come or can no longer come.
  WebRequest::TextCallback Into(Outcome& out) {
    return [this, &out](const std::optional<std::string>& text) {
      out.called = true;
      out.calledInsideStep = inStep;
      out.text = text;
    };
  }
  // Waiting on real sockets needs real time, so each frame is followed by a short sleep that lets
  // the other threads work. The condition is read once more at the end, so a result from the last
  // frame still counts.
  bool Pump(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      inStep = true;
      stepper.Step();
      inStep = false;
      std::this_thread::sleep_for(1ms);
    }
    return done();
  }
  std::optional<std::string> GetText(const std::string& url) {
    Outcome out;
    web->Get(url, Into(out));
    // Nothing may call back from within Get itself, even when the request is bound to fail.
    EXPECT_FALSE(out.called);
    EXPECT_TRUE(Pump([&] { return out.called; }));
    EXPECT_TRUE(out.calledInsideStep);
    return out.text;
  }

  // The server outlives the engine, so the transport's kept-alive connections close before it stops.
  testsupport::LocalHttpServer server;
  testsupport::FrameStepper stepper;
  testsupport::LogCapture log;
  WebRequest* web = nullptr;
  bool inStep = false;
};

TEST_F(WebRequestTest, SuccessGivesTheBodyAndFailuresGiveNone) {
  EXPECT_EQ(GetText(server.Url("/hello")), "hi 猎人");
  // A 200 without a body gives an empty string, which callers can tell apart from the missing
  // value of a failure.
  EXPECT_EQ(GetText(server.Url("/empty")), "");
  EXPECT_EQ(GetText(server.Url("/missing")), std::nullopt);
  EXPECT_EQ(GetText(server.Url("/broken")), std::nullopt);
  // Nothing listens on this port, so the connection itself fails, unlike the two cases above where
  // the server answers with an error status.
  EXPECT_EQ(GetText("http://127.0.0.1:" + std::to_string(testsupport::LocalHttpServer::ClosedPort()) + "/x"), std::nullopt);
  // Failed requests must leave the transport as well as successful ones.
  EXPECT_EQ(web->transport()->activeCount(), 0u);
}

TEST_F(WebRequestTest, StalledServerEndsInTheTimeout) {
  // Far below both the 10 second stall and the pump's limit, so an empty result here comes from
  // the timeout.
  web->timeouts.total = 300ms;
  EXPECT_EQ(GetText(server.Url("/stall")), std::nullopt);
}

TEST_F(WebRequestTest, QueryIsBuiltInOrderAndEncoded) {
  struct Case {
    std::optional<WebParameters> parameters;
    const char* target;
  };
  // Pairs keep their given order, so z stays before a. A space becomes %20 rather than a plus
  // sign, and the character 猎 becomes its UTF-8 bytes E7 8C 8E, while - _ . ~ stay as they are. An
  // empty list still adds the question mark; only an absent list leaves the address untouched.
  for (const Case& c : {Case{WebParameters{{"a", "1"}, {"b", "x y"}}, "/q?a=1&b=x%20y"},
                        Case{WebParameters{{"z", "&=?/"}, {"a", "猎-_.~"}}, "/q?z=%26%3D%3F%2F&a=%E7%8C%8E-_.~"},
                        Case{WebParameters{}, "/q?"}, Case{std::nullopt, "/q"}}) {
    Outcome out;
    web->Get(server.Url("/q"), c.parameters, Into(out));
    ASSERT_TRUE(Pump([&] { return out.called; }));
    EXPECT_EQ(out.text, "q");
    EXPECT_EQ(server.Requests().back().target, c.target);
  }
  EXPECT_EQ(WebRequest::JointParametersWithUrl("U", WebParameters{{"a", "1"}, {"b", "x y"}}), "U?a=1&b=x%20y");
}

TEST_F(WebRequestTest, PostSendsFieldsInTheBodyAndTheHeaders) {
  Outcome out;
  web->Post(server.Url("/form"), WebParameters{{"package_name", "com.hunt"}, {"uid", "u 1"}},
            WebParameters{{"debug", "true"}, {"X-Second", "2"}}, Into(out));
  ASSERT_TRUE(Pump([&] { return out.called; }));
  EXPECT_EQ(out.text, "posted");
  const auto request = server.Requests().back();
  EXPECT_EQ(request.method, "POST");
  // The fields travel in the body, so the target has no query.
  EXPECT_EQ(request.target, "/form");
  EXPECT_EQ(request.body, "package_name=com.hunt&uid=u%201");
  EXPECT_EQ(request.Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(request.Header("debug"), "true");
  EXPECT_EQ(request.Header("X-Second"), "2");
}

TEST_F(WebRequestTest, PutSendsTheBytesExactly) {
  std::vector<std::uint8_t> bytes;
  // All 256 byte values, zero included, 300 times over: 76800 bytes. A body handled as text or cut
  // at a zero byte would differ.
  for (int round = 0; round < 300; ++round)
    for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<std::uint8_t>(b));
  Outcome out;
  web->Put(server.Url("/put"), bytes, Into(out));
  ASSERT_TRUE(Pump([&] { return out.called; }));
  EXPECT_EQ(out.text, "");
  const auto request = server.Requests().back();
  EXPECT_EQ(request.method, "PUT");
  EXPECT_EQ(request.body, std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(request.Header("Content-Type"), "application/octet-stream");
  // With an Expect header a client may hold the body back until the server sends an interim reply,
  // which costs time on each upload.
  EXPECT_FALSE(request.HasHeader("Expect"));
}

TEST_F(WebRequestTest, MethodOutOfRangeLogsAndNeverCallsBack) {
  bool called = false;
  web->Request(static_cast<RequestMethod>(3), server.Url("/hello"), std::nullopt, std::nullopt, {},
               [&](const auto&) { called = true; });
  // A few frames give a wrongly queued callback the chance to arrive before its absence is
  // checked.
  stepper.StepFrames(5);
  EXPECT_FALSE(called);
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "WebRequest method out of range: method=3"));
  // The method is rejected before anything is sent, though the address itself is valid.
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(WebRequestTest, RequestGivesTheRawBody) {
  std::optional<HuntGame::WebResponseBody> body;
  bool called = false;
  // This callback gets the bytes as received, without the conversion to text that the other calls
  // make.
  web->Request(RequestMethod::Get, server.Url("/hello"), std::nullopt, std::nullopt, {}, [&](const auto& b) {
    called = true;
    body = b;
  });
  ASSERT_TRUE(Pump([&] { return called; }));
  ASSERT_TRUE(body.has_value());
  EXPECT_EQ(std::string(body->data.begin(), body->data.end()), "hi 猎人");
}

TEST_F(WebRequestTest, UnsafePeersAndTargetsGiveNone) {
  testsupport::LocalHttpServer tls(testsupport::LocalHttpServer::SelfSignedTls{});
  tls.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
  tls.Start();
  EXPECT_EQ(GetText(tls.Url("/hello")), std::nullopt);
  // The client gives up on the self-signed certificate during the handshake, so the request never
  // reaches the route.
  EXPECT_TRUE(tls.Requests().empty());
  EXPECT_EQ(GetText(server.Url("/to-file")), std::nullopt);
}

TEST(WebRequestSingletonTest, FoundInTheSceneAndStartsTheTuner) {
  // Declared first and so destroyed last, after the log and the stepper.
  testsupport::SdkStandInScope sdks;
  testsupport::FrameStepper stepper;
  testsupport::LogCapture log;
  // With no component in the scene the lookup returns null and logs an error; it does not create
  // one.
  EXPECT_EQ(WebRequest::instance(), nullptr);
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "Cannot find singleton instance of WebRequest in scene or resources"));
  auto* web = engine::GameObject::Create("Web")->AddComponent<WebRequest>();
  EXPECT_EQ(WebRequest::instance(), web);
  stepper.Step();
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Info, "Android Performance Tuner started with code: Ok"));
  sdks.performanceTuner().OnUploadTelemetry().Raise("upload-1");
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Info, "Telemetry uploaded with request name: upload-1"));
}

}  // namespace
