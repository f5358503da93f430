#pragma once
// Small unsigned numbers packed into one 32-bit integer, in blocks of equal width from the low bit up.
// The arithmetic is unsigned, so a 32-bit block has an all-ones mask and shifts never overflow.
#include <cstdint>

namespace HuntGame {

class PackedBitField {
 public:
  PackedBitField(std::int32_t num, std::int32_t blockBits);

  std::int32_t Data() const { return _Data; }
  std::int32_t DataLength() const { return _BlockBits == 0 ? 0 : _BitLength / _BlockBits; }

  // 0 outside [0, DataLength).
  std::int32_t GetData(std::int32_t index) const;
  // False, and nothing changed, outside [0, DataLength).
  bool SetData(std::int32_t index, std::int32_t num);
  void Clean() { _Data = 0; }

 protected:
  std::int32_t _Data = 0;
  std::int32_t _BlockBits = 0;
  std::int32_t _Mask = 0;
  std::int32_t _BitLength = 32;
};

}  // namespace HuntGame
