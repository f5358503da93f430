#pragma once
// Pools of reusable objects (event arguments, packets): Acquire takes a cleared object of the type or makes
// one; Release clears it and keeps it for the next Acquire. Main thread only.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace framework {

class ReferencePool;
struct ReferenceCollection;

class IReference {
 public:
  IReference() = default;
  IReference(const IReference&) = delete;
  IReference& operator=(const IReference&) = delete;
  virtual ~IReference() = default;
  // Back to the state of a fresh object; the pool calls it on release.
  virtual void Clear() = 0;

 private:
  friend class ReferencePool;
  ReferenceCollection* m_Collection = nullptr;
  bool m_InPool = false;
};

// The objects of one type: all it ever made, and those waiting for reuse.
struct ReferenceCollection {
  std::string typeName;
  std::vector<std::unique_ptr<IReference>> all;
  std::vector<IReference*> unused;
};

class ReferencePool {
 public:
  template <class T>
  static T* Acquire() {
    static_assert(std::is_base_of_v<IReference, T>);
    ReferenceCollection& c = CollectionOf<T>();
    if (!c.unused.empty()) {
      IReference* r = c.unused.back();
      c.unused.pop_back();
      r->m_InPool = false;
      return static_cast<T*>(r);
    }
    auto made = std::make_unique<T>();
    T* raw = made.get();
    raw->m_Collection = &c;
    c.all.push_back(std::move(made));
    return raw;
  }

  // Clears the object and keeps it; releasing it again before the next Acquire is logged and ignored, as is
  // an object that no pool handed out.
  static void Release(IReference* reference) {
    if (reference == nullptr) return;
    ReferenceCollection* c = reference->m_Collection;
    if (c == nullptr || reference->m_InPool) {
      RefuseRelease(c);
      return;
    }
    reference->Clear();
    reference->m_InPool = true;
    c->unused.push_back(reference);
  }

  template <class T>
  static std::size_t UnusedCount() {
    return CollectionOf<T>().unused.size();
  }
  template <class T>
  static std::size_t UsingCount() {
    ReferenceCollection& c = CollectionOf<T>();
    return c.all.size() - c.unused.size();
  }

 private:
  template <class T>
  static ReferenceCollection& CollectionOf() {
    static ReferenceCollection& c = Register(typeid(T).name());
    return c;
  }
  static ReferenceCollection& Register(std::string_view typeName);
  [[gnu::cold]] static void RefuseRelease(const ReferenceCollection* collection);
};

}  // namespace framework
