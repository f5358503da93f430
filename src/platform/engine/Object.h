#pragma once
// Base of every engine object: identity, name, type chain and the weak-handle slot.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class NullReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class IndexError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

// A class's place in the is-a chain; one static instance per class.
struct TypeInfo {
  std::string_view name;
  const TypeInfo* base = nullptr;

  bool IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base)
      if (t == &other) return true;
    return false;
  }
};

class Object;

namespace detail {
// The process-wide handle table: slot -> {object, generation}. Slot 0 is the null handle.
struct HandleEntry {
  Object* object = nullptr;
  std::uint32_t generation = 0;
};
extern std::vector<HandleEntry> g_Handles;
}  // namespace detail

class Object {
 public:
  Object();
  // A copy is a new object: fresh identity and handle, same name.
  Object(const Object& other);
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  std::string name;

  int GetInstanceID() const { return m_InstanceId; }
  static const TypeInfo& StaticType();
  virtual const TypeInfo& GetType() const { return StaticType(); }
  std::string_view TypeName() const { return GetType().name; }
  template <class T>
  bool IsA() const { return GetType().IsA(T::StaticType()); }

  // name + " (" + type + ")"; ToString(nullptr or a dead object) is "null".
  std::string ToString() const;
  static std::string ToString(const Object* object);

  // False once destroyed (handles read empty), even while the memory still lives.
  bool IsAlive() const { return !m_Dead; }

  std::uint32_t HandleSlot() const { return m_Slot; }
  std::uint32_t HandleGeneration() const { return m_Generation; }

 protected:
  // Ends the object's life as seen through handles; the memory is freed by its owner later.
  void MarkDead();

 private:
  void Register();

  int m_InstanceId = 0;
  std::uint32_t m_Slot = 0;
  std::uint32_t m_Generation = 0;
  bool m_Dead = false;
};

}  // namespace engine
