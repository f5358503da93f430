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
    // While an invoke runs, the running listener lives in m_Listeners, so that list must not move.
    if (m_InvokeDepth == 0)
      m_Listeners.push_back(Entry{std::move(fn), id, false});
    else
      AddPending(Entry{std::move(fn), id, false});
    return id;
  }

  void RemoveListener(int id) {
    for (auto& l : m_Listeners)
      if (l.id == id) MarkRemoved(l);
    for (auto& l : m_Pending)
      if (l->id == id) MarkRemoved(*l);
    if (m_InvokeDepth == 0) Compact();
  }

  void RemoveAllListeners() {
    for (auto& l : m_Listeners) MarkRemoved(l);
    for (auto& l : m_Pending) MarkRemoved(*l);
    if (m_InvokeDepth == 0) Compact();
  }

  // Removes the newest listener that `match(const Listener&)` accepts; false when none did. Callers that
  // kept no id find theirs by the callable it holds (std::function::target).
  template <class Match>
  bool RemoveLatestListener(Match&& match) {
    Entry* found = nullptr;
    for (auto it = m_Pending.rbegin(); it != m_Pending.rend() && found == nullptr; ++it)
      if (!(*it)->removed && match((*it)->fn)) found = it->get();
    for (auto it = m_Listeners.rbegin(); it != m_Listeners.rend() && found == nullptr; ++it)
      if (!it->removed && match(it->fn)) found = &*it;
    if (found == nullptr) return false;
    MarkRemoved(*found);
    if (m_InvokeDepth == 0) Compact();
    return true;
  }

  std::size_t ListenerCount() const {
    std::size_t n = 0;
    for (auto& l : m_Listeners) n += l.removed ? 0 : 1;
    for (auto& l : m_Pending) n += l->removed ? 0 : 1;
    return n;
  }

  // Listeners run in add order; one added during an invoke is first heard by the next invoke to start,
  // a nested one included.
  void Invoke(Args... args) {
    struct Depth {
      Event* e;
      ~Depth() {
        if (--e->m_InvokeDepth == 0) e->Compact();
      }
    } depth{this};
    ++m_InvokeDepth;
    // Neither list moves an entry while any invoke runs (adds go to the boxed pending list, removed ones
    // stay marked until the outermost invoke ends), so each listener runs in place.
    const std::size_t n = m_Listeners.size();
    const std::size_t pending = m_Pending.size();
    for (std::size_t i = 0; i < n; ++i) Run(m_Listeners[i], args...);
    for (std::size_t i = 0; i < pending; ++i) Run(*m_Pending[i], args...);
  }

 private:
  struct Entry {
    Listener fn;
    int id;
    bool removed;
  };
  void Run(const Entry& entry, Args&... args) const {
    if (entry.removed) return;
    try {
      entry.fn(args...);
    } catch (const std::exception& e) {
      ReportFailure(e.what());
    } catch (...) {
      ReportFailure("unknown exception");
    }
  }
  [[gnu::cold]] void ReportFailure(const char* what) const {
    Log::WriteException(ELogSource::Engine, what, m_Context.empty() ? std::string("Event listener") : m_Context);
  }
  [[gnu::cold]] void AddPending(Entry entry) {
    m_Pending.push_back(std::make_unique<Entry>(std::move(entry)));
    m_Dirty = true;
  }
  void MarkRemoved(Entry& entry) {
    entry.removed = true;
    m_Dirty = true;
  }
  void CopyFrom(const Event& other) {
    for (const auto& l : other.m_Listeners)
      if (!l.removed) AddCopy(l);
    for (const auto& l : other.m_Pending)
      if (!l->removed) AddCopy(*l);
  }
  void AddCopy(const Entry& l) {
    if (m_InvokeDepth == 0)
      m_Listeners.push_back(Entry{l.fn, l.id, false});
    else
      AddPending(Entry{l.fn, l.id, false});
  }
  // Drops removed entries and moves the pending ones to the end of the list; only outside any invoke.
  void Compact() {
    if (!m_Dirty) return;
    m_Dirty = false;
    std::erase_if(m_Listeners, [](const Entry& e) { return e.removed; });
    for (auto& l : m_Pending)
      if (!l->removed) m_Listeners.push_back(std::move(*l));
    m_Pending.clear();
  }

  std::vector<Entry> m_Listeners;
  std::vector<std::unique_ptr<Entry>> m_Pending;
  int m_NextId = 1;
  int m_InvokeDepth = 0;
  bool m_Dirty = false;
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
