#pragma once
// On the root of each form copy: who the copy is while open, and the one place its logic's hooks are called
// from, so that a hook that throws is logged with the form and the hook and the caller goes on.
#include <string>

#include "platform/engine/Component.h"
#include "platform/framework/UserData.h"

namespace framework {

class UIGroup;
class UIFormLogic;

class UIForm : public engine::Component {
  ENGINE_COMPONENT(UIForm, engine::Component)

  UIForm() = default;
  UIForm(const UIForm& other) : engine::Component(other) {}

  int SerialId() const { return m_SerialId; }
  const std::string& UIFormAssetName() const { return m_UIFormAssetName; }
  UIGroup* GetUIGroup() const { return m_UIGroup; }
  // Position from the bottom of the group, 1 for the lowest; 0 while not in a group.
  int DepthInUIGroup() const { return m_DepthInUIGroup; }
  bool PauseCoveredUIForm() const { return m_PauseCoveredUIForm; }
  UIFormLogic* Logic() const;

 private:
  friend class UIComponent;
  friend class UIGroup;

  template <class F>
  void Call(const char* hook, F&& fn);
  void OnInit(const UserData& userData);
  void OnRecycle();
  void OnOpen(const UserData& userData);
  void OnClose(bool isShutdown, const UserData& userData);
  void OnPause();
  void OnResume();
  void OnCover();
  void OnReveal();
  void OnRefocus(const UserData& userData);
  void OnUpdate(float elapseSeconds, float realElapseSeconds);
  void OnDepthChanged(int uiGroupDepth, int depthInUIGroup);

  int m_SerialId = 0;
  std::string m_UIFormAssetName;
  UIGroup* m_UIGroup = nullptr;
  int m_DepthInUIGroup = 0;
  int m_GroupDepth = 0;
  bool m_PauseCoveredUIForm = false;
};

}  // namespace framework
