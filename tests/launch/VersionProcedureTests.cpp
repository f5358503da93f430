// The version procedures, each as the scene's entrance, against a real server on 127.0.0.1.
#include <gmock/gmock.h>
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "LaunchFixture.h"
#include "launch/BuiltinDataComponent.h"
#include "launch/UpdateVersionInfo.h"
#include "platform/engine/Application.h"
#include "support/LocalHttpServer.h"

namespace {

using HuntGame::GameEntry;

class VersionProcedureTest : public launchtest::LaunchTest {
 protected:
  testsupport::LocalHttpServer server;
  std::string versionFile;  // what /version answers; "" answers 404

  void SetUp() override {
    LaunchTest::SetUp();
    server.Get("/Android/version.json", [this](const httplib::Request&, httplib::Response& res) {
      if (versionFile.empty()) res.status = 404;
      else res.set_content(versionFile, "application/json");
    });
    server.Start();
  }
  void TearDown() override {
    HuntGame::UpdateVersionInfo::ResetInstance();
    LaunchTest::TearDown();
  }

  // The package's scene with another entrance, and its build record pointing at the server (or a closed port).
  void StartAt(const std::string& entrance, bool serverUp = true) {
    const auto scene = Package() / "Launch/Launch.scene.json";
    std::string text = stepper.dir().Read("package/Launch/Launch.scene.json");
    const std::string from = R"("m_EntranceProcedureTypeName": "HuntGame.ProcedureLaunch")";
    text.replace(text.find(from), from.size(), R"("m_EntranceProcedureTypeName": "HuntGame.)" + entrance + "\"");
    std::ofstream(scene, std::ios::trunc) << text;
    const std::string url = serverUp ? server.Url("/{0}/version{1}.json")
                                     : "http://127.0.0.1:" + std::to_string(testsupport::LocalHttpServer::ClosedPort()) +
                                           "/{0}/version{1}.json";
    std::string build = stepper.dir().Read("package/Launch/BuildInfo.json");
    const std::string key = R"("CheckVersionUrl": "")";
    build.replace(build.find(key), key.size(), R"("CheckVersionUrl": ")" + url + "\"");
    std::ofstream(Package() / "Launch/BuildInfo.json", std::ios::trunc) << build;
    ASSERT_NE(StartLaunch(), nullptr);
    // ProcedureLaunch reads the build record; another entrance needs it read first.
    engine::GameObject::Find("Framework/Custom")->GetComponent<HuntGame::BuiltinDataComponent>()->InitBuildInfo();
  }
  void RunUntilProcedure(const std::string& name) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (CurrentProcedure() != name && std::chrono::steady_clock::now() < deadline);
    EXPECT_EQ(CurrentProcedure(), name);
  }
};

TEST_F(VersionProcedureTest, CheckVersionWithoutANetworkChecksTheLocalResources) {
  StartAt("ProcedureCheckVersion", false);
  RunUntilProcedure("HuntGame.ProcedureLaunchTsEnv");  // through the local check
  bool warned = false;
  for (const auto& e : log.Entries(engine::ELogLevel::Warning))
    warned = warned || e.text.rfind("Check version failure, error message is '", 0) == 0;
  EXPECT_TRUE(warned);
}

TEST_F(VersionProcedureTest, AnUnparsableVersionFileCountsAsANetworkFailure) {
  versionFile = "{not json";
  StartAt("ProcedureCheckVersion");
  RunUntilProcedure("HuntGame.ProcedureLaunchTsEnv");
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "Parse VersionInfo failure."));
}

TEST_F(VersionProcedureTest, AForcedUpdateOpensTheStorePageAndQuits) {
  versionFile = R"({"ForceUpdateGame": true, "LatestGameVersion": "2.0.0", "InternalGameVersion": 2})";
  StartAt("ProcedureCheckVersion");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!engine::Application::quitRequested() && std::chrono::steady_clock::now() < deadline) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(engine::Application::quitRequested());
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
  bool refused = false;
  for (const auto& e : log.Entries(engine::ELogLevel::Warning))
    refused = refused || (e.text.find("Update version list from '" + server.Url("/c") + "/5/version-list.json' failure") == 0 &&
                          e.text.find("no content key") != std::string::npos);
  EXPECT_TRUE(refused);
  EXPECT_EQ(GameEntry::Resource->UpdatePrefixUri(), server.Url("/c"));
}

TEST_F(VersionProcedureTest, InitResourcesMarksTheBuildAndStartsTheScripts) {
  StartAt("ProcedureInitResources");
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

}  // namespace
