#pragma once
// The snapshots one root behaviour (and its sub-behaviours) recorded, per object in recording order.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/GameObject.h"
#include "sim/Snapshots.h"

namespace HuntSim {

class SnapshotAgent {
 public:
  struct Entry {
    engine::Ref<engine::GameObject> go;
    std::vector<std::shared_ptr<SnapshotBase>> snapshots;
  };

  // Records when NeedRecord says so: the snapshot's Record runs and it joins the object's list.
  void TakeSnapshot(engine::GameObject* go, const std::shared_ptr<SnapshotBase>& snapshot);
  // False for an absent or destroyed object, or one that holds a snapshot of the same type already.
  bool NeedRecord(engine::GameObject* go, const SnapshotBase& snapshot) const;
  // Per object in the order first recorded: the other types first, then the Destroy type, each in list
  // order. The snapshots stay recorded.
  void RevertSnapshot();
  void ClearSnapshot();

  // Keyed by object identity, in insertion order.
  const std::vector<Entry>& mSnapshotsDic() const { return m_Entries; }

 private:
  std::vector<Entry> m_Entries;
  std::unordered_map<std::uint64_t, std::size_t> m_Index;
};

}  // namespace HuntSim
