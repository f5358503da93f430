#pragma once
// The last procedure of the launch chain; it stays current for the rest of the run and holds the script
// environment (see TsEnvLaunch).
#include "launch/ProcedureBase.h"
#include "launch/TsEnvLaunch.h"

namespace HuntGame {

class ProcedureLaunchTsEnv : public ProcedureBase {
 public:
  bool UseNativeDialog() const override { return true; }
  void OnEnter(framework::ProcedureOwner& owner) override { m_Launch.Enter(owner); }
  void OnUpdate(framework::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override {
    m_Launch.Update(owner, elapseSeconds, realElapseSeconds);
  }
  void OnLeave(framework::ProcedureOwner& owner, bool isShutdown) override { m_Launch.Leave(owner, isShutdown); }
  void OnDestroy(framework::ProcedureOwner& owner) override { m_Launch.Destroy(owner); }
  TsEnvLaunch& Launch() { return m_Launch; }

 private:
  TsEnvLaunch m_Launch;
};

}  // namespace HuntGame
