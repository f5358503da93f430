#pragma once
// A named stack of open forms. The top form is uncovered; the forms under one opened with pauseCoveredUIForm,
// and every form of a paused group, are paused. Owned by the UI component.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/framework/UIForm.h"
#include "platform/framework/UIGroupHelperBase.h"
#include "platform/framework/UserData.h"

namespace framework {

class UIGroup {
 public:
  UIGroup(std::string name, int depth, engine::GameObject* object, UIGroupHelperBase* helper);
  UIGroup(const UIGroup&) = delete;
  UIGroup& operator=(const UIGroup&) = delete;

  const std::string& Name() const { return m_Name; }
  int Depth() const { return m_Depth; }
  // Tells the helper, reorders the group objects and refreshes the forms.
  void SetDepth(int depth);
  bool Pause() const { return m_Pause; }
  void SetPause(bool pause);
  int UIFormCount() const { return static_cast<int>(m_Forms.size()); }
  // The top form; nullptr when empty.
  UIForm* CurrentUIForm() const;
  UIGroupHelperBase* Helper() const { return m_Helper.Get(); }
  // Ends with the group: script wrappers watch it.
  const std::shared_ptr<void>& Life() const { return m_Life; }
  engine::GameObject* GetGameObject() const { return m_Object.Get(); }

  bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
  bool HasUIForm(const std::string& assetName) const { return GetUIForm(assetName) != nullptr; }
  UIForm* GetUIForm(int serialId) const;
  // The topmost form of the path.
  UIForm* GetUIForm(const std::string& assetName) const;
  // Top first.
  std::vector<UIForm*> GetAllUIForms() const;

 private:
  friend class UIComponent;
  struct Info {
    engine::Ref<UIForm> form;
    bool paused = false;
    bool covered = false;
  };

  void AddUIForm(UIForm* form);
  void RemoveUIForm(UIForm* form);
  void RefocusUIForm(UIForm* form, const UserData& userData);
  // Walks from the top down and calls each hook only on a change. A hook that changes the stack refreshes it
  // itself, so this walk stops there.
  void Refresh();
  std::size_t IndexOf(const UIForm* form) const;

  std::string m_Name;
  int m_Depth = 0;
  bool m_Pause = false;
  engine::Ref<engine::GameObject> m_Object;
  engine::Ref<UIGroupHelperBase> m_Helper;
  std::vector<Info> m_Forms;  // bottom first
  std::uint64_t m_Version = 0;
  std::shared_ptr<void> m_Life = std::make_shared<int>(0);
  class UIComponent* m_Owner = nullptr;
};

}  // namespace framework
