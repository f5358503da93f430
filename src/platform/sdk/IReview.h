#pragma once
// The Google Play in-app review SDK. Its operations finish on a thread of the SDK; IsDone is safe to
// poll from the main thread, and Error and result are read once it answers true.
#include <atomic>
#include <memory>
#include <string>
#include <string_view>

namespace sdk {

enum class ReviewErrorCode { NoError, ErrorUnknown, PlayStoreNotFound, InvalidRequest, InternalError };
std::string_view ReviewErrorCodeName(ReviewErrorCode code);

struct PlayReviewInfo {
  std::string token;
};

template <class Result>
class ReviewOperation {
 public:
  bool IsDone() const { return m_Done.load(std::memory_order_acquire); }
  ReviewErrorCode Error() const { return m_Error; }
  const Result& GetResult() const { return m_Result; }
  // SDK side, once.
  void Finish(ReviewErrorCode error, Result result = {}) {
    m_Error = error;
    m_Result = std::move(result);
    m_Done.store(true, std::memory_order_release);
  }

 private:
  std::atomic<bool> m_Done{false};
  ReviewErrorCode m_Error = ReviewErrorCode::NoError;
  Result m_Result{};
};

struct NoResult {};
using ReviewRequestOperation = ReviewOperation<PlayReviewInfo>;
using ReviewLaunchOperation = ReviewOperation<NoResult>;

class IReview {
 public:
  virtual ~IReview() = default;
  virtual void CreateReviewManager() = 0;
  virtual std::shared_ptr<ReviewRequestOperation> RequestReviewFlow() = 0;
  virtual std::shared_ptr<ReviewLaunchOperation> LaunchReviewFlow(const PlayReviewInfo& info) = 0;
};

}  // namespace sdk
