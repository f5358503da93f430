#pragma once
// Thrown when code reaches through an empty framework component slot; the component or procedure boundary
// catches and logs it, so a missing component never becomes a null dereference.
#include <stdexcept>
#include <string>
#include <string_view>

namespace framework {

class NullComponentError : public std::runtime_error {
 public:
  explicit NullComponentError(std::string_view slot)
      : std::runtime_error("framework component '" + std::string(slot) + "' is missing"), m_Slot(slot) {}
  const std::string& slot() const { return m_Slot; }

 private:
  std::string m_Slot;
};

}  // namespace framework
