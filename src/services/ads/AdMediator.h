#pragma once
// The static front for interstitials and rewarded videos, main thread only. Each request's callbacks
// are wrapped so that a source running a wrapper, on any thread, only posts the callback to
// MessageManager's update queue. The wrappers of one request share a flag: the first to run posts.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/ads/AdSource.h"

namespace HuntGame {

class AdMediator {
 public:
  using Action = AdSource::Action;

  static constexpr bool debugInEditor = true;
  static inline bool initialized = false;
  static inline std::map<std::string, std::shared_ptr<AdSource>> supportedSources;
  static inline std::vector<std::string> dummySources{"dummy"};
  static inline bool interstitialSourcesPolling = true;
  static inline bool rewardedVideoSourcesPolling = true;
  static inline std::vector<std::string> interstitialSources;
  static inline std::vector<std::string> rewardedVideoSources;
  // Every name of either list, each once, interstitial names first.
  static inline std::vector<std::string> totalSources;

  // Starts over: a new registry, the lists from the platform, every source initialised.
  static void Initialize();
  static void AddSource(std::shared_ptr<AdSource> source);
  static bool IsInterstitialReady();
  static bool IsRewardedVideoReady();
  static bool ShowInterstitial(Action onClose);
  static bool ShowRewardedVideo(Action onRewarded, Action onCanceled);
  static void OnPause();
  static void OnResume();

  // The editor platforms use the dummy source; every other platform MAX.
  static bool IsEditor();
  // Back to the initial values (tests).
  static void ResetStatics();
};

}  // namespace HuntGame
