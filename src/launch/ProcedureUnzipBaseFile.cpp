#include "launch/ProcedureUnzipBaseFile.h"

#include "launch/ProcedureSplash.h"
#include "platform/framework/Log.h"

namespace HuntGame {

void ProcedureUnzipBaseFile::OnEnter(framework::ProcedureOwner&) {
  framework::Log::Warning(
      "ProcedureUnzipBaseFile: unpacking the base content is not built; the package content is used as it is.");
}

void ProcedureUnzipBaseFile::OnUpdate(framework::ProcedureOwner& owner, float, float) {
  ChangeState<ProcedureSplash>(owner);
}

}  // namespace HuntGame
