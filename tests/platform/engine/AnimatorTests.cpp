#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"

namespace {

using engine::Animator;
using engine::GameObject;

struct Listener : engine::Behaviour, engine::IAnimationEventReceiver {
  ENGINE_COMPONENT(Listener, engine::Behaviour)
  std::vector<std::string>* heard = nullptr;
  std::string tag;
  void OnAnimationEvent(std::string_view name) override {
    if (name == "Fail") throw std::runtime_error("listener failed");
    heard->push_back(tag + ":" + std::string(name));
  }
};

struct AnimatorTest : ::testing::Test {
  testsupport::FrameStepper stepper;
};

TEST_F(AnimatorTest, PlayTracksTheStateHashAndTimePerLayer) {
  auto* anim = GameObject::Create("deer")->AddComponent<Animator>();
  EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).shortNameHash, 0);
  EXPECT_EQ(Animator::StringToHash("Run"), Animator::StringToHash(std::string("Run")));
  EXPECT_NE(Animator::StringToHash("Run"), Animator::StringToHash("Idle"));

  anim->Play("Run", 0, 0.25f);
  EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("Run"));
  EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
  anim->Play(Animator::StringToHash("Run"));
  EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f) << "same state, time kept";
  anim->Play(Animator::StringToHash("Idle"));
  EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f) << "a new state starts at 0";
  anim->Play("Aim", 2);
  EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(2).shortNameHash, Animator::StringToHash("Aim"));
  EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("Idle"));
  EXPECT_EQ(anim->plays().size(), 4u);
  EXPECT_FLOAT_EQ(anim->speed, 1.0f);
}

TEST_F(AnimatorTest, RaiseEventReachesEveryReceiverOfTheObjectAndSurvivesAThrowingOne) {
  testsupport::LogCapture log;
  std::vector<std::string> heard;
  auto* go = GameObject::Create("hunter");
  auto* anim = go->AddComponent<Animator>();
  auto* a = go->AddComponent<Listener>();
  a->heard = &heard;
  a->tag = "a";
  auto* b = go->AddComponent<Listener>();
  b->heard = &heard;
  b->tag = "b";
  auto* other = GameObject::Create("other")->AddComponent<Listener>();
  other->heard = &heard;
  other->tag = "other";

  anim->RaiseEvent("Shot");
  EXPECT_THAT(heard, ::testing::ElementsAre("a:Shot", "b:Shot"));
  anim->RaiseEvent("Fail");
  EXPECT_EQ(log.Entries(engine::ELogLevel::Error).size(), 2u) << "each throwing receiver is logged";
}

}  // namespace
