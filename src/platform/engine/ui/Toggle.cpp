/*
 * Keeps an on/off value that clicks, callers and the group all change through Set, which has the
 * group settle the other toggles before this one's event fires.
 */
#include "platform/engine/ui/Toggle.h"

#include "platform/engine/events/PointerEventData.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::Set(bool value, bool sendCallback) {
  if (m_IsOn == value) return;
  // Stored before the group is told: the others, switched off from NotifyToggleOn, then find this
  // one on through AnyTogglesOn and may stay off.
  m_IsOn = value;
  ToggleGroup* g = m_Group.Get();
  if (g != nullptr && g->isActiveAndEnabled() && isActiveAndEnabled()) {
    // In a group that allows no switch-off, the last toggle on stays on.
    if (m_IsOn || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
      m_IsOn = true;
      g->NotifyToggleOn(this, sendCallback);
    }
  }
  if (sendCallback) m_OnValueChanged.Invoke(m_IsOn);
}

void Toggle::SetToggleGroup(ToggleGroup* group, bool setMemberValue) {
  if (ToggleGroup* old = m_Group.Get()) old->UnregisterToggle(this);
  if (setMemberValue) m_Group = Ref<ToggleGroup>(group);
  if (group != nullptr && isActiveAndEnabled()) {
    // Has to come before NotifyToggleOn, which rejects a toggle that is not yet a member.
    group->RegisterToggle(this);
    if (m_IsOn) group->NotifyToggleOn(this);
  }
}

void Toggle::InternalToggle() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!m_IsOn);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  InternalToggle();
}

// m_Group already holds the group, so false leaves it alone and just renews the registration.
void Toggle::OnEnable() { SetToggleGroup(m_Group.Get(), false); }

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* g = m_Group.Get()) g->UnregisterToggle(this);
}

void Toggle::RegisterType() {
  ComponentTypes::Register<Toggle>("engine.Toggle")
      .Field("m_IsOn", &Toggle::m_IsOn)
      .Field("m_Group", &Toggle::m_Group)
      .Field("graphic", &Toggle::m_Graphic);
}

}  // namespace engine
