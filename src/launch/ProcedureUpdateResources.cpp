/*
 * Drives a resource update from start to hand-over and shows its progress. StartUpdateResources
 * creates the form and begins the fetch; the resource events keep a list of received lengths by
 * name, and RefreshProgress turns its total into the form's text. The completion callback either
 * marks the update as done, for OnUpdate to change state in a later framework update, or sets the
 * retry timer. When the timer runs out, OnUpdate has the resources checked again and restarts the
 * fetch with the new count and size.
 */
#include "launch/ProcedureUpdateResources.h"

#include <algorithm>
#include <memory>

#include "launch/GameEntry.h"
#include "launch/ProcedureLaunchTsEnv.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/framework/ByteLengthText.h"
#include "platform/framework/FrameworkEntry.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/Log.h"
#include "platform/framework/ResourceUpdateEventArgs.h"

namespace HuntGame {

void ProcedureUpdateResources::OnEnter(framework::ProcedureOwner& owner) {
  m_UpdateResourcesComplete = false;
  m_CompletedInUpdate = -1;
  // Taken out of the owner's data once read, so a later entry cannot pick up old numbers; a
  // missing value counts as 0.
  m_UpdateCount = owner.GetData<std::int32_t>("UpdateResourceCount").value_or(0);
  owner.RemoveData("UpdateResourceCount");
  m_UpdateTotalCompressedLength = owner.GetData<std::int64_t>("UpdateResourceTotalCompressedLength").value_or(0);
  owner.RemoveData("UpdateResourceTotalCompressedLength");
  m_UpdateSuccessCount = 0;
  m_UpdateLengthData.Clear();
  m_Running = false;
  m_RetryIn = -1;
  // The handlers are in place before the fetch begins, so its first start events are not missed.
  Subscribe(true);
  // Nothing would ever ask on a carrier network; the update starts anyway, with its size said.
  if (engine::Application::internetReachability() == engine::NetworkReachability::ReachableViaCarrierDataNetwork)
    framework::Log::Info("Updating {0} resources ({1}) over a carrier data network.", m_UpdateCount,
                         framework::ByteLengthText::Format(m_UpdateTotalCompressedLength));
  StartUpdateResources({});
}

void ProcedureUpdateResources::StartUpdateResources(const framework::UserData&) {
  // This method runs for the first attempt and again for a retry; a form that is still there is
  // reused.
  if (!m_UpdateResourceForm) {
    const BuiltinDataComponent* builtin = GameEntry::BuiltinData.get();
    std::shared_ptr<engine::ObjectTemplate> tpl = builtin != nullptr ? builtin->UpdateResourceFormTemplate() : nullptr;
    engine::GameObject* copy = tpl ? engine::Instantiate(*tpl) : nullptr;
    if (copy != nullptr) m_UpdateResourceForm = copy->GetComponent<UpdateResourceForm>();
    // The form is optional: the update goes on without it, and RefreshProgress tests for it before
    // use.
    if (!m_UpdateResourceForm) framework::Log::Warning("Update resource form can not be created.");
    // Only the scripts load the default dictionary, and they have not started: the form's text needs it now.
    framework::LocalizationComponent* localization = GameEntry::Localization.get();
    if (builtin != nullptr && localization != nullptr && !localization->HasRawString("UpdateResource.Tips"))
      GameEntry::BuiltinData->InitDefaultDictionary();
  }
  framework::Log::Info("Start update resources...");
  // Set before the call: if the callback ran inside UpdateResources, setting it afterwards would
  // leave it true and the retry timer would never count down.
  m_Running = true;
  std::weak_ptr<void> life = Life();
  GameEntry::Resource->UpdateResources([this, life](bool result) {
    // The callback may come after this object is gone, so the object is touched only if the life
    // token can still be locked.
    if (life.lock()) OnUpdateResourcesComplete(result);
  });
}

void ProcedureUpdateResources::OnUpdateResourcesComplete(bool result) {
  m_Running = false;
  if (result) {
    framework::ResourceComponent& resource = *GameEntry::Resource;
    // With no temp folder the move is skipped. A move that fails is treated like a failed fetch
    // and leads to the retry.
    if (resource.DownloadTempFolder().empty() || resource.DownloadTempFileMoveToReadWrite()) {
      m_UpdateResourcesComplete = true;
      m_CompletedInUpdate = framework::FrameworkEntry::UpdateCount();
      framework::Log::Info("Update resources complete with no errors.");
      return;
    }
  }
  framework::Log::Error("Update resources complete with errors.");
  m_RetryIn = kRetrySeconds;
}

void ProcedureUpdateResources::OnUpdate(framework::ProcedureOwner& owner, float, float realElapseSeconds) {
  // The last files' success events are dispatched after the completion: leave once they have reached the form.
  if (m_UpdateResourcesComplete && framework::FrameworkEntry::UpdateCount() > m_CompletedInUpdate) {
    // An update completed in framework update 120 changes state in 121 at the earliest.
    ChangeState<ProcedureLaunchTsEnv>(owner);
    return;
  }
  // The timer stands still while a fetch or check is running, and a negative value means none is
  // set.
  if (m_Running || m_RetryIn < 0) return;
  // From 5 seconds, updates of 0.5 real seconds each bring it to 0 in the tenth, which starts the
  // check.
  m_RetryIn -= realElapseSeconds;
  if (m_RetryIn > 0) return;
  m_RetryIn = -1;
  // The check runs again first: it names what is still missing, and UpdateResources fetches the last check's.
  m_Running = true;
  std::weak_ptr<void> life = Life();
  GameEntry::Resource->CheckResources(true, [this, life](int, int, int count, std::int64_t, std::int64_t compressed) {
    if (!life.lock()) return;
    m_Running = false;
    m_UpdateCount = count;
    m_UpdateTotalCompressedLength = compressed;
    // The new totals cover only what this check reports, so the old successes and lengths must go;
    // a name left in the list would draw the warning at its next start event.
    m_UpdateSuccessCount = 0;
    m_UpdateLengthData.Clear();
    StartUpdateResources({});
  });
}

void ProcedureUpdateResources::OnLeave(framework::ProcedureOwner&, bool) {
  // The form's whole object is destroyed, and the reference is cleared so that a later entry
  // creates a new one.
  if (m_UpdateResourceForm) engine::Destroy(m_UpdateResourceForm->gameObject());
  m_UpdateResourceForm = nullptr;
  Subscribe(false);
}

void ProcedureUpdateResources::Subscribe(bool on) {
  framework::EventComponent* events = GameEntry::Event.get();
  if (events == nullptr) return;
  using Self = ProcedureUpdateResources;
  // One table serves both directions, so a handler added on entry is also among those removed in
  // OnLeave.
  const std::pair<int, framework::EventHandler> handlers[] = {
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

void ProcedureUpdateResources::OnResourceUpdateStart(const void*, framework::GameEventArgs& e) {
  auto& args = static_cast<framework::ResourceUpdateStartEventArgs&>(e);
  // A name already in the list has started before without being removed since; its length goes
  // back to 0, so bytes of the earlier try are not counted twice.
  if (UpdateLengthData* d = m_UpdateLengthData.Find(args.Name)) {
    framework::Log::Warning("Update resource '{0}' is invalid.", args.Name);
    d->Length = 0;
    RefreshProgress();
    return;
  }
  m_UpdateLengthData.Add(args.Name);
}

void ProcedureUpdateResources::OnResourceUpdateChanged(const void*, framework::GameEventArgs& e) {
  auto& args = static_cast<framework::ResourceUpdateChangedEventArgs&>(e);
  UpdateLengthData* d = m_UpdateLengthData.Find(args.Name);
  if (d == nullptr) {
    framework::Log::Warning("Update resource '{0}' is invalid.", args.Name);
    return;
  }
  // CurrentLength is taken as the amount so far, not as an increment, so it replaces the old
  // value.
  d->Length = static_cast<int>(args.CurrentLength);
  RefreshProgress();
}

void ProcedureUpdateResources::OnResourceUpdateSuccess(const void*, framework::GameEventArgs& e) {
  auto& args = static_cast<framework::ResourceUpdateSuccessEventArgs&>(e);
  framework::Log::Info("Update resource '{0}' success.", args.Name);
  UpdateLengthData* d = m_UpdateLengthData.Find(args.Name);
  if (d == nullptr) {
    framework::Log::Warning("Update resource '{0}' is invalid.", args.Name);
    return;
  }
  // Uses the full compressed size whatever the last change event reported, so a finished file
  // counts in full toward the total.
  d->Length = static_cast<int>(args.CompressedLength);
  ++m_UpdateSuccessCount;
  RefreshProgress();
}

void ProcedureUpdateResources::OnResourceUpdateFailure(const void*, framework::GameEventArgs& e) {
  auto& args = static_cast<framework::ResourceUpdateFailureEventArgs&>(e);
  const char* text = "Update resource '{0}' failure from '{1}' with error message '{2}', retry count '{3}'.";
  // With a TotalRetryCount of 3, a RetryCount of 2 is logged as information and drops the entry,
  // so the next start event adds it afresh; a RetryCount of 3 is logged as an error and leaves the
  // list as it is.
  if (args.RetryCount >= args.TotalRetryCount) {
    framework::Log::Error(text, args.Name, args.DownloadUri, args.ErrorMessage, args.RetryCount);
    return;
  }
  framework::Log::Info(text, args.Name, args.DownloadUri, args.ErrorMessage, args.RetryCount);
  if (!m_UpdateLengthData.Remove(args.Name)) {
    framework::Log::Warning("Update resource '{0}' is invalid.", args.Name);
    return;
  }
  RefreshProgress();
}

void ProcedureUpdateResources::RefreshProgress() {
  const std::int64_t current = m_UpdateLengthData.Total();
  // 3 MB received of 12 MB give 0.25. The value and the text are stored even when there is no form
  // to show them.
  m_Progress = static_cast<float>(current) / static_cast<float>(m_UpdateTotalCompressedLength);
  const framework::DownloadComponent* download = GameEntry::Download.get();
  const auto speed = static_cast<std::int64_t>(download != nullptr ? download->CurrentSpeed() : 0.0f);
  m_Description = GameEntry::Localization->GetString(
      "UpdateResource.Tips", m_UpdateSuccessCount, m_UpdateCount, framework::ByteLengthText::Format(current),
      framework::ByteLengthText::Format(m_UpdateTotalCompressedLength), m_Progress,
      framework::ByteLengthText::Format(speed));
  if (m_UpdateResourceForm) m_UpdateResourceForm->SetProgress(m_Progress, m_Description);
}

}  // namespace HuntGame
