#pragma once
// A cipher, digest or key derivation that cannot run (bad key or IV size, bad padding, library failure).
// The text names sizes and operations, never a key, password or plaintext.
#include <stdexcept>

namespace HuntGame {

class CryptoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace HuntGame
