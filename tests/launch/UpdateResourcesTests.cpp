// The foreground repair through the real launch chain: an installed file deleted and another damaged are
// fetched again from the installed version on a server on 127.0.0.1, behind the progress form.
#include <gmock/gmock.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "LaunchFixture.h"
#include "launch/ProcedureUpdateResources.h"
#include "launch/UpdateResourceForm.h"
#include "platform/framework/ByteLengthText.h"
#include "platform/framework/DownloadComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/Log.h"
#include "platform/framework/ResourceUpdateEventArgs.h"
#include "platform/framework/Zip.h"
#include "support/LocalHttpServer.h"

namespace {

namespace fs = std::filesystem;
using HuntGame::GameEntry;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

constexpr const char* kBundle = "Assets/_Project_Assets/TsScripts/bundle.js";
constexpr const char* kPoints = "Assets/_Project_Assets/Json/1/HuntGroundPoints/HuntGround1UniformedPoints.json";

std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, by);) parts.push_back(part);
  return parts;
}

// What the form showed right after the procedure handled one progress event.
struct Shown {
  float slider;
  std::string text;
  std::string speed;  // the download component's speed at that moment, as byte-length text
};

class UpdateResourcesTest : public launchtest::LaunchTest {
 protected:
  testsupport::LocalHttpServer server;
  std::vector<Shown> shown;
  framework::EventHandler probe{[this](const void*, framework::GameEventArgs&) { Record(); }};

  void SetUp() override {
    LaunchTest::SetUp();
    // The big file comes in pieces, so that the form also shows a part of it.
    server.Get(R"(/c/1/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
      std::ifstream in(Package() / req.matches[1].str(), std::ios::binary);
      if (!in) {
        res.status = 404;
        return;
      }
      auto body = std::make_shared<std::string>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      res.set_content_provider(body->size(), "application/octet-stream",
                               [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 if (offset > 0) std::this_thread::sleep_for(std::chrono::milliseconds(30));
                                 const std::size_t n = std::min<std::size_t>(16384, body->size() - offset);
                                 return sink.write(body->data() + offset, n);
                               });
    });
    server.Start();

    // Installed as the base unpack leaves it, for this build; then one file goes and one is damaged.
    std::ifstream zip(Package() / "assets/assetpack/jichu.zip", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(zip)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(framework::Zip::ExtractAll(bytes, Data()).ok);
    WriteData("framework_settings.json",
              R"({"BaseFileDecompressed": ["bool", true], "__Internal_Resource_Version__": ["int", 1]})");
    fs::remove(Data() / kBundle);
    WriteData(kPoints, "damaged");

    // The package names its server, and the tip text shows all six values apart.
    std::string scene = stepper.dir().Read("package/Launch/Launch.scene.json");
    const std::string resource = R"({"type": "framework.ResourceComponent"})";
    ASSERT_NE(scene.find(resource), std::string::npos);
    scene.replace(scene.find(resource), resource.size(),
                  R"({"type": "framework.ResourceComponent", "fields": {"m_UpdatePrefixUri": ")" + server.Url("/c") +
                      "\"}}");
    stepper.dir().Write("package/Launch/Launch.scene.json", scene);
    stepper.dir().Write("package/Assets/_Project_Assets/Localization/English/Dictionaries/Default.xml",
                        R"(<?xml version="1.0" encoding="UTF-8"?>
<Dictionaries><Dictionary Language="English">
  <String Key="UpdateResource.Tips" Value="{0}|{1}|{2}|{3}|{4}|{5}"/>
</Dictionary></Dictionaries>)");
  }

  HuntGame::ProcedureUpdateResources* Update() const {
    return dynamic_cast<HuntGame::ProcedureUpdateResources*>(GameEntry::Procedure->CurrentProcedure());
  }

  // Runs after the procedure's own handler of the same event.
  void Record() {
    HuntGame::ProcedureUpdateResources* update = Update();
    HuntGame::UpdateResourceForm* form = update != nullptr ? update->Form() : nullptr;
    if (form == nullptr) return;
    const auto speed = static_cast<std::int64_t>(GameEntry::Download->CurrentSpeed());
    shown.push_back({form->m_ProgressSlider->value(), form->m_DescriptionText->text(),
                     framework::ByteLengthText::Format(speed)});
  }
  void Probe(bool on) {
    for (const int id : {framework::ResourceUpdateChangedEventArgs::EventId,
                         framework::ResourceUpdateSuccessEventArgs::EventId}) {
      if (on) GameEntry::Event->Subscribe(id, probe);
      else GameEntry::Event->Unsubscribe(id, probe);
    }
  }
};

