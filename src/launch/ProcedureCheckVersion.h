#pragma once
// Asks the server's version file; a newer version list goes to ProcedureUpdateVersion, anything else to the
// local resource check. An unparsable file counts as a network failure; a forced game update opens the store
// page and quits.
#include <optional>

#include "launch/ProcedureBase.h"
#include "launch/VersionInfo.h"
#include "platform/framework/EventHandler.h"
#include "platform/framework/UserData.h"

namespace HuntGame {

class ProcedureCheckVersion : public ProcedureBase {
 public:
  bool UseNativeDialog() const override { return true; }
  void OnEnter(framework::ProcedureOwner& owner) override;
  void OnUpdate(framework::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
  void OnLeave(framework::ProcedureOwner& owner, bool isShutdown) override;

  static const char* GetPlatformPath() { return "Android"; }
  // Opens the build record's AndroidAppUrl when it is set.
  void GotoUpdateApp(const framework::UserData& userData);

 private:
  void OnWebRequestSuccess(const void* sender, framework::GameEventArgs& e);
  void OnWebRequestFailure(const void* sender, framework::GameEventArgs& e);

  bool m_CheckVersionComplete = false;
  bool m_NeedUpdateVersion = false;
  std::optional<VersionInfo> m_VersionInfo;
  bool m_NetWorkFail = false;
};

}  // namespace HuntGame
