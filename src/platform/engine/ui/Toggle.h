#pragma once
// An on/off selectable: a click flips it; with a group, turning on turns the group's others off. Enabling and
// disabling register it with its group and take it out again.
#include "platform/engine/Event.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/ToggleGroup.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
  ENGINE_COMPONENT(Toggle, Selectable)

  Toggle() = default;
  Toggle(const Toggle& other)
      : Selectable(other), m_IsOn(other.m_IsOn), m_Group(other.m_Group), m_Graphic(other.m_Graphic) {}

  bool isOn() const { return m_IsOn; }
  // Raises onValueChanged when the value changes.
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }

  ToggleGroup* group() const { return m_Group.Get(); }
  void SetGroup(ToggleGroup* group) { SetToggleGroup(group, true); }

  // The check mark of the template; nothing is drawn, so it is only kept.
  Graphic* graphic() const { return m_Graphic.Get(); }
  void SetGraphic(Graphic* graphic) { m_Graphic = Ref<Graphic>(graphic); }

  Event<bool>& onValueChanged() { return m_OnValueChanged; }

  void OnPointerClick(PointerEventData& eventData) override;

  void OnEnable() override;
  void OnDisable() override;

  static void RegisterType();

 protected:
  void InternalToggle();
  void Set(bool value, bool sendCallback);

 private:
  void SetToggleGroup(ToggleGroup* group, bool setMemberValue);

  bool m_IsOn = false;
  Ref<ToggleGroup> m_Group;
  Ref<Graphic> m_Graphic;
  Event<bool> m_OnValueChanged;
};

}  // namespace engine
