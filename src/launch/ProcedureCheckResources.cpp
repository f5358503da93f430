#include "launch/ProcedureCheckResources.h"

#include "launch/ProcedureLaunchTsEnv.h"
#include "launch/RunningTimePrinter.h"
#include "platform/framework/Log.h"

namespace HuntGame {

void ProcedureCheckResources::OnEnter(framework::ProcedureOwner& owner) {
  RunningTimePrinter::Start("ProcedureCheckResources");
  // The flag would choose the version list to check against; it is taken so that it does not linger.
  owner.RemoveData("CheckLocalResource");
  framework::Log::Warning(
      "ProcedureCheckResources: the resource check, the version check and resource updates are not built; "
      "going on with the local content.");
}

void ProcedureCheckResources::OnUpdate(framework::ProcedureOwner& owner, float, float) {
  ChangeState<ProcedureLaunchTsEnv>(owner);
}

void ProcedureCheckResources::OnLeave(framework::ProcedureOwner&, bool) {
  RunningTimePrinter::Stop("ProcedureCheckResources");
}

}  // namespace HuntGame
