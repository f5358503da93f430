#pragma once
// What every ad source offers the mediator. Called on the main thread; the actions a source is handed
// may be run by it on any thread.
#include <functional>
#include <string>

namespace HuntGame {

class AdSource {
 public:
  using Action = std::function<void()>;

  virtual ~AdSource() = default;
  virtual std::string name() const = 0;
  virtual void Initialize() = 0;
  virtual bool IsInterstitialReady() = 0;
  virtual bool ShowInterstitial(Action onClose) = 0;
  virtual bool IsRewardedVideoReady() = 0;
  virtual bool ShowRewardedVideo(Action onRewarded, Action onCanceled) = 0;
  virtual void OnPause() = 0;
  virtual void OnResume() = 0;
};

}  // namespace HuntGame
