/*
 * Runs a review as a routine in two steps, request and launch, waiting for each operation without
 * blocking the caller. An error at either step is logged and ends the routine.
 */
#include "services/device/GoogleInAppReview.h"

#include <string>

#include "platform/engine/Debug.h"
#include "platform/sdk/Sdks.h"

namespace HuntGame {

void GoogleInAppReview::Awake() { Instance = this; }

void GoogleInAppReview::OpenReview() { StartCoroutine(Review()); }

engine::Routine GoogleInAppReview::Review() {
  engine::Debug::Log("OpenAndroidReview Start!");
  sdk::IReview& review = sdk::Sdks::Review();
  review.CreateReviewManager();
  const std::shared_ptr<sdk::ReviewRequestOperation> request = review.RequestReviewFlow();
  // The routine's own handle keeps the operation alive; the predicate holds no ownership, as GCC 12 may
  // destroy a co_await operand's temporaries twice.
  co_await engine::WaitUntil{[op = request.get()] { return op->IsDone(); }};
  if (request->Error() != sdk::ReviewErrorCode::NoError) {
    engine::Debug::Log("requestFlowOperation Error:" + std::string(sdk::ReviewErrorCodeName(request->Error())));
    co_return;
  }
  // The launch needs the result of the request, so the request must have ended without an error
  // first.
  const std::shared_ptr<sdk::ReviewLaunchOperation> launch = sdk::Sdks::Review().LaunchReviewFlow(request->GetResult());
  co_await engine::WaitUntil{[op = launch.get()] { return op->IsDone(); }};
  if (launch->Error() != sdk::ReviewErrorCode::NoError) {
    engine::Debug::LogError(std::string(sdk::ReviewErrorCodeName(launch->Error())));
    co_return;
  }
  // Both steps ended without an error; this does not tell whether the player wrote a review.
  engine::Debug::Log("OpenAndroidReview End!");
}

}  // namespace HuntGame
