/*
 * Records each original's handle identity against its copy, then redirects handles and pointers
 * through that table; those without an entry stay unchanged, so references leaving the subtree
 * keep their target.
 */
#pragma once
// Maps handles into an original subtree onto their copies while instantiating.
#include <cstdint>
#include <unordered_map>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace engine {

class RefRemap {
 public:
  void Add(const Object* original, Object* copy) {
    m_Map[Ref<Object>(const_cast<Object*>(original)).Identity()] = copy;
  }
  template <class T>
  void operator()(Ref<T>& ref) const {
    auto it = m_Map.find(ref.Identity());
    // The cast is unchecked, so a copy must have its original's type.
    if (it != m_Map.end()) ref = Ref<T>(static_cast<T*>(it->second));
  }
  template <class T>
  T* Map(T* original) const {
    if (original == nullptr) return nullptr;
    auto it = m_Map.find(Ref<Object>(original).Identity());
    return it == m_Map.end() ? original : static_cast<T*>(it->second);
  }

 private:
  std::unordered_map<std::uint64_t, Object*> m_Map;
};

}  // namespace engine
