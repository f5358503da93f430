/*
 * Reads the variant behind a UserData with std::get_if, so asking for a kind it does not hold
 * gives an empty view or nullptr instead of an exception, and compares two values by kind before
 * content.
 */
#include "platform/framework/UserData.h"

namespace framework {

std::string_view UserData::text() const {
  const std::string* s = std::get_if<std::string>(&m_Value);
  return s == nullptr ? std::string_view() : std::string_view(*s);
}

const void* UserData::object() const {
  const void* const* p = std::get_if<const void*>(&m_Value);
  return p == nullptr ? nullptr : *p;
}

const UserData::Value* UserData::custom() const {
  const auto* p = std::get_if<std::shared_ptr<const Value>>(&m_Value);
  return p == nullptr ? nullptr : p->get();
}

bool operator==(const UserData& a, const UserData& b) {
  if (a.m_Value.index() != b.m_Value.index()) return false;
  // Custom values are equal when Equals says so; the variant's own comparison below would compare
  // the addresses in the shared pointers.
  if (const UserData::Value* x = a.custom()) {
    const UserData::Value* y = b.custom();
    return y != nullptr && x->Equals(*y);
  }
  return a.m_Value == b.m_Value;
}

}  // namespace framework
