#pragma once
// A boxed value of any variable type, for code that does not know the type statically (scripts, tools).
#include <any>
#include <utility>

namespace bt {

class Value {
 public:
  Value() = default;
  template <class T>
    requires(!std::is_same_v<std::decay_t<T>, Value>)
  Value(T&& value) : m_Box(std::forward<T>(value)) {}  // NOLINT: boxing is implicit

  bool HasValue() const { return m_Box.has_value(); }
  // Null when empty or of another type.
  template <class T>
  const T* Get() const {
    return std::any_cast<T>(&m_Box);
  }
  const std::type_info& Type() const { return m_Box.type(); }

 private:
  std::any m_Box;
};

}  // namespace bt
