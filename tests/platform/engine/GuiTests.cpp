/*
 * Drives Gui passes by stepping whole frames and checks what the pass recorded and what its
 * buttons answered. GuiDrawer issues the same seven calls in every pass and stores the button
 * answers, while UpdateOnly watches from Update to show that no pass is open there. Gui is used
 * through static calls, so the record and the pending presses are shared state: a press is queued
 * between frames and read back after the next step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Gui.h"
#include "support/FrameStepper.h"

namespace {

using engine::Gui;
using Lines = std::vector<std::string>;

// Draws a small window each pass and keeps what its buttons answered.
class GuiDrawer : public engine::Behaviour {
  ENGINE_COMPONENT(GuiDrawer, engine::Behaviour)
  GuiDrawer() = default;
  GuiDrawer(const GuiDrawer& other) : engine::Behaviour(other) {}

  void OnGuiPass() override {
    ++passes;
    // The returned position is fed back in on the next pass, so the drawer owns the scroll state
    // and Gui only passes it through.
    scroll = Gui::BeginScroll(scroll);
    Gui::Label("<b>Title</b>");
    Gui::BeginRow("box");
    const bool one = Gui::Button("One", 30);
    const bool two = Gui::Button("Two", 20);
    // One entry per pass, with a dash for each button that answered false: "-Two" means only the
    // second was pressed.
    answers.push_back(std::string(one ? "One" : "-") + (two ? "Two" : "-"));
    Gui::EndRow();
    Gui::EndScroll();
  }

  engine::Vector2 scroll{3, 4};
  int passes = 0;
  std::vector<std::string> answers;
};

// Updates but does not draw: it must never be called by the pass.
class UpdateOnly : public engine::Behaviour {
  ENGINE_COMPONENT(UpdateOnly, engine::Behaviour)
  UpdateOnly() = default;
  UpdateOnly(const UpdateOnly& other) : engine::Behaviour(other) {}
  // The flag is sticky, so a single Update inside a pass is still visible after later frames.
  void Update() override { inPassDuringUpdate = inPassDuringUpdate || Gui::inPass(); }
  bool inPassDuringUpdate = false;
};

TEST(GuiPass, RecordsTheCallsInOrderAtTheEndOfTheFrame) {
  testsupport::FrameStepper stepper;
  auto* drawer = engine::GameObject::Create("Window")->AddComponent<GuiDrawer>();
  auto* other = engine::GameObject::Create("Other")->AddComponent<UpdateOnly>();
  stepper.Step();
  EXPECT_EQ(drawer->passes, 1);
  EXPECT_EQ(Gui::CallLines(), (Lines{"BeginScroll 3,4", "Label <b>Title</b>", "BeginRow box", "Button One 30",
                                     "Button Two 20", "EndRow", "EndScroll"}));
  EXPECT_FALSE(other->inPassDuringUpdate) << "Update runs outside the pass";
  EXPECT_FALSE(Gui::inPass());

  // The record is the last pass's, not a growing log.
  stepper.Step();
  EXPECT_EQ(drawer->passes, 2);
  EXPECT_EQ(Gui::Calls().size(), 7u);
}

TEST(GuiPass, APressAnswersTrueOnceInTheNextPass) {
  testsupport::FrameStepper stepper;
  auto* drawer = engine::GameObject::Create("Window")->AddComponent<GuiDrawer>();
  stepper.Step();
  Gui::Press("Two");
  Gui::Press("Missing");  // no such button: dropped after the pass
  stepper.StepFrames(3);
  // Four passes give four entries. The press falls between the first and second, so only the
  // second entry shows it.
  EXPECT_EQ(drawer->answers, (Lines{"--", "-Two", "--", "--"}));
  EXPECT_EQ(Gui::CallLines()[4], "Button Two 20") << "the press is spent";

  Gui::Press("One");
  Gui::Press("One");  // pressed twice before one pass: the button answers true once
  stepper.Step();
  EXPECT_EQ(drawer->answers.back(), "One-");
  stepper.Step();
  EXPECT_EQ(drawer->answers.back(), "--") << "a press lasts one pass";
}

TEST(GuiPass, OutsideAPassNothingIsRecordedAndButtonsAnswerFalse) {
  testsupport::FrameStepper stepper;
  engine::GameObject::Create("Window")->AddComponent<GuiDrawer>();
  stepper.Step();
  Gui::Press("One");
  // Asking outside a pass answers false even with a press pending, and must not use that press up.
  EXPECT_FALSE(Gui::Button("One", 30));
  Gui::Label("stray");
  EXPECT_EQ(Gui::Calls().size(), 7u) << "the stray label is not recorded";
  // Outside a pass the position comes back unchanged, so a caller that stores the result loses
  // nothing.
  EXPECT_EQ(Gui::BeginScroll({1, 2}), engine::Vector2(1, 2));
  // The press is still there for the pass.
  stepper.Step();
  EXPECT_EQ(Gui::CallLines()[3], "Button One 30 pressed");
}

TEST(GuiPass, OnlyEnabledBehavioursOnActiveObjectsDraw) {
  testsupport::FrameStepper stepper;
  engine::GameObject* object = engine::GameObject::Create("Window");
  auto* drawer = object->AddComponent<GuiDrawer>();
  stepper.Step();
  drawer->SetEnabled(false);
  stepper.Step();
  EXPECT_EQ(drawer->passes, 1);
  // Enabling the behaviour before deactivating the object leaves the inactive object as the only
  // reason for the skipped pass.
  drawer->SetEnabled(true);
  object->SetActive(false);
  stepper.Step();
  EXPECT_EQ(drawer->passes, 1);
  object->SetActive(true);
  stepper.Step();
  EXPECT_EQ(drawer->passes, 2);
}

}  // namespace
