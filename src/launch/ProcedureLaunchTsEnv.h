#pragma once
// The last procedure of the launch chain; it stays current for the rest of the run. Starting the script
// environment comes with the script host.
#include "launch/ProcedureBase.h"

namespace HuntGame {

class ProcedureLaunchTsEnv : public ProcedureBase {
 public:
  bool UseNativeDialog() const override { return true; }
  void OnEnter(framework::ProcedureOwner& owner) override;
};

}  // namespace HuntGame
