// The resource component's content updates against a real server on 127.0.0.1.
#include <gmock/gmock.h>
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "ContentFixture.h"
#include "FrameworkFixture.h"
#include "platform/framework/DownloadComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/Files.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/framework/ResourceUpdateEventArgs.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"

namespace {

using framework::CheckVersionListResult;
using framework::EventHandler;
using framework::GameEventArgs;
using framework::ResourceComponent;
using fwtest::Release;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Runs content updates against a local HTTP server whose answers each test sets. A test publishes
// a release on the server, may install an older one under data/, then walks through
// CheckVersionList, UpdateVersionList, CheckResources, UpdateResources and, to install,
// DownloadTempFileMoveToReadWrite. The Run helpers turn the callbacks into calls that step frames
// until the answer arrives. The update events are kept as text lines in events.
class ResourceUpdateTest : public fwtest::FrameworkTest {
 protected:
  // What the server holds, by "<v>/<path>", and how it misbehaves.
  struct Served {
    // The request handler runs on the server's threads while the test changes the maps, so both
    // sides take this lock.
    std::mutex mutex;
    std::map<std::string, std::string> files;
    std::map<std::string, int> corruptTimes;  // serve a wrong byte this many more times (-1: always)
    std::map<std::string, std::string> replaced;
  };
  // Declared before server, so it is destroyed after it and the handler's maps outlive the server
  // object.
  Served served;
  testsupport::LocalHttpServer server;
  fwtest::KeyPair key = fwtest::KeyPair::Make();
  ResourceComponent* resources = nullptr;
  std::vector<std::string> events;
  testsupport::LogCapture logs;

  void SetUp() override {
    FrameworkTest::SetUp();
    // The part after /c/, such as "2/Assets/a.js", is the key into the maps. A name that was not
    // published answers 404.
    server.Get(R"(/c/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(served.mutex);
      const std::string name = req.matches[1];
      auto it = served.files.find(name);
      if (it == served.files.end()) {
        res.status = 404;
        return;
      }
      std::string bytes = it->second;
      if (auto r = served.replaced.find(name); r != served.replaced.end()) bytes = r->second;
      if (auto c = served.corruptTimes.find(name); c != served.corruptTimes.end() && c->second != 0) {
        // A positive count runs down to 0 and the bytes are right from then on; -1 is left alone,
        // so the answers stay wrong.
        if (c->second > 0) --c->second;
        // Flipping the lowest bit of the first byte turns "print" into "qrint". The length stays
        // the same, so it takes a check of the content to notice.
        if (!bytes.empty()) bytes[0] = static_cast<char>(bytes[0] ^ 1);
      }
      res.set_content(bytes, "application/octet-stream");
    });
    server.Start();
    Base();
    auto* eventComponent = Add<framework::EventComponent>();
    // One agent keeps the transfers in a single line, so tests can compare the exact order of
    // requests and events.
    Add<framework::DownloadComponent>()->SetAgentCount(1);
    resources = Add<ResourceComponent>();
    resources->SetPaths(Package().string(), Data().string());
    resources->SetContentKey(key.publicBase64);
    resources->SetUpdatePrefixUri(server.Url("/c/"));
    eventComponent->Subscribe(framework::ResourceUpdateStartEventArgs::EventId,
                              EventHandler([this](const void*, GameEventArgs& e) {
                                auto& s = static_cast<framework::ResourceUpdateStartEventArgs&>(e);
                                events.push_back("start " + s.Name + " " + std::to_string(s.RetryCount));
                              }));
    eventComponent->Subscribe(framework::ResourceUpdateSuccessEventArgs::EventId,
                              EventHandler([this](const void*, GameEventArgs& e) {
                                auto& s = static_cast<framework::ResourceUpdateSuccessEventArgs&>(e);
                                events.push_back("success " + s.Name + " " + std::to_string(s.Length));
                              }));
    eventComponent->Subscribe(framework::ResourceUpdateFailureEventArgs::EventId,
                              EventHandler([this](const void*, GameEventArgs& e) {
                                auto& f = static_cast<framework::ResourceUpdateFailureEventArgs&>(e);
                                events.push_back("failure " + f.Name + " " + std::to_string(f.RetryCount) + "/" +
                                                 std::to_string(f.TotalRetryCount));
                              }));
    Step();
  }

