#pragma once
// Records the support calls (the app key and id as "***" in the log). The test answers the init; the
// host's set answers (true, "ok") from a worker once both the init and a callback exist.
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/sdk/CallJournal.h"
#include "platform/sdk/ISupport.h"

namespace sdk {

class SupportStandIn final : public ISupport {
 public:
  explicit SupportStandIn(std::shared_ptr<CallJournal> journal) : m_Journal(std::move(journal)) {}
  ~SupportStandIn() override;
  SupportStandIn(const SupportStandIn&) = delete;
  SupportStandIn& operator=(const SupportStandIn&) = delete;

  void EnableLogging(bool enable) override;
  void Init(std::string_view appKey, std::string_view domain, std::string_view appId,
            std::string_view language) override;
  void RegisterInitializationCallback(InitCallback callback) override;
  void Show(std::string_view entranceId) override;

  // Test side: runs the registered callbacks on the calling thread; answers how many ran.
  int CompleteInit(bool isSuccess, const std::string& message);
  void AnswerFromWorker(bool answer);
  void JoinWorkers();

 private:
  void MaybeAnswer();

  std::shared_ptr<CallJournal> m_Journal;
  std::mutex m_Mutex;
  bool m_Worker = false;
  bool m_Inited = false;
  bool m_Answered = false;
  std::vector<InitCallback> m_Callbacks;
  std::vector<std::thread> m_Workers;
};

}  // namespace sdk
