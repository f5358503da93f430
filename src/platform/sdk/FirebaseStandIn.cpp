/*
 * Writes the Firebase calls to the shared journal and gives dependency checks an answer chosen
 * beforehand. The mode in force when a check arrives decides whether its continuation is kept, run
 * on the caller's thread or run on a worker; kept ones wait for CompleteDependencyCheck. One mutex
 * guards the mode, the status, the kept continuations, the workers and the user properties, and it
 * is released before a continuation runs on the calling thread or workers are joined.
 */
#include "platform/sdk/FirebaseStandIn.h"

#include "platform/sdk/NumberText.h"

namespace sdk {

std::string_view DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavilableMissing: return "UnavilableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached only by a value outside the enumerators, for example one cast from an integer.
  return "UnavailableOther";
}

FirebaseStandIn::FirebaseStandIn(std::shared_ptr<CallJournal> journal) : m_Journal(std::move(journal)) {}

// Continuations still kept at this point are destroyed without being run.
FirebaseStandIn::~FirebaseStandIn() { JoinWorkers(); }

void FirebaseStandIn::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
  m_Journal->Append(CallLine("Firebase", "CheckAndFixDependenciesAsync").str());
  std::unique_lock lock(m_Mutex);
  switch (m_Answer) {
    case EAnswer::Keep:
      m_Pending.push_back(std::move(continuation));
      return;
    case EAnswer::AtOnce: {
      const DependencyStatus status = m_Status;
      // The mutex is not recursive, so a continuation that called SetUserProperty with the lock
      // still held would deadlock. The status is copied first because another thread may change it
      // after this.
      lock.unlock();
      if (continuation) continuation(status);
      return;
    }
    case EAnswer::Worker:
      // The status is captured by value, so a later change of the answer does not reach a worker
      // already started.
      m_Workers.emplace_back([status = m_Status, continuation = std::move(continuation)] {
        if (continuation) continuation(status);
      });
      return;
  }
}

FirebaseApp FirebaseStandIn::DefaultInstance() {
  m_Journal->Append(CallLine("Firebase", "DefaultInstance").str());
  return FirebaseApp{"[DEFAULT]"};
}

void FirebaseStandIn::LogEvent(std::string_view name, std::span<const FirebaseParameter> parameters) {
  ParameterListText list;
  for (const FirebaseParameter& p : parameters) {
    std::string value;
    if (const auto* text = std::get_if<std::string>(&p.value)) value = QuoteText(*text);
    else if (const auto* i = std::get_if<std::int64_t>(&p.value)) value = TypedI64(*i);
    else value = TypedF64(std::get<double>(p.value));
    list.Entry(p.name, value);
  }
  m_Journal->Append(CallLine("Firebase", "LogEvent").Text(name).Raw(list.str()).str());
}

void FirebaseStandIn::SetUserProperty(std::string_view name, std::string_view value) {
  m_Journal->Append(CallLine("Firebase", "SetUserProperty").Text(name).Text(value).str());
  std::lock_guard lock(m_Mutex);
  m_UserProperties.insert_or_assign(std::string(name), std::string(value));
}

int FirebaseStandIn::CompleteDependencyCheck(DependencyStatus status) {
  std::vector<std::function<void(DependencyStatus)>> pending;
  {
    std::lock_guard lock(m_Mutex);
    // Swapping the list out lets the continuations run unlocked and makes each run once. A check
    // made by one of them lands in the now empty m_Pending and waits for the next completion.
    pending.swap(m_Pending);
  }
  for (auto& continuation : pending)
    if (continuation) continuation(status);
  return static_cast<int>(pending.size());
}

void FirebaseStandIn::AnswerAtOnce(std::optional<DependencyStatus> status) {
  std::lock_guard lock(m_Mutex);
  m_Answer = status ? EAnswer::AtOnce : EAnswer::Keep;
  if (status) m_Status = *status;
}

void FirebaseStandIn::AnswerFromWorker(std::optional<DependencyStatus> status) {
  std::lock_guard lock(m_Mutex);
  m_Answer = status ? EAnswer::Worker : EAnswer::Keep;
  if (status) m_Status = *status;
}

void FirebaseStandIn::JoinWorkers() {
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(m_Mutex);
    // Joined outside the lock, because a worker's continuation may itself need m_Mutex to finish.
    workers.swap(m_Workers);
  }
  for (std::thread& t : workers)
    if (t.joinable()) t.join();
}

int FirebaseStandIn::PendingChecks() const {
  std::lock_guard lock(m_Mutex);
  return static_cast<int>(m_Pending.size());
}

std::optional<std::string> FirebaseStandIn::UserProperty(std::string_view name) const {
  std::lock_guard lock(m_Mutex);
  // The map's transparent std::less<> allows the search by string_view without building a
  // std::string.
  auto it = m_UserProperties.find(name);
  if (it == m_UserProperties.end()) return std::nullopt;
  return it->second;
}

}  // namespace sdk
