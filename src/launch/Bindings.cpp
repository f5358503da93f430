#include "launch/Bindings.h"

#include <stdexcept>

#include "bridge/Bindings.h"
#include "launch/ApplicationEvent.h"
#include "launch/ButtonPointEvent.h"
#include "launch/GameEntry.h"
#include "launch/ProcedureLaunch.h"
#include "launch/TsEnvLaunch.h"
#include "launch/TsEnvScriptableObject.h"
#include "launch/TsLoader.h"
#include "observable/Bindings.h"
#include "platform/packages/Bindings.h"
#include "platform/script/Binder.h"
#include "platform/script/EngineBindings.h"
#include "platform/script/Value.h"
#include "services/analytics/StaticProp.h"
#include "sim/Bindings.h"
#include "util/Bindings.h"

// Procedures are owned by the framework, not the scripts: they cross as this class, watched by their life.
template <>
struct script::LateBound<HuntGame::ProcedureBase> {
  static constexpr const char* name = "HuntGame.ProcedureBase";
};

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

template <class T>
void EntrySlot(Class<GameEntry>& entry, const char* name, const ComponentSlot<T>& slot) {
  entry.StaticProperty(name, [&slot] { return engine::Ref<T>(slot.get()); });
}

template <class T>
void BindComponentClass(script::BindingTable& table, const char* name) {
  Class<T>(table, name, script::Handle).template Base<engine::Component>();
}

// GameEntry's slots, the custom components they hold, and the procedure component's current procedure, by
// which scripts reach UseNativeDialog. The other framework components cross as engine.Component.
void BindEntry(script::BindingTable& table) {
  BindComponentClass<BuiltinDataComponent>(table, "HuntGame.BuiltinDataComponent");
  BindComponentClass<UIFormLoader>(table, "HuntGame.UIFormLoader");
  BindComponentClass<SceneLoader>(table, "HuntGame.SceneLoader");
  BindComponentClass<ApplicationEventComponent>(table, "HuntGame.ApplicationEventComponent");

  Class<ProcedureBase> procedure(table, "HuntGame.ProcedureBase", ByRef);
  procedure.info().fromRaw = [](void* p) -> script::detail::Box* {
    auto* box = new script::detail::WeakBox();
    box->ptr = p;
    box->typeKey = script::detail::TypeKey<ProcedureBase>();
    box->life = static_cast<ProcedureBase*>(p)->Life();
    return box;
  };
  procedure.Property("UseNativeDialog", &ProcedureBase::UseNativeDialog);

  Class<framework::ProcedureComponent>(table, "framework.ProcedureComponent", script::Handle)
      .Base<engine::Component>()
      .Property("CurrentProcedure", [](const framework::ProcedureComponent& self) {
        return dynamic_cast<ProcedureBase*>(self.CurrentProcedure());
      });

  Class<GameEntry> entry(table, "HuntGame.GameEntry", script::Handle);
  entry.Base<engine::Component>();
  // Read-only: only GameEntry fills its slots.
  EntrySlot(entry, "Base", GameEntry::Base);
  EntrySlot(entry, "Config", GameEntry::Config);
  EntrySlot(entry, "DataNode", GameEntry::DataNode);
  EntrySlot(entry, "DataTable", GameEntry::DataTable);
  EntrySlot(entry, "Debugger", GameEntry::Debugger);
  EntrySlot(entry, "Download", GameEntry::Download);
  EntrySlot(entry, "Entity", GameEntry::Entity);
  EntrySlot(entry, "Event", GameEntry::Event);
  EntrySlot(entry, "FileSystem", GameEntry::FileSystem);
  EntrySlot(entry, "Fsm", GameEntry::Fsm);
  EntrySlot(entry, "Localization", GameEntry::Localization);
  EntrySlot(entry, "Network", GameEntry::Network);
  EntrySlot(entry, "ObjectPool", GameEntry::ObjectPool);
  EntrySlot(entry, "Procedure", GameEntry::Procedure);
  EntrySlot(entry, "Resource", GameEntry::Resource);
  EntrySlot(entry, "Scene", GameEntry::Scene);
  EntrySlot(entry, "Setting", GameEntry::Setting);
  EntrySlot(entry, "Sound", GameEntry::Sound);
  EntrySlot(entry, "UI", GameEntry::UI);
  EntrySlot(entry, "WebRequest", GameEntry::WebRequest);
  EntrySlot(entry, "BuiltinData", GameEntry::BuiltinData);
  EntrySlot(entry, "UIFormLoader", GameEntry::UIFormLoader);
  EntrySlot(entry, "SceneLoader", GameEntry::SceneLoader);
  // A plain field: the scripts may assign it too.
  entry.StaticProperty(
      "ApplicationEvent", [] { return GameEntry::ApplicationEvent; },
      [](engine::Ref<ApplicationEventComponent> component) { GameEntry::ApplicationEvent = std::move(component); });

  // Set by the Firebase continuation on any thread; the scripts read and write it as a plain flag.
  Class<StaticProp>(table, "HuntGame.StaticProp", ByRef)
      .StaticProperty(
          "FAInit", [] { return StaticProp::FAInit.load(); }, [](bool value) { StaticProp::FAInit = value; });

  // logType is the engine's log type as a number (Error 0, Assert 1, Warning 2, Log 3, Exception 4).
  Class<ProcedureLaunch>(table, "HuntGame.ProcedureLaunch", ByRef)
      .Function("LogMultiThreadCallback",
                [](const std::string& condition, const std::string& stackTrace, engine::ELogType logType) {
                  ProcedureLaunch::LogMultiThreadCallback(condition, stackTrace, logType);
                });

  Class<ButtonPointEvent>(table, "HuntGame.ButtonPointEvent", script::Handle)
      .Base<engine::Component>()
      .Field("downAction", &ButtonPointEvent::downAction)
      .Field("upAction", &ButtonPointEvent::upAction)
      .Method("OnDown", &ButtonPointEvent::OnDown)
      .Method("OnUp", &ButtonPointEvent::OnUp);
}

}  // namespace

void RegisterLaunchBindings(script::BindingTable& table) {
  BindEntry(table);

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
      .Field("debugScript", &TsEnvScriptableObject::debugScript)
      .Field("scriptBudgetSeconds", &TsEnvScriptableObject::scriptBudgetSeconds);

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
    pkg::RegisterPackageBindings(t);
    HuntGame::RegisterUtilBindings(t);
    HuntGame::RegisterObservableBindings(t);
    HuntGame::RegisterBridgeBindings(t);
    HuntSim::RegisterSimBindings(t);
    HuntGame::RegisterLaunchBindings(t);
    return t;
  }();
  return table;
}

}  // namespace launch
