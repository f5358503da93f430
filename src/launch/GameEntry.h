#pragma once
// The entry component of the launch scene: at start it looks up every framework component once and keeps it
// in a static slot, so that all other code reaches the framework as GameEntry::Resource, GameEntry::Setting
// and so on. It must start before the framework enters its first procedure.
#include "launch/ApplicationEventComponent.h"
#include "launch/BuiltinDataComponent.h"
#include "launch/ComponentSlot.h"
#include "launch/SceneLoader.h"
#include "launch/UIFormLoader.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/DownloadComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/ObjectPoolComponent.h"
#include "platform/framework/ProcedureComponent.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/framework/SettingComponent.h"
#include "platform/framework/ShellComponents.h"
#include "platform/framework/WebRequestComponent.h"

namespace HuntGame {

class GameEntry : public engine::Behaviour {
  ENGINE_COMPONENT(GameEntry, engine::Behaviour)

  GameEntry() = default;

  void Start() override;

  // Built-in components, in lookup order. Written only by GameEntry; a missing component leaves its slot empty.
  static inline ComponentSlot<framework::BaseComponent> Base{"Base"};
  static inline ComponentSlot<framework::ConfigComponent> Config{"Config"};
  static inline ComponentSlot<framework::DataNodeComponent> DataNode{"DataNode"};
  static inline ComponentSlot<framework::DataTableComponent> DataTable{"DataTable"};
  static inline ComponentSlot<framework::DebuggerComponent> Debugger{"Debugger"};
  static inline ComponentSlot<framework::DownloadComponent> Download{"Download"};
  static inline ComponentSlot<framework::EntityComponent> Entity{"Entity"};
  static inline ComponentSlot<framework::EventComponent> Event{"Event"};
  static inline ComponentSlot<framework::FileSystemComponent> FileSystem{"FileSystem"};
  static inline ComponentSlot<framework::FsmComponent> Fsm{"Fsm"};
  static inline ComponentSlot<framework::LocalizationComponent> Localization{"Localization"};
  static inline ComponentSlot<framework::NetworkComponent> Network{"Network"};
  static inline ComponentSlot<framework::ObjectPoolComponent> ObjectPool{"ObjectPool"};
  static inline ComponentSlot<framework::ProcedureComponent> Procedure{"Procedure"};
  static inline ComponentSlot<framework::ResourceComponent> Resource{"Resource"};
  static inline ComponentSlot<framework::SceneComponent> Scene{"Scene"};
  static inline ComponentSlot<framework::SettingComponent> Setting{"Setting"};
  static inline ComponentSlot<framework::SoundComponent> Sound{"Sound"};
  static inline ComponentSlot<framework::UIComponent> UI{"UI"};
  static inline ComponentSlot<framework::WebRequestComponent> WebRequest{"WebRequest"};

  // Custom components.
  static inline ComponentSlot<HuntGame::BuiltinDataComponent> BuiltinData{"BuiltinData"};
  static inline ComponentSlot<HuntGame::UIFormLoader> UIFormLoader{"UIFormLoader"};
  static inline ComponentSlot<HuntGame::SceneLoader> SceneLoader{"SceneLoader"};

  // A plain field: the scripts may assign it too.
  static inline engine::Ref<ApplicationEventComponent> ApplicationEvent;

  static void InitBuiltinComponents();
  static void InitCustomComponents();
};

}  // namespace HuntGame
