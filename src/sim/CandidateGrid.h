#pragma once
// A uniform grid in x and z over the animals of a candidate list, so that a frame's many searchers over one
// list read only the cells near them. A grid is built on the first search of a frame and reused while the
// list's entries, the frame and every transform are unchanged; flags and liveness are read at each search.
// The answers are those of a plain scan over the list: the same entry, with the same tie rules.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "sim/AnimalActor.h"
#include "sim/HuntActor.h"

namespace HuntSim {

class CandidateGrid {
 public:
  using List = std::vector<engine::Ref<HuntActor>>;
  // Below this a scan is as quick as building.
  static constexpr std::size_t kMinEntries = 48;

  // The grid over `list` now; null when a plain scan should be used instead (a short list, or a position
  // that is not finite).
  static const CandidateGrid* For(const List& list);
  // Drops every kept grid (tests that rebuild a world within one frame).
  static void Reset();

  // The lowest list index whose animal passes `accept` and lies closer than `range` to `from`
  // (`!(distance >= range)`, as the scan tests it); -1 for none.
  template <class Accept>
  int FirstWithin(const engine::Vector3& from, float range, Accept accept) const;
  // The index of the nearest animal passing `accept`, the lowest index among equals; -1 for none.
  template <class Accept>
  int Nearest(const engine::Vector3& from, Accept accept) const;

  // The index of the farthest animal passing `accept`, the highest index among equals; -1 for none.
  template <class Accept>
  int Farthest(const engine::Vector3& from, Accept accept) const;

  AnimalActor* At(int index) const { return Live(index); }

 private:
  bool Matches(const List& list, std::int64_t frame, std::uint64_t stamp) const;
  bool Build(const List& list, std::int64_t frame, std::uint64_t stamp);
  AnimalActor* Live(int index) const {
    HuntActor* actor = m_Refs[index].Get();
    return actor != nullptr && actor->gameObject() != nullptr ? static_cast<AnimalActor*>(actor) : nullptr;
  }
  // Cell coordinate of a world x or z, unclamped.
  double CellX(float x) const { return (static_cast<double>(x) - m_MinX) / m_Cell; }
  double CellZ(float z) const { return (static_cast<double>(z) - m_MinZ) / m_Cell; }
  // Outside these the grid would need huge cell numbers; the answer then comes from a walk over all entries.
  bool Near(const engine::Vector3& p) const {
    return std::isfinite(p.x) && std::isfinite(p.z) && std::fabs(CellX(p.x)) < 1e6 && std::fabs(CellZ(p.z)) < 1e6;
  }
  // The cells at Chebyshev distance r from cell (cx, cz) that lie in the grid.
  template <class Visit>
  void Ring(long long cx, long long cz, long long r, Visit& visit) const;
  template <class Visit>
  void Cell(int cx, int cz, Visit visit) const {
    const int c = cz * m_Nx + cx;
    for (int k = m_Start[c]; k < m_Start[c + 1]; ++k)
      if (!visit(m_Order[k])) return;
  }