  // Puts the release under its version number, so several versions can be served side by side.
  // withList = false leaves out the list and its signature, which a repair from the installed list
  // does not need.
  void Publish(const Release& r, bool withList = true) {
    std::lock_guard lock(served.mutex);
    for (const auto& [path, bytes] : r.files) served.files[std::to_string(r.version) + "/" + path] = bytes;
    if (withList) {
      // The text is made once so that the served list and the signed list are the same bytes.
      const std::string list = r.ListText();
      served.files[std::to_string(r.version) + "/version-list.json"] = list;
      served.files[std::to_string(r.version) + "/version-list.json.sig"] = key.Sign(list);
    }
  }
  // As the base zip leaves it: the files and the list under the data folder.
  void Install(const Release& r) {
    for (const auto& [path, bytes] : r.files) Write("data/" + path, bytes);
    Write("data/version-list.json", r.ListText());
  }
  std::string Served(const std::string& name) {
    std::lock_guard lock(served.mutex);
    // Ask for published names: operator[] adds an empty entry for an unknown one, which the server
    // would then answer instead of giving 404.
    return served.files[name];
  }

  // Steps until the flag is set; real transfers take wall-clock time.
  void RunUntil(const bool& flag) {
    // flag is a reference, so a callback that runs inside Step ends the loop. The short sleep
    // leaves time for the transfer, and the 10 second limit ends a wait whose callback does not
    // come.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!flag && std::chrono::steady_clock::now() < deadline) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // ASSERT_TRUE leaves this helper but not its caller, which goes on with its starting values,
    // such as a count of -1.
    ASSERT_TRUE(flag);
  }

  struct Check {
    bool done = false;
    int count = -1;
    std::int64_t length = -1;
  };
  // With local true the files under data/ are checked against the installed list; with false,
  // against the list fetched by RunListUpdate. The starting -1 values cannot be taken for a real
  // count of 0.
  Check RunCheck(bool local) {
    Check c;
    resources->CheckResources(local, [&c](int moved, int removed, int count, std::int64_t length, std::int64_t compressed) {
      EXPECT_EQ(moved, 0);
      EXPECT_EQ(removed, 0);
      EXPECT_EQ(length, compressed);
      c = {true, count, length};
    });
    RunUntil(c.done);
    return c;
  }
  // The list download as the version file describes it; "" on success, else the reason.
  std::string RunListUpdate(int version, const std::string& list, int lengthDelta = 0, int hashDelta = 0,
                            bool pairsDiffer = false) {
    // UpdateVersionList takes no version, yet its request goes to a path such as /c/2/, so this
    // call has to come first to tell the component which version is the latest.
    EXPECT_EQ(resources->CheckVersionList(version), CheckVersionListResult::NeedUpdate);
    const int length = static_cast<int>(list.size()) + lengthDelta;
    const int hash = framework::VersionList::HashCode(list) + hashDelta;
    bool done = false;
    std::string reason;
    framework::UpdateVersionListCallbacks callbacks;
    callbacks.success = [&](const std::string&, const std::string&) { done = true; };
    callbacks.failure = [&](const std::string& uri, const std::string& message) {
      EXPECT_THAT(uri, HasSubstr("/c/" + std::to_string(version) + "/version-list.json"));
      // An empty message becomes "?" so that a failure is not mistaken for the empty string that
      // means success.
      reason = message.empty() ? "?" : message;
      done = true;
    };
    // The second pair describes the compressed list. Its length equals the first unless
    // pairsDiffer adds 1, as in 300 against 301 bytes.
    resources->UpdateVersionList(length, hash, pairsDiffer ? length + 1 : length, hash, callbacks);
    RunUntil(done);
    return reason;
  }
  bool RunUpdate() {
    bool done = false, result = false;
    resources->UpdateResources([&](bool ok) {
      done = true;
      result = ok;
    });
    RunUntil(done);
    return result;
  }
  // Names are relative to DownloadTemp with forward slashes. The expected lists are in byte order,
  // capitals first, so Assets/New/d.bin stands before Assets/a.js.
  std::vector<std::string> TempFiles() {
    std::vector<std::string> names;
    for (const auto& p : framework::Files::List(Data() / "DownloadTemp", true))
      names.push_back(p.lexically_relative(Data() / "DownloadTemp").generic_string());
    return names;
  }
  std::vector<std::string> Requested() {
    std::vector<std::string> paths;
    for (const auto& r : server.Requests()) paths.push_back(r.path);
    return paths;
  }
};

