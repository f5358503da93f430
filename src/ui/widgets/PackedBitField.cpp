/*
 * Reads and writes the blocks of one integer by shift and mask, with the width and mask set once
 * by the constructor.
 */
#include "ui/widgets/PackedBitField.h"

#include "platform/engine/Debug.h"

namespace HuntGame {

PackedBitField::PackedBitField(std::int32_t num, std::int32_t blockBits) : _Data(num) {
  // A rejected width leaves _BlockBits at 0, so DataLength is 0 and every index is refused.
  if (blockBits < 1 || blockBits > 32) {
    engine::Debug::LogError("BitNumber > blockBits error ~ ");
    return;
  }
  _BlockBits = blockBits;
  // Shifting by 32 would be undefined, so the full width has its own mask.
  _Mask = static_cast<std::int32_t>(blockBits == 32 ? 0xFFFFFFFFu : (1u << blockBits) - 1u);
}

std::int32_t PackedBitField::GetData(std::int32_t index) const {
  if (index < 0 || index >= DataLength()) return 0;
  const std::uint32_t shifted = static_cast<std::uint32_t>(_Data) >> static_cast<unsigned>(index * _BlockBits);
  return static_cast<std::int32_t>(shifted & static_cast<std::uint32_t>(_Mask));
}

bool PackedBitField::SetData(std::int32_t index, std::int32_t num) {
  if (index < 0 || index >= DataLength()) return false;
  const unsigned shift = static_cast<unsigned>(index * _BlockBits);
  const std::uint32_t mask = static_cast<std::uint32_t>(_Mask) << shift;
  // The mask cuts off bits beyond the block: 300 in an 8-bit block is stored as 44, and the
  // neighbours keep their values.
  const std::uint32_t value = (static_cast<std::uint32_t>(num) << shift) & mask;
  _Data = static_cast<std::int32_t>((static_cast<std::uint32_t>(_Data) & ~mask) | value);
  return true;
}

}  // namespace HuntGame
