#pragma once
// Chooses between editor resource mode (straight to the script environment) and the updatable mode (the
// resource check, asked to check the local resources).
#include "launch/ProcedureBase.h"

namespace HuntGame {

class ProcedureSplash : public ProcedureBase {
 public:
  bool UseNativeDialog() const override { return true; }
  void OnUpdate(framework::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
};

}  // namespace HuntGame
