/*
 * Measures play sessions and uses them, with the calendar day and the count of watched videos, to
 * set the stored player category. Awake loads the stored values; Start and each return from pause
 * go through OnBackGame, which picks either the day-2 sorting or the session check. Update repeats
 * the session check until it starts the day-1 sorting. Both sortings run in coroutines, while the
 * long-time rule runs directly whenever the video total is reported. The m_Loaded flag keeps the
 * entry points idle if loading failed.
 */
#include "services/ads/UserCategoryManager.h"

#include <exception>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "services/ads/AdMediator.h"
#include "services/analytics/AnalyticsHub.h"

namespace HuntGame {
namespace {

// One tenth of the largest float: no further session checks in this run.
constexpr float kNoMoreChecks = 3.4028235e37f;

// MinValue is the stored default and means that no date has been recorded yet.
bool IsSet(const DateTime& value) { return value > DateTime::MinValue(); }
DateTime Today() { return DateTime::Now().Date(); }

}  // namespace

// These names are joined into the analytics texts, such as NoAdToIap, so changing one changes what
// is reported.
std::string UserCategoryManager::GetUserCategoryStr(int category) {
  switch (category) {
    case blankUser: return "Blank";
    case iapUser: return "Iap";
    case adUser: return "Ad";
    case noAdUser: return "NoAd";
    default: return "Unknown";
  }
}

void UserCategoryManager::Awake() {
  // Set before loading, so it also points to a component whose load failed; callers can ask
  // Loaded.
  instantiate = this;
  engine::DontDestroyOnLoad(gameObject());
  try {
    sesionSustain = PrefsFloatProperty::Create("SesionSustain", 0.0f);
    lastLeaveGame = PrefsDateTimeProperty::Create("LastLeaveGame", DateTime::MinValue());
    userCategory = PrefsIntProperty::Create("UserCategory", 0);
    day1Date = PrefsDateTimeProperty::Create("Day1Date", DateTime::MinValue());
    day2Date = PrefsDateTimeProperty::Create("Day2Date", DateTime::MinValue());
    totalRewardVideoWatched = PrefsIntProperty::Create("TotalRewardVideoWatched", 0);
  } catch (const std::exception& e) {
    // Sorting from a half-read store would overwrite what the player earned; stay out of the way.
    engine::Debug::LogException(e, "UserCategoryManager stored values");
    sesionSustain.reset();
    lastLeaveGame.reset();
    userCategory.reset();
    day1Date.reset();
    day2Date.reset();
    totalRewardVideoWatched.reset();
    SetEnabled(false);
    return;
  }
  // Must be set before LongTimeCategory below, which returns at once while it is false.
  m_Loaded = true;
  showInterstitialRemainCount = showInterstitialCountInterval;
  lastShowInterstitial = DateTime::MinValue();
  // Written on the first run only; later runs compare today with this date.
  if (!IsSet(day1Date->Value())) day1Date->Value(Today());
  lastSesionUpdateTime = DateTime::Now();
  // Applies the rule to the total already stored; the observer added next handles later changes.
  LongTimeCategory();
  m_TotalObserver = totalRewardVideoWatched->AddObserver([this](std::int32_t total) { CheckLongTimeCategory(total); });
  m_PauseListener = engine::Application::pauseChanged().AddListener([this](bool paused) { OnPauseChanged(paused); });
}

// A cold start counts as a return, so a player killed in the background still gets the day-2 sorting.
void UserCategoryManager::Start() {
  if (m_Loaded) OnBackGame();
}

void UserCategoryManager::Update() {
  // Unscaled time keeps the checks going when the game's time scale is 0. nextCheckSesion starts
  // at 0, so the first check is due at once.
  if (m_Loaded && engine::Time::unscaledTime() >= nextCheckSesion) CheckUserCategory();
}

void UserCategoryManager::OnDestroy() {
  // The listener and the observer capture this, so they must be removed before the object goes.
  // They were added only if loading succeeded.
  if (m_Loaded) {
    engine::Application::pauseChanged().RemoveListener(m_PauseListener);
    totalRewardVideoWatched->RemoveObserver(m_TotalObserver);
  }
  // Cleared only by the component it points to, so destroying an older one leaves a newer one
  // registered.
  if (instantiate.Get() == this) instantiate = nullptr;
}

void UserCategoryManager::OnPauseChanged(bool paused) {
  if (!isActiveAndEnabled()) return;
  if (paused) OnLeaveGame();
  else OnBackGame();
}

// Adds the time since the last mark and then moves the mark, so no span is counted twice. The sum
// is stored and carries over to the next run.
void UserCategoryManager::RefreshSesion() {
  const DateTime now = DateTime::Now();
  sesionSustain->Value(sesionSustain->Value() + static_cast<float>((now - lastSesionUpdateTime).TotalSeconds()));
  lastSesionUpdateTime = now;
}

void UserCategoryManager::ClearSesion() {
  sesionSustain->Value(0.0f);
  lastSesionUpdateTime = DateTime::Now();
}

// Three outcomes: an expired session is reset and the day-1 sorting started; a short one is
// extended and checked again later; a long enough one starts the sorting. Expiry is measured from
// the stored leave time and needs more than sesionExpire seconds, so with 1800 exactly 1800 is not
// expired.
void UserCategoryManager::CheckUserCategory() {
  if (!m_Loaded) return;
  const bool expired =
      IsSet(lastLeaveGame->Value()) && (DateTime::Now() - lastLeaveGame->Value()).TotalSeconds() > sesionExpire;
  if (expired) {
    engine::Debug::Log("会话过期");
    ClearSesion();
    StartDay1Category();
    nextCheckSesion = kNoMoreChecks;
    return;
  }
  // Compares the total stored before this refresh. With a limit of 900 and a stored 890, 30 more
  // seconds are added here to give 920, and the sorting starts only at the next check.
  if (sesionSustain->Value() < firstCategoryTime) {
    engine::Debug::Log("刷新会话, 等待下次检测");
    RefreshSesion();
    nextCheckSesion = static_cast<float>(engine::Time::unscaledTime()) + firstCategoryCheckInterval;
    return;
  }
  engine::Debug::Log("会话时长足够第一次分类");
  RefreshSesion();
  StartDay1Category();
  // Stops the polling in Update; OnBackGame still calls this method directly and may set a nearer
  // time again.
  nextCheckSesion = kNoMoreChecks;
}

void UserCategoryManager::StartDay1Category() {
  // A request made while the routine is still pending is ignored, so one wait leads to one
  // sorting.
  if (!day1CategoryDelayed.IsRunning()) day1CategoryDelayed = StartCoroutine(Day1CategoryRoutine());
}

void UserCategoryManager::StartDay2Category() {
  if (!day2CategoryDelayed.IsRunning()) day2CategoryDelayed = StartCoroutine(Day2CategoryRoutine());
}

// The wait always holds, so the sorting runs from the routine scheduler, never inside the call that
// started it.
engine::Routine UserCategoryManager::Day1CategoryRoutine() {
  co_await engine::WaitUntil{&UserCategoryManager::WaitUntilFaceBookInited};
  Day1Category();
  day1CategoryDelayed = {};
}

engine::Routine UserCategoryManager::Day2CategoryRoutine() {
  co_await engine::WaitUntil{&UserCategoryManager::WaitUntilFaceBookInited};
  Day2Category();
  day2CategoryDelayed = {};
}

void UserCategoryManager::Day1Category() {
  if (!m_Loaded) return;
  engine::Debug::LogWarning("Day1Category, " + DateTime::Now().ToString());
  // Sorts only a player who is still Blank, and only on the stored first day. With a threshold of
  // 1, no watched video gives NoAd and one gives Ad.
  if (userCategory->Value() == blankUser && Today() == day1Date->Value()) {
    const int category = totalRewardVideoWatched->Value() < day1CategoryAdUserThreshold ? noAdUser : adUser;
    userCategory->Value(category);
    const std::string name = GetUserCategoryStr(category);
    AnalyticsHub::LogEvent("UserCategory", "Day1", name);
    engine::Debug::LogWarning("第一天分类:" + name);
    return;
  }
  engine::Debug::LogWarning("Today is not day1");
}

void UserCategoryManager::Day2Category() {
  if (!m_Loaded) return;
  engine::Debug::LogWarning("Day2Category, " + DateTime::Now().ToString());
  if (IsSet(day2Date->Value())) {
    engine::Debug::LogWarning("Today is not day2");
    return;
  }
  // Recording the date is what makes this sorting happen once; later calls stop at the check
  // above.
  day2Date->Value(Today());
  const int old = userCategory->Value();
  // Iap and Ad players keep their category. With a threshold of 8, a NoAd player with 7 videos is
  // reported as NoAdToNoAd, and with 8 as NoAdToAd.
  if (old != iapUser && old != adUser)
    userCategory->Value(totalRewardVideoWatched->Value() < day2CategoryAdUserThreshold ? noAdUser : adUser);
  const std::string text = GetUserCategoryStr(old) + "To" + GetUserCategoryStr(userCategory->Value());
  engine::Debug::LogWarning("第二天分类:" + text);
  AnalyticsHub::LogEvent("UserCategory", "Day2", text);
}

// Can only raise a Blank or NoAd player to Ad. Once that is done the early return holds, so the
// event is not sent again for every further video.
void UserCategoryManager::LongTimeCategory() {
  if (!m_Loaded) return;
  const int old = userCategory->Value();
  if (old == iapUser || old == adUser || totalRewardVideoWatched->Value() < longTimeCategoryAdUserThreshold) return;
  userCategory->Value(adUser);
  const std::string text = GetUserCategoryStr(old) + "To" + GetUserCategoryStr(adUser);
  engine::Debug::LogWarning("长期分类:" + text);
  AnalyticsHub::LogEvent("UserCategory", "LongTime", text);
}

void UserCategoryManager::CheckLongTimeCategory(int total) {
  if (!m_Loaded) return;
  LongTimeCategory();
  // An exact match, so passing 14 on the first day reports once instead of at each later video.
  if (Today() == day1Date->Value() && total == 14) {
    AnalyticsHub::SingularLogEvent("day1ad14");
    engine::Debug::LogError("是个广告用户" + std::to_string(total));
  }
}

void UserCategoryManager::AddAdCount() {
  if (!m_Loaded) return;
  const int total = totalRewardVideoWatched->Value() + 1;
  // Storing the total is what notifies the observer from Awake, which applies the long-time rule.
  totalRewardVideoWatched->Value(total);
  if (total == 5 || total == 10 || total == 15) AnalyticsHub::SingularLogEvent("totaladcount" + std::to_string(total));
}

// The event is built from the old category before the new one is stored. None of the sortings here
// moves a player away from Iap.
void UserCategoryManager::HaveBeenIap() {
  if (!m_Loaded) return;
  const int old = userCategory->Value();
  if (old == iapUser) {
    AnalyticsHub::LogEvent("UserCategory", "Iap", "IapToIap");
    engine::Debug::LogWarning("IapKeep");
  } else {
    AnalyticsHub::LogEvent("UserCategory", "Iap", GetUserCategoryStr(old) + "ToIap");
    engine::Debug::LogWarning("TurnToIap");
  }
  userCategory->Value(iapUser);
}

void UserCategoryManager::OnLeaveGame() {
  if (!m_Loaded) return;
  engine::Debug::LogWarning("OnLeaveGame");
  // Play time is added before the leave time is stored, so it is kept even if the game is closed
  // in the background.
  RefreshSesion();
  lastLeaveGame->Value(DateTime::Now());
}

void UserCategoryManager::OnBackGame() {
  if (!m_Loaded) return;
  engine::Debug::LogWarning("OnBackGame");
  const DateTime today = Today();
  // First return on a later day: with day 1 on the 10th and no day-2 date, a return on the 11th or
  // after lands here.
  if (IsSet(day1Date->Value()) && today > day1Date->Value().Date() && !IsSet(day2Date->Value())) {
    StartDay2Category();
  } else if (today < day1Date->Value()) {
    engine::Debug::LogWarning("Time error, force Day2Category");
    StartDay2Category();
  } else {
    CheckUserCategory();
  }
}

void UserCategoryManager::OnCloseFullScreenPanel() {
  if (!m_Loaded) return;
  // With a count interval of 3, the first two closings return here and the third goes on. If a
  // later test fails, the counter stays at or below 0, so the next closing tries again.
  if (--showInterstitialRemainCount > 0) return;
  const DateTime now = DateTime::Now();
  if ((now - lastShowInterstitial).TotalSeconds() < showInterstitialInterval) return;
  if (userCategory->Value() == noAdUser) {
    engine::Debug::LogError("弹出插屏");
    // Leaves the time and the counter untouched, so an ad that was not ready does not use up the
    // turn.
    if (!AdMediator::IsInterstitialReady()) return;
    AdMediator::ShowInterstitial({});
  }
  // Players of the other categories also reach this point without seeing an ad, so their time and
  // count start over too.
  lastShowInterstitial = now;
  showInterstitialRemainCount = showInterstitialCountInterval;
}

}  // namespace HuntGame
