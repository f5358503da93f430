/*
 * Pools of different object types share one map: each is stored as an ObjectPoolBase and cast back
 * to ObjectPool<T> when asked for. That cast holds because the key carries T's type_index and
 * CreateObjectPool, the one place that inserts, builds the pool from the same T. The map owns the
 * pools, so the raw pointers handed out last until DestroyObjectPool or OnShutdown.
 */
#pragma once
// Named object pools, one per (object type, name).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "platform/framework/FrameworkComponent.h"
#include "platform/framework/ObjectPool.h"

namespace framework {

class ObjectPoolComponent : public FrameworkComponent {
  ENGINE_COMPONENT(ObjectPoolComponent, FrameworkComponent)

  ObjectPoolComponent() = default;
  // Pools are not copied; the copy starts with none.
  ObjectPoolComponent(const ObjectPoolComponent& other) : FrameworkComponent(other) {}

  template <class T>
  bool HasObjectPool(std::string_view name = {}) const {
    return m_Pools.contains(Key{typeid(T), std::string(name)});
  }
  // A pool of that type and name existing already is logged and answered.
  template <class T>
  ObjectPool<T>* CreateObjectPool(std::string_view name = {}) {
    Key key{typeid(T), std::string(name)};
    if (auto it = m_Pools.find(key); it != m_Pools.end()) {
      Log::Error("Already exist object pool '{0}'.", name);
      return static_cast<ObjectPool<T>*>(it->second.get());
    }
    auto pool = std::make_unique<ObjectPool<T>>(std::string(name));
    ObjectPool<T>* raw = pool.get();
    m_Pools.emplace(std::move(key), std::move(pool));
    return raw;
  }
  template <class T>
  ObjectPool<T>* GetObjectPool(std::string_view name = {}) const {
    auto it = m_Pools.find(Key{typeid(T), std::string(name)});
    return it == m_Pools.end() ? nullptr : static_cast<ObjectPool<T>*>(it->second.get());
  }
  template <class T>
  bool DestroyObjectPool(std::string_view name = {}) {
    // Frees the pool with all its objects, those still spawned included.
    return m_Pools.erase(Key{typeid(T), std::string(name)}) > 0;
  }
  std::size_t Count() const { return m_Pools.size(); }
  void ReleaseAll() {
    // Frees idle objects only; the pools themselves stay.
    for (auto& [key, pool] : m_Pools) pool->Release();
  }

  void OnShutdown() override { m_Pools.clear(); }

  static void RegisterType();

 private:
  using Key = std::pair<std::type_index, std::string>;
  std::map<Key, std::unique_ptr<ObjectPoolBase>> m_Pools;
};

}  // namespace framework
