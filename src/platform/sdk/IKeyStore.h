#pragma once
// The platform's protected key storage: one 32-byte key per alias, made on first use. Main thread.
#include <cstdint>
#include <string_view>
#include <vector>

namespace sdk {

class IKeyStore {
 public:
  virtual ~IKeyStore() = default;
  // Empty when the key can neither be read nor made.
  virtual std::vector<std::uint8_t> GetOrCreateKey(std::string_view alias) = 0;
};

}  // namespace sdk
