/*
 * Writes a marker line to the debug log when the procedure is entered.
 */
#include "launch/ProcedureLaunchTsEnv.h"

#include "platform/engine/Debug.h"

namespace HuntGame {

void ProcedureLaunchTsEnv::OnEnter(framework::ProcedureOwner&) { engine::Debug::Log("--------> ProcedureLaunchTsEnv"); }

}  // namespace HuntGame
