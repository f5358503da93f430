/*
 * Fills the static component slots when the launch scene starts. The framework's slots come first,
 * then the program's own, so the two loaders are initialised with the framework lookups already
 * done. A failed framework lookup does not stop the others.
 */
#include "launch/GameEntry.h"

#include "platform/framework/FrameworkEntry.h"

namespace HuntGame {
namespace {

// Asks the framework for its component of type T; the result is stored as it is, null included.
template <class T>
T* Lookup() {
  return framework::FrameworkEntry::GetComponent<T>();
}

}  // namespace

void GameEntry::Start() {
  InitBuiltinComponents();
  InitCustomComponents();
}

void GameEntry::InitBuiltinComponents() {
  Base.Set(Lookup<framework::BaseComponent>());
  Config.Set(Lookup<framework::ConfigComponent>());
  DataNode.Set(Lookup<framework::DataNodeComponent>());
  DataTable.Set(Lookup<framework::DataTableComponent>());
  Debugger.Set(Lookup<framework::DebuggerComponent>());
  Download.Set(Lookup<framework::DownloadComponent>());
  Entity.Set(Lookup<framework::EntityComponent>());
  Event.Set(Lookup<framework::EventComponent>());
  FileSystem.Set(Lookup<framework::FileSystemComponent>());
  Fsm.Set(Lookup<framework::FsmComponent>());
  Localization.Set(Lookup<framework::LocalizationComponent>());
  Network.Set(Lookup<framework::NetworkComponent>());
  ObjectPool.Set(Lookup<framework::ObjectPoolComponent>());
  Procedure.Set(Lookup<framework::ProcedureComponent>());
  Resource.Set(Lookup<framework::ResourceComponent>());
  Scene.Set(Lookup<framework::SceneComponent>());
  Setting.Set(Lookup<framework::SettingComponent>());
  Sound.Set(Lookup<framework::SoundComponent>());
  UI.Set(Lookup<framework::UIComponent>());
  WebRequest.Set(Lookup<framework::WebRequestComponent>());
}

void GameEntry::InitCustomComponents() {
  BuiltinData.Set(Lookup<HuntGame::BuiltinDataComponent>());
  // A plain Ref rather than a slot, hence the direct assignment.
  ApplicationEvent = Lookup<ApplicationEventComponent>();
  // A missing loader throws at its Init (logged at Start); the lookups after it do not run.
  UIFormLoader.Set(Lookup<HuntGame::UIFormLoader>());
  // Each loader's slot is filled before its Init, so code that Init calls can already reach the
  // loader through GameEntry. The form loader is initialised before the scene loader is looked up,
  // so an exception here also leaves the SceneLoader slot unfilled.
  UIFormLoader->Init();
  SceneLoader.Set(Lookup<HuntGame::SceneLoader>());
  SceneLoader->Init();
}

}  // namespace HuntGame
