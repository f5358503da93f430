#pragma once
// The foreground update: fetches the resources that the local check found missing or damaged, moves them into
// place at once and starts the scripts. The scripts never start on content that failed its check: after a
// failed update the procedure stays and asks again every kRetrySeconds of real time.
#include <cstdint>
#include <string>
#include <vector>

#include "launch/ProcedureBase.h"
#include "launch/UpdateLengthData.h"
#include "launch/UpdateResourceForm.h"
#include "platform/engine/Ref.h"
#include "platform/framework/UserData.h"

namespace framework {
class GameEventArgs;
}

namespace HuntGame {

class ProcedureUpdateResources : public ProcedureBase {
 public:
  static constexpr float kRetrySeconds = 5.0f;

  using UpdateLengthData = HuntGame::UpdateLengthData;

  bool UseNativeDialog() const override { return true; }
  void OnEnter(framework::ProcedureOwner& owner) override;
  void OnUpdate(framework::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
  void OnLeave(framework::ProcedureOwner& owner, bool isShutdown) override;

  void StartUpdateResources(const framework::UserData& userData);
  // The progress text of "UpdateResource.Tips" last shown, and its progress.
  const std::string& Description() const { return m_Description; }
  float Progress() const { return m_Progress; }
  UpdateResourceForm* Form() const { return m_UpdateResourceForm.Get(); }

 private:
  void OnUpdateResourcesComplete(bool result);
  void OnResourceUpdateStart(const void* sender, framework::GameEventArgs& e);
  void OnResourceUpdateChanged(const void* sender, framework::GameEventArgs& e);
  void OnResourceUpdateSuccess(const void* sender, framework::GameEventArgs& e);
  void OnResourceUpdateFailure(const void* sender, framework::GameEventArgs& e);
  void RefreshProgress();
  void Subscribe(bool on);

  bool m_UpdateResourcesComplete = false;
  std::int64_t m_CompletedInUpdate = -1;  // the framework update in which it completed
  int m_UpdateCount = 0;
  std::int64_t m_UpdateTotalCompressedLength = 0;
  int m_UpdateSuccessCount = 0;
  UpdateLengthList m_UpdateLengthData;
  bool m_Running = false;
  float m_RetryIn = -1;  // real seconds until the next attempt after a failure; < 0: none due
  std::string m_Description;
  float m_Progress = 0;
  engine::Ref<UpdateResourceForm> m_UpdateResourceForm;
};

}  // namespace HuntGame
