/*
 * Passes ad requests to registered sources and brings their results back through the message
 * manager's update queue. Initialize registers the source for the platform and fills the ordered
 * name lists; until then requests answer false and pause and resume do nothing. A show request is
 * offered down its list until a source accepts, and its callbacks are wrapped so that at most one
 * of them is posted. The lists and the source map are static state shared by all calls.
 */
#include "services/ads/AdMediator.h"

#include <algorithm>
#include <atomic>

#include "bridge/TSBridge.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "services/ads/DummySource.h"
#include "services/ads/MaxSource.h"
#include "services/analytics/AnalyticsHub.h"
#include "services/queue/MessageManager.h"

namespace HuntGame {
namespace {

// Null for a name that is listed but not registered; callers skip such entries. The pointer is
// borrowed from the map and ends with its entry.
AdSource* Find(const std::string& name) {
  auto it = AdMediator::supportedSources.find(name);
  return it == AdMediator::supportedSources.end() ? nullptr : it->second.get();
}

std::string Joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) {
    if (!out.empty()) out += ",";
    out += name;
  }
  return out;
}

// A wrapper that posts `callback` unless another wrapper of its request ran first.
AdSource::Action Wrap(std::shared_ptr<ActionQueues> queues, std::shared_ptr<std::atomic<bool>> ran,
                      AdSource::Action callback) {
  return [queues = std::move(queues), ran = std::move(ran), callback = std::move(callback)] {
    // exchange returns the old value, so just the first caller sees false. If a reward arrives and
    // then a cancel, the reward is posted and the cancel returns here, even when the two come from
    // different threads.
    if (ran->exchange(true)) return;
    // The callback is queued, not run on the source's thread. With no callback or no queues
    // nothing is posted, yet the request still counts as answered.
    if (callback && queues) queues->Post(callback, MessageManager::updateQueue);
  };
}

std::shared_ptr<ActionQueues> MainQueues() {
  // The wrappers share ownership of the queues, so a late callback from a source can still post
  // after the manager itself is gone.
  MessageManager* manager = MessageManager::instance();
  return manager != nullptr ? manager->Queues() : nullptr;
}

// Offers the request to the list in order; the source that accepts moves to the end when polling.
template <class Show>
bool Offer(std::vector<std::string>& list, bool polling, Show show) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    AdSource* source = Find(list[i]);
    // The show call is itself the attempt: false means that the source declined and the next one
    // is asked.
    if (source == nullptr || !show(*source)) continue;
    if (polling) {
      // With {a, b, c}, where a declines and b accepts, the list becomes {a, c, b}, so b is asked
      // last next time. The name is copied out because erase destroys the element, and returning
      // at once means that the shifted indexes are not used again.
      std::string name = list[i];
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      list.push_back(std::move(name));
    }
    return true;
  }
  return false;
}

bool AnyReady(const std::vector<std::string>& list, bool (AdSource::*ready)()) {
  return std::any_of(list.begin(), list.end(), [ready](const std::string& name) {
    AdSource* source = Find(name);
    return source != nullptr && (source->*ready)();
  });
}

void ForEachSource(void (AdSource::*call)()) {
  // Goes through totalSources, which holds each name once, so a source serving both kinds of ad
  // gets a single call.
  for (const std::string& name : AdMediator::totalSources)
    if (AdSource* source = Find(name)) (source->*call)();
}

}  // namespace

bool AdMediator::IsEditor() {
  const auto platform = engine::Application::platform();
  return platform == engine::RuntimePlatform::OSXEditor || platform == engine::RuntimePlatform::WindowsEditor ||
         platform == engine::RuntimePlatform::LinuxEditor;
}

