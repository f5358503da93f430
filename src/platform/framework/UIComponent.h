#pragma once
// UI forms: copies of form templates opened into named groups that stack, cover and pause them, and a pool
// of closed copies for the next open of the same path. Opens complete in a later framework update, never in
// the call; the results arrive as the three form events. docs/ui-forms-and-scenes.md.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/framework/FrameworkComponent.h"
#include "platform/framework/UIForm.h"
#include "platform/framework/UIGroup.h"
#include "platform/framework/UserData.h"

namespace framework {

// One entry of m_UIGroups: {"name": "Main", "depth": 0}.
struct UIGroupEntry {
  std::string name;
  int depth = 0;
};

class UIComponent : public FrameworkComponent {
  ENGINE_COMPONENT(UIComponent, FrameworkComponent)

  UIComponent();
  UIComponent(const UIComponent& other);
  ~UIComponent() override;

  void Start() override;

  // False for an empty or taken name.
  bool AddUIGroup(const std::string& name, int depth = 0);
  bool HasUIGroup(const std::string& name) const { return GetUIGroup(name) != nullptr; }
  UIGroup* GetUIGroup(const std::string& name) const;
  // In add order.
  std::vector<UIGroup*> GetAllUIGroups() const;
  int UIGroupCount() const { return static_cast<int>(m_Groups.size()); }

  // The serial id of the request; the outcome is an open-success or open-failure event. priority is kept and
  // has no effect.
  int OpenUIForm(const std::string& assetName, const std::string& groupName, int priority = 0,
                 bool pauseCoveredUIForm = false, UserData userData = {});
  void CloseUIForm(int serialId, const UserData& userData = {});
  void CloseUIForm(UIForm* form, const UserData& userData = {});
  void RefocusUIForm(UIForm* form, const UserData& userData = {});
  UIForm* GetUIForm(int serialId) const;
  // The topmost open form of the path, groups in add order.
  UIForm* GetUIForm(const std::string& assetName) const;
  bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
  bool HasUIForm(const std::string& assetName) const { return GetUIForm(assetName) != nullptr; }
  bool IsLoadingUIForm(int serialId) const;
  bool IsLoadingUIForm(const std::string& assetName) const;
  void CloseAllLoadedUIForms(const UserData& userData = {});
  // Requests not completed yet, and idle pooled copies.
  int LoadingUIFormCount() const;
  int IdleInstanceCount() const;

  engine::Transform* InstanceRoot();
  // The component type added to each new group's object.
  const std::string& UIGroupHelperTypeName() const { return m_UIGroupHelperTypeName; }
  void SetUIGroupHelperTypeName(std::string typeName) { m_UIGroupHelperTypeName = std::move(typeName); }
  int InstanceCapacity() const { return m_InstanceCapacity; }
  void SetInstanceCapacity(int capacity);
  float InstanceExpireTime() const { return m_InstanceExpireTime; }
  void SetInstanceExpireTime(float seconds) { m_InstanceExpireTime = seconds; }

  void OnFrameworkUpdate(float elapseSeconds, float realElapseSeconds) override;
  void OnShutdown() override;

  static void RegisterType();

 private:
  friend class UIGroup;
  struct Instance {
    engine::Ref<engine::GameObject> object;
    std::shared_ptr<engine::ObjectTemplate> tpl;
    std::string assetName;
    bool inUse = false;
    bool initialized = false;
    std::uint64_t releasedOrder = 0;
    double releasedAt = 0;
  };
  enum class LoadKind { Load, Reuse, Fail };
  struct Loading {
    int serialId = 0;
    std::string assetName;
    std::string groupName;
    bool pauseCoveredUIForm = false;
    UserData userData;
    LoadKind kind = LoadKind::Load;
    Instance* reuse = nullptr;
    std::string error;
    std::int64_t askedInUpdate = 0;
    double startedAt = 0;
    bool closed = false;
  };

  Loading* FindLoading(int serialId);
  void RemoveLoading(int serialId);
  void OnLoadSuccess(int serialId, const std::shared_ptr<engine::Asset>& asset);
  void OnLoadFailure(int serialId, const std::string& errorMessage);
  void Fail(Loading loading, const std::string& message);
  void Complete(Loading loading, Instance* instance);
  void Release(Instance* instance);
  void TrimPool();
  void DestroyInstance(Instance* instance);
  Instance* FindInstance(const engine::GameObject* object) const;
  void OrderGroupObjects();
  void FireEvent(class GameEventArgs* e);

  engine::Ref<engine::Transform> m_InstanceRoot;
  std::string m_UIGroupHelperTypeName = "framework.DefaultUIGroupHelper";
  std::vector<UIGroupEntry> m_UIGroups;
  int m_InstanceCapacity = 16;
  float m_InstanceExpireTime = 60;

  std::vector<std::unique_ptr<UIGroup>> m_Groups;
  std::vector<std::unique_ptr<Instance>> m_Instances;
  std::vector<Loading> m_Loading;
  std::vector<engine::Ref<UIForm>> m_UpdateWalk;
  std::vector<Loading> m_DueWalk;
  int m_Serial = 0;
  std::uint64_t m_ReleaseOrder = 0;
  bool m_ShutDown = false;
};

}  // namespace framework

namespace engine {
template <>
struct FieldCodec<framework::UIGroupEntry> {
  static constexpr bool kHasRefs = false;
  static std::string Read(const nlohmann::json& v, FieldContext& ctx, framework::UIGroupEntry& out);
};
}  // namespace engine