// Every refresh shows {0} files done of {1}, {2} of {3} bytes, {4} the slider's value and {5} the speed, in
// that order; the last one shows both files and a full slider. The files are installed as the procedure
// leaves, and its form goes with it.
TEST_F(UpdateResourcesTest, ARepairShowsItsProgressOnTheFormAndInstallsBeforeTheScripts) {
  ASSERT_NE(StartLaunch(), nullptr);
  RunUntil("HuntGame.ProcedureUpdateResources");
  Probe(true);
  ASSERT_NE(Update()->Form(), nullptr);
  const engine::Ref<engine::GameObject> formObject(Update()->Form()->gameObject());
  EXPECT_EQ(formObject->transform()->parent(), nullptr);  // at the scene root

  const std::int64_t total = static_cast<std::int64_t>(fs::file_size(Package() / kBundle) +
                                                       fs::file_size(Package() / kPoints));
  RunUntil("HuntGame.ProcedureLaunchTsEnv");
  Probe(false);

  ASSERT_GE(shown.size(), 3u);  // a part of the big file, then each file's success
  int lastDone = 0;
  float lastSlider = 0;
  for (const Shown& s : shown) {
    SCOPED_TRACE(s.text);
    const std::vector<std::string> f = Split(s.text, '|');
    ASSERT_EQ(f.size(), 6u);
    const int done = std::stoi(f[0]);
    EXPECT_GE(done, lastDone);
    EXPECT_GE(s.slider, lastSlider);
    EXPECT_EQ(f[1], "2");
    const auto current = static_cast<std::int64_t>(std::lround(static_cast<double>(s.slider) * total));
    EXPECT_EQ(f[2], framework::ByteLengthText::Format(current));
    EXPECT_EQ(f[3], framework::ByteLengthText::Format(total));
    EXPECT_EQ(f[4], framework::Log::Format("{0}", s.slider));
    EXPECT_EQ(f[5], s.speed);
    lastDone = done;
    lastSlider = s.slider;
  }
  EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const Shown& s) { return s.slider > 0 && s.slider < 1; }));
  const Shown& last = shown.back();
  EXPECT_EQ(last.slider, 1.0f);
  EXPECT_EQ(last.text, "2|2|" + framework::ByteLengthText::Format(total) + "|" +
                           framework::ByteLengthText::Format(total) + "|1|" + last.speed);

  // Fetched from the installed version, and in place before the scripts start.
  std::vector<std::string> fetched;
  for (const auto& r : server.Requests()) fetched.push_back(r.path);
  EXPECT_THAT(fetched, UnorderedElementsAre(std::string("/c/1/") + kBundle, std::string("/c/1/") + kPoints));
  EXPECT_EQ(ReadData(kBundle), stepper.dir().Read(std::string("package/") + kBundle));
  EXPECT_EQ(ReadData(kPoints), stepper.dir().Read(std::string("package/") + kPoints));
  EXPECT_FALSE(fs::exists(Data() / "DownloadTemp" / kBundle));
  EXPECT_EQ(log.Count(engine::ELogLevel::Info, std::string("Update resource '") + kBundle + "' success."), 1u);
  EXPECT_EQ(log.Count(engine::ELogLevel::Info, std::string("Update resource '") + kPoints + "' success."), 1u);
  EXPECT_THAT(LinesAmong({"Start update resources...", "Update resources complete with no errors.",
                          "--------> ProcedureLaunchTsEnv"}),
              ElementsAre("Start update resources...", "Update resources complete with no errors.",
                          "--------> ProcedureLaunchTsEnv"));
  Step();
  EXPECT_FALSE(formObject);  // destroyed on leave
}

}  // namespace
