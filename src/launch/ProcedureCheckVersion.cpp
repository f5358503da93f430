/*
 * Requests the server's version file on enter, keeps the outcome in flags set by the two web
 * request handlers, and lets OnUpdate turn those flags into the next procedure. The handlers
 * receive no owner, which ChangeState needs, so they never change state themselves. When the
 * version list must be updated, its lengths and hash codes travel to the next procedure as owner
 * data. The subscriptions last from OnEnter to OnLeave.
 */
#include "launch/ProcedureCheckVersion.h"

#include <algorithm>

#include "launch/GameEntry.h"
#include "launch/ProcedureCheckResources.h"
#include "launch/ProcedureUpdateVersion.h"
#include "platform/engine/Application.h"
#include "platform/framework/Log.h"
#include "platform/framework/WebRequestEventArgs.h"

namespace HuntGame {

void ProcedureCheckVersion::OnEnter(framework::ProcedureOwner&) {
  // The fields outlive a leave, so results of an earlier run are cleared here; a leftover flag
  // would let OnUpdate change state before the new answer arrives.
  m_VersionInfo.reset();
  m_CheckVersionComplete = false;
  m_NeedUpdateVersion = false;
  m_NetWorkFail = false;
  // Both handlers are in place before the request is added below, so its outcome cannot be missed.
  GameEntry::Event->Subscribe(framework::WebRequestSuccessEventArgs::EventId,
                              framework::EventHandler::Of(this, &ProcedureCheckVersion::OnWebRequestSuccess));
  GameEntry::Event->Subscribe(framework::WebRequestFailureEventArgs::EventId,
                              framework::EventHandler::Of(this, &ProcedureCheckVersion::OnWebRequestFailure));
  const HuntGame::BuildInfo* build = GameEntry::BuiltinData->BuildInfo();
  const std::string format = build != nullptr ? build->CheckVersionUrl : std::string();
  // The platform path fills the first placeholder and the stored GameTestVersion the second: a
  // format ending in "{0}/{1}" with the setting at "7" ends in "Android/7".
  const std::string uri =
      framework::Log::Format(format, GetPlatformPath(), GameEntry::Setting->GetString("GameTestVersion"));
  // The object's own address goes along as user data, the mark by which both handlers recognise
  // this request.
  GameEntry::WebRequest->AddWebRequest(uri, framework::UserData::Of(this));
}

void ProcedureCheckVersion::OnWebRequestSuccess(const void*, framework::GameEventArgs& e) {
  auto& args = static_cast<framework::WebRequestSuccessEventArgs&>(e);
  // The event is raised for other web requests too; an answer without this object's mark is
  // ignored.
  if (args.GetUserData() != framework::UserData::Of(this)) return;
  m_VersionInfo = VersionInfo::FromJson(args.GetWebResponseBytes());
  if (!m_VersionInfo) {
    framework::Log::Error("Parse VersionInfo failure.");
    // Counted as a network failure, so the launch goes on with the local content.
    m_NetWorkFail = true;
    m_CheckVersionComplete = true;
    return;
  }
  const HuntGame::BuildInfo* build = GameEntry::BuiltinData->BuildInfo();
  framework::Log::Info("Latest game version is '{0} ({1})', local game version is '{2} ({3})'.",
                       m_VersionInfo->LatestGameVersion, m_VersionInfo->InternalGameVersion,
                       build != nullptr ? build->GameVersion : std::string(),
                       build != nullptr ? build->InternalGameVersion : 0);
  // A forced update returns with both m_CheckVersionComplete and m_NetWorkFail still false, so
  // OnUpdate keeps waiting and the launch chain does not go on while the application quits.
  if (m_VersionInfo->ForceUpdateGame) {
    GotoUpdateApp({});
    engine::Application::Quit();
    return;
  }
  std::string prefix = m_VersionInfo->UpdatePrefixUri;
  // Backslashes become slashes to give a valid URI prefix: "res\android" turns into "res/android".
  std::replace(prefix.begin(), prefix.end(), '\\', '/');
  GameEntry::Resource->SetUpdatePrefixUri(prefix);
  m_CheckVersionComplete = true;
  m_NeedUpdateVersion = GameEntry::Resource->CheckVersionList(m_VersionInfo->InternalResourceVersion) ==
                        framework::CheckVersionListResult::NeedUpdate;
}

void ProcedureCheckVersion::OnWebRequestFailure(const void*, framework::GameEventArgs& e) {
  auto& args = static_cast<framework::WebRequestFailureEventArgs&>(e);
  if (args.GetUserData() != framework::UserData::Of(this)) return;
  // OnUpdate looks at this flag before the others, so a failed request leads to the local check
  // whatever they hold.
  m_NetWorkFail = true;
  m_CheckVersionComplete = true;
  m_NeedUpdateVersion = false;
  framework::Log::Warning("Check version failure, error message is '{0}'.", args.ErrorMessage());
}

void ProcedureCheckVersion::OnUpdate(framework::ProcedureOwner& owner, float, float) {
  if (m_NetWorkFail) {
    owner.SetData("CheckLocalResource", true);
    ChangeState<ProcedureCheckResources>(owner);
    return;
  }
  if (!m_CheckVersionComplete) return;
  // The flag becomes true only after a successful parse, so m_VersionInfo holds a value whenever
  // it is read in this branch.
  if (m_NeedUpdateVersion) {
    owner.SetData("VersionListLength", m_VersionInfo->VersionListLength);
    owner.SetData("VersionListHashCode", m_VersionInfo->VersionListHashCode);
    owner.SetData("VersionListCompressedLength", m_VersionInfo->VersionListCompressedLength);
    owner.SetData("VersionListCompressedHashCode", m_VersionInfo->VersionListCompressedHashCode);
    ChangeState<ProcedureUpdateVersion>(owner);
  } else {
    owner.SetData("CheckLocalResource", true);
    ChangeState<ProcedureCheckResources>(owner);
  }
}

void ProcedureCheckVersion::OnLeave(framework::ProcedureOwner&, bool) {
  // Leaving can happen when the event component is already gone, hence the test. The handlers are
  // named by the same object and method pairs as in OnEnter, which is how the subscriptions are
  // found again.
  if (framework::EventComponent* events = GameEntry::Event.get()) {
    events->Unsubscribe(framework::WebRequestSuccessEventArgs::EventId,
                        framework::EventHandler::Of(this, &ProcedureCheckVersion::OnWebRequestSuccess));
    events->Unsubscribe(framework::WebRequestFailureEventArgs::EventId,
                        framework::EventHandler::Of(this, &ProcedureCheckVersion::OnWebRequestFailure));
  }
}

void ProcedureCheckVersion::GotoUpdateApp(const framework::UserData&) {
  const HuntGame::BuildInfo* build = GameEntry::BuiltinData->BuildInfo();
  if (build != nullptr && !build->AndroidAppUrl.empty()) engine::Application::OpenURL(build->AndroidAppUrl);
}

}  // namespace HuntGame
