/*
 * Journals Facebook calls and holds initialisation and login callbacks until they are answered, or
 * runs them at once when told to. The two queues and the login state share m_Mutex, while the
 * initialised flag is atomic. Callbacks run after the lock is released and the new state is set,
 * so they may call back into this object.
 */
#include "platform/sdk/FacebookStandIn.h"

namespace sdk {

void FacebookStandIn::Init(std::function<void()> onInitComplete) {
  m_Journal->Append(CallLine("Facebook", "Init").str());
  {
    std::lock_guard lock(m_Mutex);
    if (!m_AtOnce) {
      m_Pending.push_back(std::move(onInitComplete));
      return;
    }
  }
  // Set before the callback, which would otherwise still see IsInitialized() as false.
  m_Initialized.store(true);
  if (onInitComplete) onInitComplete();
}

void FacebookStandIn::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                               std::function<void()> callback) {
  std::string list;
  // Permissions a and b give ["a", "b"] in the journal; none gives [].
  for (const std::string& p : permissions) list += (list.empty() ? "" : ", ") + QuoteText(p);
  m_Journal->Append(CallLine("Facebook", "LogInWithReadPermissions").Raw("[" + list + "]").str());
  {
    std::lock_guard lock(m_Mutex);
    if (!m_LoginAnswered) {
      m_PendingLogins.push_back(std::move(callback));
      return;
    }
    // Applies the answer AnswerLogin stored. A refused login clears the token, even if one was
    // supplied with the answer.
    m_LoggedIn = m_AnswerLoggedIn;
    m_Token = m_AnswerLoggedIn ? m_AnswerToken : std::string();
  }
  if (callback) callback();
}

bool FacebookStandIn::IsLoggedIn() const {
  std::lock_guard lock(m_Mutex);
  return m_LoggedIn;
}

std::string FacebookStandIn::CurrentAccessTokenJson() const {
  std::lock_guard lock(m_Mutex);
  return m_Token;
}

// The stored answer survives, so a login after this can succeed at once.
void FacebookStandIn::LogOut() {
  m_Journal->Append(CallLine("Facebook", "LogOut").str());
  std::lock_guard lock(m_Mutex);
  m_LoggedIn = false;
  m_Token.clear();
}

int FacebookStandIn::AnswerLogin(bool loggedIn, std::string tokenJson) {
  std::vector<std::function<void()>> pending;
  {
    std::lock_guard lock(m_Mutex);
    m_LoginAnswered = true;
    m_AnswerLoggedIn = loggedIn;
    m_AnswerToken = std::move(tokenJson);
    pending.swap(m_PendingLogins);
    // With no login waiting, the answer is only stored and the current login state stays unchanged
    // until the next login.
    if (!pending.empty()) {
      m_LoggedIn = loggedIn;
      m_Token = loggedIn ? m_AnswerToken : std::string();
    }
  }
  for (auto& callback : pending)
    if (callback) callback();
  // Counts empty callbacks too, since they were also waiting logins.
  return static_cast<int>(pending.size());
}

int FacebookStandIn::PendingLogins() const {
  std::lock_guard lock(m_Mutex);
  return static_cast<int>(m_PendingLogins.size());
}

void FacebookStandIn::ActivateApp() { m_Journal->Append(CallLine("Facebook", "ActivateApp").str()); }

void FacebookStandIn::LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                                  const FacebookParameters& parameters) {
  ParameterListText list;
  for (const FacebookParameter& p : parameters) {
    std::string value;
    // The type prefix keeps integer 3 (i32:3) distinct from text "3".
    if (const auto* text = std::get_if<std::string>(&p.value)) value = QuoteText(*text);
    else if (const auto* i = std::get_if<std::int32_t>(&p.value)) value = TypedI32(*i);
    else value = TypedF32(std::get<float>(p.value));
    list.Entry(p.name, value);
  }
  CallLine line("Facebook", "LogAppEvent");
  line.Text(name);
  // A missing sum is written as null, so the parameter list stays the third argument.
  if (valueToSum) line.F32(*valueToSum);
  else line.Raw("null");
  m_Journal->Append(line.Raw(list.str()).str());
}

int FacebookStandIn::CompleteInit() {
  std::vector<std::function<void()>> pending;
  {
    std::lock_guard lock(m_Mutex);
    // Swapping empties the queue under the lock, so each completion is taken once; an Init made
    // from inside a completion waits for the next call unless at-once mode is on.
    pending.swap(m_Pending);
  }
  m_Initialized.store(true);
  for (auto& completion : pending)
    if (completion) completion();
  return static_cast<int>(pending.size());
}

// Completions already waiting are not run by this; they still need CompleteInit.
void FacebookStandIn::CompleteInitAtOnce(bool atOnce) {
  std::lock_guard lock(m_Mutex);
  m_AtOnce = atOnce;
}

int FacebookStandIn::PendingInits() const {
  std::lock_guard lock(m_Mutex);
  return static_cast<int>(m_Pending.size());
}

}  // namespace sdk
