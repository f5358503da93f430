#include "launch/Bindings.h"

#include <stdexcept>

#include "bridge/Bindings.h"
#include "launch/ApplicationEvent.h"
#include "launch/TsEnvLaunch.h"
#include "launch/TsEnvScriptableObject.h"
#include "launch/TsLoader.h"
#include "platform/script/Binder.h"
#include "platform/script/EngineBindings.h"
#include "sim/Bindings.h"

namespace HuntGame {

namespace {

using script::ByRef;
using script::Class;
using script::Defaults;
using script::Delegate;

// A listener whose environment has gone stays in the event (listeners are never removed) and does nothing.
template <class... A>
std::function<void(A...)> Listener(Delegate<void(A...)> action) {
  return [action = std::move(action)](A... args) {
    if (action.IsSet()) action(args...);
  };
}

}  // namespace

void RegisterLaunchBindings(script::BindingTable& table) {
  // Scripts start a further environment through the running procedure, like its own LaunchEnv.
  Class<TsEnvLaunch>(table, "HuntGame.ProcedureLaunchTsEnv", ByRef)
      .Function(
          "LaunchEnv",
          [](std::shared_ptr<TsLoader> loader, const std::string& chunk, int port) {
            TsEnvLaunch* launch = TsEnvLaunch::Current();
            if (launch == nullptr) throw std::logic_error("ProcedureLaunchTsEnv is not running");
            if (!loader) throw std::invalid_argument("LaunchEnv: the loader is null");
            launch->LaunchEnv(std::move(loader), chunk, port);
          },
          Defaults(-1));

  Class<TsLoader>(table, "HuntGame.TsLoader", ByRef)
      .Ctor<std::string>()
      .Method("FileExists", &TsLoader::FileExists)
      .Method("ReadFile",
              [](TsLoader& self, const std::string& filepath) {
                std::string debugpath;
                return self.ReadFile(filepath, debugpath);
              })
      .Method("GetScriptDebugPath", &TsLoader::GetScriptDebugPath);

  Class<TsEnvScriptableObject>(table, "HuntGame.TsEnvScriptableObject", ByRef)
      .Ctor<>()
      .Field("assetBundlePath", &TsEnvScriptableObject::assetBundlePath)
      .Field("chunk", &TsEnvScriptableObject::chunk)
      .Field("debugDirectory", &TsEnvScriptableObject::debugDirectory)
      .Field("debuggerPort", &TsEnvScriptableObject::debuggerPort)
      .Field("debugScript", &TsEnvScriptableObject::debugScript);

  Class<ApplicationEvent>(table, "HuntGame.ApplicationEvent", ByRef)
      .Function("AddListener_OnDisposeTsEnv",
                [](Delegate<void()> action) { ApplicationEvent::AddListener_OnDisposeTsEnv(Listener(std::move(action))); })
      .Function("Call_OnDisposeTsEnv", &ApplicationEvent::Call_OnDisposeTsEnv)
      .Function("AddListener_OnUpdate",
                [](Delegate<void(float, float)> action) {
                  ApplicationEvent::AddListener_OnUpdate(Listener(std::move(action)));
                })
      .Function("Call_OnUpdate", &ApplicationEvent::Call_OnUpdate)
      .Function("AddListener_OnApplicationFocus",
                [](Delegate<void(bool)> action) {
                  ApplicationEvent::AddListener_OnApplicationFocus(Listener(std::move(action)));
                })
      .Function("Call_OnApplicationFocus", &ApplicationEvent::Call_OnApplicationFocus);
}

}  // namespace HuntGame

namespace launch {

const script::BindingTable& RegisterAllBindings() {
  static const script::BindingTable table = [] {
    script::BindingTable t;
    script::RegisterEngineBindings(t);
    HuntGame::RegisterBridgeBindings(t);
    HuntSim::RegisterSimBindings(t);
    HuntGame::RegisterLaunchBindings(t);
    return t;
  }();
  return table;
}

}  // namespace launch
