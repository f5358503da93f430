/*
 * Declares the guide and step enums, the three tasks that use them, and the name tables that let
 * the bt layer match text to enum values. A task carries one field for the guide and one for each
 * guide's steps, and the guide decides which step field is read. The tables stand at the end,
 * outside HuntSim, because a template specialization has to be declared in a namespace that
 * encloses the template.
 */
#pragma once
// The guided tutorial's steps as the trees see them: report a step, lift a step's pause, wait for a step.
// The tutorial's progress lives in the scripts; these tasks only pass three integers through the bridge.
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/bt/Task.h"
#include "platform/bt/TaskFactory.h"

namespace HuntSim {

// The tasks cast these enums to int and send the numbers over the bridge, so renumbering an entry
// changes what the scripts receive. Store and None have no step enum, and the tasks treat them as
// guides without steps.
enum class GuideName : std::int32_t { None = 0, HuntGround = 1, Tool = 2, Store = 3, GetAnimal = 4 };

// Steps of the HuntGround guide. Numbers repeat between the step enums, Creat being 1 in each, so
// a step has meaning only together with its guide.
enum class GuideHGStepName : std::int32_t {
  None = 0,
  Creat = 1,
  LookAround = 2,
  ShowFindCircle = 3,
  StartFollowAnimal = 4,
  EndFollowAnimal = 5,
  StartFollowHunter = 6,
  StartEat = 7,
  FindAnimal = 8,
  Shot = 9,
  ShowLaughCircle = 10,
};

enum class GuideToolStepName : std::int32_t { None = 0, Creat = 1, Hide = 2, ShowFruitCircle = 3, Dead = 4 };

// Steps of the GetAnimal guide. The numbering goes from 2 to 4, so a loop or an array index must
// not assume that the values are consecutive.
enum class GuideGetAnimalName : std::int32_t {
  None = 0,
  Creat = 1,
  HideInBush = 2,
  Dead = 4,
  StartFollowCustomer1 = 5,
  Collect = 6,
  Collect2 = 7,
};

// Reports its step when it starts, then waits while the step's index is paused.
class GuideStateAction : public bt::Action {
 public:
  // Sent with the guide and step, and also the only key for the pause that OnUpdate waits on.
  int Index = 0;
  // The enum is written with its namespace because the field of the same name hides it inside the
  // class.
  HuntSim::GuideName GuideName = HuntSim::GuideName::None;
  HuntSim::GuideHGStepName GuideHGStepName = HuntSim::GuideHGStepName::None;
  HuntSim::GuideToolStepName GuideToolStepName = HuntSim::GuideToolStepName::None;
  HuntSim::GuideGetAnimalName GuideGetAnimalName = HuntSim::GuideGetAnimalName::None;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

class CancelGuidePauseAction : public bt::Action {
 public:
  // Names the pause to lift, together with the guide and the step.
  int Index = 0;
  HuntSim::GuideName GuideName = HuntSim::GuideName::None;
  HuntSim::GuideHGStepName GuideHGStepName = HuntSim::GuideHGStepName::None;
  HuntSim::GuideToolStepName GuideToolStepName = HuntSim::GuideToolStepName::None;

  void OnStart() override;
};

// Succeeds once the scripts report the step (or, with CheckPause, its pause); guides without steps wait for
// ever.
class WaitGuideStateAction : public bt::Action {
 public:
  int Index = 0;
  HuntSim::GuideName GuideName = HuntSim::GuideName::None;
  HuntSim::GuideHGStepName GuideHGStepName = HuntSim::GuideHGStepName::None;
  HuntSim::GuideToolStepName GuideToolStepName = HuntSim::GuideToolStepName::None;
  HuntSim::GuideGetAnimalName GuideGetAnimalName = HuntSim::GuideGetAnimalName::None;
  // False waits for the step itself, true for the step's pause.
  bool CheckPause = false;

  bt::TaskStatus OnUpdate() override;
};

void RegisterGuideStepTasks();

}  // namespace HuntSim

// Each row pairs a name with its value, and the array takes its length from the rows. An
// enumerator added above needs a row of its own here, or it cannot be found by name.
template <>
struct bt::EnumNames<HuntSim::GuideName> {
  static constexpr std::pair<std::string_view, HuntSim::GuideName> values[] = {
      {"None", HuntSim::GuideName::None},
      {"HuntGround", HuntSim::GuideName::HuntGround},
      {"Tool", HuntSim::GuideName::Tool},
      {"Store", HuntSim::GuideName::Store},
      {"GetAnimal", HuntSim::GuideName::GetAnimal}};
};

// The specialization must be seen before the first code that uses the names of this enum, which is
// why it sits in the header and not beside the registration.
template <>
struct bt::EnumNames<HuntSim::GuideHGStepName> {
  using E = HuntSim::GuideHGStepName;
  static constexpr std::pair<std::string_view, E> values[] = {{"None", E::None},
                                                              {"Creat", E::Creat},
                                                              {"LookAround", E::LookAround},
                                                              {"ShowFindCircle", E::ShowFindCircle},
                                                              {"StartFollowAnimal", E::StartFollowAnimal},
                                                              {"EndFollowAnimal", E::EndFollowAnimal},
                                                              {"StartFollowHunter", E::StartFollowHunter},
                                                              {"StartEat", E::StartEat},
                                                              {"FindAnimal", E::FindAnimal},
                                                              {"Shot", E::Shot},
                                                              {"ShowLaughCircle", E::ShowLaughCircle}};
};

template <>
struct bt::EnumNames<HuntSim::GuideToolStepName> {
  using E = HuntSim::GuideToolStepName;
  static constexpr std::pair<std::string_view, E> values[] = {{"None", E::None},
                                                              {"Creat", E::Creat},
                                                              {"Hide", E::Hide},
                                                              {"ShowFruitCircle", E::ShowFruitCircle},
                                                              {"Dead", E::Dead}};
};

// Follows the enum, including its jump from HideInBush to Dead; the position of a row is not its
// value.
template <>
struct bt::EnumNames<HuntSim::GuideGetAnimalName> {
  using E = HuntSim::GuideGetAnimalName;
  static constexpr std::pair<std::string_view, E> values[] = {{"None", E::None},
                                                              {"Creat", E::Creat},
                                                              {"HideInBush", E::HideInBush},
                                                              {"Dead", E::Dead},
                                                              {"StartFollowCustomer1", E::StartFollowCustomer1},
                                                              {"Collect", E::Collect},
                                                              {"Collect2", E::Collect2}};
};
