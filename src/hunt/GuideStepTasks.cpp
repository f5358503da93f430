/*
 * Turns the step chosen in a tree into the integers for guide, step and index that the script
 * bridge takes. StepOf picks the one step field that matches the guide, and the three tasks use
 * its answer to report a step, lift a pause or poll for progress. No progress is kept here, so
 * each poll asks the bridge again.
 */
#include "hunt/GuideStepTasks.h"

#include "bridge/TSBridge.h"

namespace HuntSim {
namespace {

using HuntGame::TSBridge;

// The step field that belongs to the guide; false for guides that have none.
bool StepOf(GuideName guide, GuideHGStepName hg, GuideToolStepName tool, GuideGetAnimalName getAnimal,
            bool withGetAnimal, int& step) {
  // Only the field of the chosen guide counts and the others are ignored: Tool with tool set to
  // Hide gives step 2, whatever hg holds.
  switch (guide) {
    case GuideName::HuntGround: step = static_cast<int>(hg); return true;
    case GuideName::Tool: step = static_cast<int>(tool); return true;
    case GuideName::GetAnimal:
      step = static_cast<int>(getAnimal);
      // step is written even when the answer is false, so callers must go by the return value and
      // not by step.
      return withGetAnimal;
    default: return false;
  }
}

}  // namespace

void GuideStateAction::OnStart() {
  int step = 0;
  if (StepOf(GuideName, GuideHGStepName, GuideToolStepName, GuideGetAnimalName, true, step))
    TSBridge::SetGuideState(static_cast<int>(GuideName), step, Index);
}

bt::TaskStatus GuideStateAction::OnUpdate() {
  // The pause is asked for by Index alone, so a guide without steps reports nothing in OnStart and
  // still waits here.
  return TSBridge::GetGuidePause(Index) ? bt::TaskStatus::Running : bt::TaskStatus::Success;
}

void CancelGuidePauseAction::OnStart() {
  int step = 0;
  // This task has no GetAnimal step field, hence None and false: for that guide nothing is sent.
  if (StepOf(GuideName, GuideHGStepName, GuideToolStepName, GuideGetAnimalName::None, false, step))
    TSBridge::CancleGuideStatePaues(static_cast<int>(GuideName), step, Index);
}

bt::TaskStatus WaitGuideStateAction::OnUpdate() {
  int step = 0;
  if (!StepOf(GuideName, GuideHGStepName, GuideToolStepName, GuideGetAnimalName, true, step))
    return bt::TaskStatus::Running;
  const int guide = static_cast<int>(GuideName);
  // CheckPause chooses which question is put to the scripts; guide, step and index are the same
  // for both.
  const bool reached =
      CheckPause ? TSBridge::GetGuideStatePause(guide, step, Index) : TSBridge::GetGuideState(guide, step, Index);
  return reached ? bt::TaskStatus::Success : bt::TaskStatus::Running;
}

void RegisterGuideStepTasks() {
  using bt::TaskFactory;
  TaskFactory::Register<GuideStateAction, bt::Action>("GuideStateAction")
      .Field("Index", &GuideStateAction::Index)
      .Field("GuideName", &GuideStateAction::GuideName)
      .Field("GuideHGStepName", &GuideStateAction::GuideHGStepName)
      .Field("GuideToolStepName", &GuideStateAction::GuideToolStepName)
      .Field("GuideGetAnimalName", &GuideStateAction::GuideGetAnimalName);
  TaskFactory::Register<CancelGuidePauseAction, bt::Action>("CancelGuidePauseAction")
      .Field("Index", &CancelGuidePauseAction::Index)
      .Field("GuideName", &CancelGuidePauseAction::GuideName)
      .Field("GuideHGStepName", &CancelGuidePauseAction::GuideHGStepName)
      .Field("GuideToolStepName", &CancelGuidePauseAction::GuideToolStepName);
  TaskFactory::Register<WaitGuideStateAction, bt::Action>("WaitGuideStateAction")
      .Field("Index", &WaitGuideStateAction::Index)
      .Field("GuideName", &WaitGuideStateAction::GuideName)
      .Field("GuideHGStepName", &WaitGuideStateAction::GuideHGStepName)
      .Field("GuideToolStepName", &WaitGuideStateAction::GuideToolStepName)
      .Field("GuideGetAnimalName", &WaitGuideStateAction::GuideGetAnimalName)
      .Field("CheckPause", &WaitGuideStateAction::CheckPause);
}

}  // namespace HuntSim
