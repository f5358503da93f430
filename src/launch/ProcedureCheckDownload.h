#pragma once
// Applies a background update of the previous run, then goes to the splash. A failed or interrupted update is
// not resumed: its download folder is discarded and the next check starts it again from the beginning.
#include "launch/ProcedureBase.h"

namespace HuntGame {

class ProcedureCheckDownload : public ProcedureBase {
 public:
  bool UseNativeDialog() const override { return true; }
  void OnEnter(framework::ProcedureOwner& owner) override;
  void OnUpdate(framework::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
};

}  // namespace HuntGame
