#pragma once
// Records the review calls; the test finishes the oldest open operation, the host's set from workers.
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/sdk/CallJournal.h"
#include "platform/sdk/IReview.h"

namespace sdk {

class ReviewStandIn final : public IReview {
 public:
  explicit ReviewStandIn(std::shared_ptr<CallJournal> journal) : m_Journal(std::move(journal)) {}
  ~ReviewStandIn() override;
  ReviewStandIn(const ReviewStandIn&) = delete;
  ReviewStandIn& operator=(const ReviewStandIn&) = delete;

  void CreateReviewManager() override;
  std::shared_ptr<ReviewRequestOperation> RequestReviewFlow() override;
  std::shared_ptr<ReviewLaunchOperation> LaunchReviewFlow(const PlayReviewInfo& info) override;

  // Test side: false when none is open.
  bool CompleteRequest(ReviewErrorCode error);
  bool CompleteLaunch(ReviewErrorCode error);
  // Every later operation finishes without error on a worker thread.
  void AnswerFromWorker(bool answer);
  void JoinWorkers();

 private:
  std::shared_ptr<CallJournal> m_Journal;
  std::mutex m_Mutex;
  bool m_Worker = false;
  std::deque<std::shared_ptr<ReviewRequestOperation>> m_Requests;
  std::deque<std::shared_ptr<ReviewLaunchOperation>> m_Launches;
  std::vector<std::thread> m_Workers;
};

}  // namespace sdk
