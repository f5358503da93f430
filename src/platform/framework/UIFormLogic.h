#pragma once
// Base of a form's behaviour, on the root of each form copy. The UI component calls the hooks; overrides call
// the base first. Visible is the object's own active flag.
#include "platform/engine/Component.h"
#include "platform/framework/UserData.h"

namespace framework {

class UIForm;

class UIFormLogic : public engine::Behaviour {
  ENGINE_COMPONENT(UIFormLogic, engine::Behaviour)

  UIFormLogic() = default;
  UIFormLogic(const UIFormLogic& other) : engine::Behaviour(other) {}

  UIForm* GetUIForm() const;
  // Open and not yet closed.
  bool Available() const { return m_Available; }
  bool Visible() const;
  void SetVisible(bool visible);

  virtual void OnInit(const UserData& userData);
  virtual void OnRecycle();
  virtual void OnOpen(const UserData& userData);
  virtual void OnClose(bool isShutdown, const UserData& userData);
  virtual void OnPause();
  virtual void OnResume();
  virtual void OnCover();
  virtual void OnReveal();
  virtual void OnRefocus(const UserData& userData);
  virtual void OnUpdate(float elapseSeconds, float realElapseSeconds);
  virtual void OnDepthChanged(int uiGroupDepth, int depthInUIGroup);

 protected:
  virtual void InternalSetVisible(bool visible);

 private:
  bool m_Available = false;
};

}  // namespace framework
