/*
 * Plays the support SDK's asynchronous init. Init, callback registration and the switch to worker
 * mode may come in any order: each records its part under the lock, then calls MaybeAnswer, which
 * starts the answer once all three are there. A test can instead answer directly through
 * CompleteInit.
 */
#include "platform/sdk/SupportStandIn.h"

namespace sdk {

SupportStandIn::~SupportStandIn() { JoinWorkers(); }

void SupportStandIn::EnableLogging(bool enable) {
  m_Journal->Append(CallLine("Support", "EnableLogging").Bool(enable).str());
}

void SupportStandIn::Init(std::string_view appKey, std::string_view domain, std::string_view appId,
                          std::string_view language) {
  m_Journal->Append(CallLine("Support", "Init").Text(appKey).Text(domain).Text(appId).Text(language).str(),
                    CallLine("Support", "Init").Text("***").Text(domain).Text("***").Text(language).str());
  {
    std::lock_guard lock(m_Mutex);
    m_Inited = true;
  }
  // Called after the block above has released the mutex, because MaybeAnswer locks it again and
  // std::mutex is not recursive.
  MaybeAnswer();
}

void SupportStandIn::RegisterInitializationCallback(InitCallback callback) {
  m_Journal->Append(CallLine("Support", "RegisterInitializationCallback").str());
  {
    std::lock_guard lock(m_Mutex);
    m_Callbacks.push_back(std::move(callback));
  }
  MaybeAnswer();
}

void SupportStandIn::Show(std::string_view entranceId) {
  m_Journal->Append(CallLine("Support", "Show").Text(entranceId).str());
}

void SupportStandIn::MaybeAnswer() {
  std::lock_guard lock(m_Mutex);
  if (!m_Worker || !m_Inited || m_Callbacks.empty() || m_Answered) return;
  // Set under the same lock as the check, so at most one worker is started, however many calls
  // follow.
  m_Answered = true;
  // The worker gets its own copy of the callbacks and runs them without the lock, so a callback
  // may call this class.
  m_Workers.emplace_back([callbacks = m_Callbacks] {
    for (const auto& callback : callbacks)
      if (callback) callback(true, "ok");
  });
}

// Needs no earlier Init and leaves both m_Answered and the list alone, so a test can answer
// repeatedly, with success or failure.
int SupportStandIn::CompleteInit(bool isSuccess, const std::string& message) {
  std::vector<InitCallback> callbacks;
  {
    std::lock_guard lock(m_Mutex);
    callbacks = m_Callbacks;
  }
  for (const auto& callback : callbacks)
    if (callback) callback(isSuccess, message);
  return static_cast<int>(callbacks.size());
}

void SupportStandIn::AnswerFromWorker(bool answer) {
  {
    std::lock_guard lock(m_Mutex);
    m_Worker = answer;
  }
  MaybeAnswer();
}

void SupportStandIn::JoinWorkers() {
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(m_Mutex);
    workers.swap(m_Workers);
  }
  for (std::thread& t : workers)
    if (t.joinable()) t.join();
}

}  // namespace sdk
