#pragma once
// Checks the local resources against the installed version list and, at the same time, asks the content
// server for its version file. Damaged or missing local files go to the foreground update; a newer version list
// is downloaded and its resources fetched in the background while the game runs, for the next start. The
// event handlers outlive the leave, since that background work finishes under later procedures; they go at
// OnDestroy.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "launch/ProcedureBase.h"
#include "launch/UpdateLengthData.h"
#include "launch/VersionInfo.h"
#include "platform/framework/ResourceComponent.h"

namespace framework {
class GameEventArgs;
}

namespace HuntGame {

class ProcedureCheckResources : public ProcedureBase {
 public:
  bool UseNativeDialog() const override { return true; }
  void OnEnter(framework::ProcedureOwner& owner) override;
  void OnUpdate(framework::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
  void OnLeave(framework::ProcedureOwner& owner, bool isShutdown) override;
  void OnDestroy(framework::ProcedureOwner& owner) override;

  float ProgressTotal() const { return m_progressTotal; }

 private:
  void _OnCheckResourcesComplete(int movedCount, int removedCount, int updateCount, std::int64_t updateTotalLength,
                                 std::int64_t updateTotalCompressedLength);
  void OnCheckResourcesComplete(int movedCount, int removedCount, int updateCount, std::int64_t updateTotalLength,
                                std::int64_t updateTotalCompressedLength);
  void OnUpdateResourcesComplete(bool result);
  void OnWebRequestSuccess(const void* sender, framework::GameEventArgs& e);
  void OnWebRequestFailure(const void* sender, framework::GameEventArgs& e);
  void OnResourceUpdateStart(const void* sender, framework::GameEventArgs& e);
  void OnResourceUpdateChanged(const void* sender, framework::GameEventArgs& e);
  void OnResourceUpdateSuccess(const void* sender, framework::GameEventArgs& e);
  void OnResourceUpdateFailure(const void* sender, framework::GameEventArgs& e);
  void RefreshProgress();
  void Subscribe(bool on);

  bool m_CheckResourcesComplete = false;
  bool m_NeedUpdateResources = false;
  int m_UpdateResourceCount = 0;
  std::int64_t m_UpdateResourceTotalCompressedLength = 0;
  bool m_NeedUpdateVersion = false;
  std::optional<VersionInfo> m_VersionInfo;
  framework::UpdateVersionListCallbacks m_UpdateVersionListCallbacks;
  UpdateLengthList m_UpdateLengthData;
  int m_UpdateSuccessCount = 0;
  std::int64_t m_UpdateTotalCompressedLength = 0;
  int m_UpdateCount = 0;
  float m_progressTotal = 0;
  bool m_Subscribed = false;
};

}  // namespace HuntGame
