/*
 * Starts the support SDK with the app's settings, reports how the start went and opens its screen
 * on demand. The constructor fills the fields from ServiceSettings, Awake passes them to the SDK
 * and registers a callback, and the answer reaches OnAIHelpInitializedCallback by way of the
 * update queue.
 */
#include "services/device/AIHelpUtil.h"

#include <cstdio>

#include "platform/engine/Ref.h"
#include "platform/sdk/Sdks.h"
#include "services/queue/MessageManager.h"
#include "util/ServiceSettings.h"

namespace HuntGame {

AIHelpUtil::AIHelpUtil()
    : appKey(ServiceKit::ServiceSettings::Current().aihelpAppKey),
      domain(ServiceKit::ServiceSettings::Current().aihelpDomain),
      androidAppId(ServiceKit::ServiceSettings::Current().aihelpAndroidAppId),
      iosAppId(ServiceKit::ServiceSettings::Current().aihelpIosAppId) {}

void AIHelpUtil::Awake() {
  sdk::ISupport& support = sdk::Sdks::Support();
  support.EnableLogging(true);
  // iosAppId is not used here; the start takes the Android id.
  support.Init(appKey, domain, androidAppId, "en");
  MessageManager* manager = MessageManager::instance();
  std::shared_ptr<ActionQueues> queues = manager != nullptr ? manager->Queues() : nullptr;
  engine::Ref<AIHelpUtil> self(this);
  support.RegisterInitializationCallback([queues, self](bool isSuccess, std::string message) {
    if (!queues) return;
    queues->Post([self, isSuccess, message = std::move(message)] {
      // The component may be destroyed before the queue runs; the handle then gives null and the
      // answer is ignored.
      if (AIHelpUtil* util = self.Get()) util->OnAIHelpInitializedCallback(isSuccess, message);
    }, MessageManager::updateQueue);
  });
}

void AIHelpUtil::OnAIHelpInitializedCallback(bool isSuccess, const std::string& message) {
  std::fputs("AIHelp init isSuccess ", stdout);
  std::fputs(isSuccess ? "True" : "False", stdout);
  std::fputs("AIHelp init message ", stdout);
  std::fputs(message.c_str(), stdout);
  std::fflush(stdout);
}

void AIHelpUtil::showOperation() { sdk::Sdks::Support().Show("E001"); }

}  // namespace HuntGame
