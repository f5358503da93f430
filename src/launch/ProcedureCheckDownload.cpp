#include "launch/ProcedureCheckDownload.h"

#include "launch/ProcedureSplash.h"
#include "platform/engine/Debug.h"

namespace HuntGame {

void ProcedureCheckDownload::OnEnter(framework::ProcedureOwner&) {
  engine::Debug::Log("---------> ProcedureCheckDownload");
}

void ProcedureCheckDownload::OnUpdate(framework::ProcedureOwner& owner, float, float) {
  ChangeState<ProcedureSplash>(owner);
}

}  // namespace HuntGame
