/*
 * Stands in for a real ad network: a show runs its success callback before it returns and reports
 * true.
 */
#include "services/ads/DummySource.h"

#include "platform/engine/Debug.h"

namespace HuntGame {
namespace {
std::shared_ptr<DummySource>& Shared() {
  static std::shared_ptr<DummySource> shared = std::make_shared<DummySource>();
  return shared;
}
}  // namespace

const std::shared_ptr<DummySource>& DummySource::instance() { return Shared(); }
// Refills the shared slot, so references from instance() see the new object while copied pointers
// keep the old one.
void DummySource::ResetStatics() { Shared() = std::make_shared<DummySource>(); }

void DummySource::Initialize() { engine::Debug::Log("[DummySource] initialized"); }

bool DummySource::ShowInterstitial(Action onClose) {
  if (onClose) onClose();
  return true;
}

bool DummySource::ShowRewardedVideo(Action onRewarded, Action) {
  if (onRewarded) onRewarded();
  return true;
}

}  // namespace HuntGame
