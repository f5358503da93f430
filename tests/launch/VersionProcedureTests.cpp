// The version procedures, each as the scene's entrance, against a real server on 127.0.0.1.
#include <gmock/gmock.h>
#include <httplib.h>

#include <openssl/evp.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "LaunchFixture.h"
#include "launch/BuiltinDataComponent.h"
#include "launch/UpdateVersionInfo.h"
#include "platform/engine/Application.h"
#include "platform/framework/ContentSignature.h"
#include "platform/framework/Sha256.h"
#include "platform/framework/VersionList.h"
#include "support/LocalHttpServer.h"

namespace {

using HuntGame::GameEntry;

// Runs the launch from a chosen procedure against a local HTTP server. A test first fills
// versionFile and, for content, served; StartAt then rewrites the scene and build record and
// starts the launch, and RunUntilProcedure steps frames until the wanted procedure is reached. The
// server answers on its own threads: served is guarded by mutex, while versionFile has no lock and
// so is set before StartAt.
class VersionProcedureTest : public launchtest::LaunchTest {
 protected:
  testsupport::LocalHttpServer server;
  std::string versionFile;  // what /version answers; "" answers 404
  std::atomic<int> versionAnswers{-1};  // how many more times it is answered; < 0: always
  std::mutex mutex;
  std::map<std::string, std::string> served;  // bodies under /c/ by path

  void SetUp() override {
    LaunchTest::SetUp();
    server.Get("/Android/version.json", [this](const httplib::Request&, httplib::Response& res) {
      if (versionFile.empty() || versionAnswers.load() == 0) {
        res.status = 404;
        return;
      }
      // Only a positive count goes down, so -1 keeps its meaning of no limit. With 1, the first
      // request is answered, the count becomes 0 and the next request gets 404.
      if (versionAnswers.load() > 0) --versionAnswers;
      res.set_content(versionFile, "application/json");
    });
    server.Get(R"(/c/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
      // The test thread fills this map while the server thread may read it.
      std::lock_guard lock(mutex);
      // The key is the part of the path after /c/, so a request for /c/5/version-list.json looks
      // up "5/version-list.json".
      auto it = served.find(req.matches[1].str());
      if (it == served.end()) res.status = 404;
      else res.set_content(it->second, "application/octet-stream");
    });
    server.Start();
  }
  void TearDown() override {
    // The instance is static and would carry its state into the next test.
    HuntGame::UpdateVersionInfo::ResetInstance();
    LaunchTest::TearDown();
  }

  // The package's scene with another entrance, and its build record pointing at the server (or a closed port).
  void StartAt(const std::string& entrance, bool serverUp = true) {
    const auto scene = Package() / "Launch/Launch.scene.json";
    // The scene is read as it stands now, so changes a test made to it before StartAt, such as an
    // added content key, are kept.
    std::string text = stepper.dir().Read("package/Launch/Launch.scene.json");
    const std::string from = R"("m_EntranceProcedureTypeName": "HuntGame.ProcedureLaunch")";
    // If the expected text is not in the scene, find gives npos and replace throws
    // std::out_of_range, so the test cannot go on with the wrong entrance unnoticed.
    text.replace(text.find(from), from.size(), R"("m_EntranceProcedureTypeName": "HuntGame.)" + entrance + "\"");
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before StartLaunch reads it.
    std::ofstream(scene, std::ios::trunc) << text;
    // The placeholders are filled in by the launch. The route above answers /Android/version.json,
    // so {0} has to become Android and {1} nothing.
    const std::string url = serverUp ? server.Url("/{0}/version{1}.json")
                                     : "http://127.0.0.1:" + std::to_string(testsupport::LocalHttpServer::ClosedPort()) +
                                           "/{0}/version{1}.json";
    std::string build = stepper.dir().Read("package/Launch/BuildInfo.json");
    const std::string key = R"("CheckVersionUrl": "")";
    build.replace(build.find(key), key.size(), R"("CheckVersionUrl": ")" + url + "\"");
    std::ofstream(Package() / "Launch/BuildInfo.json", std::ios::trunc) << build;
    // StartAt makes no Step of its own, which leaves room to read the build record before the
    // caller runs the first frames.
    ASSERT_NE(StartLaunch(), nullptr);
    // ProcedureLaunch reads the build record; another entrance needs it read first.
    engine::GameObject::Find("Framework/Custom")->GetComponent<HuntGame::BuiltinDataComponent>()->InitBuildInfo();
  }
  // At least one frame runs before the first look. After ten seconds the loop gives up, and the
  // EXPECT then shows the procedure the launch was stuck in. A procedure entered and left between
  // two looks goes unseen, so the name should be one where the launch stays for a while.
  void RunUntilProcedure(const std::string& name) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do {
      Step();
      // The pause gives the server and download threads time to work; without it the frames would
      // spin.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (CurrentProcedure() != name && std::chrono::steady_clock::now() < deadline);
    EXPECT_EQ(CurrentProcedure(), name);
  }
};

