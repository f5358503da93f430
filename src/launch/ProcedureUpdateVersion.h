#pragma once
// Downloads the newer version list that ProcedureCheckVersion found, then checks resources against it. A failed
// download checks the local resources instead, so the procedure never waits without end.
#include "launch/ProcedureBase.h"
#include "platform/framework/ResourceComponent.h"

namespace HuntGame {

class ProcedureUpdateVersion : public ProcedureBase {
 public:
  bool UseNativeDialog() const override { return true; }
  void OnInit(framework::ProcedureOwner& owner) override;
  void OnEnter(framework::ProcedureOwner& owner) override;
  void OnUpdate(framework::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;

 private:
  bool m_UpdateVersionComplete = false;
  bool m_UpdateVersionFailed = false;
  framework::UpdateVersionListCallbacks m_UpdateVersionListCallbacks;
};

}  // namespace HuntGame