  std::int64_t m_Frame = -1;
  std::uint64_t m_Stamp = 0;
  bool m_Usable = false;
  List m_Refs;                            // the list as built
  std::vector<engine::Vector3> m_Pos;     // per list index; only animals' entries are read
  std::vector<int> m_Animals;             // list indices of live animals, ascending
  std::vector<int> m_Start;               // per cell, into m_Order; one more than the cells
  std::vector<int> m_Order;               // list indices by cell, ascending within a cell
  std::vector<int> m_CellOf;             // per list index
  std::vector<int> m_Fill;               // build scratch
  double m_MinX = 0, m_MinZ = 0, m_Cell = 1;
  float m_MinY = 0, m_MaxY = 0;
  int m_Nx = 1, m_Nz = 1;
};

template <class Accept>
int CandidateGrid::FirstWithin(const engine::Vector3& from, float range, Accept accept) const {
  int best = -1;
  auto consider = [&](int i) {
    if (best >= 0 && i >= best) return false;  // ascending within a cell: nothing later can win
    AnimalActor* a = Live(i);
    if (a == nullptr || !accept(*a)) return true;
    if (engine::Vector3::Distance(from, m_Pos[i]) >= range) return true;
    best = i;
    return false;
  };
  if (!Near(from) || !std::isfinite(range)) {
    for (int i : m_Animals)
      if (!consider(i)) break;
    return best;
  }
  if (!(range > 0)) return -1;
  // The box around the range, widened a little so that rounding cannot leave out a cell.
  const double margin = 1e-4 * (std::fabs(from.x) + std::fabs(from.z) + range) + 1e-6;
  const double reach = (range + margin) / m_Cell;
  const double x0 = std::floor(CellX(from.x) - reach), x1 = std::floor(CellX(from.x) + reach);
  const double z0 = std::floor(CellZ(from.z) - reach), z1 = std::floor(CellZ(from.z) + reach);
  if (x1 < 0 || z1 < 0 || x0 >= m_Nx || z0 >= m_Nz) return -1;
  const int cx0 = x0 < 0 ? 0 : static_cast<int>(x0), cx1 = x1 >= m_Nx ? m_Nx - 1 : static_cast<int>(x1);
  const int cz0 = z0 < 0 ? 0 : static_cast<int>(z0), cz1 = z1 >= m_Nz ? m_Nz - 1 : static_cast<int>(z1);
  for (int cz = cz0; cz <= cz1; ++cz)
    for (int cx = cx0; cx <= cx1; ++cx) Cell(cx, cz, consider);
  return best;
}

template <class Accept>
int CandidateGrid::Nearest(const engine::Vector3& from, Accept accept) const {
  int best = -1;
  float bestDistance = std::numeric_limits<float>::infinity();
  auto consider = [&](int i) {
    AnimalActor* a = Live(i);
    if (a == nullptr || !accept(*a)) return true;
    const float d = engine::Vector3::Distance(from, m_Pos[i]);
    if (d < bestDistance || (d == bestDistance && best >= 0 && i < best)) {
      bestDistance = d;
      best = i;
    }
    return true;
  };
  if (!Near(from)) {
    for (int i : m_Animals) consider(i);
    return best;
  }
  const long long cx = static_cast<long long>(std::floor(CellX(from.x)));
  const long long cz = static_cast<long long>(std::floor(CellZ(from.z)));
  // Rings of cells around the searcher's cell; ring r lies at least (r - 1) cells away.
  const long long dx = cx < 0 ? -cx : (cx >= m_Nx ? cx - m_Nx + 1 : 0);
  const long long dz = cz < 0 ? -cz : (cz >= m_Nz ? cz - m_Nz + 1 : 0);
  const long long first = dx > dz ? dx : dz;
  const long long farX = cx > m_Nx - 1 - cx ? cx : m_Nx - 1 - cx;
  const long long farZ = cz > m_Nz - 1 - cz ? cz : m_Nz - 1 - cz;
  const long long last = farX > farZ ? farX : farZ;
  const double margin = 1e-4 * (std::fabs(from.x) + std::fabs(from.z) + m_Cell) + 1e-6;
  for (long long r = first; r <= last; ++r) {
    // Equal distances must still be seen, hence the strict test.
    if (best >= 0 && static_cast<double>(r - 1) * m_Cell > static_cast<double>(bestDistance) + margin) break;
    Ring(cx, cz, r, consider);
  }
  return best;
}

template <class Accept>
int CandidateGrid::Farthest(const engine::Vector3& from, Accept accept) const {
  int best = -1;
  float bestDistance = -1;
  auto consider = [&](int i) {
    AnimalActor* a = Live(i);
    if (a == nullptr || !accept(*a)) return true;
    const float d = engine::Vector3::Distance(from, m_Pos[i]);
    if (d > bestDistance || (d == bestDistance && i > best)) {
      bestDistance = d;
      best = i;
    }
    return true;
  };
  if (!Near(from) || !std::isfinite(from.y)) {
    for (int i : m_Animals) consider(i);
    return best;
  }
  const long long cx = static_cast<long long>(std::floor(CellX(from.x)));
  const long long cz = static_cast<long long>(std::floor(CellZ(from.z)));
  const long long dx = cx < 0 ? -cx : (cx >= m_Nx ? cx - m_Nx + 1 : 0);
  const long long dz = cz < 0 ? -cz : (cz >= m_Nz ? cz - m_Nz + 1 : 0);
  const long long first = dx > dz ? dx : dz;
  const long long farX = cx > m_Nx - 1 - cx ? cx : m_Nx - 1 - cx;
  const long long farZ = cz > m_Nz - 1 - cz ? cz : m_Nz - 1 - cz;
  const long long last = farX > farZ ? farX : farZ;
  const double dy = std::max(std::fabs(from.y - m_MinY), std::fabs(from.y - m_MaxY));
  const double margin = 1e-4 * (std::fabs(from.x) + std::fabs(from.y) + std::fabs(from.z) + m_Cell * last) + 1e-6;
  // From the outermost ring inwards; every cell of rings up to r lies within (r + 1) cells on each axis.
  for (long long r = last; r >= first; --r) {
    const double reach = static_cast<double>(r + 1) * m_Cell;
    // Equal distances must still be seen: the later entry wins them.
    if (best >= 0 && std::sqrt(2 * reach * reach + dy * dy) + margin < bestDistance) break;
    Ring(cx, cz, r, consider);
  }
  return best;
}

template <class Visit>
void CandidateGrid::Ring(long long cx, long long cz, long long r, Visit& visit) const {
  auto inX = [&](long long x) { return x >= 0 && x < m_Nx; };
  auto inZ = [&](long long z) { return z >= 0 && z < m_Nz; };
  if (r == 0) {
    if (inX(cx) && inZ(cz)) Cell(static_cast<int>(cx), static_cast<int>(cz), visit);
    return;
  }
  const long long xa = cx - r < 0 ? 0 : cx - r, xb = cx + r >= m_Nx ? m_Nx - 1 : cx + r;
  for (long long z : {cz - r, cz + r})
    if (inZ(z))
      for (long long x = xa; x <= xb; ++x) Cell(static_cast<int>(x), static_cast<int>(z), visit);
  const long long za = cz - r + 1 < 0 ? 0 : cz - r + 1, zb = cz + r - 1 >= m_Nz ? m_Nz - 1 : cz + r - 1;
  for (long long x : {cx - r, cx + r})
    if (inX(x))
      for (long long z = za; z <= zb; ++z) Cell(static_cast<int>(x), static_cast<int>(z), visit);
}

}  // namespace HuntSim
