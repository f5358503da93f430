/*
 * Logs in through the Facebook SDK and keeps the token JSON as the agent's record. OAuth moves the
 * SDK's answer to the main-thread queue, where the token is stored before complete runs; GetUserId
 * and GetToken then read that record.
 */
#include "services/signin/FacebookOAuthAgent.h"

#include "platform/sdk/Sdks.h"
#include "services/queue/MessageManager.h"

namespace HuntGame {

void FacebookOAuthAgent::OAuth(Complete complete, Failure failure) {
  MessageManager* manager = MessageManager::instance();
  // The queues are fetched here and captured, so the SDK's thread need not reach for the manager;
  // without a manager the answer is dropped.
  std::shared_ptr<ActionQueues> queues = manager != nullptr ? manager->Queues() : nullptr;
  std::weak_ptr<OAuthAgent> self = weak_from_this();
  // The SDK may answer on its own thread: the answer is handled on the main thread.
  sdk::Sdks::Facebook().LogInWithReadPermissions(Permissions, [queues, self, complete, failure] {
    if (!queues) return;
    queues->Post([self, complete, failure] {
      auto agent = self.lock();
      if (!agent) return;
      sdk::IFacebook& facebook = sdk::Sdks::Facebook();
      if (facebook.IsLoggedIn()) {
        agent->SetJsonData(facebook.CurrentAccessTokenJson());
        if (complete) complete();
      } else if (failure) {
        failure();
      }
    }, MessageManager::updateQueue);
  });
}

void FacebookOAuthAgent::LoginOut() { sdk::Sdks::Facebook().LogOut(); }

std::string FacebookOAuthAgent::GetUserId() { return Entry("user_id"); }
std::string FacebookOAuthAgent::GetToken() { return Entry("access_token"); }

}  // namespace HuntGame
