#pragma once
// A named pool of reusable objects of one type. The pool owns them; Spawn hands out an idle one (or nothing),
// Unspawn takes it back. A T with OnSpawn() / OnUnspawn() is told of each.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/Log.h"

namespace framework {

class ObjectPoolBase {
 public:
  explicit ObjectPoolBase(std::string name) : m_Name(std::move(name)) {}
  virtual ~ObjectPoolBase() = default;
  const std::string& Name() const { return m_Name; }
  virtual std::size_t Count() const = 0;
  virtual std::size_t SpawnedCount() const = 0;
  std::size_t CanReleaseCount() const { return Count() - SpawnedCount(); }
  // Frees every idle object.
  virtual void Release() = 0;

 private:
  std::string m_Name;
};

template <class T>
class ObjectPool : public ObjectPoolBase {
 public:
  using ObjectPoolBase::ObjectPoolBase;

  // Adds an object to the pool, handed out already when `spawned`.
  T* Register(std::unique_ptr<T> object, bool spawned) {
    T* raw = object.get();
    m_Items.push_back({std::move(object), spawned});
    if (spawned) Spawned(raw);
    return raw;
  }
  bool CanSpawn() const {
    return std::any_of(m_Items.begin(), m_Items.end(), [](const Item& i) { return !i.spawned; });
  }
  // An idle object, or nullptr when all are out.
  T* Spawn() {
    for (Item& item : m_Items) {
      if (item.spawned) continue;
      item.spawned = true;
      Spawned(item.object.get());
      return item.object.get();
    }
    return nullptr;
  }
  // An object not from this pool, or not handed out, is logged and ignored.
  void Unspawn(T* object) {
    for (Item& item : m_Items) {
      if (item.object.get() != object) continue;
      if (!item.spawned) {
        Log::Error("Object pool '{0}': object is unspawned already.", Name());
        return;
      }
      item.spawned = false;
      if constexpr (requires(T& t) { t.OnUnspawn(); }) object->OnUnspawn();
      return;
    }
    Log::Error("Object pool '{0}': can not find the object to unspawn.", Name());
  }

  std::size_t Count() const override { return m_Items.size(); }
  std::size_t SpawnedCount() const override {
    return static_cast<std::size_t>(
        std::count_if(m_Items.begin(), m_Items.end(), [](const Item& i) { return i.spawned; }));
  }
  void Release() override {
    std::erase_if(m_Items, [](const Item& i) { return !i.spawned; });
  }

 private:
  struct Item {
    std::unique_ptr<T> object;
    bool spawned;
  };
  static void Spawned(T* object) {
    if constexpr (requires(T& t) { t.OnSpawn(); }) object->OnSpawn();
  }
  std::vector<Item> m_Items;
};

}  // namespace framework
