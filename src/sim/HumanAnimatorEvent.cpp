/*
 * Runs the stored callbacks in the order they were added when the matching animation event
 * arrives, and ignores other event names.
 */
#include "sim/HumanAnimatorEvent.h"

namespace HuntSim {

void HumanAnimatorEvent::Shot() {
  // A subscriber may change the list while it runs.
  const std::vector<Callback> subscribers = OnShot;
  for (const Callback& c : subscribers) c();
}

void HumanAnimatorEvent::AddShotEvent(const Callback& t) { OnShot.push_back(t); }

void HumanAnimatorEvent::RemoveShotEvent(const Callback& t) {
  for (auto it = OnShot.rbegin(); it != OnShot.rend(); ++it)
    if (*it == t) {
      // A reverse iterator's base() lies one past its element, so it is advanced first to erase
      // the match itself.
      OnShot.erase(std::next(it).base());
      return;
    }
}

void HumanAnimatorEvent::OnAnimationEvent(std::string_view name) {
  if (name == "Shot") Shot();
}

}  // namespace HuntSim
