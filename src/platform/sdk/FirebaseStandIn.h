#pragma once
// Records the program's Firebase calls; the test (or the host set) decides when and how the
// dependency check answers. Any thread may call either side.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdk/CallJournal.h"
#include "platform/sdk/IFirebase.h"

namespace sdk {

class FirebaseStandIn final : public IFirebase {
 public:
  explicit FirebaseStandIn(std::shared_ptr<CallJournal> journal);
  // Joins the answering worker threads.
  ~FirebaseStandIn() override;

  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) override;
  FirebaseApp DefaultInstance() override;
  void LogEvent(std::string_view name, std::span<const FirebaseParameter> parameters) override;
  void SetUserProperty(std::string_view name, std::string_view value) override;

  // Test side.
  // Runs every kept continuation once, on the calling thread; answers how many ran.
  int CompleteDependencyCheck(DependencyStatus status);
  // Later checks answer at once on the calling thread; nullopt keeps them until told.
  void AnswerAtOnce(std::optional<DependencyStatus> status);
  // Later checks answer from a worker thread owned by this stand-in; nullopt keeps them until told.
  void AnswerFromWorker(std::optional<DependencyStatus> status);
  void JoinWorkers();
  int PendingChecks() const;
  std::optional<std::string> UserProperty(std::string_view name) const;

 private:
  enum class EAnswer { Keep, AtOnce, Worker };

  std::shared_ptr<CallJournal> m_Journal;
  mutable std::mutex m_Mutex;
  EAnswer m_Answer = EAnswer::Keep;
  DependencyStatus m_Status = DependencyStatus::Available;
  std::vector<std::function<void(DependencyStatus)>> m_Pending;
  std::vector<std::thread> m_Workers;
  std::map<std::string, std::string, std::less<>> m_UserProperties;
};

}  // namespace sdk
