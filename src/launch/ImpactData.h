/*
 * Holds a camp and three combat numbers, filled by the constructor and read through getters.
 */
#pragma once
// A combat data record.
#include <cstdint>

namespace HuntGame {

// Explicit values in one byte: give a new camp a new number instead of shifting the existing ones.
enum class CampType : std::uint8_t {
  Unknown = 0,
  Player = 1,
  Enemy = 2,
  Neutral = 3,
  Player2 = 4,
  Enemy2 = 5,
  Neutral2 = 6,
};

class ImpactData {
 public:
  ImpactData(CampType camp, int hp, int attack, int defense)
      : m_Camp(camp), m_HP(hp), m_Attack(attack), m_Defense(defense) {}

  CampType Camp() const { return m_Camp; }
  int HP() const { return m_HP; }
  int Attack() const { return m_Attack; }
  int Defense() const { return m_Defense; }

 private:
  CampType m_Camp;
  int m_HP;
  int m_Attack;
  int m_Defense;
};

}  // namespace HuntGame
