#pragma once
// The scene's sampler of walkable points per hunting ground ("Game1NavMesh/NavPathFinder"). Each ground's
// point file is read once; the queries then answer from the rank and bucket lists without the mesh.
#include <array>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "platform/engine/navigation/NavMeshAgent.h"
#include "platform/engine/navigation/NavMeshPointSurface.h"

namespace HuntSim {

// One ground's point file: x, y, z and the packed w of each point; a point's index is its identity.
struct HgAvaliablePoint {
  std::vector<engine::Vector4> points;
};

class NavPathFinder : public engine::Behaviour {
  ENGINE_COMPONENT(NavPathFinder, engine::Behaviour)

  static constexpr int walkableByRankBitBegin = 0;
  static constexpr int walkableByRankBitLen = 4;
  static constexpr int walkableByRankMask = 15;
  static constexpr int walkableByRankNoWalkable = 15;
  static constexpr int bucketBitBegin = 4;
  static constexpr int bucketBitLen = 3;
  static constexpr int bucketMask = 112;
  static constexpr int safePointFlag = 256;
  static constexpr int generatePointFlag = 512;
  static constexpr int totalHgCount = 7;
  static constexpr int maxRank = 5;
  static constexpr int downsampling = 19;
  static constexpr int avaliableCountMax = 100;
  static constexpr int HumanType = 2;
  static constexpr int AnimalType = 4;

  // The point tool's settings; the game never reads them.
  std::vector<engine::Ref<engine::NavMeshAgent>> sampleAgentHuman;
  std::vector<engine::Ref<engine::NavMeshAgent>> sampleAgentAnimal;
  std::vector<engine::Ref<engine::NavMeshPointSurface>> hgSurfaces;
  float pointInterval = 2.0f;
  float pointYDefault = -0.5f;
  float pointYEditH = -0.5f;
  float accuracyLevel = 3.0f;
  float autoExtraDiffH = 0.0f;
  int curSampling = 0;
  bool initiated = false;
  engine::Vector3 convVert;
  std::array<engine::Vector3, avaliableCountMax> avaliablePoints{};
  int avaliablePointCount = 0;
  std::array<HgAvaliablePoint, totalHgCount> uniformedPoints;
  std::array<std::array<std::vector<int>, maxRank + 1>, totalHgCount> walkableUniformedPoints;
  std::array<int, totalHgCount> hgRanks{};
  std::array<std::vector<int>, totalHgCount> bucketWithRankIds;
  std::array<std::vector<std::vector<int>>, totalHgCount> bucketWithRankPoints;
  // Editor view only.
  engine::Vector3 genCenter;
  bool editMode = false;
  int editHg = 0;
  int editRank = 0;
  int editBucket = 0;
  int editUniformedP = 0;
  bool cubeColorMeansBucket = false;
  int cubeShowMode = 0;
  std::array<engine::Vector3, totalHgCount> hgSafePointsV3{};

  void Start() override;
  // Reads every ground's point file once; queries and SetHgRank call it too, so a tree that asks in the
  // frame its world was made finds the points.
  void EnsureLoaded();

  // A rank outside 0-5 is clamped with a warning; an unknown ground is ignored.
  void SetHgRank(int hg, int rank);
  // With no walkable point: the ground's safe point.
  engine::Vector3 GetRandomPoint(int hgId, int type);
  // -1 when nothing is walkable.
  int GetNearestWalkablePointW(int hgId, engine::Vector3 checkPoint);
  int GetNearestWalkablePointBucketWithRank(int hgId, engine::Vector3 checkPoint);
  // The first point when nothing is walkable; zero on a ground without points.
  engine::Vector3 GetNearestWalkablePoint(int hgId, engine::Vector3 checkPoint);
  static int GetBucketWithRank(int w) { return w & 127; }
  static int GetRankByW(int w) { return w & walkableByRankMask; }
  std::vector<int> GetBucketWithRankIds(int hgId);
  int GetBwrSeq(int hgId, int bwr);
  engine::Vector3 GetRandomPosByBWR(int hgId, int bwr);
  // Else center.
  engine::Vector3 GetRandomPoseInCircleOfHg(int hgId, int type, engine::Vector3 center, float radiusMax,
                                            float radiusMin = 0.0f);
  // Else the zero vector, so a walkable point at the world origin reads as a miss.
  engine::Vector3 GetAnglePosInCircleOfHg(int hgId, int type, engine::Vector3 center, float radiusMax,
                                          float radiusMin, engine::Vector3 direction, float angle);
  // The cone, then a 90 degree cone, then the whole ring, then center.
  engine::Vector3 GetSafeAnglePosInCircleOfHg(int hgId, int type, engine::Vector3 center, float radiusMax,
                                              float radiusMin, engine::Vector3 direction, float angle);
  float GetPointYAccuracyed(float input) const;
  static engine::Vector3 ConverToV3(const engine::Vector4& p) { return {p.x, p.y, p.z}; }
  static std::string GetPointsFilePathAB(int hg);
  static std::string GetPointsFilePath(int hg);
  static engine::Color GetRainbowColor(int num);
  static engine::Color GetRainbowColor2(int num, int max);

 private:
  bool ValidGround(int hgId) const;
  void ReadGround(int hg);
  void IndexGround(int hg);
  void AddPointToBucketWithRank(int hgId, int bwr, int seq);
  const std::vector<int>& WalkableList(int hgId) const;
  int NearestWalkableIndex(int hgId, const engine::Vector3& checkPoint) const;
  // The 19 strided tries over the walkable list; without a direction there is no cone.
  bool SampleRing(int hgId, const engine::Vector3& center, float radiusMax, float radiusMin,
                  const engine::Vector3* direction, float angle, engine::Vector3& result);
};

}  // namespace HuntSim
