/*
 * Registers component and procedure types by name in one pass. The lower layers register through
 * functions of their own, the launch components follow, and the procedures come last, in a
 * registry separate from that of the components. The include list is long because each template
 * registration needs the full class.
 */
#include "launch/LaunchTypes.h"

#include "bridge/TestTSBridge.h"
#include "launch/ApplicationEventComponent.h"
#include "launch/BuiltinDataComponent.h"
#include "launch/ButtonPointEvent.h"
#include "launch/DownloadCompleteForm.h"
#include "launch/GameEntry.h"
#include "launch/LauncherBackground.h"
#include "launch/UpdateResourceForm.h"
#include "launch/ProcedureCheckDownload.h"
#include "launch/ProcedureCheckResources.h"
#include "launch/ProcedureCheckVersion.h"
#include "launch/ProcedureInitResources.h"
#include "launch/ProcedureLaunch.h"
#include "launch/ProcedureLaunchTsEnv.h"
#include "launch/ProcedureNone.h"
#include "launch/ProcedureSplash.h"
#include "launch/ProcedureUnzipBaseFile.h"
#include "launch/ProcedureUpdateResources.h"
#include "launch/ProcedureUpdateVersion.h"
#include "launch/SceneLoader.h"
#include "launch/TsUIForm.h"
#include "launch/UGuiGroupHelper.h"
#include "launch/UIFormLoader.h"
#include "launch/VersionSelectForm.h"
#include "launch/WorldUIComponentCs.h"
#include "launch/WorldUIComponentCsAimUi.h"
#include "platform/framework/FrameworkTypes.h"
#include "platform/framework/ProcedureTypes.h"
#include "platform/packages/PackageTypes.h"
#include "services/ads/AdMediator.h"
#include "services/ads/AdsTypes.h"
#include "services/analytics/AnalyticsTypes.h"
#include "services/device/DeviceTypes.h"
#include "services/queue/MessageManager.h"
#include "hunt/HuntTasks.h"
#include "sim/SimTasks.h"
#include "sim/SimTypes.h"
#include "ui/UiTypes.h"

namespace HuntGame {

// A new launch component or procedure needs its include above and a registration here.
void RegisterLaunchTypes() {
  framework::RegisterFrameworkTypes();
  pkg::RegisterPackageTypes();
  // The simulation and hunt parts each register their types before their tasks.
  HuntSim::RegisterSimTypes();
  HuntSim::RegisterSimTasks();
  HuntSim::RegisterHuntTypes();
  HuntSim::RegisterHuntTasks();
  RegisterUiTypes();

  // The text is the registered name and is independent of the C++ identifier. After renaming a
  // class, keep the text, or change it together with everything that refers to the type by it.
  engine::ComponentTypes::Register<GameEntry>("HuntGame.GameEntry");
  engine::ComponentTypes::Register<ApplicationEventComponent>("HuntGame.ApplicationEventComponent");
  // Classes with a RegisterType of their own keep the name, and any fields to expose, beside the
  // class: LauncherBackground adds its defaultBackground there. A direct Register call here gives
  // the name alone.
  BuiltinDataComponent::RegisterType();
  engine::ComponentTypes::Register<HuntGame::UIFormLoader>("HuntGame.UIFormLoader");
  engine::ComponentTypes::Register<HuntGame::SceneLoader>("HuntGame.SceneLoader");
  engine::ComponentTypes::Register<HuntGame::TsUIForm>("HuntGame.TsUIForm");
  engine::ComponentTypes::Register<HuntGame::UGuiGroupHelper>("HuntGame.UGuiGroupHelper");
  WorldUIComponentCs::RegisterType();
  WorldUIComponentCsAimUi::RegisterType();
  LauncherBackground::RegisterType();
  UpdateResourceForm::RegisterType();
  // Registers under the bare name "DownloadCompleteForm", without the namespace prefix, as that
  // class stands outside HuntGame.
  DownloadCompleteForm::RegisterType();
  VersionSelectForm::RegisterType();
  engine::ComponentTypes::Register<ButtonPointEvent>("HuntGame.ButtonPointEvent");
  engine::ComponentTypes::Register<MessageManager>("HuntGame.MessageManager");
  // The queue's floor cannot name the mediator; the mediator starts when the queue does.
  MessageManager::SetCreationHook([] { AdMediator::Initialize(); });
  RegisterAdsTypes();
  RegisterAnalyticsTypes();
  RegisterDeviceTypes();
  TestTSBridge::RegisterType();

  // The order of these lines is not the order in which procedures run. Each procedure picks its
  // successor with ChangeState: ProcedureCheckDownload goes to ProcedureSplash, though it is
  // registered after it, and ProcedureCheckResources chooses between ProcedureUpdateResources and
  // ProcedureLaunchTsEnv.
  framework::ProcedureTypes::Register<ProcedureLaunch>("HuntGame.ProcedureLaunch");
  framework::ProcedureTypes::Register<ProcedureSplash>("HuntGame.ProcedureSplash");
  framework::ProcedureTypes::Register<ProcedureCheckDownload>("HuntGame.ProcedureCheckDownload");
  framework::ProcedureTypes::Register<ProcedureUnzipBaseFile>("HuntGame.ProcedureUnzipBaseFile");
  framework::ProcedureTypes::Register<ProcedureCheckResources>("HuntGame.ProcedureCheckResources");
  framework::ProcedureTypes::Register<ProcedureUpdateResources>("HuntGame.ProcedureUpdateResources");
  framework::ProcedureTypes::Register<ProcedureLaunchTsEnv>("HuntGame.ProcedureLaunchTsEnv");
  framework::ProcedureTypes::Register<ProcedureCheckVersion>("HuntGame.ProcedureCheckVersion");
  framework::ProcedureTypes::Register<ProcedureUpdateVersion>("HuntGame.ProcedureUpdateVersion");
  framework::ProcedureTypes::Register<ProcedureInitResources>("HuntGame.ProcedureInitResources");
  framework::ProcedureTypes::Register<ProcedureNone>("HuntGame.ProcedureNone");
}

}  // namespace HuntGame
