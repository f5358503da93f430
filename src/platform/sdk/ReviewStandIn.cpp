/*
 * Plays the review flow with operations that are handed out open and finished later. With workers
 * on, a new operation is finished by its own thread; otherwise it waits in a queue, one for
 * requests and one for launches, until the test completes it. The mutex guards the queues, the
 * worker list and the mode, but not the operations themselves.
 */
#include "platform/sdk/ReviewStandIn.h"

namespace sdk {

std::string_view ReviewErrorCodeName(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::ErrorUnknown: return "ErrorUnknown";
    case ReviewErrorCode::PlayStoreNotFound: return "PlayStoreNotFound";
    case ReviewErrorCode::InvalidRequest: return "InvalidRequest";
    case ReviewErrorCode::InternalError: return "InternalError";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "ErrorUnknown";
}

ReviewStandIn::~ReviewStandIn() { JoinWorkers(); }

void ReviewStandIn::CreateReviewManager() { m_Journal->Append(CallLine("Review", "CreateReviewManager").str()); }

std::shared_ptr<ReviewRequestOperation> ReviewStandIn::RequestReviewFlow() {
  m_Journal->Append(CallLine("Review", "RequestReviewFlow").str());
  auto op = std::make_shared<ReviewRequestOperation>();
  std::lock_guard lock(m_Mutex);
  // The worker shares ownership of op and does not touch this object. It may finish op before the
  // caller has even received it.
  if (m_Worker) m_Workers.emplace_back([op] { op->Finish(ReviewErrorCode::NoError, PlayReviewInfo{"dev-review"}); });
  else m_Requests.push_back(op);
  return op;
}

std::shared_ptr<ReviewLaunchOperation> ReviewStandIn::LaunchReviewFlow(const PlayReviewInfo& info) {
  m_Journal->Append(CallLine("Review", "LaunchReviewFlow").Raw(RecordText().Field("token", QuoteText(info.token)).str()).str());
  auto op = std::make_shared<ReviewLaunchOperation>();
  std::lock_guard lock(m_Mutex);
  if (m_Worker) m_Workers.emplace_back([op] { op->Finish(ReviewErrorCode::NoError); });
  else m_Launches.push_back(op);
  return op;
}

// Finishes requests in the order they were made. The operation leaves the queue under the lock,
// but Finish runs after it is released, so code that Finish sets off may call this class again.
bool ReviewStandIn::CompleteRequest(ReviewErrorCode error) {
  std::shared_ptr<ReviewRequestOperation> op;
  {
    std::lock_guard lock(m_Mutex);
    if (m_Requests.empty()) return false;
    op = std::move(m_Requests.front());
    m_Requests.pop_front();
  }
  // Only a request without error carries a review info; any other code comes with a default one.
  op->Finish(error, error == ReviewErrorCode::NoError ? PlayReviewInfo{"review-info"} : PlayReviewInfo{});
  return true;
}

bool ReviewStandIn::CompleteLaunch(ReviewErrorCode error) {
  std::shared_ptr<ReviewLaunchOperation> op;
  {
    std::lock_guard lock(m_Mutex);
    if (m_Launches.empty()) return false;
    op = std::move(m_Launches.front());
    m_Launches.pop_front();
  }
  op->Finish(error);
  return true;
}

// Affects later operations only: those already queued still wait for CompleteRequest or
// CompleteLaunch.
void ReviewStandIn::AnswerFromWorker(bool answer) {
  std::lock_guard lock(m_Mutex);
  m_Worker = answer;
}

void ReviewStandIn::JoinWorkers() {
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(m_Mutex);
    workers.swap(m_Workers);
  }
  for (std::thread& t : workers)
    if (t.joinable()) t.join();
}

}  // namespace sdk
