/*
 * Builds a money report from a full set of values, moving the text in.
 */
#include "bridge/AnimalProfitRecord.h"

namespace HuntGame {

// Takes every value explicitly: the member defaults, such as "Money", hold only for a
// default-constructed record, and a caller without a multiplier passes -1.
AnimalProfitRecord::AnimalProfitRecord(int huntGroundId, int attributeId, int animalUid, int deathReason,
                                       float profitPercent, engine::Vector3 position, float uiDelay,
                                       std::string profitType, float mul)
    : HuntGroundId(huntGroundId),
      AttributeId(attributeId),
      AnimalUid(animalUid),
      DeathReason(deathReason),
      ProfitPercent(profitPercent),
      Position(position),
      UiDelay(uiDelay),
      ProfitType(std::move(profitType)),
      Mul(mul) {}

}  // namespace HuntGame
