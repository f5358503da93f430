#pragma once
// The components one per-engine system steps in a frame phase, in the order they were enabled. A member
// removed during the step leaves a hole that is swept after it, so no member is skipped or stepped twice;
// members added during the step wait for the next frame. A stepped class T holds `SteppedList<T>* m_System`
// and `std::size_t m_SystemIndex`, and befriends SteppedList<T>.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"

namespace engine {

template <class T>
class SteppedList {
 public:
  SteppedList(Engine& engine, EFramePhase phase, std::string name) : m_Engine(engine) {
    m_Hook = engine.AddPhaseHook(phase, 0, std::move(name), [this] { StepAll(); });
  }
  virtual ~SteppedList() {
    m_Engine.RemovePhaseHook(m_Hook);
    for (T* member : m_List)
      if (member != nullptr) member->m_System = nullptr;
  }
  SteppedList(const SteppedList&) = delete;
  SteppedList& operator=(const SteppedList&) = delete;

  void Add(T& member) {
    member.m_System = this;
    member.m_SystemIndex = m_List.size();
    m_List.push_back(&member);
  }
  void Remove(T& member) {
    if (member.m_System != this) return;
    m_List[member.m_SystemIndex] = nullptr;
    member.m_System = nullptr;
    ++m_Stale;
  }

 protected:
  // Called for each member that is active and enabled.
  virtual void StepOne(T& member, const TimeState& time) = 0;

 private:
  void StepAll() {
    const TimeState& time = m_Engine.time();
    const std::size_t n = m_List.size();
    for (std::size_t i = 0; i < n; ++i) {
      T* member = m_List[i];
      if (member != nullptr && member->isActiveAndEnabled()) StepOne(*member, time);
    }
    if (m_Stale > 0) {
      std::erase(m_List, nullptr);
      for (std::size_t i = 0; i < m_List.size(); ++i) m_List[i]->m_SystemIndex = i;
      m_Stale = 0;
    }
  }

  Engine& m_Engine;
  int m_Hook = 0;
  std::vector<T*> m_List;
  std::size_t m_Stale = 0;
};

}  // namespace engine
