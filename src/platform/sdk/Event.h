#pragma once
// An SDK event that any thread may raise, subscribe to or unsubscribe from. Raise calls a copy of the
// handler list outside the lock, in subscription order, so a handler may subscribe or unsubscribe.
#include <cstddef>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace sdk {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  int Subscribe(Handler handler) {
    std::lock_guard lock(m_Mutex);
    const int id = m_NextId++;
    m_Handlers.emplace_back(id, std::move(handler));
    return id;
  }

  void Unsubscribe(int id) {
    std::lock_guard lock(m_Mutex);
    std::erase_if(m_Handlers, [id](const auto& h) { return h.first == id; });
  }

  std::size_t SubscriberCount() const {
    std::lock_guard lock(m_Mutex);
    return m_Handlers.size();
  }

  void Raise(Args... args) const {
    std::vector<std::pair<int, Handler>> copy;
    {
      std::lock_guard lock(m_Mutex);
      copy = m_Handlers;
    }
    for (auto& [id, handler] : copy)
      if (handler) handler(args...);
  }

 private:
  mutable std::mutex m_Mutex;
  std::vector<std::pair<int, Handler>> m_Handlers;
  int m_NextId = 1;
};

}  // namespace sdk
