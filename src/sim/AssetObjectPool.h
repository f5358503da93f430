#pragma once
// A stack of idle effect objects of one component type, all copies of one template loaded once by path.
// Idle objects are inactive and have no parent; the pool never destroys one.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Ref.h"
#include "util/ResourceLoader.h"

namespace HuntSim {

template <class T>
class AssetObjectPool {
 public:
  using LoadCallback = std::function<void(T*)>;

  explicit AssetObjectPool(std::string path) : assetPath(std::move(path)) {}
  AssetObjectPool(const AssetObjectPool&) = delete;
  AssetObjectPool& operator=(const AssetObjectPool&) = delete;

  // Last pushed on top.
  std::vector<engine::Ref<T>> bloodStack;
  // `template` in the game's naming; none until a load succeeds.
  std::shared_ptr<engine::ObjectTemplate> template_;
  const std::string assetPath;

  // An object that is already idle stays where it is, so two later Pops never share it.
  void Push(T* obj) {
    if (obj == nullptr || !obj->IsAlive() || IsIdle(obj)) return;
    obj->gameObject()->SetActive(false);
    obj->transform()->SetParent(nullptr, true);
    bloodStack.emplace_back(obj);
  }

  void Pop(LoadCallback Load) {
    if (!bloodStack.empty()) {
      T* top = bloodStack.back().Get();
      bloodStack.pop_back();
      if (top != nullptr) {
        top->gameObject()->SetActive(true);
        if (Load) Load(top);
        return;
      }
    }
    Create(std::move(Load));
  }

  // Before the first load has finished every call asks the loader, which keeps one request per path.
  // A failed load never calls Load; the next request tries again.
  void Create(LoadCallback Load) {
    if (template_ != nullptr && template_->root() != nullptr) {
      Hand(*template_, Load);
      return;
    }
    std::weak_ptr<bool> alive = m_Alive;
    HuntGame::ResourceLoader::LoadAsset<engine::ObjectTemplate>(
        assetPath,
        [this, alive, Load](const std::string&, const std::shared_ptr<engine::Asset>& asset) {
          if (alive.expired()) return;
          template_ = std::static_pointer_cast<engine::ObjectTemplate>(asset);
          Hand(*template_, Load);
        },
        [alive](const std::string&, const std::string& errorMessage) {
          if (!alive.expired()) engine::Debug::LogError(errorMessage);
        });
  }

  bool IsIdle(const T* obj) const {
    const engine::Ref<T> ref(const_cast<T*>(obj));
    return std::find(bloodStack.begin(), bloodStack.end(), ref) != bloodStack.end();
  }

 private:
  void Hand(const engine::ObjectTemplate& tpl, const LoadCallback& Load) {
    engine::GameObject* copy = engine::Instantiate(tpl, nullptr);
    T* component = copy != nullptr ? copy->GetComponent<T>() : nullptr;
    if (component == nullptr) {
      engine::Debug::LogError("对象池模板缺少组件, 路径=" + assetPath + ", 组件=" + std::string(T::StaticType().name));
      return;
    }
    if (Load) Load(component);
  }

  // Load callbacks that arrive after the pool is gone find this expired.
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace HuntSim
