/*
 * Starts the version list download on entry and waits for its outcome in OnUpdate. The callbacks,
 * set in OnInit and handed over at each entry, only raise a flag; the state change is left to
 * OnUpdate, which has the owner at hand.
 */
#include "launch/ProcedureUpdateVersion.h"

#include "launch/GameEntry.h"
#include "launch/ProcedureCheckResources.h"
#include "platform/framework/Log.h"

namespace HuntGame {

void ProcedureUpdateVersion::OnInit(framework::ProcedureOwner&) {
  m_UpdateVersionListCallbacks.success = [this](const std::string&, const std::string& uri) {
    m_UpdateVersionComplete = true;
    framework::Log::Info("Update version list from '{0}' success.", uri);
  };
  m_UpdateVersionListCallbacks.failure = [this](const std::string& uri, const std::string& message) {
    framework::Log::Warning("Update version list from '{0}' failure, error message is '{1}'.", uri, message);
    m_UpdateVersionFailed = true;
  };
}

void ProcedureUpdateVersion::OnEnter(framework::ProcedureOwner& owner) {
  // Cleared before the request, or an answer given during the call would be lost.
  m_UpdateVersionComplete = false;
  m_UpdateVersionFailed = false;
  auto read = [&](const char* key) {
    // A missing value reads as 0.
    const int value = owner.GetData<int>(key).value_or(0);
    owner.RemoveData(key);
    return value;
  };
  const int length = read("VersionListLength");
  const int hash = read("VersionListHashCode");
  const int compressedLength = read("VersionListCompressedLength");
  const int compressedHash = read("VersionListCompressedHashCode");
  GameEntry::Resource->UpdateVersionList(length, hash, compressedLength, compressedHash, m_UpdateVersionListCallbacks);
}

void ProcedureUpdateVersion::OnUpdate(framework::ProcedureOwner& owner, float, float) {
  if (m_UpdateVersionComplete) {
    // CheckLocalResource is what tells the two outcomes apart for the next procedure: false after
    // a download, true after a failure.
    owner.SetData("CheckLocalResource", false);
    ChangeState<ProcedureCheckResources>(owner);
  } else if (m_UpdateVersionFailed) {
    owner.SetData("CheckLocalResource", true);
    ChangeState<ProcedureCheckResources>(owner);
  }
}

}  // namespace HuntGame
