/*
 * Prepares the services the launch chain relies on, then picks the next procedure from the
 * resource mode and the unpacked mark in the settings. OnEnter does the set-up in a fixed order,
 * as later steps use what earlier ones created. SDK callbacks do no work on their own thread but
 * post it to the main thread's update queue. The crash-report listener is held in a file-level id
 * rather than in the procedure, and stays attached after the leave until OnDestroy or an explicit
 * detach.
 */
#include "launch/ProcedureLaunch.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "launch/GameEntry.h"
#include "launch/LauncherBackground.h"
#include "launch/ProcedureCheckDownload.h"
#include "launch/ProcedureSplash.h"
#include "launch/ProcedureUnzipBaseFile.h"
#include "launch/RunningTimePrinter.h"
#include "launch/VersionTestManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/JsonReader.h"
#include "platform/framework/Log.h"
#include "platform/framework/Timer.h"
#include "platform/sdk/Sdks.h"
#include "save/LumPrefs.h"
#include "services/ads/UserCategoryManager.h"
#include "services/analytics/AnalyticsHub.h"
#include "services/analytics/StaticProp.h"
#include "services/queue/MessageManager.h"
#include "ui/debug/DebugConfig.h"
#include "ui/localization/LocalizationRead.h"
#include "ui/UIAdapter.h"

