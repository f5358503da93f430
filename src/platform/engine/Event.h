#pragma once
// Listener lists. Event is main-thread and guards each listener: one that throws is logged and the rest still
// run. ThreadedEvent may be used from any thread.
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"

namespace engine {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() = default;
  // A copy holds copies of the live listeners, under the same ids.
  Event(const Event& other) : m_NextId(other.m_NextId), m_Context(other.m_Context) { CopyFrom(other); }
  Event& operator=(const Event& other) {
    if (this != &other) {
      RemoveAllListeners();
      m_NextId = other.m_NextId;
      m_Context = other.m_Context;
      CopyFrom(other);
    }
    return *this;
  }

  // What a failing listener's log entry names as its context; "Event listener" until set.
  void SetListenerContext(std::string context) { m_Context = std::move(context); }

  int AddListener(Listener fn) {
    int id = m_NextId++;
    m_Listeners.push_back(std::make_unique<Entry>(Entry{id, std::move(fn), false}));
    return id;
  }

  void RemoveListener(int id) {
    for (auto& l : m_Listeners)
      if (l->id == id) l->removed = true;
    if (m_InvokeDepth == 0) Compact();
  }

  void RemoveAllListeners() {
    for (auto& l : m_Listeners) l->removed = true;
    if (m_InvokeDepth == 0) Compact();
  }

  // Removes the newest listener that `match(const Listener&)` accepts; false when none did. Callers that
  // kept no id find theirs by the callable it holds (std::function::target).
  template <class Match>
  bool RemoveLatestListener(Match&& match) {
    for (auto it = m_Listeners.rbegin(); it != m_Listeners.rend(); ++it) {
      if ((*it)->removed || !match((*it)->fn)) continue;
      (*it)->removed = true;
      if (m_InvokeDepth == 0) Compact();
      return true;
    }
    return false;
  }

  std::size_t ListenerCount() const {
    std::size_t n = 0;
    for (auto& l : m_Listeners) n += l->removed ? 0 : 1;
    return n;
  }

  // Listeners run in add order; one added during an invoke waits for the next invoke.
  void Invoke(Args... args) {
    struct Depth {
      Event* e;
      ~Depth() {
        if (--e->m_InvokeDepth == 0) e->Compact();
      }
    } depth{this};
    ++m_InvokeDepth;
    const std::size_t n = m_Listeners.size();
    for (std::size_t i = 0; i < n; ++i) {
      // Entries keep their address while the list grows, and removed ones stay until the outermost invoke
      // ends, so the listener runs in place.
      const Entry& entry = *m_Listeners[i];
      if (entry.removed) continue;
      try {
        entry.fn(args...);
      } catch (const std::exception& e) {
        ReportFailure(e.what());
      } catch (...) {
        ReportFailure("unknown exception");
      }
    }
  }

 private:
  struct Entry {
    int id;
    Listener fn;
    bool removed;
  };
  [[gnu::cold]] void ReportFailure(const char* what) const {
    Log::WriteException(ELogSource::Engine, what, m_Context.empty() ? std::string("Event listener") : m_Context);
  }
  void CopyFrom(const Event& other) {
    for (const auto& l : other.m_Listeners)
      if (!l->removed) m_Listeners.push_back(std::make_unique<Entry>(Entry{l->id, l->fn, false}));
  }
  void Compact() {
    std::erase_if(m_Listeners, [](const std::unique_ptr<Entry>& e) { return e->removed; });
  }

  std::vector<std::unique_ptr<Entry>> m_Listeners;
  int m_NextId = 1;
  int m_InvokeDepth = 0;
  std::string m_Context;
};

template <class... Args>
class ThreadedEvent {
 public:
  using Listener = std::function<void(Args...)>;

  int AddListener(Listener fn) {
    std::lock_guard lock(m_Mutex);
    int id = m_NextId++;
    m_Listeners.emplace_back(id, std::move(fn));
    return id;
  }

  void RemoveListener(int id) {
    std::lock_guard lock(m_Mutex);
    std::erase_if(m_Listeners, [id](auto& l) { return l.first == id; });
  }

  std::size_t ListenerCount() const {
    std::lock_guard lock(m_Mutex);
    return m_Listeners.size();
  }

  // Called on the invoking thread, outside the lock, on a copy of the list.
  void Invoke(Args... args) {
    std::vector<std::pair<int, Listener>> copy;
    {
      std::lock_guard lock(m_Mutex);
      if (m_Listeners.empty()) return;
      copy = m_Listeners;
    }
    for (auto& [id, fn] : copy) fn(args...);
  }

 private:
  mutable std::mutex m_Mutex;
  std::vector<std::pair<int, Listener>> m_Listeners;
  int m_NextId = 1;
};

}  // namespace engine
