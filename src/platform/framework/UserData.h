#pragma once
// What a caller hands to an asynchronous request to recognise its own completion: nothing, a text, or an
// object's identity. Comparable; later layers may add their own kinds of value.
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace framework {

class UserData {
 public:
  // A value of another kind, such as a script value; equal when Equals says so.
  class Value {
   public:
    virtual ~Value() = default;
    virtual bool Equals(const Value& other) const = 0;
  };

  UserData() = default;
  UserData(std::string text) : m_Value(std::move(text)) {}  // NOLINT: a text is user data
  UserData(const char* text) : m_Value(std::string(text)) {}  // NOLINT
  // Identity only: the object is never dereferenced.
  static UserData Of(const void* object) {
    UserData d;
    d.m_Value = object;
    return d;
  }
  static UserData Custom(std::shared_ptr<const Value> value) {
    UserData d;
    d.m_Value = std::move(value);
    return d;
  }

  bool empty() const { return std::holds_alternative<std::monostate>(m_Value); }
  bool isText() const { return std::holds_alternative<std::string>(m_Value); }
  // "" unless a text.
  std::string_view text() const;
  // nullptr unless an identity.
  const void* object() const;
  const Value* custom() const;

  friend bool operator==(const UserData& a, const UserData& b);

 private:
  std::variant<std::monostate, std::string, const void*, std::shared_ptr<const Value>> m_Value;
};

}  // namespace framework