Release V1() {
  Release r;
  r.version = 1;
  r.files = {{"Assets/a.js", "print('v1')"}, {"Assets/Data/b.json", "{\"b\": 1}"}, {"Assets/c.txt", "same"}};
  return r;
}
// Against V1, one file is changed, one is new and two are the same, so an update should fetch 2
// files. Both texts of a.js are 11 bytes long, so the change shows in the content and not in the
// size.
Release V2() {
  Release r = V1();
  r.version = 2;
  r.files["Assets/a.js"] = "print('v2')";
  r.files["Assets/New/d.bin"] = std::string(100'000, 'd');
  return r;
}

TEST_F(ResourceUpdateTest, CheckVersionListComparesTheInstalledVersion) {
  EXPECT_EQ(resources->CheckVersionList(1), CheckVersionListResult::NeedUpdate);  // nothing installed
  Install(V2());
  EXPECT_EQ(resources->CheckVersionList(3), CheckVersionListResult::NeedUpdate);
  EXPECT_EQ(resources->CheckVersionList(2), CheckVersionListResult::Updated);
  logs.Clear();
  // Version 2 is installed and 1 is asked for: an older version on offer causes no downgrade, just
  // one warning.
  EXPECT_EQ(resources->CheckVersionList(1), CheckVersionListResult::Updated);
  EXPECT_EQ(logs.Entries(engine::ELogLevel::Warning).size(), 1u);
  // A list that cannot be parsed counts as none installed, so even version 1 needs an update.
  Write("data/version-list.json", "{broken");
  EXPECT_EQ(resources->CheckVersionList(1), CheckVersionListResult::NeedUpdate);
}

TEST_F(ResourceUpdateTest, JobsRunOneAtATimeInTheOrderAskedEachInALaterUpdate) {
  std::vector<std::pair<std::string, std::int64_t>> order;
  const std::int64_t asked = engine::Time::frameCount();
  resources->InitResources([&] { order.emplace_back("init", engine::Time::frameCount()); });
  resources->CheckResources(true, [&](int, int, int count, std::int64_t, std::int64_t) {
    EXPECT_EQ(count, 0);
    order.emplace_back("check", engine::Time::frameCount());
  });
  resources->InitResources([&] { order.emplace_back("init2", engine::Time::frameCount()); });
  EXPECT_TRUE(order.empty());  // never inside the call
  Step(4);
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0].first, "init");
  EXPECT_EQ(order[1].first, "check");
  EXPECT_EQ(order[2].first, "init2");
  EXPECT_GT(order[0].second, asked);
  EXPECT_GT(order[1].second, order[0].second);
  EXPECT_GT(order[2].second, order[1].second);
  // No installed list: nothing to check, with a warning.
  EXPECT_EQ(logs.Entries(engine::ELogLevel::Warning).size(), 1u);
}

