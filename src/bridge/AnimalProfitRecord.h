#pragma once
// One money report of a hunt; copied when passed.
#include <string>

#include "platform/engine/Vector.h"

namespace HuntGame {

struct AnimalProfitRecord {
  AnimalProfitRecord() = default;
  AnimalProfitRecord(int huntGroundId, int attributeId, int animalUid, int deathReason, float profitPercent,
                     engine::Vector3 position, float uiDelay, std::string profitType, float mul);

  int HuntGroundId = 0;
  int AttributeId = 0;
  int AnimalUid = 0;
  // 0 in the reports of the version-2 hunts.
  int DeathReason = 0;
  float ProfitPercent = 0;
  engine::Vector3 Position;
  float UiDelay = 0;
  std::string ProfitType = "Money";
  // -1: none given.
  float Mul = -1;
};

}  // namespace HuntGame
