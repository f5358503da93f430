/*
 * Keeps the first snapshot of each type per object and plays them back on request. The index maps
 * an object's identity to its position in the entry list, so entries are only appended, and list
 * and index are cleared together.
 */
#include "sim/SnapshotAgent.h"

namespace HuntSim {

bool SnapshotAgent::NeedRecord(engine::GameObject* go, const SnapshotBase& snapshot) const {
  if (go == nullptr || !go->IsAlive()) return false;
  auto it = m_Index.find(engine::Ref<engine::GameObject>(go).Identity());
  if (it == m_Index.end()) return true;
  for (const auto& s : m_Entries[it->second].snapshots)
    if (s->ESnapType() == snapshot.ESnapType()) return false;
  return true;
}

void SnapshotAgent::TakeSnapshot(engine::GameObject* go, const std::shared_ptr<SnapshotBase>& snapshot) {
  if (!snapshot || !NeedRecord(go, *snapshot)) return;
  const engine::Ref<engine::GameObject> ref(go);
  // The size is the position the new entry is about to take: with two entries stored, a third
  // object gets 2.
  auto [it, added] = m_Index.emplace(ref.Identity(), m_Entries.size());
  if (added) m_Entries.push_back({ref, {}});
  snapshot->Record();
  m_Entries[it->second].snapshots.push_back(snapshot);
}

void SnapshotAgent::RevertSnapshot() {
  // By index over copies: a revert wakes objects whose callbacks may record into this agent.
  for (std::size_t i = 0; i < m_Entries.size(); ++i) {
    // Snapshots added to this object during its revert are not played back in this pass.
    const std::vector<std::shared_ptr<SnapshotBase>> snapshots = m_Entries[i].snapshots;
    for (const auto& s : snapshots)
      if (s->ESnapType() != ESnapType::Destroy) s->Revert();
    for (const auto& s : snapshots)
      if (s->ESnapType() == ESnapType::Destroy) s->Revert();
  }
}

void SnapshotAgent::ClearSnapshot() {
  m_Entries.clear();
  m_Index.clear();
}

}  // namespace HuntSim