TEST_F(ResourceUpdateTest, TheLocalCheckFindsMissingAndDamagedFilesAcrossFrames) {
  Release r = V1();
  // Seventeen more files make 20 with the three of V1, and hold 51,000 bytes. At 4096 bytes a
  // frame the check has to spread over several updates.
  for (int i = 0; i < 17; ++i) r.files["Assets/Many/f" + std::to_string(10 + i)] = std::string(3000, 'a' + i % 26);
  Install(r);
  resources->SetCheckBytesPerFrame(4096);
  EXPECT_EQ(RunCheck(true).count, 0);
  std::size_t progress = 0;
  for (const auto& e : logs.Entries(engine::ELogLevel::Info))
    if (e.text.rfind("Checking content ", 0) == 0) ++progress;
  EXPECT_EQ(progress, 10u);  // one line at each further tenth of 20 files
  EXPECT_TRUE(logs.Contains(engine::ELogLevel::Info, "Checking content 20/20 files"));

  // Three kinds of damage: a file that is gone, one that keeps its 8 bytes of length but has other
  // content, and one of 6 bytes where the list says 4.
  std::filesystem::remove(Data() / "Assets/a.js");
  Write("data/Assets/Data/b.json", "{\"b\": 2}");  // same size, other bytes
  Write("data/Assets/c.txt", "longer");
  const Check c = RunCheck(true);
  EXPECT_EQ(c.count, 3);
  // The length to fetch is the sum of the listed sizes, 11 + 8 + 4 = 23 bytes, not of what lies on
  // disk.
  EXPECT_EQ(c.length, static_cast<std::int64_t>(r.files["Assets/a.js"].size() + r.files["Assets/Data/b.json"].size() +
                                                 r.files["Assets/c.txt"].size()));

  // A repair fetches them from the installed list's version, with final names in the download folder only.
  Publish(r, false);
  EXPECT_TRUE(RunUpdate());
  EXPECT_THAT(TempFiles(), ElementsAre("Assets/Data/b.json", "Assets/a.js", "Assets/c.txt"));
  EXPECT_EQ(stepper.dir().Read("data/Assets/c.txt"), "longer");  // nothing installed yet
  EXPECT_TRUE(resources->DownloadTempFileMoveToReadWrite());
  EXPECT_EQ(stepper.dir().Read("data/Assets/c.txt"), "same");
  EXPECT_EQ(RunCheck(true).count, 0);
  EXPECT_FALSE(std::filesystem::exists(Data() / "DownloadTemp"));
}

TEST_F(ResourceUpdateTest, ABackgroundUpdateFetchesOnlyWhatChangedAndInstallsNothing) {
  Install(V1());
  // V1 is served too, so a needless fetch of an old file would succeed and show up in Requested().
  Publish(V1());
  Publish(V2());
  EXPECT_EQ(RunCheck(true).count, 0);
  ASSERT_EQ(RunListUpdate(2, Served("2/version-list.json")), "");
  // The list and its signature stay unfinished until every file has arrived.
  EXPECT_THAT(TempFiles(), ElementsAre("version-list.json.download", "version-list.json.sig.download"));
  const Check c = RunCheck(false);
  EXPECT_EQ(c.count, 2);
  EXPECT_TRUE(RunUpdate());
  EXPECT_THAT(events, ElementsAre("start Assets/New/d.bin 0", "start Assets/a.js 0", "success Assets/New/d.bin 100000",
                                  "success Assets/a.js 11"));
  EXPECT_THAT(Requested(), ElementsAre("/c/2/version-list.json", "/c/2/version-list.json.sig", "/c/2/Assets/New/d.bin",
                                       "/c/2/Assets/a.js"));
  // Once the last file has arrived, the list and its signature lose the .download ending, which
  // makes them ready for the move.
  EXPECT_THAT(TempFiles(), ElementsAre("Assets/New/d.bin", "Assets/a.js", "version-list.json", "version-list.json.sig"));
  EXPECT_EQ(stepper.dir().Read("data/Assets/a.js"), "print('v1')");
  // Version 2 is fully downloaded, but the answer goes by the installed list, still at version 1.
  EXPECT_EQ(resources->CheckVersionList(2), CheckVersionListResult::NeedUpdate);

  // The next start's move installs them, list included.
  EXPECT_TRUE(resources->DownloadTempFileMoveToReadWrite());
  EXPECT_EQ(stepper.dir().Read("data/Assets/a.js"), "print('v2')");
  EXPECT_EQ(resources->CheckVersionList(2), CheckVersionListResult::Updated);
  EXPECT_EQ(RunCheck(true).count, 0);
}