TEST_F(VersionProcedureTest, CheckVersionWithoutANetworkChecksTheLocalResources) {
  // Nothing listens on the port, so the request fails to connect and the launch has to continue
  // with what it has locally.
  StartAt("ProcedureCheckVersion", false);
  RunUntilProcedure("HuntGame.ProcedureLaunchTsEnv");  // through the local check
  bool warned = false;
  // Calling rfind with position 0 tests for a prefix. The rest of the message is the network error
  // itself, whose wording is not fixed here.
  for (const auto& e : log.Entries(engine::ELogLevel::Warning))
    warned = warned || e.text.rfind("Check version failure, error message is '", 0) == 0;
  EXPECT_TRUE(warned);
}

TEST_F(VersionProcedureTest, AnUnparsableVersionFileCountsAsANetworkFailure) {
  // The request succeeds and only the parsing fails, yet the launch takes the same local path as
  // without a network. The log tells the two apart: this case writes an error, the other a
  // warning.
  versionFile = "{not json";
  StartAt("ProcedureCheckVersion");
  RunUntilProcedure("HuntGame.ProcedureLaunchTsEnv");
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "Parse VersionInfo failure."));
}

TEST_F(VersionProcedureTest, AForcedUpdateOpensTheStorePageAndQuits) {
  versionFile = R"({"ForceUpdateGame": true, "LatestGameVersion": "2.0.0", "InternalGameVersion": 2})";
  StartAt("ProcedureCheckVersion");
  // RunUntilProcedure does not fit here, since the procedure does not change: the launch asks to
  // quit and stays in the version check, as the last line confirms.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!engine::Application::quitRequested() && std::chrono::steady_clock::now() < deadline) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(engine::Application::quitRequested());
  // The latest version and its number come from the served file, the local ones from the package.
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Info,
                           "Latest game version is '2.0.0 (2)', local game version is '0.1.0 (1)'."));
  EXPECT_EQ(CurrentProcedure(), "HuntGame.ProcedureCheckVersion");
}

TEST_F(VersionProcedureTest, ANewerListGoesThroughTheListUpdateAndItsFailureToTheLocalCheck) {
  // No content key in the demo scene: the list is refused, and the launch goes on with the local content.
  versionFile = R"({"InternalResourceVersion": 5, "UpdatePrefixUri": ")" + server.Url("/c") +
                R"(", "VersionListLength": 10, "VersionListHashCode": 1, "VersionListCompressedLength": 10,
                "VersionListCompressedHashCode": 1})";
  StartAt("ProcedureCheckVersion");
  RunUntilProcedure("HuntGame.ProcedureLaunchTsEnv");
  // The list address is the prefix, then the resource version 5, then the file name. The reason in
  // the message matters too: the server has no list to give either, so a failed fetch would warn
  // with another text.
  bool refused = false;
  for (const auto& e : log.Entries(engine::ELogLevel::Warning))
    refused = refused || (e.text.find("Update version list from '" + server.Url("/c") + "/5/version-list.json' failure") == 0 &&
                          e.text.find("no content key") != std::string::npos);
  EXPECT_TRUE(refused);
  // The prefix from the version file stays set even though the list was refused.
  EXPECT_EQ(GameEntry::Resource->UpdatePrefixUri(), server.Url("/c"));
}

TEST_F(VersionProcedureTest, InitResourcesMarksTheBuildAndStartsTheScripts) {
  StartAt("ProcedureInitResources");
  // This path waits for no server, so a fixed number of frames is enough.
  Step(4);
  EXPECT_EQ(CurrentProcedure(), "HuntGame.ProcedureLaunchTsEnv");
  EXPECT_TRUE(GameEntry::Setting->GetBool("BaseFileDecompressed"));
  EXPECT_EQ(GameEntry::Setting->GetInt("__Internal_Resource_Version__"), 1);
  EXPECT_EQ(GameEntry::Setting->GetInt("__Pre_Internal_Resource_Version__"), 1);  // none stored: the build's
}

TEST_F(VersionProcedureTest, NoneNeverLeaves) {
  StartAt("ProcedureNone");
  Step(5);
  EXPECT_EQ(CurrentProcedure(), "HuntGame.ProcedureNone");
}

