/*
 * Runs script text against the bound message manager and steps frames to see the posted script
 * functions come back in order. The fixture registers the bindings and creates the manager that
 * the scripts reach through the instance property.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/script/EngineBindings.h"
#include "platform/script/ScriptFixture.h"
#include "services/queue/Bindings.h"
#include "services/queue/MessageManager.h"

namespace {

struct QueueScripts : scripttest::ScriptFixture {
  QueueScripts() {
    script::RegisterEngineBindings(table);
    HuntGame::RegisterQueueBindings(table);
    engine::GameObject::Create("MessageManager")->AddComponent<HuntGame::MessageManager>();
  }
};

// A script action runs at the next drain of its queue; a null one is refused with the queue's warning.
TEST_F(QueueScripts, ActionsPostedFromScriptsRunOnTheirQueue) {
  ASSERT_TRUE(env().Eval(R"(
    const M = host.HuntGame.MessageManager;
    globalThis.ran = [];
    M.instance.AddActionToQueue(() => ran.push('update'), M.updateQueue);
    M.instance.AddActionToQueueWithDelayCycle(() => ran.push('cycle'), M.lateUpdateQueue, 1);
    M.instance.AddActionToQueue(null, M.updateQueue);
  )")) << env().LastError();
  // Posting alone runs nothing; the list stays empty until a frame is stepped.
  EXPECT_EQ(env().EvalAs<std::string>("ran.join(',')"), "");
  EXPECT_EQ(log.Entries(engine::ELogLevel::Warning).size(), 1u);
  // A cycle delay of 1 ends in the second frame, so three are enough for both actions.
  stepper.StepFrames(3);
  EXPECT_EQ(env().EvalAs<std::string>("ran.join(',')"), "update,cycle");
  EXPECT_EQ(env().EvalAs<int>("host.HuntGame.MessageManager.totalQueueCount"), 3);
}

}  // namespace
