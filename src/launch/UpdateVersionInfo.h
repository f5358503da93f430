#pragma once
// Background-update progress for the scripts, and the user category of the version file's address. One
// instance per process, made on first use under a lock.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace HuntGame {

class UpdateVersionInfo {
 public:
  static UpdateVersionInfo* GetInstance();
  // Forgets the instance, so the next GetInstance makes and initialises a new one (framework restarts, tests).
  static void ResetInstance();

  std::string UserCategoryKey = "USER_CATEGORY_KEY";
  std::string GrayTestKey = "GRAYTESTKEY";
  bool m_NeedUpdateVersion = false;
  int m_UpdateSuccessCount = 0;
  int m_UpdateCount = 0;
  std::int64_t m_currentTotalUpdateLength = 0;
  std::string m_currentTotalUpdateLengthByte;  // byte-length text
  std::int64_t m_UpdateTotalCompressedLength = 0;
  std::string m_UpdateTotalCompressedLengthByte;
  float m_progressTotal = 1.0f;

  void Init();
  std::string UserCategory() const;
  std::string GetCurrUserType() const { return UserCategory(); }
  void ResetRanUserType() {}
  // A total of 0 gives a non-finite progress, passed on as it is.
  void SetUpdateVersion(int successCount, int updateCount, std::int64_t currentLength,
                        std::int64_t totalCompressedLength);

  // Lives exactly as long as the instance; script wrappers watch it, since ResetInstance may delete it.
  const std::shared_ptr<void>& Life() const { return m_Life; }

 private:
  std::shared_ptr<void> m_Life = std::make_shared<char>(0);
  static UpdateVersionInfo* s_Instance;
  static std::mutex s_Lock;
};

struct UpdateVersionInfoUtility {
  static UpdateVersionInfo* GetUpdateVersionInfoInstance() { return UpdateVersionInfo::GetInstance(); }
};

}  // namespace HuntGame