// A newer signed list through the version procedures: its one file is fetched in the foreground and moved into
// place before the scripts start, with the list itself.
TEST_F(VersionProcedureTest, ANewerSignedListIsFetchedAndMovedBeforeTheScripts) {
  // A new key pair is made on each run, so no private key has to be kept with the tests. The
  // deleter frees it on an early return through ASSERT as well.
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"),
                                                         &EVP_PKEY_free);
  ASSERT_NE(key, nullptr);
  // A raw Ed25519 public key has 32 bytes. The length goes in as the size of the buffer and comes
  // back as the number of bytes written.
  unsigned char raw[32];
  std::size_t rawLength = sizeof raw;
  ASSERT_EQ(EVP_PKEY_get_raw_public_key(key.get(), raw, &rawLength), 1);
  const std::string publicKey =
      framework::ContentSignature::EncodeBase64(std::string(reinterpret_cast<char*>(raw), rawLength));

  const std::string path = "Assets/_Project_Assets/New/added.txt";
  const std::string body(3000, 'n');
  framework::VersionList list;
  list.internalResourceVersion = 5;
  // Size and hash are taken from the body itself, so the list entry agrees with what the server
  // will send.
  list.files = {{path, static_cast<std::int64_t>(body.size()), framework::Sha256::HexOf(body)}};
  // The same text is signed, served, hashed and compared at the end. Changing a byte of it after
  // signing would make the signature invalid.
  const std::string text = list.Write();
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  // Ed25519 does its own hashing, so the digest argument stays null and the message is signed in a
  // single EVP_DigestSign call.
  ASSERT_EQ(EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()), 1);
  unsigned char sig[64];
  std::size_t sigLength = sizeof sig;
  ASSERT_EQ(EVP_DigestSign(ctx.get(), sig, &sigLength, reinterpret_cast<const unsigned char*>(text.data()),
                           text.size()),
            1);
  {
    // The block ends the lock before the launch starts; held any longer, it would block the
    // server's handler for /c/.
    std::lock_guard lock(mutex);
    served["5/version-list.json"] = text;
    served["5/version-list.json.sig"] =
        framework::ContentSignature::EncodeBase64(std::string(reinterpret_cast<char*>(sig), sigLength));
    served["5/" + path] = body;
  }
  // Length and hash describe the bytes served. The list is sent uncompressed, so the compressed
  // pair in the version file repeats the same two numbers.
  const int length = static_cast<int>(text.size());
  const int hash = framework::VersionList::HashCode(text);
  versionFile = R"({"InternalResourceVersion": 5, "UpdatePrefixUri": ")" + server.Url("/c") +
                R"(", "VersionListLength": )" + std::to_string(length) + R"(, "VersionListHashCode": )" +
                std::to_string(hash) + R"(, "VersionListCompressedLength": )" + std::to_string(length) +
                R"(, "VersionListCompressedHashCode": )" + std::to_string(hash) + "}";
  // Only the version procedure's own request is answered; the resource check's later one finds nothing.
  versionAnswers = 1;
  std::string scene = stepper.dir().Read("package/Launch/Launch.scene.json");
  const std::string resource = R"({"type": "framework.ResourceComponent"})";
  // A missing component entry should fail with a clear message here, before replace is called with
  // npos.
  ASSERT_NE(scene.find(resource), std::string::npos);
  scene.replace(scene.find(resource), resource.size(),
                R"({"type": "framework.ResourceComponent", "fields": {"m_ContentKey": ")" + publicKey + "\"}}");
  // This must come before StartAt, which reads the file again and changes only the entrance.
  stepper.dir().Write("package/Launch/Launch.scene.json", scene);

  StartAt("ProcedureCheckVersion");
  RunUntilProcedure("HuntGame.ProcedureLaunchTsEnv");
  const std::string listUri = server.Url("/c") + "/5/version-list.json";
  // Comparing whole vectors checks the order as well: the list is updated first, then the files it
  // names.
  EXPECT_EQ(LinesAmong({"Update version list from '" + listUri + "' success.",
                        "Update resources complete with no errors."}),
            (std::vector<std::string>{"Update version list from '" + listUri + "' success.",
                                      "Update resources complete with no errors."}));
  EXPECT_EQ(ReadData(path), body);
  EXPECT_EQ(ReadData("version-list.json"), text);
  // The file was moved and not copied, so nothing is left in the download folder.
  EXPECT_FALSE(std::filesystem::exists(Data() / "DownloadTemp" / path));
}

}  // namespace
