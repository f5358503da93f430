#pragma once
// Applies a background update of the previous run, then goes to the splash. Only the update procedures write
// "NeedUpdateVersion", and they are not built yet, so there is never anything to apply.
#include "launch/ProcedureBase.h"

namespace HuntGame {

class ProcedureCheckDownload : public ProcedureBase {
 public:
  bool UseNativeDialog() const override { return true; }
  void OnEnter(framework::ProcedureOwner& owner) override;
  void OnUpdate(framework::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
};

}  // namespace HuntGame