void AdMediator::Initialize() {
  engine::Debug::Log("AdMediator Initializing...");
  // Cleared so that a repeated Initialize starts from an empty map; AddSource would otherwise keep
  // the old entries.
  supportedSources.clear();
  if (IsEditor()) {
    AddSource(DummySource::instance());
    interstitialSources = dummySources;
    rewardedVideoSources = dummySources;
  } else {
    AddSource(MaxSource::instance());
    // The listed names must equal what the source's name() returns, as Find looks them up by that
    // key.
    interstitialSources = {"max"};
    rewardedVideoSources = {"max"};
  }
  totalSources.clear();
  // Merges both lists without duplicates. This has to happen before ForEachSource, which would
  // otherwise find no names.
  for (const auto* list : {&interstitialSources, &rewardedVideoSources})
    for (const std::string& name : *list)
      if (std::find(totalSources.begin(), totalSources.end(), name) == totalSources.end())
        totalSources.push_back(name);
  ForEachSource(&AdSource::Initialize);
  // Set last, so on a first start requests made while the sources initialize are still turned
  // down.
  initialized = true;
}

void AdMediator::AddSource(std::shared_ptr<AdSource> source) {
  if (!source) return;
  std::string name = source->name();
  // The first source registered under a name stays; a later one is dropped.
  if (supportedSources.contains(name)) return;
  engine::Debug::Log("add global ad source: " + name);
  supportedSources.emplace(std::move(name), std::move(source));
}

bool AdMediator::IsInterstitialReady() {
  return initialized && AnyReady(interstitialSources, &AdSource::IsInterstitialReady);
}

bool AdMediator::IsRewardedVideoReady() {
  return initialized && AnyReady(rewardedVideoSources, &AdSource::IsRewardedVideoReady);
}

bool AdMediator::ShowInterstitial(Action onClose) {
  if (!initialized) return false;
  // "Check" counts every request made after initialization, "Show" below just those that a source
  // accepted.
  AnalyticsHub::LogEvent("Ads", "Interstitial", "Check");
  engine::Debug::Log("ShowInterstitial: " + Joined(interstitialSources));
  // The same wrapper goes to each source asked, with a fresh flag per request, so onClose is
  // posted at most once however many sources call it.
  const Action wrapper = Wrap(MainQueues(), std::make_shared<std::atomic<bool>>(false), std::move(onClose));
  if (!Offer(interstitialSources, interstitialSourcesPolling,
             [&](AdSource& source) { return source.ShowInterstitial(wrapper); }))
    return false;
  AnalyticsHub::LogEvent("Ads", "Interstitial", "Show");
  return true;
}

bool AdMediator::ShowRewardedVideo(Action onRewarded, Action onCanceled) {
  if (!initialized) return false;
  AnalyticsHub::LogEvent("Ads", "RewardedVideo", "Check");
  engine::Debug::Log("ShowRewardedVideo: " + Joined(rewardedVideoSources));
  auto queues = MainQueues();
  // One flag for both wrappers makes reward and cancel exclude each other within this request.
  auto ran = std::make_shared<std::atomic<bool>>(false);
  const Action rewarded = Wrap(queues, ran, std::move(onRewarded));
  const Action canceled = Wrap(queues, ran, std::move(onCanceled));
  if (!Offer(rewardedVideoSources, rewardedVideoSourcesPolling,
             [&](AdSource& source) { return source.ShowRewardedVideo(rewarded, canceled); }))
    return false;
  // An unset delegate answers false, logged once by its slot.
  AnalyticsHub::LogEvent("Ads", "RewardedVideo", TSBridge::IsHg3Unlocked() ? "ShowHg3Unlocked" : "ShowHg3Locked");
  return true;
}

void AdMediator::OnPause() {
  if (initialized) ForEachSource(&AdSource::OnPause);
}

void AdMediator::OnResume() {
  if (initialized) ForEachSource(&AdSource::OnResume);
}

void AdMediator::ResetStatics() {
  // Returns the mediator to its state before Initialize. dummySources must be filled again here
  // because Initialize copies it into both lists in the editor.
  initialized = false;
  supportedSources.clear();
  dummySources = {"dummy"};
  interstitialSourcesPolling = true;
  rewardedVideoSourcesPolling = true;
  interstitialSources.clear();
  rewardedVideoSources.clear();
  totalSources.clear();
}

}  // namespace HuntGame
