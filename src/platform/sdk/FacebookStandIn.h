#pragma once
// Records the program's Facebook calls; the test decides when initialisation completes.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sdk/CallJournal.h"
#include "platform/sdk/IFacebook.h"

namespace sdk {

class FacebookStandIn final : public IFacebook {
 public:
  explicit FacebookStandIn(std::shared_ptr<CallJournal> journal) : m_Journal(std::move(journal)) {}

  void Init(std::function<void()> onInitComplete) override;
  bool IsInitialized() const override { return m_Initialized.load(); }
  void ActivateApp() override;
  void LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                   const FacebookParameters& parameters) override;

  // The token never reaches the log.
  void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                std::function<void()> callback) override;
  bool IsLoggedIn() const override;
  std::string CurrentAccessTokenJson() const override;
  void LogOut() override;

  // Test side.
  // Sets the outcome of logins: pending ones are answered now, on the calling thread, later ones at once.
  int AnswerLogin(bool loggedIn, std::string tokenJson);
  int PendingLogins() const;
  // Marks the SDK initialised, then runs every kept completion once on the calling thread.
  int CompleteInit();
  void SetInitialized(bool initialized) { m_Initialized.store(initialized); }
  // Later Init calls complete at once, on the calling thread.
  void CompleteInitAtOnce(bool atOnce);
  int PendingInits() const;

 private:
  std::shared_ptr<CallJournal> m_Journal;
  std::atomic<bool> m_Initialized{false};
  mutable std::mutex m_Mutex;
  bool m_AtOnce = false;
  std::vector<std::function<void()>> m_Pending;
  bool m_LoginAnswered = false;
  bool m_AnswerLoggedIn = false;
  std::string m_AnswerToken;
  bool m_LoggedIn = false;
  std::string m_Token;
  std::vector<std::function<void()>> m_PendingLogins;
};

}  // namespace sdk
