/*
 * Keeps a small static ring of grids so that repeated searches of one list share a single build. A
 * lookup compares frame, transform stamp and entries with each kept grid, and on a miss rebuilds
 * the next slot in turn. Building gathers the live animals, sizes the cells from their bounds and
 * sorts list indices by cell for the search templates. The ring has no locking, and a returned
 * pointer refers to a slot that later builds overwrite.
 */
#include "sim/CandidateGrid.h"

#include <algorithm>
#include <array>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace HuntSim {
namespace {

// A few lists searched in one frame (hunters and dogs of a ground, or several grounds); the oldest goes.
constexpr std::size_t kKept = 4;
std::array<CandidateGrid, kKept>& Kept() {
  static std::array<CandidateGrid, kKept> grids;
  return grids;
}
std::size_t g_Next = 0;

}  // namespace

void CandidateGrid::Reset() {
  // Frame counts start at zero, so -1 matches no lookup; the vectors keep their storage.
  for (CandidateGrid& g : Kept()) g.m_Frame = -1;
}

bool CandidateGrid::Matches(const List& list, std::int64_t frame, std::uint64_t stamp) const {
  return m_Frame == frame && m_Stamp == stamp && m_Refs.size() == list.size() &&
         std::equal(list.begin(), list.end(), m_Refs.begin());
}

const CandidateGrid* CandidateGrid::For(const List& list) {
  if (list.size() < kMinEntries || list.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() / 2))
    return nullptr;
  const std::int64_t frame = engine::Time::frameCount();
  const std::uint64_t stamp = engine::Transform::latestStamp();
  // An unusable grid matches too, so a list that failed to build gives null again without another
  // attempt.
  for (CandidateGrid& g : Kept())
    if (g.Matches(list, frame, stamp)) return g.m_Usable ? &g : nullptr;
  CandidateGrid& g = Kept()[g_Next];
  g_Next = (g_Next + 1) % kKept;
  g.m_Usable = g.Build(list, frame, stamp);
  return g.m_Usable ? &g : nullptr;
}

bool CandidateGrid::Build(const List& list, std::int64_t frame, std::uint64_t stamp) {
  m_Frame = frame;
  m_Stamp = stamp;
  m_Refs.assign(list.begin(), list.end());
  m_Pos.assign(list.size(), engine::Vector3::zero());
  m_Animals.clear();
  float minX = 0, maxX = 0, minZ = 0, maxZ = 0, minY = 0, maxY = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    HuntActor* actor = list[i].Get();
    // Neither type nor death changes back, so entries left out here never pass a scan either.
    if (actor == nullptr || actor->gameObject() == nullptr || !actor->IsA<AnimalActor>()) continue;
    const engine::Vector3 p = actor->transform()->position();
    // The frame, stamp and entries are already stored, which lets the failure be remembered.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
    m_Pos[i] = p;
    if (m_Animals.empty()) {
      minX = maxX = p.x;
      minY = maxY = p.y;
      minZ = maxZ = p.z;
    } else {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
      minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
    }
    m_Animals.push_back(static_cast<int>(i));
  }
  // About two animals a cell, square cells, at most 256 a side.
  const double w = static_cast<double>(maxX) - minX, h = static_cast<double>(maxZ) - minZ;
  const double cells = std::max<double>(1, m_Animals.size() / 2.0);
  // For 100 animals over 200 by 50: 50 cells wanted, side sqrt(200), about 14.1, giving 15 by 4
  // cells.
  double cell = std::sqrt(w * h / cells);
  // Animals in a straight line along one axis span no area, so the length is divided instead.
  if (!(cell > 0)) cell = std::max(w, h) / cells;
  cell = std::max(cell, std::max(w, h) / 256);
  // With all animals on one point, or none, any positive size will do.
  if (!(cell > 0) || !std::isfinite(cell)) cell = 1;
  m_MinX = minX;
  m_MinZ = minZ;
  m_MinY = minY;
  m_MaxY = maxY;
  m_Cell = cell;
  m_Nx = std::clamp(static_cast<int>(w / cell) + 1, 1, 257);
  m_Nz = std::clamp(static_cast<int>(h / cell) + 1, 1, 257);
  // Counting sort by cell keeps list order within each cell.
  m_Start.assign(static_cast<std::size_t>(m_Nx) * m_Nz + 1, 0);
  m_CellOf.resize(list.size());
  for (int i : m_Animals) {
    const int cx = std::clamp(static_cast<int>(CellX(m_Pos[i].x)), 0, m_Nx - 1);
    const int cz = std::clamp(static_cast<int>(CellZ(m_Pos[i].z)), 0, m_Nz - 1);
    m_CellOf[i] = cz * m_Nx + cx;
    // Counting one slot up makes the running sum yield starts: counts 2, 0, 3 become 0, 2, 2, 5.
    ++m_Start[m_CellOf[i] + 1];
  }
  for (std::size_t c = 1; c < m_Start.size(); ++c) m_Start[c] += m_Start[c - 1];
  m_Order.resize(m_Animals.size());
  std::vector<int>& cursor = m_Fill;
  // The fill advances a copy, since searches need the starts intact.
  cursor.assign(m_Start.begin(), m_Start.end() - 1);
  for (int i : m_Animals) m_Order[cursor[m_CellOf[i]]++] = i;
  return true;
}

}  // namespace HuntSim
