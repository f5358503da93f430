/*
 * Holds the member toggles in registration order and settles which of them are on. Toggle::Set
 * reports here through NotifyToggleOn, which calls back into Set on the other members, so one
 * change runs through both classes.
 */
#include "platform/engine/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  if (toggle == nullptr) return;
  const Ref<Toggle> ref(toggle);
  if (std::find(m_Toggles.begin(), m_Toggles.end(), ref) == m_Toggles.end()) m_Toggles.push_back(ref);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  const Ref<Toggle> ref(toggle);
  // Entries whose toggle is gone are swept out on the same pass; the other methods merely skip
  // them.
  std::erase_if(m_Toggles, [&ref](const Ref<Toggle>& t) { return t == ref || t.Get() == nullptr; });
}

std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> out;
  for (const Ref<Toggle>& t : m_Toggles)
    if (Toggle* p = t.Get()) out.push_back(p);
  return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
  const Ref<Toggle> ref(toggle);
  if (toggle == nullptr || std::find(m_Toggles.begin(), m_Toggles.end(), ref) == m_Toggles.end()) {
    Debug::LogError("Toggle " + (toggle != nullptr ? "\"" + toggle->gameObject()->name + "\"" : std::string("null")) +
                    " is not part of ToggleGroup \"" + gameObject()->name + "\"");
    return;
  }
  // A copy: a listener may register or unregister toggles.
  for (Toggle* t : toggles()) {
    if (t == toggle) continue;
    if (sendCallback) t->SetIsOn(false);
    else t->SetIsOnWithoutNotify(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  for (const Ref<Toggle>& t : m_Toggles)
    if (const Toggle* p = t.Get(); p != nullptr && p->isOn()) return true;
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : toggles())
    if (t->isOn()) out.push_back(t);
  return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  for (Toggle* t : toggles())
    if (t->isOn()) return t;
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const bool old = m_AllowSwitchOff;
  // Toggle::Set puts the last toggle back on while switch-off is refused, so the flag is lifted
  // for the loop and restored after it.
  m_AllowSwitchOff = true;
  for (Toggle* t : toggles()) {
    if (sendCallback) t->SetIsOn(false);
    else t->SetIsOnWithoutNotify(false);
  }
  m_AllowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
  std::vector<Toggle*> members = toggles();
  if (!m_AllowSwitchOff && !AnyTogglesOn() && !members.empty()) {
    members.front()->SetIsOn(true);
    // Set leaves the group out when either side is inactive; this direct call does not depend on
    // that.
    NotifyToggleOn(members.front());
  }
  // Runs with allowSwitchOff too. Of members A, B, C with B and C on, B is the first and C is
  // turned off.
  Toggle* first = GetFirstActiveToggle();
  for (Toggle* t : ActiveToggles())
    if (t != first) t->SetIsOn(false);
}

void ToggleGroup::Start() { EnsureValidState(); }

void ToggleGroup::OnEnable() { EnsureValidState(); }

void ToggleGroup::RegisterType() {
  ComponentTypes::Register<ToggleGroup>("engine.ToggleGroup").Field("m_AllowSwitchOff", &ToggleGroup::m_AllowSwitchOff);
}

}  // namespace engine
