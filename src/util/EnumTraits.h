#pragma once
// The names of an enumeration, for conversions from text. An enumeration opts in by specialising
// EnumTraits:
//   template <> struct HuntGame::EnumTraits<EHuntType> {
//     static constexpr std::string_view Name = "EHuntType";
//     static constexpr std::array<std::pair<std::string_view, EHuntType>, 2> Members{{{"None", EHuntType::None},
//                                                                                    {"Normal", EHuntType::Normal}}};
//   };
#include <cstdint>
#include <string_view>

namespace HuntGame {

template <class E>
struct EnumTraits;

struct EnumMember {
  std::string_view name;
  std::int64_t value;
};

}  // namespace HuntGame
