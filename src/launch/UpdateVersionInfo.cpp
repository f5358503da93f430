/*
 * Keeps the process-wide record of update progress and prepares the stored user category. The
 * first GetInstance creates the object, runs Init against the settings component and only then
 * publishes the pointer. SetUpdateVersion overwrites counters, byte texts and fraction together.
 */
#include "launch/UpdateVersionInfo.h"

#include <atomic>

#include "launch/GameEntry.h"
#include "platform/engine/Debug.h"
#include "platform/framework/ByteLengthText.h"

namespace HuntGame {
namespace {

// Read without the lock on the fast path; written only under it.
std::atomic<UpdateVersionInfo*> g_Published{nullptr};

}  // namespace

UpdateVersionInfo* UpdateVersionInfo::s_Instance = nullptr;
std::mutex UpdateVersionInfo::s_Lock;

UpdateVersionInfo* UpdateVersionInfo::GetInstance() {
  // Pairs with the release store below: a thread that sees the pointer also sees what Init wrote.
  if (UpdateVersionInfo* ready = g_Published.load(std::memory_order_acquire)) return ready;
  std::lock_guard lock(s_Lock);
  // Checked again under the lock, since another thread may have made the instance while this one
  // waited.
  if (s_Instance == nullptr) {
    s_Instance = new UpdateVersionInfo();
    // Runs with s_Lock held; the mutex is not recursive, so Init must not call GetInstance.
    s_Instance->Init();
    g_Published.store(s_Instance, std::memory_order_release);
  }
  return s_Instance;
}

void UpdateVersionInfo::ResetInstance() {
  std::lock_guard lock(s_Lock);
  // Unpublished before the delete, so new callers go to the lock instead of getting the dying
  // object.
  g_Published.store(nullptr, std::memory_order_release);
  delete s_Instance;
  s_Instance = nullptr;
}

void UpdateVersionInfo::Init() {
  framework::BaseComponent* base = GameEntry::Base.get();
  if (base != nullptr && base->EditorResourceMode()) return;
  framework::SettingComponent* setting = GameEntry::Setting.get();
  if (setting == nullptr) return;
  // Only a flag other than 1 clears the category; later runs keep what is stored.
  if (!setting->Has(GrayTestKey) || setting->GetInt(GrayTestKey) != 1) {
    setting->SetInt(GrayTestKey, 1);
    // No test categories to draw from.
    setting->SetString(UserCategoryKey, "");
  }
  setting->Save();
  const std::string category = UserCategory();
  if (category.empty()) engine::Debug::Log("当前没有进行灰度版本测试");
  else engine::Debug::Log("灰度版本测试进行中... 这个是" + category + "用户");
}

std::string UpdateVersionInfo::UserCategory() const {
  framework::SettingComponent* setting = GameEntry::Setting.get();
  return setting != nullptr ? setting->GetString(UserCategoryKey) : std::string();
}

void UpdateVersionInfo::SetUpdateVersion(int successCount, int updateCount, std::int64_t currentLength,
                                         std::int64_t totalCompressedLength) {
  m_UpdateSuccessCount = successCount;
  m_UpdateCount = updateCount;
  m_currentTotalUpdateLength = currentLength;
  m_UpdateTotalCompressedLength = totalCompressedLength;
  m_currentTotalUpdateLengthByte = framework::ByteLengthText::Format(currentLength);
  m_UpdateTotalCompressedLengthByte = framework::ByteLengthText::Format(totalCompressedLength);
  // Cast before dividing to keep the fraction: 50 of 200 bytes gives 0.25, not 0.
  m_progressTotal = static_cast<float>(currentLength) / static_cast<float>(totalCompressedLength);
}

}  // namespace HuntGame
