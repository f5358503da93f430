#pragma once
// Checks the local resources and asks the content server for a newer version. Neither is built yet: the
// procedure takes the check flag it was handed, says once what is missing and goes on to the script
// environment, writing no setting.
#include "launch/ProcedureBase.h"

namespace HuntGame {

class ProcedureCheckResources : public ProcedureBase {
 public:
  bool UseNativeDialog() const override { return true; }
  void OnEnter(framework::ProcedureOwner& owner) override;
  void OnUpdate(framework::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
  void OnLeave(framework::ProcedureOwner& owner, bool isShutdown) override;
};

}  // namespace HuntGame
