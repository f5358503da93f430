#include "launch/ProcedureCheckDownload.h"

#include <filesystem>

#include "launch/GameEntry.h"
#include "launch/ProcedureSplash.h"
#include "platform/engine/Debug.h"
#include "platform/framework/Files.h"
#include "platform/framework/Log.h"

namespace HuntGame {

void ProcedureCheckDownload::OnEnter(framework::ProcedureOwner&) {
  engine::Debug::Log("---------> ProcedureCheckDownload");
  framework::SettingComponent* setting = GameEntry::Setting.get();
  framework::ResourceComponent* resource = GameEntry::Resource.get();
  if (setting == nullptr || resource == nullptr) return;
  if (setting->Has("NeedUpdateVersion") && setting->GetBool("NeedUpdateVersion")) {
    // The flag stays true until a move completes, so a failed one is tried again at the next start.
    if (resource->DownloadTempFileMoveToReadWrite()) {
      setting->SetBool("NeedUpdateVersion", false);
      setting->Save();
    } else {
      framework::Log::Error("The downloaded update could not be moved into place; it is tried again at the next start.");
    }
    return;
  }
  // Leftovers of an update that did not finish are never applied.
  if (resource->DownloadTempFolder().empty()) return;
  const std::filesystem::path temp = std::filesystem::path(resource->ReadWritePath()) / resource->DownloadTempFolder();
  if (framework::Files::Exists(temp)) framework::Files::DeleteRecursive(temp);
}

void ProcedureCheckDownload::OnUpdate(framework::ProcedureOwner& owner, float, float) {
  ChangeState<ProcedureSplash>(owner);
}

}  // namespace HuntGame
