/*
 * Decides in its first update where the launch goes: with editor resources to the script
 * environment, otherwise to the resource check.
 */
#include "launch/ProcedureSplash.h"

#include "launch/GameEntry.h"
#include "launch/ProcedureCheckResources.h"
#include "launch/ProcedureLaunchTsEnv.h"
#include "platform/engine/Debug.h"
#include "platform/framework/Log.h"

namespace HuntGame {

void ProcedureSplash::OnUpdate(framework::ProcedureOwner& owner, float, float) {
  engine::Debug::Log("---------> ProcedureSplash");
  if (GameEntry::Base->EditorResourceMode()) {
    framework::Log::Info("Editor resource mode detected.");
    ChangeState<ProcedureLaunchTsEnv>(owner);
    return;
  }
  framework::Log::Info("Updatable resource mode detected.");
  // Set before the state change, so the next procedure finds it when entered.
  owner.SetData("CheckLocalResource", true);
  ChangeState<ProcedureCheckResources>(owner);
}

}  // namespace HuntGame
