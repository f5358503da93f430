/*
 * Fills the engine's component type table with the framework's components, each under a
 * "framework." name. Some types are registered right here by name alone, while the others go
 * through their own static RegisterType, which can attach serialised fields as well. The function
 * holds no state of its own.
 */
#include "platform/framework/FrameworkTypes.h"

#include "platform/framework/BaseComponent.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/DebuggerComponent.h"
#include "platform/framework/DownloadComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/ObjectPoolComponent.h"
#include "platform/framework/ProcedureComponent.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/framework/SettingComponent.h"
#include "platform/framework/ShellComponents.h"
#include "platform/framework/WebRequestComponent.h"

namespace framework {

void RegisterFrameworkTypes() {
  BaseComponent::RegisterType();
  // The string is the name a template refers to, so it has to stay the same even when the C++
  // class is renamed.
  engine::ComponentTypes::Register<ConfigComponent>("framework.ConfigComponent");
  engine::ComponentTypes::Register<DataNodeComponent>("framework.DataNodeComponent");
  DataTableComponent::RegisterType();
  DebuggerComponent::RegisterType();
  DownloadComponent::RegisterType();
  engine::ComponentTypes::Register<EntityComponent>("framework.EntityComponent");
  engine::ComponentTypes::Register<EventComponent>("framework.EventComponent");
  engine::ComponentTypes::Register<FileSystemComponent>("framework.FileSystemComponent");
  engine::ComponentTypes::Register<FsmComponent>("framework.FsmComponent");
  // Registers through the class because m_LocalizationHelperTypeName has to be attached as a
  // field; a bare Register call here would leave templates unable to set it.
  LocalizationComponent::RegisterType();
  engine::ComponentTypes::Register<NetworkComponent>("framework.NetworkComponent");
  ObjectPoolComponent::RegisterType();
  ProcedureComponent::RegisterType();
  ResourceComponent::RegisterType();
  SceneComponent::RegisterType();
  SettingComponent::RegisterType();
  engine::ComponentTypes::Register<SoundComponent>("framework.SoundComponent");
  UIComponent::RegisterType();
  WebRequestComponent::RegisterType();
}

}  // namespace framework
