#pragma once
// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/ui/UIBehaviour.h"

namespace engine {

class Toggle;

class ToggleGroup : public UIBehaviour {
  ENGINE_COMPONENT(ToggleGroup, UIBehaviour)

  ToggleGroup() = default;
  // Members register themselves when they are enabled: a copy starts empty.
  ToggleGroup(const ToggleGroup& other) : UIBehaviour(other), m_AllowSwitchOff(other.m_AllowSwitchOff) {}

  bool allowSwitchOff() const { return m_AllowSwitchOff; }
  void SetAllowSwitchOff(bool value) { m_AllowSwitchOff = value; }

  // A toggle already registered is not added again.
  virtual void RegisterToggle(Toggle* toggle);
  virtual void UnregisterToggle(Toggle* toggle);
  // Turns every other member off; a toggle that is not a member logs an error and changes nothing.
  void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
  bool AnyTogglesOn() const;
  // The members that are on, in registration order.
  std::vector<Toggle*> ActiveToggles() const;
  Toggle* GetFirstActiveToggle() const;
  // Every member off, allowSwitchOff or not.
  void SetAllTogglesOff(bool sendCallback = true);
  // Without allowSwitchOff the first member is turned on when none is; of several on, only the first stays.
  void EnsureValidState();
  std::vector<Toggle*> toggles() const;

  void Start() override;
  void OnEnable() override;

  static void RegisterType();

 private:
  bool m_AllowSwitchOff = false;
  std::vector<Ref<Toggle>> m_Toggles;
};

}  // namespace engine
