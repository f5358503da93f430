/*
 * Drives SaveFileProcesser through uploads, downloads, record queries, a restart and its idle
 * check, with a fake cloud service answering the requests. The fixture starts the store with coins
 * = 10 committed, and the tests then compare database bytes, values read through LumPrefs,
 * requests the service received and log lines. Requests finish while frames are stepped, so the
 * helpers start one, step the engine until a callback has counted an outcome, and return the
 * counts. A finished download leaves the store closed and saving blocked until it is restarted or
 * unblocked, whereas a refused one must leave file and store as they were.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "RawSqlite.h"
#include "SaveTestSupport.h"
#include "platform/engine/AndroidBridge.h"
#include "platform/engine/GameObject.h"
#include "save/SaveFileProcesser.h"
#include "services/net/WebRequest.h"
#include "support/FakeCloudSaveService.h"

namespace {

using HuntGame::LumPrefs;
using HuntGame::SaveCoreSqlite;
using HuntGame::SaveFileProcesser;
using testsupport::FakeCloudSaveService;
using namespace std::chrono_literals;

// Exactly 16 characters; the offsets of 16 in the tests below skip this head to reach the first
// byte of the database.
constexpr const char* kHead = "R2Ivod.V003DATA:";

// Fixture with a running store, one web component and one processer bound to its own service.
// Tests that need another host create a further processer after changing the settings.
class CloudSaveTest : public savetest::SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    // With a period of an hour the timed write stays out of a test, so what is on disk is decided
    // by explicit flushes and by the operation under test.
    SaveCoreSqlite::SetWriterPeriod(std::chrono::hours(1));
    HuntGame::SaveSettings settings = HuntGame::SaveSettings::Current();
    settings.CloudSaveHost = service.Host();
    // Must come before the processer is created: its URLs are already built from the host when
    // AddComponent returns, and a later Configure does not change them.
    HuntGame::SaveSettings::Configure(settings);
    web = engine::GameObject::Create("Web")->AddComponent<HuntGame::WebRequest>();
    cloud = engine::GameObject::Create("Cloud")->AddComponent<SaveFileProcesser>();
    LumPrefs::Init();
    LumPrefs::SaveInt("coins", 10);
    // Puts coins = 10 on disk as the known state; the download tests compare the file and the
    // value with it.
    SaveCoreSqlite::Flush();
  }

  // Outcome tally of one request. A correct request ends with one of the two at 1 and the other at
  // 0.
  struct Counts {
    int complete = 0;
    int failure = 0;
  };
  // The callback keeps a reference to n, so the counter has to stay alive until the request has
  // ended.
  SaveFileProcesser::Callback Count(int& n) {
    return [&n] { ++n; };
  }
  // Steps frames until an outcome came, then a few more to show no second one follows.
  void Pump(const Counts& c) {
    // The limit is wall-clock time because the replies come over real connections. When it passes,
    // both counts are still 0 and the caller's expectations fail, so a lost callback does not hang
    // the run.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (c.complete + c.failure == 0 && std::chrono::steady_clock::now() < deadline) {
      stepper.Step();
      std::this_thread::sleep_for(1ms);
    }
    // A repeated callback in these frames would raise a count to 2, or set both counts, and break
    // the caller's checks for 1 and 0.
    for (int i = 0; i < 5; ++i) {
      stepper.Step();
      std::this_thread::sleep_for(1ms);
    }
  }
  // The default id contains a space so that the requests show the escaping: "u 1" has to arrive as
  // "u%201".
  Counts Upload(const std::string& id = "u 1") {
    Counts c;
    cloud->Upload(id, Count(c.complete), Count(c.failure));
    Pump(c);
    return c;
  }
  Counts Download() {
    Counts c;
    cloud->Download("u1", Count(c.complete), Count(c.failure));
    Pump(c);
    return c;
  }
  // Steps frames until the query answers. "(none)" means that no callback came within ten seconds,
  // which differs from the error answer "-1000".
  std::string Record() {
    std::optional<std::string> answer;
    cloud->GetUploadRecord("u1", [&](const std::string& a) { answer = a; });
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!answer && std::chrono::steady_clock::now() < deadline) {
      stepper.Step();
      std::this_thread::sleep_for(1ms);
    }
    return answer.value_or("(none)");
  }
  std::filesystem::path Db() const { return File("savefile_sqlite.dat"); }
  // A save database holding coins = n, as another device would upload it.
  std::string ImageWithCoins(int n) { return ImageOf(HuntGame::SqliteSaveSchema::CreateTables(), n); }
  // The same with the int table's statement text `from` replaced by `to` in the create script.
  std::string ImageWithIntTable(const std::string& from, const std::string& to, int n) {
    std::string script = HuntGame::SqliteSaveSchema::CreateTables();
    // Cuts out the first statement, up to and including its ");" and line break. This relies on
    // the int table being first in the script, and keeps the change away from the same column text
    // in the other tables.
    const std::string table = script.substr(0, script.find(");\n") + 3);
    std::string changed = table;
    // `from` must occur in the statement: find would otherwise give npos and replace would throw.
    // The first match alone is changed.
    changed.replace(changed.find(from), from.size(), to);
    script.replace(0, table.size(), changed);
    return ImageOf(script, n);
  }
  // Builds a database from the script in a scratch file and returns its bytes behind the head.
  std::string ImageOf(const std::string& script, int n) {
    const auto path = File("other.db");
    {
      // The inner scope closes the connection before the file is read, so the bytes are those of a
      // finished database.
      savetest::RawSqlite raw(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
      EXPECT_TRUE(raw.Exec(script)) << raw.lastError();
      // Names no columns, so the insert also works for the variant whose column is called val.
      EXPECT_TRUE(raw.Exec("insert into savesOfInt values ('coins', " + std::to_string(n) + ")"));
    }
    const std::string bytes = savetest::Text(savetest::ReadBytes(path));
    // Removed so that the next call starts with an empty file; the create statements would fail on
    // tables that already exist.
    std::filesystem::remove(path);
    return kHead + bytes;
  }

  FakeCloudSaveService service;  // outlives the engine, so kept-alive connections close first
  HuntGame::WebRequest* web = nullptr;
  SaveFileProcesser* cloud = nullptr;
};

TEST_F(CloudSaveTest, UploadSendsTheHeadAndTheLatestDatabase) {
  LumPrefs::SaveInt("coins", 99);  // not yet committed when the upload starts
  const Counts c = Upload();
  EXPECT_EQ(c.complete, 1);
  EXPECT_EQ(c.failure, 0);

  const auto ask = service.RequestsTo("/v1/upload");
  ASSERT_EQ(ask.size(), 1u);
  EXPECT_EQ(ask[0].target, "/v1/upload?package_name=com.hunt.host&uid=u%201");
  EXPECT_EQ(ask[0].Header("debug"), "true");

  const std::string uploaded = service.Uploaded();
  // Guards the substr calls below, which need at least the head to be there.
  ASSERT_GT(uploaded.size(), 16u);
  EXPECT_EQ(uploaded.substr(0, 16), kHead);
  EXPECT_EQ(uploaded.substr(16), savetest::Text(savetest::ReadBytes(File("upload_save.dat"))));
  savetest::WriteBytes(File("check.db"), savetest::ReadBytes(File("upload_save.dat")));
  // SetUp committed 10, so 99 in the uploaded copy shows that the pending save was written before
  // the copy was taken. Stored gives the value and its SQLite type, joined by a bar.
  EXPECT_EQ(savetest::RawSqlite(File("check.db")).Stored("savesOfInt", "coins"), "99|integer");

  const auto report = service.RequestsTo("/v1/upload/complete");
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(report[0].body, "package_name=com.hunt.host&uid=u%201");
  EXPECT_EQ(report[0].Header("debug"), "true");
  // The debug header belongs to the service's own calls and must not go along to the storage
  // address.
  EXPECT_FALSE(service.RequestsTo("/storage/put")[0].HasHeader("debug"));
  EXPECT_TRUE(SaveCoreSqlite::IsOpen());
  EXPECT_EQ(LumPrefs::GetInt("coins"), 99);
}

// The flag is on by default, as the upload test above sees the header without setting it.
TEST_F(CloudSaveTest, DebugHeaderFollowsTheFlag) {
  cloud->isDebug = false;
  EXPECT_EQ(Upload().complete, 1);
  EXPECT_FALSE(service.RequestsTo("/v1/upload")[0].HasHeader("debug"));
  EXPECT_FALSE(service.RequestsTo("/v1/upload/complete")[0].HasHeader("debug"));
}

TEST_F(CloudSaveTest, UploadRecordAnswers) {
  struct Case {
    FakeCloudSaveService::Reply reply;
    const char* answer;
  };
  // A non-zero code comes back as its negated absolute value: 7 and -3 give "-7" and "-3". With
  // code 0, utime is cut toward zero and then multiplied by 1000, so 2.5 gives 2000 and -2.5 gives
  // -2000, where rounding down would give -3000. A missing utime counts as 0. Replies that are
  // empty, not JSON, of the wrong type or not HTTP 200 give "-1000".
  for (const Case& c : {Case{{200, ""}, "-1000"}, Case{{200, R"({"code":7,"msg":"x","res":{}})"}, "-7"},
                        Case{{200, R"({"code":-3,"msg":"x","res":{}})"}, "-3"},
                        Case{{200, R"({"code":0,"msg":"","res":{"utime":2.5}})"}, "2000"},
                        Case{{200, R"({"code":0,"msg":"","res":{"utime":-2.5}})"}, "-2000"},
                        Case{{200, R"({"code":0,"msg":"","res":{"utime":3}})"}, "3000"},
                        Case{{200, R"({"code":0,"msg":"","res":{}})"}, "0"},
                        Case{{200, "not json"}, "-1000"}, Case{{200, R"({"code":"0"})"}, "-1000"},
                        Case{{200, R"({"code":0,"res":{"utime":"soon"}})"}, "-1000"}, Case{{500, "{}"}, "-1000"}}) {
    service.SetReply("/v1/get_info", c.reply);
    EXPECT_EQ(Record(), c.answer) << c.reply.body;
  }
}

TEST_F(CloudSaveTest, FailedServiceRepliesEndInFailureWithTheStoreWorking) {
  // Lets the time-out case end long before Pump's ten seconds are over.
  web->timeouts.total = 300ms;
  struct Case {
    const char* path;
    FakeCloudSaveService::Reply reply;
  };
  // The cases fail at each of the three stages: asking for the address, putting the file and
  // reporting completion. The first one carries an address along with code 5, so the code alone
  // has to stop the upload.
  for (const Case& c : {Case{"/v1/upload", {200, R"({"code":5,"msg":"no","res":"http://127.0.0.1:1/x"})"}},
                        Case{"/v1/upload", {200, R"({"code":0,"msg":"","res":null})"}},
                        Case{"/v1/upload", {500, "{}"}}, Case{"/v1/upload", {200, ""}},
                        Case{"/v1/upload", {200, "", true}}, Case{"/storage/put", {500, ""}},
                        Case{"/v1/upload/complete", {500, ""}},
                        Case{"/v1/upload/complete", {200, R"({"code":2})"}}}) {
    FakeCloudSaveService fresh;  // a fresh service per case
    HuntGame::SaveSettings settings = HuntGame::SaveSettings::Current();
    settings.CloudSaveHost = fresh.Host();
    HuntGame::SaveSettings::Configure(settings);
    // A new processer is needed here because the fixture's one keeps the URLs of the fixture's
    // service.
    auto* processer = engine::GameObject::Create("Cloud")->AddComponent<SaveFileProcesser>();
    fresh.SetReply(c.path, c.reply);
    Counts counts;
    processer->Upload("u1", Count(counts.complete), Count(counts.failure));
    Pump(counts);
    EXPECT_EQ(counts.failure, 1) << c.path << " " << c.reply.body;
    EXPECT_EQ(counts.complete, 0) << c.path << " " << c.reply.body;
    EXPECT_TRUE(SaveCoreSqlite::IsOpen()) << c.path;
    // The store must still take and return values after the failure, not merely report that it is
    // open.
    LumPrefs::SaveInt("after", 1);
    EXPECT_EQ(LumPrefs::GetInt("after"), 1);
  }
  // The report text, whatever it is, counts as success unless it is an object with another code.
  service.SetReply("/v1/upload/complete", {200, "thanks"});
  // Goes through the fixture's processer, which still talks to `service` although the settings now
  // name the host of the last case.
  EXPECT_EQ(Upload().complete, 1);
}

TEST_F(CloudSaveTest, ValidDownloadReplacesTheDatabase) {
  // Taken before the download, to prove that old_save.dat is a byte-for-byte backup of the
  // replaced file.
  const auto before = savetest::ReadBytes(Db());
  service.SetDownload(ImageWithCoins(77));
  const Counts c = Download();
  EXPECT_EQ(c.complete, 1);
  EXPECT_EQ(c.failure, 0);
  EXPECT_EQ(savetest::ReadBytes(File("old_save.dat")), before);
  EXPECT_EQ(savetest::RawSqlite(Db()).Stored("savesOfInt", "coins"), "77|integer");
  EXPECT_TRUE(LumPrefs::blockSave);
  EXPECT_FALSE(SaveCoreSqlite::IsOpen());
  // With the store closed, the read gives the caller's default, neither the old 10 nor the new 77.
  EXPECT_EQ(LumPrefs::GetInt("coins", -1), -1);
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "ProcessSaveFile ............................................"));
  EXPECT_FALSE(service.RequestsTo("/storage/get")[0].HasHeader("debug"));
  EXPECT_EQ(service.RequestsTo("/storage/get")[0].target, "/storage/get");

  // Lifts the block within the same run; the next read then comes from the downloaded file.
  LumPrefs().UnblockAndDiscardCache();
  EXPECT_EQ(LumPrefs::GetInt("coins"), 77);
}

TEST_F(CloudSaveTest, TheDownloadedFileStaysClosedThroughAnUploadUntilTheRestart) {
  service.SetDownload(ImageWithCoins(77));
  ASSERT_EQ(Download().complete, 1);
  const auto downloaded = savetest::ReadBytes(Db());
  // This save arrives while the store is closed. It must reach neither the file nor the next
  // start, which the checks after the restart confirm.
  LumPrefs::SaveInt("window", 1);
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "临时存储, 数据库还未开启, 临时加入失败表"));

  const Counts up = Upload();
  EXPECT_EQ(up.complete, 1);
  // The upload sends the downloaded file as it lies on disk, without the blocked "window" value,
  // and must not open the store to do so.
  EXPECT_EQ(service.Uploaded(), kHead + savetest::Text(downloaded));
  EXPECT_FALSE(SaveCoreSqlite::IsOpen());
  LumPrefs::SaveInt("window", 2);
  LumPrefs::SaveString("later", "x");
  EXPECT_EQ(savetest::ReadBytes(Db()), downloaded);

  LumPrefs::Shutdown();  // the restart
  LumPrefs::Init();
  EXPECT_EQ(LumPrefs::GetInt("coins"), 77);
  EXPECT_EQ(LumPrefs::GetInt("window", -1), -1);
  savetest::RawSqlite raw(Db());
  EXPECT_EQ(raw.Stored("savesOfInt", "window"), std::nullopt);
  EXPECT_EQ(raw.Stored("savesOfString", "later"), std::nullopt);
  LumPrefs::SaveInt("window", 3);  // the new start saves as usual
  ASSERT_TRUE(SaveCoreSqlite::Flush());
  EXPECT_EQ(raw.Stored("savesOfInt", "window"), "3|integer");
}

TEST_F(CloudSaveTest, BadDownloadsNeverTouchTheLiveSave) {
  const std::string good = ImageWithCoins(5);
  std::string trigger;
  {
    const auto path = File("trigger.db");
    // Drops the 16 head bytes, as SQLite needs the bare database to open it and add the trigger.
    savetest::WriteBytes(path, std::vector<std::uint8_t>(good.begin() + 16, good.end()));
    savetest::RawSqlite raw(path);
    EXPECT_TRUE(raw.Exec("create trigger t after insert on savesOfInt begin delete from savesOfLong; end"));
  }
  trigger = kHead + savetest::Text(savetest::ReadBytes(File("trigger.db")));
  std::string randomAfterHead = kHead;
  // A fixed formula instead of a random source keeps the bytes the same in each run; they start
  // with 13 and 151.
  for (int i = 0; i < 4096; ++i) randomAfterHead += static_cast<char>((i * 7919 + 13) % 251);
  std::string damaged = good;
  // Pages are 4096 bytes here, so page 2 starts at 4096 in the database and at 16 + 4096 = 4112 in
  // the download. 0x7f is no valid b-tree page type.
  damaged[16 + 4096] = '\x7f';  // the page type of the first table page
  std::string freeSpace = good;
  // Byte 7 of a b-tree page header holds this count. The page type stays valid, so it takes the
  // integrity check to find the mismatch, and the expected refusal names page 2.
  freeSpace[16 + 4096 + 7] = '\x30';  // the first table page's count of fragmented free bytes

  web->timeouts.total = 300ms;
  // Without a `service` reply the download address is given out normally and `body` is what gets
  // refused. With one, the request for the address itself fails. An empty `refusal` leaves the log
  // unchecked.
  struct Case {
    const char* name;
    std::string body;
    std::optional<FakeCloudSaveService::Reply> service;
    std::string refusal = {};  // the refusal's log line, where it matters
  };
  // The schema variants are healthy databases that SQLite opens without complaint, so it is the
  // comparison of the tables that must refuse them. The last four entries carry the good body,
  // which leaves the service's reply as the sole cause of failure.
  const std::vector<Case> cases = {
      {"check constraint", ImageWithIntTable("value INTEGER", "value INTEGER CHECK(value < 100)", 5), std::nullopt,
       "ProcessSaveFile refused: schema differs: table savesOfInt"},
      {"no primary key", ImageWithIntTable("name TEXT NOT NULL PRIMARY KEY", "name TEXT NOT NULL", 5), std::nullopt,
       "ProcessSaveFile refused: schema differs: table savesOfInt"},
      {"value of type TEXT", ImageWithIntTable("value INTEGER", "value TEXT", 5), std::nullopt,
       "ProcessSaveFile refused: schema differs: table savesOfInt"},
      {"a val column", ImageWithIntTable("value INTEGER", "val INTEGER", 5), std::nullopt,
       "ProcessSaveFile refused: schema differs: table savesOfInt"},
      {"a sixth table",
       ImageOf(HuntGame::SqliteSaveSchema::CreateTables() + "create table \"savesOfBool\"(name TEXT NOT NULL PRIMARY KEY, value INTEGER);", 5),
       std::nullopt, "ProcessSaveFile refused: schema differs: unexpected table savesOfBool"},
      {"free space corrupt", freeSpace, std::nullopt,
       "ProcessSaveFile refused: integrity check failed: *** in database main ***\nPage 2: free space corruption"},
      {"short", "0123456789", std::nullopt},
      {"bad head", "R2Ivod.V004DATA:" + good.substr(16), std::nullopt},
      {"random after head", randomAfterHead, std::nullopt},
      {"truncated", good.substr(0, good.size() / 2), std::nullopt},
      {"damaged page", damaged, std::nullopt},
      {"trigger", trigger, std::nullopt},
      {"code", good, FakeCloudSaveService::Reply{200, R"({"code":1,"msg":"","res":"x"})"}},
      {"http 500", good, FakeCloudSaveService::Reply{500, "{}"}},
      {"empty reply", good, FakeCloudSaveService::Reply{200, ""}},
      {"time-out", good, FakeCloudSaveService::Reply{200, "", true}},
  };
  // Read once for the whole loop, so a change made by one case would also show up in the cases
  // after it.
  const auto before = savetest::ReadBytes(Db());
  for (const Case& c : cases) {
    FakeCloudSaveService fresh;
    HuntGame::SaveSettings settings = HuntGame::SaveSettings::Current();
    settings.CloudSaveHost = fresh.Host();
    HuntGame::SaveSettings::Configure(settings);
    auto* processer = engine::GameObject::Create("Cloud")->AddComponent<SaveFileProcesser>();
    fresh.SetDownload(c.body);
    if (c.service) fresh.SetReply("/v1/download", *c.service);
    Counts counts;
    processer->Download("u1", Count(counts.complete), Count(counts.failure));
    Pump(counts);
    EXPECT_EQ(counts.failure, 1) << c.name;
    EXPECT_EQ(counts.complete, 0) << c.name;
    EXPECT_EQ(savetest::ReadBytes(Db()), before) << c.name;
    EXPECT_FALSE(LumPrefs::blockSave) << c.name;
    EXPECT_TRUE(SaveCoreSqlite::IsOpen()) << c.name;
    // The built images store coins = 5, so 10 shows that no content of a refused download got
    // through.
    EXPECT_EQ(LumPrefs::GetInt("coins"), 10) << c.name;
    if (!c.refusal.empty()) {
      EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, c.refusal)) << c.name;
    }
  }
  // Letter case and white space of the statements do not matter.
  std::string script;
  // Writes the create statements in mixed case with odd spacing while keeping names, types and
  // constraints. It is the counterpart to the refusals above: the comparison must not be so strict
  // that it rejects an equal schema.
  for (std::size_t i = 0; i < HuntGame::SqliteSaveSchema::kTableCount; ++i)
    script += std::string("CREATE TABLE \"") + HuntGame::SqliteSaveSchema::kTableNames[i] +
              "\" (  name   text NOT NULL primary key ,\n\tVALUE " + HuntGame::SqliteSaveSchema::kValueTypes[i] + " );";
  service.SetDownload(ImageOf(script, 6));
  EXPECT_EQ(Download().complete, 1);
}

TEST_F(CloudSaveTest, RestartGoesThroughTheBridgeInOrder) {
  engine::AndroidBridge::Reset();
  // The made-up process id has to turn up again in killProcess(321), which shows that the answer
  // of myPid is passed on.
  engine::AndroidBridge::SetAnswer("android.os.Process", "myPid", std::int32_t{321});
  cloud->RestartApp();
  // The order matters: the launch intent is started before the current activity finishes, and
  // killing the process comes last because nothing of the app runs after it.
  EXPECT_EQ(engine::AndroidBridge::CallTexts(),
            (std::vector<std::string>{
                "currentActivity.getPackageManager()",
                "currentActivity.getPackageManager.getLaunchIntentForPackage(\"com.hunt.host\")",
                "currentActivity.getPackageManager.getLaunchIntentForPackage.setFlags(268468224)",
                "currentActivity.startActivity(currentActivity.getPackageManager.getLaunchIntentForPackage)",
                "currentActivity.finish()", "android.os.Process.myPid()", "android.os.Process.killProcess(321)"}));
  EXPECT_TRUE(engine::Application::quitRequested());
  // The bridge's state is static, so the recorded calls and the answer would otherwise carry over
  // into later tests.
  engine::AndroidBridge::Reset();
}

TEST_F(CloudSaveTest, SceneLoadsAreLoggedAndTheIdleCheckRestarts) {
  EXPECT_EQ(SaveFileProcesser::Instance.Get(), cloud);
  // An empty builder is enough, since the test needs just the load event and the scene's name.
  engine::SceneManager::RegisterSceneBuilder("Hunt", [](engine::Scene&) {});
  engine::SceneManager::LoadScene("Hunt");
  stepper.Step();
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "OnSceneLoaded ..........................................Hunt"));
  EXPECT_NE(SaveFileProcesser::Instance.Get(), nullptr);  // kept across the load

  EXPECT_TRUE(cloud->isOpenCheck);
  cloud->maxTimeOffset = 1;
  const float start = cloud->lasterTime;
  // Four frames make 0.5 s, so a frame lasts 0.125 s. The five that follow bring the total to
  // 1.125 s, past the limit of 1, and the check then moves lasterTime forward.
  stepper.StepFrames(4);  // 0.5 s: not idle long enough
  EXPECT_EQ(cloud->lasterTime, start);
  stepper.StepFrames(5);
  EXPECT_GT(cloud->lasterTime, start);
  cloud->CloseCheck();
  EXPECT_FALSE(cloud->isOpenCheck);
}

}  // namespace

namespace {

// Same fixture under a suite name of its own; the test replaces the host settings after SetUp has
// run.
class CloudSaveWithoutHostTest : public CloudSaveTest {};

TEST_F(CloudSaveWithoutHostTest, EveryRequestFails) {
  HuntGame::SaveSettings::Configure(HuntGame::SaveSettings::Defaults());
  // Created after the defaults are set, so it has no host and its URL is the bare path. The
  // fixture's processer would still reach the service.
  auto* bare = engine::GameObject::Create("Bare")->AddComponent<SaveFileProcesser>();
  EXPECT_EQ(bare->uploadUrl, "/v1/upload");
  Counts up;
  bare->Upload("u1", Count(up.complete), Count(up.failure));
  Pump(up);
  Counts down;
  bare->Download("u1", Count(down.complete), Count(down.failure));
  Pump(down);
  EXPECT_EQ(up.failure + down.failure, 2);
  EXPECT_EQ(up.complete + down.complete, 0);
  std::optional<std::string> record;
  bare->GetUploadRecord("u1", [&](const std::string& r) { record = r; });
  // Counting frames is enough here, as no server has to answer. If no answer came, the empty
  // optional would differ from "-1000" and fail the check.
  for (int i = 0; i < 20 && !record; ++i) stepper.Step();
  EXPECT_EQ(record, "-1000");
  // The fixture's service is still running, so an empty list shows that none of the three requests
  // fell back to the earlier host.
  EXPECT_TRUE(service.Requests().empty());
  EXPECT_EQ(LumPrefs::GetInt("coins"), 10);
}

}  // namespace