namespace HuntGame {
namespace {

using nlohmann::json;

// Main thread only, like the subscription it records.
int g_CrashReportListener = 0;

// False means only a value of the wrong type; a missing key succeeds and leaves `out` as the
// caller set it.
bool ReadText(const json& doc, const char* key, std::string& out) {
  auto it = doc.find(key);
  if (it == doc.end()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

// Fills `out` in the order of `names`. Missing components keep the caller's value: with zeros
// beforehand, {"x": 1, "w": 2} gives 1, 0, 0, 2. A value that is not an object fails.
bool ReadFloats(const json& doc, const char* key, const char* const (&names)[4], float (&out)[4]) {
  auto it = doc.find(key);
  if (it == doc.end()) return true;
  if (!it->is_object()) return false;
  for (int i = 0; i < 4; ++i) {
    auto v = it->find(names[i]);
    if (v == it->end()) continue;
    // ReadFloat answers with an error text, so an empty one means success.
    if (!engine::JsonReader::ReadFloat(*v, names[i], out[i]).empty()) return false;
  }
  return true;
}

// Null when there is no message manager; the SDK callbacks then drop their work instead of posting
// it.
std::shared_ptr<ActionQueues> MainThreadQueues() {
  MessageManager* manager = MessageManager::instance();
  return manager != nullptr ? manager->Queues() : nullptr;
}

// Runs on the main thread through the update queue, which g_CrashReportListener relies on. When
// the dependencies are not available, neither the crash reports nor FAInit are turned on.
void OnFirebaseChecked(sdk::DependencyStatus status) {
  if (status != sdk::DependencyStatus::Available) {
    engine::Debug::LogError(
        framework::Log::Format("Could not resolve all Firebase dependencies: {0}", sdk::DependencyStatusName(status)));
    return;
  }
  sdk::Sdks::Firebase().DefaultInstance();
  // The id guards against a second subscription, which would report each error twice.
  if (g_CrashReportListener == 0)
    g_CrashReportListener =
        engine::Application::logMessageReceivedThreaded().AddListener(&ProcedureLaunch::LogMultiThreadCallback);
  StaticProp::FAInit = true;
  engine::Debug::Log("FAInit");
}

}  // namespace

void ProcedureLaunch::OnEnter(framework::ProcedureOwner&) {
  RunningTimePrinter::Start("ProcedureLaunch");
  GameEntry::BuiltinData->InitBuildInfo();

  const HuntGame::BuildInfo* buildInfo = GameEntry::BuiltinData->BuildInfo();
  // The build number is needed just below to judge the unpacked content, so the launch stops here
  // without a record.
  if (buildInfo == nullptr) throw engine::NullReferenceError("the build record (BuildInfo) is missing");
  framework::SettingComponent& setting = *GameEntry::Setting;
  // The base content is unpacked again on the first start and whenever the build changed.
  if (!setting.Has(_InternalResourceVersionKey) ||
      setting.GetInt(_InternalResourceVersionKey, 0) != buildInfo->InternalGameVersion)
    setting.Remove(_BaseFileDecompressedKey);
  setting.Save();

  // The debug file comes first so that its safe area values are already set when the adapter is
  // created.
  InitializeDebugConfig();
  InitUiAdapter();
  InitSDK();
  InitSavefile();
  // The category reads its stored values when created, so it comes once the save store is chosen.
  if (UserCategoryManager::instantiate.Get() == nullptr) {
    engine::GameObject* category = engine::GameObject::Create("UserCategoryManager");
    engine::DontDestroyOnLoad(category);
    category->AddComponent<UserCategoryManager>();
  }
  InitPerformanceTuner();
  AnalyticsHub::LogEvent("EnterGame", "Load", "EnterGame");
  // The tables live in a folder per tested version; ui/ cannot see the manager, so it asks through this.
  HuntGame::LocalizationRead::SetVersionSource([] { return VersionTestManager::Instance().Version(); });
  const std::string version = VersionTestManager::Instance().Version();
  LauncherBackground::Instance->Setup(version);
  engine::Debug::LogError("Current user version: " + version);
}

// Only the presence of the unpacked key counts, not its value. If build 5 is stored and build 7
// starts, OnEnter has removed the key and the content is unpacked again. Editor resource mode
// bypasses both the download check and the unpacking.
void ProcedureLaunch::OnUpdate(framework::ProcedureOwner& owner, float, float) {
  if (GameEntry::Base->EditorResourceMode()) {
    ChangeState<ProcedureSplash>(owner);
  } else if (GameEntry::Setting->Has(_BaseFileDecompressedKey)) {
    ChangeState<ProcedureCheckDownload>(owner);
  } else {
    ChangeState<ProcedureUnzipBaseFile>(owner);
  }
}

void ProcedureLaunch::OnLeave(framework::ProcedureOwner&, bool) { RunningTimePrinter::Stop("ProcedureLaunch"); }

// Not done in OnLeave, so errors logged during later procedures are still reported.
void ProcedureLaunch::OnDestroy(framework::ProcedureOwner&) { DetachCrashReports(); }

void ProcedureLaunch::InitializeDebugConfig() {
  ApplyDebugConfig(std::filesystem::path(engine::Application::persistentDataPath()) / debugConfigFileName,
                   debugPassword);
}

std::optional<ProcedureLaunch::DebugConfigFile> ProcedureLaunch::ParseDebugConfig(std::string_view text) {
  const engine::JsonReadResult read = engine::JsonReader::Parse(text);
  const json& doc = read.value;
  if (!read.ok() || !doc.is_object()) return std::nullopt;
  DebugConfigFile file;
  // Zeros are set before reading, so an absent object or component comes out as zero.
  float area[4] = {0, 0, 0, 0};
  float color[4] = {0, 0, 0, 0};
  static const char* const kVector[4] = {"x", "y", "z", "w"};
  static const char* const kColor[4] = {"r", "g", "b", "a"};
  // Reading stops at the first value of the wrong type, and the whole record is given up.
  if (!ReadText(doc, "password", file.password) || !ReadText(doc, "language", file.language) ||
      !ReadText(doc, "debug", file.debug) || !ReadFloats(doc, "safe_area", kVector, area) ||
      !ReadFloats(doc, "safe_area_color", kColor, color))
    return std::nullopt;
  file.safe_area = engine::Vector4(area[0], area[1], area[2], area[3]);
  file.safe_area_color = engine::Color(color[0], color[1], color[2], color[3]);
  return file;
}

bool ProcedureLaunch::ApplyDebugConfig(const std::filesystem::path& path, const DebugAccess& access) {
  std::error_code ec;
  // The error code overload makes a missing or unreachable file an ordinary false instead of an
  // exception.
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return false;
  const std::optional<DebugConfigFile> file = ParseDebugConfig(text.str());
  // Every check comes before the first write to the shared settings, so a rejected file changes
  // nothing.
  if (!file || !access.Accepts(file->password)) return false;
  // An empty language or "NONE" keeps the current choice.
  if (!file->language.empty() && file->language != "NONE") LocalizationRead::languageInEditorStr = file->language;
  // Only the exact text "enabled" turns this on; any other text, or a missing key, turns it off.
  DebugConfig::EnableDebugByDebugConfigFile = file->debug == "enabled";
  DebugConfig::safe_area = file->safe_area;
  const engine::Color& c = file->safe_area_color;
  DebugConfig::safe_area_color = engine::Vector4(c.r, c.g, c.b, c.a);
  return true;
}

void ProcedureLaunch::InitUiAdapter() {
  engine::Transform* builtin = GameEntry::Base->transform();
  engine::GameObject* go = engine::GameObject::Create("UIAdapter");
  go->AddComponent<UIAdapter>();
  go->transform()->SetParent(builtin, false);
}

void ProcedureLaunch::InitSDK() {
  // SDK completions may come on an SDK thread; they only post to the main thread's update queue.
  const std::shared_ptr<ActionQueues> queues = MainThreadQueues();
  // The lambda holds its own shared pointer, so the queues still exist if the SDK answers late.
  sdk::Sdks::Facebook().Init([queues] {
    if (queues) queues->Post([] { sdk::Sdks::Facebook().ActivateApp(); }, MessageManager::updateQueue);
  });
  sdk::Sdks::GameAnalytics().Initialize();
  InitFireBase(queues);
}

void ProcedureLaunch::InitFireBase(const std::shared_ptr<ActionQueues>& queues) {
  // The status is copied into the posted action, since this callback has returned by the time the
  // queue runs it.
  sdk::Sdks::Firebase().CheckAndFixDependenciesAsync([queues](sdk::DependencyStatus status) {
    if (queues) queues->Post([status] { OnFirebaseChecked(status); }, MessageManager::updateQueue);
  });
}

void ProcedureLaunch::InitSavefile() { LumPrefs::Init(std::nullopt); }

// Starts the tuner once, a quarter of a second later, outside the work of OnEnter.
void ProcedureLaunch::InitPerformanceTuner() { framework::Timer::Once(0.25f, &ProcedureLaunch::StartAndroidPerformence); }

void ProcedureLaunch::StartAndroidPerformence() {
  sdk::IPerformanceTuner& tuner = sdk::Sdks::PerformanceTuner();
  const std::string code = tuner.Start();
  engine::Debug::Log("Android Performance Tuner started with code: " + code);
  // Raised on the tuner's thread; the handler only logs.
  tuner.OnUploadTelemetry().Subscribe(
      [](const std::string& name) { engine::Debug::Log("Telemetry uploaded with request name: " + name); });
}

void ProcedureLaunch::LogMultiThreadCallback(const std::string& condition, const std::string& stackTrace,
                                             engine::ELogType logType) {
  // Other log types return before Crashlytics is touched, so ordinary messages cost only this
  // test.
  if (logType != engine::ELogType::Error && logType != engine::ELogType::Exception) return;
  sdk::ICrashlytics& crashlytics = sdk::Sdks::Crashlytics();
  // The message serves as the key and its stack trace as the value, set before the exception is
  // logged so that it accompanies the report.
  crashlytics.SetCustomKey(condition, stackTrace);
  crashlytics.LogException(condition + stackTrace);
}

void ProcedureLaunch::DetachCrashReports() {
  // Zero means nothing is attached, so a repeated call returns at once.
  if (g_CrashReportListener == 0) return;
  engine::Application::logMessageReceivedThreaded().RemoveListener(g_CrashReportListener);
  // Clearing the id lets a later dependency check attach the listener again.
  g_CrashReportListener = 0;
}

bool ProcedureLaunch::crashReportsAttached() { return g_CrashReportListener != 0; }

}  // namespace HuntGame
