/*
 * Loads each hunting ground's points and answers position queries from index lists built over
 * them. Loading parses a ground, files its point indices by rank and by bucket key, and picks a
 * fallback point. Queries make sure loading has run and check the ground number before using the
 * private helpers, which index the arrays unchecked. A ground's current rank only selects a
 * prebuilt list, so changing it costs no rebuild. Ring queries share a scratch buffer and a
 * rotating start offset kept in the object.
 */
#include "sim/NavPathFinder.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/engine/navigation/PointFile.h"
#include "util/AssetUtility.h"
#include "util/ResourceLoader.h"

namespace HuntSim {

namespace {

const std::vector<int> kNoPoints;

int PointW(const engine::Vector4& p) { return static_cast<int>(p.w); }

void LogNoGround(int hgId) { engine::Debug::LogError("NavPathFinder: no ground " + std::to_string(hgId)); }

}  // namespace

void NavPathFinder::Start() { EnsureLoaded(); }

void NavPathFinder::EnsureLoaded() {
  if (initiated) return;
  // Set before the loop because indexing a ground reaches GetBwrSeq, which calls this method
  // again; with the flag still false, the load would start over inside itself. A ground that
  // failed is therefore not retried.
  initiated = true;
  for (int hg = 0; hg < totalHgCount; ++hg) {
    try {
      ReadGround(hg);
    } catch (const std::exception& e) {
      // One ground that cannot be read must not leave the later ones unloaded.
      uniformedPoints[static_cast<std::size_t>(hg)].points.clear();
      engine::Debug::LogError("NavPathFinder: ground " + std::to_string(hg) + " left empty: " + e.what());
    }
    IndexGround(hg);
  }
}

// Keeps file order, which fixes the indices the other lists store. A missing asset or a parse
// error leaves the ground empty; an exception is left to EnsureLoaded, which clears any part
// already read.
void NavPathFinder::ReadGround(int hg) {
  std::vector<engine::Vector4>& points = uniformedPoints[static_cast<std::size_t>(hg)].points;
  points.clear();
  const std::string path = HuntGame::AssetUtility::GetJsonAsset(GetPointsFilePathAB(hg));
  auto asset = HuntGame::ResourceLoader::LoadAsset<engine::TextAsset>(path);
  if (asset == nullptr) return;
  engine::PointFileResult file = engine::PointFile::Parse(asset->text(), path);
  if (!file.ok()) {
    engine::Debug::LogError("NavPathFinder: ground " + std::to_string(hg) + " left empty: " + file.error);
    return;
  }
  points.reserve(file.points.size());
  for (const engine::NavPoint& p : file.points)
    points.emplace_back(p.position.x, p.position.y, p.position.z, static_cast<float>(p.w));
}

// Must run after ReadGround: the lists hold indices into points, not copies, so they are valid
// only for the points they were built from.
void NavPathFinder::IndexGround(int hg) {
  const auto g = static_cast<std::size_t>(hg);
  const std::vector<engine::Vector4>& points = uniformedPoints[g].points;

  // The lists are nested: a point of rank 2 goes into lists 2, 3, 4 and 5, so a higher ground rank
  // opens more points. Ranks 6 to 15 lie above every list and enter none.
  for (int rank = 0; rank <= maxRank; ++rank) {
    std::vector<int>& list = walkableUniformedPoints[g][static_cast<std::size_t>(rank)];
    list.clear();
    for (std::size_t j = 0; j < points.size(); ++j)
      if (rank >= GetRankByW(PointW(points[j]))) list.push_back(static_cast<int>(j));
  }

  // No mark: the middle of the rank-1 list, else of the rank-5 list, else the first point, else zero.
  engine::Vector3 safe = engine::Vector3::zero();
  auto marked = std::find_if(points.begin(), points.end(),
                             [](const engine::Vector4& p) { return (PointW(p) & safePointFlag) != 0; });
  const std::vector<int>& rank1 = walkableUniformedPoints[g][1];
  const std::vector<int>& rank5 = walkableUniformedPoints[g][maxRank];
  if (marked != points.end())
    safe = ConverToV3(*marked);
  else if (!rank1.empty())
    safe = ConverToV3(points[static_cast<std::size_t>(rank1[rank1.size() / 2])]);
  else if (!rank5.empty())
    safe = ConverToV3(points[static_cast<std::size_t>(rank5[rank5.size() / 2])]);
  else if (!points.empty())
    safe = ConverToV3(points.front());
  hgSafePointsV3[g] = safe;

  bucketWithRankIds[g].clear();
  bucketWithRankPoints[g].clear();
  // Entry k of the ids belongs to entry k of the point lists, so both must grow together. For w =
  // 291 the key is 291 & 127 = 35, holding rank 3 (35 & 15) and bucket bits 32 (35 & 112); the
  // flag 256 drops out.
  for (std::size_t j = 0; j < points.size(); ++j) {
    const int w = PointW(points[j]);
    const int bwr = GetBucketWithRank(w);
    if (std::find(bucketWithRankIds[g].begin(), bucketWithRankIds[g].end(), bwr) == bucketWithRankIds[g].end()) {
      bucketWithRankIds[g].push_back(bwr);
      bucketWithRankPoints[g].emplace_back();
    }
    // The key of a no-walkable point is registered but its list stays empty, so
    // GetBucketWithRankIds reports it while GetRandomPosByBWR answers it with the safe point.
    if (GetRankByW(w) != walkableByRankNoWalkable) AddPointToBucketWithRank(hg, bwr, static_cast<int>(j));
  }
}

void NavPathFinder::AddPointToBucketWithRank(int hgId, int bwr, int seq) {
  const int index = GetBwrSeq(hgId, bwr);
  auto& buckets = bucketWithRankPoints[static_cast<std::size_t>(hgId)];
  if (index < 0 || index >= static_cast<int>(buckets.size())) {
    engine::Debug::LogWarning("要添加的点不在任意一个bucket中, hgId=" + std::to_string(hgId) + ", bwr=" +
                              std::to_string(bwr) + ", bwrSeq=" + std::to_string(index) +
                              ", 序号=" + std::to_string(seq));
    return;
  }
  buckets[static_cast<std::size_t>(index)].push_back(seq);
}

bool NavPathFinder::ValidGround(int hgId) const { return hgId >= 0 && hgId < totalHgCount; }

const std::vector<int>& NavPathFinder::WalkableList(int hgId) const {
  const auto g = static_cast<std::size_t>(hgId);
  return walkableUniformedPoints[g][static_cast<std::size_t>(hgRanks[g])];
}

void NavPathFinder::SetHgRank(int hg, int rank) {
  EnsureLoaded();
  if (!ValidGround(hg)) {
    LogNoGround(hg);
    return;
  }
  // Clamping keeps the rank usable as an index in WalkableList, which does not check it: 9 is
  // stored as 5, and -1 as 0.
  if (rank < 0 || rank > maxRank) {
    const int clamped = std::clamp(rank, 0, maxRank);
    engine::Debug::LogWarning("NavPathFinder.SetHgRank: rank " + std::to_string(rank) + " of ground " +
                              std::to_string(hg) + " clamped to " + std::to_string(clamped));
    rank = clamped;
  }
  hgRanks[static_cast<std::size_t>(hg)] = rank;
}

engine::Vector3 NavPathFinder::GetRandomPoint(int hgId, int) {
  EnsureLoaded();
  if (!ValidGround(hgId)) {
    LogNoGround(hgId);
    return engine::Vector3::zero();
  }
  const std::vector<int>& list = WalkableList(hgId);
  const auto g = static_cast<std::size_t>(hgId);
  if (list.empty()) {
    engine::Debug::LogWarning("NavPathFinder.GetRandomPoint: ground " + std::to_string(hgId) +
                              " has no walkable point at rank " + std::to_string(hgRanks[g]));
    return hgSafePointsV3[g];
  }
  const int k = engine::Random::Range(0, static_cast<int>(list.size()));
  return ConverToV3(uniformedPoints[g].points[static_cast<std::size_t>(list[static_cast<std::size_t>(k)])]);
}

// Scans all points with the same rank test IndexGround used, so it sees the same set as the
// current rank list. Squared distances give the same order without a root. On a tie the lower
// index stays, and -1 means no point passed.
int NavPathFinder::NearestWalkableIndex(int hgId, const engine::Vector3& checkPoint) const {
  const auto g = static_cast<std::size_t>(hgId);
  const std::vector<engine::Vector4>& points = uniformedPoints[g].points;
  const int rank = hgRanks[g];
  int best = -1;
  float bestSqr = 0.0f;
  for (std::size_t j = 0; j < points.size(); ++j) {
    const engine::Vector4& p = points[j];
    if (rank < GetRankByW(PointW(p))) continue;
    const float dx = p.x - checkPoint.x, dy = p.y - checkPoint.y, dz = p.z - checkPoint.z;
    const float sqr = dx * dx + dy * dy + dz * dz;
    if (best < 0 || sqr < bestSqr) {
      best = static_cast<int>(j);
      bestSqr = sqr;
    }
  }
  return best;
}

int NavPathFinder::GetNearestWalkablePointW(int hgId, engine::Vector3 checkPoint) {
  EnsureLoaded();
  if (!ValidGround(hgId)) {
    LogNoGround(hgId);
    return -1;
  }
  const int best = NearestWalkableIndex(hgId, checkPoint);
  return best < 0 ? -1 : PointW(uniformedPoints[static_cast<std::size_t>(hgId)].points[static_cast<std::size_t>(best)]);
}

// When the inner call gives -1, the result is -1 & 127 = 127, which carries the no-walkable rank
// 15, and not a negative value.
int NavPathFinder::GetNearestWalkablePointBucketWithRank(int hgId, engine::Vector3 checkPoint) {
  return GetBucketWithRank(GetNearestWalkablePointW(hgId, checkPoint));
}

engine::Vector3 NavPathFinder::GetNearestWalkablePoint(int hgId, engine::Vector3 checkPoint) {
  EnsureLoaded();
  if (!ValidGround(hgId)) {
    LogNoGround(hgId);
    return engine::Vector3::zero();
  }
  const std::vector<engine::Vector4>& points = uniformedPoints[static_cast<std::size_t>(hgId)].points;
  if (points.empty()) return engine::Vector3::zero();
  const int best = NearestWalkableIndex(hgId, checkPoint);
  return ConverToV3(points[static_cast<std::size_t>(std::max(best, 0))]);
}

std::vector<int> NavPathFinder::GetBucketWithRankIds(int hgId) {
  EnsureLoaded();
  if (!ValidGround(hgId)) {
    LogNoGround(hgId);
    return {};
  }
  return bucketWithRankIds[static_cast<std::size_t>(hgId)];
}

// Gives the key's position in the ground's id list, which is also the position of its point list.
// The linear search stays short, since a seven-bit key has at most 128 values.
int NavPathFinder::GetBwrSeq(int hgId, int bwr) {
  EnsureLoaded();
  if (!ValidGround(hgId)) {
    LogNoGround(hgId);
    return -1;
  }
  const std::vector<int>& ids = bucketWithRankIds[static_cast<std::size_t>(hgId)];
  auto it = std::find(ids.begin(), ids.end(), bwr);
  if (it != ids.end()) return static_cast<int>(it - ids.begin());
  engine::Debug::LogWarning("在 BWR ID 中 找不到 BWR, hgId=" + std::to_string(hgId) + ", bwr=" + std::to_string(bwr));
  return -1;
}

// The ground's current rank plays no part: a rank-5 bucket still yields points while the ground is
// at rank 0. An unknown key and an empty bucket both end at the safe point.
engine::Vector3 NavPathFinder::GetRandomPosByBWR(int hgId, int bwr) {
  EnsureLoaded();
  if (!ValidGround(hgId)) {
    LogNoGround(hgId);
    return engine::Vector3::zero();
  }
  const auto g = static_cast<std::size_t>(hgId);
  const int k = GetBwrSeq(hgId, bwr);
  if (k >= 0 && !bucketWithRankPoints[g][static_cast<std::size_t>(k)].empty()) {
    const std::vector<int>& bucket = bucketWithRankPoints[g][static_cast<std::size_t>(k)];
    const int pick = engine::Random::Range(0, static_cast<int>(bucket.size()));
    return ConverToV3(uniformedPoints[g].points[static_cast<std::size_t>(bucket[static_cast<std::size_t>(pick)])]);
  }
  engine::Debug::LogError("bucket 中没有任何点, hgId=" + std::to_string(hgId) + ", bwr=" + std::to_string(bwr) +
                          ", bwrSeq=" + std::to_string(k));
  return hgSafePointsV3[g];
}

// Accepts points between the two radii, limits included, and at most angle away from direction, so
// 30 spans a cone 60 degrees wide. The first pass with a hit decides, so the result is a random
// pick from a thinned sample, not from all matches.
bool NavPathFinder::SampleRing(int hgId, const engine::Vector3& center, float radiusMax, float radiusMin,
                               const engine::Vector3* direction, float angle, engine::Vector3& result) {
  const std::vector<int>& list = WalkableList(hgId);
  const std::vector<engine::Vector4>& points = uniformedPoints[static_cast<std::size_t>(hgId)].points;
  const std::size_t count = list.size();
  // Moving the start on by one per call keeps repeated queries from beginning with the same slice
  // of the list.
  curSampling = (curSampling + 1) % downsampling;
  const int s = curSampling;
  for (int i = 0; i < downsampling; ++i) {
    avaliablePointCount = 0;
    // With s = 18 and 40 entries, the first pass reads 18 and 37 and the next wraps to 0, 19 and
    // 38. The passes never overlap, so a miss after all nineteen means every entry was tested
    // once.
    for (std::size_t j = static_cast<std::size_t>((s + i) % downsampling); j < count; j += downsampling) {
      const engine::Vector3 p = ConverToV3(points[static_cast<std::size_t>(list[j])]);
      const float d = engine::Vector3::Distance(center, p);
      if (!(radiusMin <= d && d <= radiusMax)) continue;
      if (direction != nullptr && engine::Vector3::Angle(p - center, *direction) > angle) continue;
      // Once the buffer holds 100 points, a further hit replaces a random slot, so later list
      // entries can still be chosen without writing past the end.
      if (avaliablePointCount < avaliableCountMax)
        avaliablePoints[static_cast<std::size_t>(avaliablePointCount++)] = p;
      else
        avaliablePoints[static_cast<std::size_t>(engine::Random::Range(0, avaliableCountMax))] = p;
    }
    if (avaliablePointCount > 0) {
      result = avaliablePoints[static_cast<std::size_t>(engine::Random::Range(0, avaliablePointCount))];
      return true;
    }
  }
  avaliablePointCount = 0;
  return false;
}

engine::Vector3 NavPathFinder::GetRandomPoseInCircleOfHg(int hgId, int, engine::Vector3 center, float radiusMax,
                                                         float radiusMin) {
  EnsureLoaded();
  if (!ValidGround(hgId)) {
    LogNoGround(hgId);
    return center;
  }
  engine::Vector3 result;
  return SampleRing(hgId, center, radiusMax, radiusMin, nullptr, 0.0f, result) ? result : center;
}

engine::Vector3 NavPathFinder::GetAnglePosInCircleOfHg(int hgId, int, engine::Vector3 center, float radiusMax,
                                                       float radiusMin, engine::Vector3 direction, float angle) {
  EnsureLoaded();
  if (!ValidGround(hgId)) {
    LogNoGround(hgId);
    return engine::Vector3::zero();
  }
  engine::Vector3 result;
  return SampleRing(hgId, center, radiusMax, radiusMin, &direction, angle, result) ? result
                                                                                   : engine::Vector3::zero();
}

engine::Vector3 NavPathFinder::GetSafeAnglePosInCircleOfHg(int hgId, int type, engine::Vector3 center,
                                                           float radiusMax, float radiusMin,
                                                           engine::Vector3 direction, float angle) {
  EnsureLoaded();
  if (!ValidGround(hgId)) {
    LogNoGround(hgId);
    return center;
  }
  const engine::Vector3 zero = engine::Vector3::zero();
  engine::Vector3 p = GetAnglePosInCircleOfHg(hgId, type, center, radiusMax, radiusMin, direction, angle);
  if (p != zero) return p;
  // The wider tries keep the same radii, and each search moves curSampling on, so a retry begins
  // at another slice.
  p = GetAnglePosInCircleOfHg(hgId, type, center, radiusMax, radiusMin, direction, 90.0f);
  if (p != zero) return p;
  return GetRandomPoseInCircleOfHg(hgId, type, center, radiusMax, radiusMin);
}

// Rounds to steps of 1 / 2^accuracyLevel. At level 3 the step is 0.125: 1.3 scales to 10.4, rounds
// to 10 and gives 1.25, while 0.3125 scales to 2.5, goes to 2 and gives 0.25.
float NavPathFinder::GetPointYAccuracyed(float input) const {
  const float a = std::exp2(accuracyLevel);
  // nearbyint under the default rounding mode sends an exact half to the even neighbour.
  return std::nearbyint(input * a) / a;
}

std::string NavPathFinder::GetPointsFilePathAB(int hg) {
  return "1/HuntGroundPoints/HuntGround" + std::to_string(hg) + "UniformedPoints";
}

std::string NavPathFinder::GetPointsFilePath(int hg) {
  return engine::Application::dataPath() + "/_Project_Assets/Json/1/HuntGroundPoints/HuntGround" +
         std::to_string(hg) + "UniformedPoints.json";
}

engine::Color NavPathFinder::GetRainbowColor(int num) {
  switch (num) {
    case 0: return engine::Color::red();
    case 1: return engine::Color::Lerp(engine::Color::red(), engine::Color::yellow(), 0.5f);
    case 2: return engine::Color::yellow();
    case 3: return engine::Color::green();
    case 4: return engine::Color::cyan();
    case 5: return engine::Color::blue();
    default: return num < 0 ? engine::Color::black() : engine::Color::magenta();
  }
}

// max must be above zero because it divides. Capping num keeps the hue within 0 to 1: 3 of 6 gives
// 0.5, cyan, and num = max gives 1, the same red as 0.
engine::Color NavPathFinder::GetRainbowColor2(int num, int max) {
  if (num < 0) return engine::Color::black();
  return engine::Color::HSVToRGB(static_cast<float>(std::min(num, max)) / static_cast<float>(max), 1.0f, 1.0f);
}

}  // namespace HuntSim
