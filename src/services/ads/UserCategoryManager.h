#pragma once
// Sorts the player by how they treat ads and purchases (Blank, Iap, Ad, NoAd): on the first day once the
// session is long enough, once more on the first return on a later day, and at any time for heavy
// watchers of rewarded videos. Only NoAd players get an interstitial when full-screen panels close.
// Main thread. The stored values are read at creation, so the save store must be chosen first; a value
// that cannot be read disables the component.
#include <cstdint>
#include <memory>
#include <string>

#include "observable/PrefsProperties.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "util/DateTime.h"

namespace HuntGame {

class UserCategoryManager : public engine::Behaviour {
  ENGINE_COMPONENT(UserCategoryManager, engine::Behaviour)

 public:
  static constexpr int blankUser = 0;
  static constexpr int iapUser = 1;
  static constexpr int adUser = 2;
  static constexpr int noAdUser = 3;

  // The last one created.
  static inline engine::Ref<UserCategoryManager> instantiate;

  float firstCategoryTime = 900;
  float firstCategoryCheckInterval = 30;
  float sesionExpire = 1800;
  int day1CategoryAdUserThreshold = 1;
  int day2CategoryAdUserThreshold = 8;
  int longTimeCategoryAdUserThreshold = 10;
  std::shared_ptr<PrefsFloatProperty> sesionSustain;
  std::shared_ptr<PrefsDateTimeProperty> lastLeaveGame;
  std::shared_ptr<PrefsIntProperty> userCategory;
  std::shared_ptr<PrefsDateTimeProperty> day1Date;
  std::shared_ptr<PrefsDateTimeProperty> day2Date;
  DateTime lastShowInterstitial;
  float showInterstitialInterval = 180;
  int showInterstitialCountInterval = 3;
  int showInterstitialRemainCount = 0;
  engine::Coroutine day1CategoryDelayed;
  engine::Coroutine day2CategoryDelayed;
  std::shared_ptr<PrefsIntProperty> totalRewardVideoWatched;
  DateTime lastSesionUpdateTime;
  float nextCheckSesion = 0;

  static std::string GetUserCategoryStr(int category);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The scripts' reports: a rewarded video watched, a purchase, a full-screen panel closed.
  void AddAdCount();
  void HaveBeenIap();
  void OnCloseFullScreenPanel();

  void OnLeaveGame();
  void OnBackGame();
  void CheckUserCategory();
  void Day1Category();
  void Day2Category();
  void LongTimeCategory();
  void CheckLongTimeCategory(int total);

  // False when the stored values could not be read.
  bool Loaded() const { return m_Loaded; }

 private:
  static bool WaitUntilFaceBookInited() { return true; }
  void RefreshSesion();
  void ClearSesion();
  void StartDay1Category();
  void StartDay2Category();
  engine::Routine Day1CategoryRoutine();
  engine::Routine Day2CategoryRoutine();
  void OnPauseChanged(bool paused);

  bool m_Loaded = false;
  int m_PauseListener = 0;
  int m_TotalObserver = 0;
};

}  // namespace HuntGame
