/*
 * Checks the resources on disk to choose the next procedure, and beside that looks for a newer
 * version online. The first check ends in _OnCheckResourcesComplete, whose fields OnUpdate polls.
 * The online path runs from the web request through the version list and a second check,
 * OnCheckResourcesComplete, to a download that is applied at the next start. It does not hold up
 * the launch: its event handlers stay subscribed after OnLeave, until OnDestroy.
 */
#include "launch/ProcedureCheckResources.h"

#include <algorithm>
#include <memory>

#include "launch/GameEntry.h"
#include "launch/ProcedureLaunchTsEnv.h"
#include "launch/ProcedureUpdateResources.h"
#include "launch/RunningTimePrinter.h"
#include "launch/UpdateVersionInfo.h"
#include "platform/engine/Debug.h"
#include "platform/framework/Files.h"
#include "platform/framework/Log.h"
#include "platform/framework/ResourceUpdateEventArgs.h"
#include "platform/framework/WebRequestEventArgs.h"

namespace HuntGame {

namespace {
// The resource component outlives no procedure it calls back, but a job may still be queued when the
// procedures go; the callbacks then do nothing.
template <class F>
auto Guarded(const std::shared_ptr<void>& life, F f) {
  // Holds the life token weakly, so a queued callback does not prolong it. The token dies with the
  // procedure, and a failed lock then keeps f from using its captured, dangling this.
  return [weak = std::weak_ptr<void>(life), f](auto&&... args) {
    if (weak.lock()) f(std::forward<decltype(args)>(args)...);
  };
}
}  // namespace

void ProcedureCheckResources::OnEnter(framework::ProcedureOwner& owner) {
  RunningTimePrinter::Start("ProcedureCheckResources");
  // Cleared before the check starts, so that results of an earlier entry cannot trigger a state
  // change, and so that a callback running inside CheckResources is not overwritten afterwards.
  m_CheckResourcesComplete = false;
  m_NeedUpdateResources = false;
  m_UpdateResourceCount = 0;
  m_UpdateResourceTotalCompressedLength = 0;

  // A missing entry counts as false. It is removed below once read, so a request for a local check
  // serves a single entry.
  const bool checkLocal = owner.GetData<bool>("CheckLocalResource").value_or(false);
  GameEntry::Resource->CheckResources(
      checkLocal, Guarded(Life(), [this](int moved, int removed, int count, std::int64_t length, std::int64_t compressed) {
        _OnCheckResourcesComplete(moved, removed, count, length, compressed);
      }));
  owner.RemoveData("CheckLocalResource");
  // In editor resource mode the online path is left out: no subscription and no web request. The
  // check above still leads to the next procedure.
  if (GameEntry::Base->EditorResourceMode()) return;

  m_NeedUpdateVersion = false;
  m_VersionInfo.reset();
  // Stored now and handed over by OnWebRequestSuccess if the version list has to be updated.
  // Success starts the second check with the new list.
  m_UpdateVersionListCallbacks.success = Guarded(Life(), [this](const std::string&, const std::string&) {
    framework::Log::Info("开始检查资源版本文件");
    GameEntry::Resource->CheckResources(
        false, Guarded(Life(), [this](int moved, int removed, int count, std::int64_t length, std::int64_t compressed) {
          OnCheckResourcesComplete(moved, removed, count, length, compressed);
        }));
  });
  // Captures nothing of the procedure, so it needs no guard.
  m_UpdateVersionListCallbacks.failure = [](const std::string& uri, const std::string& message) {
    framework::Log::Error("检查资源版本文件失败 URL:" + uri + " Msg:" + message);
  };
  // Comes before the request is added, so that its answer finds the handlers in place.
  Subscribe(true);

  const HuntGame::BuildInfo* build = GameEntry::BuiltinData->BuildInfo();
  // CheckVersionUrl is a pattern: {0} becomes "Android" and {1} the current user type.
  const std::string uri = framework::Log::Format(build != nullptr ? build->CheckVersionUrl : std::string(), "Android",
                                                 UpdateVersionInfo::GetInstance()->GetCurrUserType());
  // The procedure's own address travels as user data, by which the handlers recognise their
  // request.
  GameEntry::WebRequest->AddWebRequest(uri, framework::UserData::Of(this));
}

void ProcedureCheckResources::Subscribe(bool on) {
  framework::EventComponent* events = GameEntry::Event.get();
  // The flag keeps a repeated entry from subscribing the handlers twice, and OnDestroy from
  // removing handlers that were never added.
  if (events == nullptr || m_Subscribed == on) return;
  m_Subscribed = on;
  using Self = ProcedureCheckResources;
  // One table serves both directions, so whatever is subscribed is also unsubscribed; add a new
  // event here.
  const std::pair<int, framework::EventHandler> handlers[] = {
      {framework::WebRequestSuccessEventArgs::EventId, framework::EventHandler::Of(this, &Self::OnWebRequestSuccess)},
      {framework::WebRequestFailureEventArgs::EventId, framework::EventHandler::Of(this, &Self::OnWebRequestFailure)},
      {framework::ResourceUpdateStartEventArgs::EventId, framework::EventHandler::Of(this, &Self::OnResourceUpdateStart)},
      {framework::ResourceUpdateChangedEventArgs::EventId,
       framework::EventHandler::Of(this, &Self::OnResourceUpdateChanged)},
      {framework::ResourceUpdateSuccessEventArgs::EventId,
       framework::EventHandler::Of(this, &Self::OnResourceUpdateSuccess)},
      {framework::ResourceUpdateFailureEventArgs::EventId,
       framework::EventHandler::Of(this, &Self::OnResourceUpdateFailure)},
  };
  for (const auto& [id, handler] : handlers) {
    if (on) events->Subscribe(id, handler);
    else events->Unsubscribe(id, handler);
  }
}

// Result of the first check. It merely records the numbers and leaves the state change to
// OnUpdate. A count of 3 leads to ProcedureUpdateResources, a count of 0 to ProcedureLaunchTsEnv.
void ProcedureCheckResources::_OnCheckResourcesComplete(int, int, int updateCount, std::int64_t updateTotalLength,
                                                        std::int64_t updateTotalCompressedLength) {
  m_CheckResourcesComplete = true;
  m_UpdateResourceCount = updateCount;
  m_NeedUpdateResources = updateCount > 0;
  m_UpdateResourceTotalCompressedLength = updateTotalCompressedLength;
  framework::Log::Info(
      "Check resources complete, '{0}' resources need to update, compressed length is '{1}', uncompressed length is "
      "'{2}'.",
      updateCount, updateTotalCompressedLength, updateTotalLength);
}

void ProcedureCheckResources::OnUpdate(framework::ProcedureOwner& owner, float, float) {
  if (!m_CheckResourcesComplete) return;
  if (m_NeedUpdateResources) {
    // Left with the owner before the change, so that the next procedure can read them on entry.
    owner.SetData("UpdateResourceCount", m_UpdateResourceCount);
    owner.SetData("UpdateResourceTotalCompressedLength", m_UpdateResourceTotalCompressedLength);
    ChangeState<ProcedureUpdateResources>(owner);
  } else {
    ChangeState<ProcedureLaunchTsEnv>(owner);
  }
}

void ProcedureCheckResources::OnLeave(framework::ProcedureOwner&, bool) {
  // Ends the measurement begun in OnEnter; both calls must use the same name.
  RunningTimePrinter::Stop("ProcedureCheckResources");
}

void ProcedureCheckResources::OnDestroy(framework::ProcedureOwner&) { Subscribe(false); }

void ProcedureCheckResources::OnWebRequestSuccess(const void*, framework::GameEventArgs& e) {
  auto& args = static_cast<framework::WebRequestSuccessEventArgs&>(e);
  // The event reaches this handler for other requests too; those are passed over.
  if (args.GetUserData() != framework::UserData::Of(this)) return;
  const std::string& text = args.GetWebResponseBytes();
  engine::Debug::Log("版本号\n" + text);
  m_VersionInfo = VersionInfo::FromJson(text);
  // Without readable version information the online path ends here, while the launch carries on
  // with the resources it has.
  if (!m_VersionInfo) {
    framework::Log::Error("远端版本信息获取失败");
    return;
  }
  std::string prefix = m_VersionInfo->UpdatePrefixUri;
  // The prefix may come with backslashes, which a web address does not use as separators. It is
  // set before the version list is updated, which may already download from it.
  std::replace(prefix.begin(), prefix.end(), '\\', '/');
  framework::ResourceComponent& resource = *GameEntry::Resource;
  resource.SetUpdatePrefixUri(prefix);
  m_NeedUpdateVersion =
      resource.CheckVersionList(m_VersionInfo->InternalResourceVersion) == framework::CheckVersionListResult::NeedUpdate;
  // Shared through the singleton so that code outside this procedure can see the outcome.
  UpdateVersionInfo::GetInstance()->m_NeedUpdateVersion = m_NeedUpdateVersion;
  // When the list is current, nothing more happens online: the second check and the download hang
  // on the success callback of this call.
  if (m_NeedUpdateVersion)
    resource.UpdateVersionList(m_VersionInfo->VersionListLength, m_VersionInfo->VersionListHashCode,
                               m_VersionInfo->VersionListCompressedLength,
                               m_VersionInfo->VersionListCompressedHashCode, m_UpdateVersionListCallbacks);
}

// Logging is enough, since OnUpdate waits for the first check and not for this request.
void ProcedureCheckResources::OnWebRequestFailure(const void*, framework::GameEventArgs& e) {
  auto& args = static_cast<framework::WebRequestFailureEventArgs&>(e);
  if (args.GetUserData() != framework::UserData::Of(this)) return;
  framework::Log::Warning("Runtime ----------------> Check version failure, error message is '{0}'.",
                          args.ErrorMessage());
}

// Result of the second check, made after a new version list has arrived. It leaves the fields read
// by OnUpdate alone and starts the background download if at least one resource is out of date.
void ProcedureCheckResources::OnCheckResourcesComplete(int, int, int updateCount, std::int64_t updateTotalLength,
                                                       std::int64_t updateTotalCompressedLength) {
  framework::Log::Info(framework::Log::Format("资源检查结束 需要下载新资源?<color=#00EAFF>{0}</color>\n", updateCount > 0) +
                       framework::Log::Format("updateCount:{0} updateTotalCompressedLength:{1} updateTotalLength{2}",
                                              updateCount, updateTotalCompressedLength, updateTotalLength));
  if (updateCount < 1) return;
  GameEntry::Resource->UpdateResources(Guarded(Life(), [this](bool result) { OnUpdateResourcesComplete(result); }));
  m_UpdateCount = updateCount;
  m_UpdateTotalCompressedLength = updateTotalCompressedLength;
}

// On failure the settings stay untouched. Without a true "NeedUpdateVersion",
// ProcedureCheckDownload discards the download folder at the next start.
void ProcedureCheckResources::OnUpdateResourcesComplete(bool result) {
  if (!result) {
    framework::Log::Error("Runtime ----------------> Update resources complete with errors.");
    return;
  }
  framework::ResourceComponent& resource = *GameEntry::Resource;
  // "NeedUpdateVersion" makes the next start move these files; they are on disk before it is saved.
  if (!framework::Files::SyncFileSystem(resource.ReadWritePath()))
    framework::Log::Warning("The downloaded update could not be flushed to disk.");
  framework::SettingComponent& setting = *GameEntry::Setting;
  // Read by ProcedureCheckDownload, which moves the files and then clears it. Setting it earlier
  // would let a start after an interruption apply an incomplete download.
  setting.SetBool("NeedUpdateVersion", true);
  setting.SetBool("AssetsDownloaded", true);
  setting.Save();
  framework::Log::Info("Runtime ----------------> Update resources complete with no errors.");
}

void ProcedureCheckResources::OnResourceUpdateStart(const void*, framework::GameEventArgs& e) {
  auto& args = static_cast<framework::ResourceUpdateStartEventArgs&>(e);
  // A name already listed is starting over, so its length returns to 0; a second entry would count
  // the same resource twice in the total.
  if (UpdateLengthData* d = m_UpdateLengthData.Find(args.Name)) {
    d->Length = 0;
    RefreshProgress();
    return;
  }
  m_UpdateLengthData.Add(args.Name);
}

void ProcedureCheckResources::OnResourceUpdateChanged(const void*, framework::GameEventArgs& e) {
  auto& args = static_cast<framework::ResourceUpdateChangedEventArgs&>(e);
  UpdateLengthData* d = m_UpdateLengthData.Find(args.Name);
  if (d == nullptr) {
    framework::Log::Info("资源下载无效-> " + args.Name);
    return;
  }
  // Replaces the length instead of adding to it: reports of 300 and then 500 leave 500 for this
  // resource.
  d->Length = static_cast<int>(args.CurrentLength);
  RefreshProgress();
}

void ProcedureCheckResources::OnResourceUpdateSuccess(const void*, framework::GameEventArgs& e) {
  auto& args = static_cast<framework::ResourceUpdateSuccessEventArgs&>(e);
  framework::Log::Info("资源更新完成->" + args.Name);
  UpdateLengthData* d = m_UpdateLengthData.Find(args.Name);
  if (d == nullptr) {
    framework::Log::Warning("Runtime ----------------> Update resource '{0}' is invalid.", args.Name);
    return;
  }
  // Takes the full compressed length, whatever the last progress report said. The total it is
  // compared with is compressed too.
  d->Length = static_cast<int>(args.CompressedLength);
  ++m_UpdateSuccessCount;
  RefreshProgress();
}

void ProcedureCheckResources::OnResourceUpdateFailure(const void*, framework::GameEventArgs& e) {
  auto& args = static_cast<framework::ResourceUpdateFailureEventArgs&>(e);
  // With a TotalRetryCount of 3, failures at counts 0 to 2 go on to the removal below, and count 3
  // is logged as an error with the entry kept.
  if (args.RetryCount >= args.TotalRetryCount) {
    framework::Log::Error(
        "资源更新失败 ----------------> Update resource '{0}' failure from '{1}' with error message '{2}', retry "
        "count '{3}'.",
        args.Name, args.DownloadUri, args.ErrorMessage, args.RetryCount);
    return;
  }
  framework::Log::Info(
      "资源更新失败--> Update resource '{0}' failure from '{1}' with error message '{2}', retry count '{3}'.", args.Name,
      args.DownloadUri, args.ErrorMessage, args.RetryCount);
  // Dropping the entry takes its partial bytes out of the progress; a new start event adds the
  // name afresh.
  if (!m_UpdateLengthData.Remove(args.Name)) {
    framework::Log::Warning("Runtime ----------------> Update resource '{0}' is invalid.", args.Name);
    return;
  }
  RefreshProgress();
}

void ProcedureCheckResources::RefreshProgress() {
  const std::int64_t current = m_UpdateLengthData.Total();
  // Both sides become floats before dividing, as integers would give 0 until the end: 250 of 1000
  // bytes gives 0.25. The singleton receives the raw counts and lengths instead of the fraction.
  m_progressTotal = static_cast<float>(current) / static_cast<float>(m_UpdateTotalCompressedLength);
  UpdateVersionInfo::GetInstance()->SetUpdateVersion(m_UpdateSuccessCount, m_UpdateCount, current,
                                                     m_UpdateTotalCompressedLength);
  framework::Log::Info("资源下载进度 {0}", m_progressTotal);
}

}  // namespace HuntGame
