#pragma once
// The editor's source: every ad is "shown" at once.
#include <memory>

#include "services/ads/AdSource.h"

namespace HuntGame {

class DummySource final : public AdSource {
 public:
  static const std::shared_ptr<DummySource>& instance();
  static void ResetStatics();

  std::string name() const override { return "dummy"; }
  void Initialize() override;
  bool IsInterstitialReady() override { return true; }
  bool ShowInterstitial(Action onClose) override;
  bool IsRewardedVideoReady() override { return true; }
  // onCanceled is never run.
  bool ShowRewardedVideo(Action onRewarded, Action onCanceled) override;
  void OnPause() override {}
  void OnResume() override {}
};

}  // namespace HuntGame