TEST_F(ResourceUpdateTest, BadFilesAreRetriedAndNeverGetTheirFinalName) {
  struct Case {
    const char* name;
    int corruptTimes;  // -1: always
    std::string replacement;  // served instead of the file, when not empty
    bool ok;
    std::vector<std::string> events;
  };
  const std::string v2a = V2().files["Assets/a.js"];
  // The number after the slash is the limit of retries. Three retries after the first try make
  // four attempts, numbered 0 to 3, and the failure marked 3/3 is the last.
  const Case cases[] = {
      {"corrupt once", 1, "", true, {"start Assets/a.js 0", "failure Assets/a.js 0/3", "start Assets/a.js 1", "success Assets/a.js 11"}},
      {"corrupt always", -1, "", false,
       {"start Assets/a.js 0", "failure Assets/a.js 0/3", "start Assets/a.js 1", "failure Assets/a.js 1/3",
        "start Assets/a.js 2", "failure Assets/a.js 2/3", "start Assets/a.js 3", "failure Assets/a.js 3/3"}},
      {"truncated", 0, v2a.substr(0, 5), false, {}},
      {"too long", 0, v2a + "tail", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh install, as files and downloads left by the case before would
    // change the counts.
    std::filesystem::remove_all(Data());
    Install(V1());
    Release v2 = V2();
    v2.files.erase("Assets/New/d.bin");
    {
      // The lock ends with this block because Publish takes the same mutex, which is not
      // recursive.
      std::lock_guard lock(served.mutex);
      served.files.clear();
      served.corruptTimes.clear();
      served.replaced.clear();
    }
    Publish(v2);
    {
      std::lock_guard lock(served.mutex);
      if (c.corruptTimes != 0) served.corruptTimes["2/Assets/a.js"] = c.corruptTimes;
      if (!c.replacement.empty()) served.replaced["2/Assets/a.js"] = c.replacement;
    }
    EXPECT_EQ(RunCheck(true).count, 0);
    ASSERT_EQ(RunListUpdate(2, Served("2/version-list.json")), "");
    EXPECT_EQ(RunCheck(false).count, 1);
    events.clear();
    EXPECT_EQ(RunUpdate(), c.ok);
    // The truncated (5 of 11 bytes) and too long (15 bytes) cases list no events, so for them just
    // the last one is compared below.
    if (!c.events.empty()) EXPECT_EQ(events, c.events);
    if (c.ok) {
      EXPECT_THAT(TempFiles(), ElementsAre("Assets/a.js", "version-list.json", "version-list.json.sig"));
    } else {
      EXPECT_EQ(events.back(), "failure Assets/a.js 3/3");
      // Nothing verified, so nothing with a final name, and the move installs nothing.
      EXPECT_THAT(TempFiles(), ElementsAre("version-list.json.download", "version-list.json.sig.download"));
      EXPECT_TRUE(resources->DownloadTempFileMoveToReadWrite());
      EXPECT_EQ(stepper.dir().Read("data/Assets/a.js"), "print('v1')");
      EXPECT_EQ(resources->CheckVersionList(2), CheckVersionListResult::NeedUpdate);
    }
  }
}

TEST_F(ResourceUpdateTest, AListThatIsNotTrustedIsRefusedAndNothingIsFetched) {
  Install(V1());
  Release v2 = V2();
  const std::string list = v2.ListText();
  fwtest::KeyPair other = fwtest::KeyPair::Make();
  Release climbing = v2;
  // This path would land outside the data folder. The list is signed with the right key, so the
  // signature does not stop it.
  climbing.files["../x"] = "up";
  struct Case {
    const char* name;
    std::string list, signature;
    int lengthDelta = 0, hashDelta = 0;
    bool pairsDiffer = false;
    bool noKey = false;
    int version = 2;
    const char* reason;
  };
  Release v3 = v2;
  v3.version = 3;
  // Each row breaks one thing and keeps the rest valid, so the reason has to name that thing.
  const Case cases[] = {
      {"no signature", list, "", 0, 0, false, false, 2, "signature cannot be downloaded"},
      {"another key", list, other.Sign(list), 0, 0, false, false, 2, "does not verify"},
      {"length mismatch", list, key.Sign(list), 1, 0, false, false, 2, "bytes, the version file says"},
      {"hash mismatch", list, key.Sign(list), 0, 1, false, false, 2, "hash code"},
      {"compressed pair differs", list, key.Sign(list), 0, 0, true, false, 2, "compressed"},
      {"version disagrees", v3.ListText(), key.Sign(v3.ListText()), 0, 0, false, false, 2, "is not the latest 2"},
      {"climbing path", climbing.ListText(), key.Sign(climbing.ListText()), 0, 0, false, false, 2, "climbs"},
      {"no key", list, key.Sign(list), 0, 0, false, true, 2, "no content key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      std::lock_guard lock(served.mutex);
      served.files.clear();
      served.files["2/version-list.json"] = c.list;
      // A case without a signature publishes none, so the request for it gets 404.
      if (!c.signature.empty()) served.files["2/version-list.json.sig"] = c.signature;
    }
    // Set on each pass because the key stays in the component from the case before.
    resources->SetContentKey(c.noKey ? "" : key.publicBase64);
    const std::size_t before = server.Requests().size();
    EXPECT_THAT(RunListUpdate(c.version, c.list, c.lengthDelta, c.hashDelta, c.pairsDiffer), HasSubstr(c.reason));
    EXPECT_TRUE(TempFiles().empty());
    // The check against a refused list has nothing to check.
    EXPECT_EQ(RunCheck(false).count, 0);
    for (std::size_t i = before; i < server.Requests().size(); ++i)
      EXPECT_THAT(server.Requests()[i].path, HasSubstr("version-list.json"));
    // Without a key the list is refused before anything is requested.
    if (c.noKey) EXPECT_EQ(server.Requests().size(), before);
  }
  EXPECT_EQ(stepper.dir().Read("data/Assets/a.js"), "print('v1')");
}

TEST_F(ResourceUpdateTest, TheMoveReplacesCreatesAndLeavesUnfinishedFiles) {
  // a.js has a copy to replace, Deep/New has to be created, and the two .download files must stay
  // behind.
  Write("data/Assets/a.js", "old");
  Write("data/DownloadTemp/Assets/a.js", "new");
  Write("data/DownloadTemp/Assets/Deep/New/e.txt", "e");
  Write("data/DownloadTemp/version-list.json.download", "unverified");
  Write("data/DownloadTemp/Assets/half.bin.download", "half");
  EXPECT_TRUE(resources->DownloadTempFileMoveToReadWrite());
  EXPECT_EQ(stepper.dir().Read("data/Assets/a.js"), "new");
  EXPECT_EQ(stepper.dir().Read("data/Assets/Deep/New/e.txt"), "e");
  EXPECT_FALSE(std::filesystem::exists(Data() / "version-list.json"));
  EXPECT_THAT(TempFiles(), ElementsAre("Assets/half.bin.download", "version-list.json.download"));

  // While an update is pending nothing moves.
  Write("data/DownloadTemp/Assets/a.js", "newer");
  resources->UpdateResources([](bool) {});
  // The job queued above waits for a later update, so it is still pending here whatever it has to
  // do.
  EXPECT_FALSE(resources->DownloadTempFileMoveToReadWrite());
  EXPECT_EQ(stepper.dir().Read("data/Assets/a.js"), "new");
  Step(3);
  EXPECT_TRUE(resources->DownloadTempFileMoveToReadWrite());
  EXPECT_EQ(stepper.dir().Read("data/Assets/a.js"), "newer");

  // A file that cannot take its place (a folder stands there) fails the move and stays for the next one.
  std::filesystem::create_directories(Data() / "Assets/blocked");
  // The file inside keeps the folder from being empty, so a plain rename cannot replace it.
  Write("data/Assets/blocked/inner", "x");
  Write("data/DownloadTemp/Assets/blocked", "file");
  EXPECT_FALSE(resources->DownloadTempFileMoveToReadWrite());
  EXPECT_THAT(TempFiles(), ::testing::Contains("Assets/blocked"));

  // No prefix: the update answers false at once, with an error.
  resources->SetUpdatePrefixUri("");
  // result starts as true, so a false must have come from the callback, which here runs without a
  // Step.
  bool result = true, called = false;
  resources->UpdateResources([&](bool ok) {
    called = true;
    result = ok;
  });
  EXPECT_TRUE(called);
  EXPECT_FALSE(result);
}

}  // namespace
