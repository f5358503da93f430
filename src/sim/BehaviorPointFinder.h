#pragma once
// Finds fixed scene objects (behaviour points and the like) by path and remembers the ones it found; the
// pose groups are plain records of one ground's points.
#include <array>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace HuntSim {

class BehaviorPointFinder {
 public:
  // The one finder, made when first asked for.
  static BehaviorPointFinder& instance();
  // The same finder, for holders that must keep it alive (the scripts).
  static std::shared_ptr<BehaviorPointFinder> shared();

  std::map<std::string, engine::Ref<engine::GameObject>> cachedPoints;

  // A cached entry answers at once, even when its object has been destroyed since (the handle then reads
  // null); a miss is not cached, so the next call looks again.
  engine::Ref<engine::GameObject> FindPoint(const std::string& posStr);

  static void ResetStatics();

 private:
  static inline std::shared_ptr<BehaviorPointFinder> _instance;
};

struct BirdHuntingAreaGroup {
  int HuntGround = 0;
  engine::Ref<engine::GameObject> O;
  engine::Ref<engine::GameObject> X;
  engine::Ref<engine::GameObject> Z;
};

struct AnimalGeneratePosGroup {
  int HuntGround = 0;
  int batchTotal = 0;
  int preBatchCount = 0;
};

struct MassacreTrackGroup {
  int HuntGround = 0;
  engine::Ref<engine::GameObject> centerPoint;
  engine::Ref<engine::GameObject> centerDist;
  std::array<engine::Ref<engine::GameObject>, 6> sectors;
  engine::Ref<engine::GameObject> EscapeMaxDist;
};

}  // namespace HuntSim
