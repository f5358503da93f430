#pragma once
// Text that does not have the form a parser or decoder needs (numbers, Base64, dates).
#include <stdexcept>

namespace HuntGame {

class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace HuntGame
