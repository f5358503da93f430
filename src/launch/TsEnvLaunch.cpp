/*
 * Runs the script environment through a launch's life. Enter reads the settings and requests the
 * bundle asset, LoadTsScriptComplete writes its bytes to disk, and EnvNormal then evaluates the
 * bundle from there. EnvNormal and EnvDebug both install their environment through Replace, which
 * parks the previous one in m_Retired until Update, Destroy or the destructor disposes it. A debug
 * environment additionally waits with its chunk in m_DebugChunk until Update sees a debugger. The
 * current launch, the started flag and the first bundle failure are process-wide statics, shared
 * by all launches.
 */
#include "launch/TsEnvLaunch.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "launch/ApplicationEvent.h"
#include "launch/Bindings.h"
#include "launch/GameEntry.h"
#include "launch/RunningTimePrinter.h"
#include "launch/TsLoader.h"
#include "platform/engine/Application.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Debug.h"
#include "platform/framework/Files.h"
#include "platform/framework/Log.h"

namespace HuntGame {
namespace {

// Not owned. Destroy and the destructor clear it only while it still points at their own launch,
// so an older launch that ends late leaves a newer one in place.
TsEnvLaunch* s_Current = nullptr;
bool s_Started = false;
std::optional<std::string> s_BundleFailure;

// The shapes of the callbacks that scripts hand to the program, in registration order.
constexpr const char* kDelegateShapes[] = {
    // Actions.
    "void(engine.Sprite)",
    "void(int)",
    "void(int, int)",
    "void(engine.GameObject)",
    "void(int, engine.GameObject)",
    "void(int, string, engine.Transform)",
    "void(float)",
    "void(float, float)",
    "void(string)",
    "void(engine.Vector3)",
    "void(bool)",
    "void(string, int)",
    "void(string, float)",
    "void(string, string)",
    "void(engine.Collider)",
    "void(engine.Transform, float)",
    "void(engine.Transform, engine.Vector3, string, float)",
    "void(HuntGame.CircleParam)",
    "void(HuntGame.ProgressBarParam)",
    "void(HuntGame.EmotionParam)",
    "void(engine.Transform, HuntSim.AnimalActor)",
    "void(float, engine.Vector3, string)",
    "void(int, int, int)",
    "void(HuntGame.AnimalProfitRecord)",
    "void(HuntGame.StrColorParam)",
    "void(int, engine.Transform, int, int)",
    "void(bool, float)",
    "void(bool, float, float, float)",
    "void(HuntGame.HgFightNotEngouhParam)",
    // Functions.
    "engine.Vector3()",
    "float()",
    "float(int)",
    "int(int, int)",
    "float(int, int)",
    "bool(int, int)",
    "bool(int, int, int)",
    "float(int, int, int)",
    "string(int)",
    "bool(int)",
    "bool()",
    "int(int)",
    "engine.GameObject(int)",
    "engine.Vector3(int)",
    "float(string)",
    "int(string, int)",
    "int(string, float)",
    "int(string, string)",
    "float(string, int)",
    "float(string, float)",
    "float(string, string)",
    "string(string, int)",
    "string(string, float)",
    "string(string, string)",
    "int(string, string, int)",
    "float(string, string, int)",
    "engine.GameObject(HuntGame.FightSliderParam, float, float)",
    "bool(string)",
    "bool(HuntSim.BehaviorInfo)",
};
// 29 shapes without a result and 29 with one; adding or removing a shape fails the build until
// this number follows.
static_assert(std::size(kDelegateShapes) == 58);

// The file-name part of a content path; "", "." and ".." are no file names.
std::optional<std::string> BundleFileName(const std::string& assetBundlePath) {
  std::string path = assetBundlePath;
  std::replace(path.begin(), path.end(), '\\', '/');
  const std::size_t slash = path.rfind('/');
  // With `a\b/c.bytes` the slashes become `a/b/c.bytes` and the name is `c.bytes`. A path ending
  // in a slash leaves an empty name, which the next line turns into nullopt.
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  return name;
}

}  // namespace

// m_Self holds a pointer back to this launch. The load callbacks keep weak copies of it, so they
// expire when the launch does.
TsEnvLaunch::TsEnvLaunch() : m_Self(std::make_shared<TsEnvLaunch*>(this)) {}

TsEnvLaunch::~TsEnvLaunch() {
  // Comes first so that a load callback arriving during the disposals below can no longer lock the
  // pointer and enter a launch that is half torn down.
  m_Self.reset();
  if (s_Current == this) s_Current = nullptr;
  m_DebugChunk.reset();
  DisposeRetired();
  if (m_JsEnv) m_JsEnv->Dispose();
  m_JsEnv.reset();
}

TsEnvLaunch* TsEnvLaunch::Current() { return s_Current; }
bool TsEnvLaunch::Started() { return s_Started; }
const std::optional<std::string>& TsEnvLaunch::BundleFailure() { return s_BundleFailure; }
void TsEnvLaunch::ResetBundleFailure() { s_BundleFailure.reset(); }

void TsEnvLaunch::Enter(framework::ProcedureOwner&) {
  // Set before the early returns below, so Current() gives this launch even when bad settings stop
  // the load.
  s_Current = this;
  engine::Debug::Log("--------> ProcedureLaunchTsEnv");
  // The resource component may outlive this launch; a late completion then finds nobody.
  std::weak_ptr<TsEnvLaunch*> self = m_Self;
  _Callbacks.success = [self](const std::string& assetName, const std::shared_ptr<engine::Asset>& asset,
                              float duration, const framework::UserData& userData) {
    if (auto launch = self.lock()) (*launch)->LoadTsScriptComplete(assetName, asset, duration, userData);
  };
  _Callbacks.failure = [self](const std::string& assetName, framework::LoadResourceStatus status,
                              const std::string& errorMessage, const framework::UserData& userData) {
    if (auto launch = self.lock()) (*launch)->LoadTsScriptFail(assetName, status, errorMessage, userData);
  };
  _EnvConfig = TsEnvScriptableObject::Load(_ConfigPath);
  if (_EnvConfig->assetBundlePath.empty()) {
    framework::Log::Error("TsEnvConfig.assetBundlePath is empty ~");
    return;
  }
  // Refused before the load starts, because LoadTsScriptComplete needs this name for the file it
  // writes.
  if (!BundleFileName(_EnvConfig->assetBundlePath)) {
    framework::Log::Error("TsEnvConfig.assetBundlePath has no file name: '{0}'", _EnvConfig->assetBundlePath);
    return;
  }
  RunningTimePrinter::Start("ProcedureLaunchTsEnv_LoadScript");
  GameEntry::Resource->LoadAsset(_EnvConfig->assetBundlePath, _Callbacks, framework::UserData::Of(this));
}

void TsEnvLaunch::LoadTsScriptComplete(const std::string& assetName, const std::shared_ptr<engine::Asset>& asset,
                                       float, const framework::UserData& userData) {
  // Enter passes `this` as the user data, so a completion that carries another object belongs to
  // another request and is ignored.
  if (userData.object() != this) return;
  auto text = std::dynamic_pointer_cast<engine::TextAsset>(asset);
  if (!text) {
    framework::Log::Error("Script bundle '{0}' is not a text asset", assetName);
    return;
  }
  const std::string& bundlePath = _EnvConfig ? _EnvConfig->assetBundlePath : assetName;
  // Checked again because the settings are a shared object that scripts can write, so the path may
  // differ from the one Enter accepted.
  const std::optional<std::string> name = BundleFileName(bundlePath);
  if (!name) {
    framework::Log::Error("TsEnvConfig.assetBundlePath has no file name: '{0}'", bundlePath);
    return;
  }
  const std::string folder = engine::Application::temporaryCachePath();
  // The file must be in the folder before EnvNormal runs, as the TsLoader made below reads modules
  // from there. A failed write therefore ends the launch without an environment.
  if (!framework::Files::WriteAllBytes(std::filesystem::path(folder) / *name, text->bytes())) return;

  RunningTimePrinter::Stop("ProcedureLaunchTsEnv_LoadScript");
  RunningTimePrinter::Start("ProcedureLaunchTsEnv_LaunchEnv");
  EnvNormal(std::make_shared<TsLoader>(folder), _EnvConfig ? _EnvConfig->chunk : std::string());
  RunningTimePrinter::Stop("ProcedureLaunchTsEnv_LaunchEnv");
}

void TsEnvLaunch::LoadTsScriptFail(const std::string& assetName, framework::LoadResourceStatus,
                                   const std::string& errorMessage, const framework::UserData& userData) {
  if (userData.object() != this) return;
  framework::Log::Error("Script bundle load failed: " + assetName + ": " + errorMessage);
}

void TsEnvLaunch::Update(framework::ProcedureOwner&, float, float realElapseSeconds) {
  // Runs before any script in this update, so an environment replaced by the Eval or Tick below
  // stays allocated until the next update.
  DisposeRetired();
  if (m_JsEnv && m_DebugChunk && m_JsEnv->DebuggerAttached()) {
    // Moved out and cleared before the Eval: the chunk runs once, and if it starts another debug
    // environment, the chunk waiting for that one is not wiped here.
    const std::string chunk = std::move(*m_DebugChunk);
    m_DebugChunk.reset();
    RegisterClasses(*m_JsEnv);
    m_JsEnv->Eval(chunk, "chunk");
  }
  // The evaluation above may have replaced the environment: tick whichever is current.
  if (m_JsEnv) m_JsEnv->Tick(realElapseSeconds);
}

// Only raises the event; the environment stays alive until Destroy or the destructor disposes it.
void TsEnvLaunch::Leave(framework::ProcedureOwner&, bool) {
  ApplicationEvent::Call_OnDisposeTsEnv();
  engine::Debug::LogError("---------------- TS Env Destroy ................");
}

void TsEnvLaunch::Destroy(framework::ProcedureOwner&) {
  if (s_Current == this) s_Current = nullptr;
  m_DebugChunk.reset();
  DisposeRetired();
  if (m_JsEnv) m_JsEnv->Dispose();
}

void TsEnvLaunch::LaunchEnv(std::shared_ptr<script::ILoader> loader, const std::string& chunk, int port) {
  if (port < 1)
    EnvNormal(std::move(loader), chunk);
  else
    EnvDebug(std::move(loader), chunk, port);
}

void TsEnvLaunch::EnvNormal(std::shared_ptr<script::ILoader> loader, const std::string&) {
  // The new environment is fully built before Replace is entered, so a constructor that throws
  // leaves the previous one current.
  Replace(std::make_unique<script::ScriptEnv>(std::move(loader), -1, launch::RegisterAllBindings(), EnvOptions()));
  // Held as a reference because the evaluated bundle may itself call LaunchEnv. m_JsEnv then
  // points at the newer environment, while this one lives on in m_Retired and can still be asked
  // for its LastError.
  script::ScriptEnv& env = *m_JsEnv;
  RegisterClasses(env);
  if (!env.Eval("require('bundle')", "chunk") && !s_BundleFailure) s_BundleFailure = env.LastError();
}

void TsEnvLaunch::EnvDebug(std::shared_ptr<script::ILoader> loader, const std::string& chunk, int port) {
  // Built outside Replace so that a failure is logged here and an environment already installed,
  // with any chunk it waits to run, stays as it was.
  std::unique_ptr<script::ScriptEnv> env;
  try {
    env = std::make_unique<script::ScriptEnv>(std::move(loader), port, launch::RegisterAllBindings(), EnvOptions());
  } catch (const std::exception& e) {
    engine::Debug::LogException(e, "ProcedureLaunchTsEnv.EnvDebug");
    return;
  }
  Replace(std::move(env));
  // Must follow Replace, which clears m_DebugChunk.
  m_DebugChunk = chunk;
}

void TsEnvLaunch::RegisterClasses(script::ScriptEnv& env) {
  for (const char* shape : kDelegateShapes) env.RegisterDelegateShape(shape);
}

// Works on a copy of m_Options. Once settings are loaded their budget overrides the one given to
// SetEnvOptions; before that the given one stands.
script::ScriptEnvOptions TsEnvLaunch::EnvOptions() const {
  script::ScriptEnvOptions options = m_Options;
  if (_EnvConfig) options.runBudgetSeconds = _EnvConfig->scriptBudgetSeconds;
  return options;
}

void TsEnvLaunch::Replace(std::unique_ptr<script::ScriptEnv> env) {
  if (m_JsEnv) m_Retired.push_back(std::move(m_JsEnv));
  m_DebugChunk.reset();
  m_JsEnv = std::move(env);
  s_Started = true;
}

// Swaps the list into a local first, so an environment retired while another is being disposed
// lands in the emptied m_Retired and not in the vector being iterated.
void TsEnvLaunch::DisposeRetired() {
  std::vector<std::unique_ptr<script::ScriptEnv>> retired;
  retired.swap(m_Retired);
  for (auto& env : retired) env->Dispose();
}

}  // namespace HuntGame
