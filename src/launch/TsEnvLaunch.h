#pragma once
// What ProcedureLaunchTsEnv does: on enter it loads the script bundle named by "Env/TsEnvConfig" through the
// resource component, writes it into the temporary cache folder and starts the script environment over a
// TsLoader for that folder; every update ticks the environment with the real delta; leaving raises
// ApplicationEvent's dispose event; destruction disposes the environment. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "launch/TsEnvScriptableObject.h"
#include "platform/framework/ProcedureState.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/framework/UserData.h"
#include "platform/script/ILoader.h"
#include "platform/script/ScriptEnv.h"

namespace HuntGame {

class TsEnvLaunch {
 public:
  static constexpr const char* kConfigPath = "Env/TsEnvConfig";

  TsEnvLaunch();
  // Disposes every environment it still holds.
  ~TsEnvLaunch();
  TsEnvLaunch(const TsEnvLaunch&) = delete;
  TsEnvLaunch& operator=(const TsEnvLaunch&) = delete;

  void Enter(framework::ProcedureOwner& owner);
  void Update(framework::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds);
  void Leave(framework::ProcedureOwner& owner, bool isShutdown);
  void Destroy(framework::ProcedureOwner& owner);

  void LoadTsScriptComplete(const std::string& assetName, const std::shared_ptr<engine::Asset>& asset, float duration,
                            const framework::UserData& userData);
  void LoadTsScriptFail(const std::string& assetName, framework::LoadResourceStatus status,
                        const std::string& errorMessage, const framework::UserData& userData);

  // port < 1: EnvNormal, which evaluates "require('bundle')" and ignores chunk; else EnvDebug. A call from
  // the running environment's own script replaces it, and the old one is disposed in the next update.
  void LaunchEnv(std::shared_ptr<script::ILoader> loader, const std::string& chunk, int port = -1);
  void EnvNormal(std::shared_ptr<script::ILoader> loader, const std::string& chunk);
  // Creates the environment with a debugger port; the updates poll for the debugger, then register the
  // shapes and evaluate chunk. A failure to listen is logged and leaves no environment.
  void EnvDebug(std::shared_ptr<script::ILoader> loader, const std::string& chunk, int port);
  static void RegisterClasses(script::ScriptEnv& env);

  // The current environment; null until one is created.
  script::ScriptEnv* jsEnv() const { return m_JsEnv.get(); }
  bool WaitingForDebugger() const { return m_DebugChunk.has_value(); }
  const std::shared_ptr<TsEnvScriptableObject>& EnvConfig() const { return _EnvConfig; }
  // Console lines of the environments made from now on (standard output by default).
  void SetEnvOptions(script::ScriptEnvOptions options) { m_Options = std::move(options); }

  // The launch that scripts reach through LaunchEnv: the one entered last and not yet destroyed.
  static TsEnvLaunch* Current();
  // Whether any launch of this process has created a script environment.
  static bool Started();
  // The message of the first `require('bundle')` that failed since the last reset; the host exits 1 on it.
  static const std::optional<std::string>& BundleFailure();
  static void ResetBundleFailure();

 private:
  void Replace(std::unique_ptr<script::ScriptEnv> env);
  script::ScriptEnvOptions EnvOptions() const;
  void DisposeRetired();

  std::shared_ptr<TsEnvScriptableObject> _EnvConfig;
  std::string _ConfigPath = kConfigPath;
  framework::LoadAssetCallbacks _Callbacks;
  std::unique_ptr<script::ScriptEnv> m_JsEnv;
  // Replaced environments, disposed in the next update: one of them may be running the call that replaced it.
  std::vector<std::unique_ptr<script::ScriptEnv>> m_Retired;
  std::optional<std::string> m_DebugChunk;
  script::ScriptEnvOptions m_Options;
  std::shared_ptr<TsEnvLaunch*> m_Self;
};

}  // namespace HuntGame
