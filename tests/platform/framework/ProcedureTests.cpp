/*
 * Checks the procedure component, a state machine whose states are registered by name and driven
 * once per frame. Two procedures and an entry component note their hooks in a shared journal, and
 * the tests compare the order of those notes across steps, state changes, errors and shutdown. The
 * first Step initializes the procedures and enters the entrance; updates follow from the next one.
 * The last test covers the typed data that the procedures' owner stores.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "FrameworkFixture.h"
#include "platform/framework/ProcedureComponent.h"
#include "support/LogCapture.h"

namespace {

using framework::ProcedureComponent;
using framework::ProcedureOwner;
using framework::ProcedureState;
using fwtest::Journal;
using ::testing::ElementsAre;

Journal* g_Journal = nullptr;
// Dereferences the pointer unchecked, so hooks may run only while a fixture has its journal
// installed.
void Note(const std::string& s) { g_Journal->push_back(s); }

// ProcedureA names this type as a template argument before its definition appears.
class ProcedureB;

class ProcedureA : public ProcedureState {
 public:
  void OnInit(ProcedureOwner&) override { Note("A.Init"); }
  void OnEnter(ProcedureOwner&) override { Note("A.Enter"); }
  void OnUpdate(ProcedureOwner& owner, float elapse, float real) override {
    // std::to_string prints six decimals, which is why a step of 0.125 appears as 0.125000 in the
    // expected lines.
    Note("A.Update(" + std::to_string(elapse) + "," + std::to_string(real) + ")");
    if (goTo == "B") ChangeState<ProcedureB>(owner);
    if (goTo == "Unknown") ChangeState(owner, "NotAProcedure");
    if (goTo == "throw") throw std::runtime_error("A failed");
  }
  void OnLeave(ProcedureOwner&, bool isShutdown) override { Note(isShutdown ? "A.Leave(shutdown)" : "A.Leave"); }
  void OnDestroy(ProcedureOwner&) override { Note("A.Destroy"); }
  // Set by a test to steer the next update; empty means stay. It is not reset after use, so the
  // same request or exception repeats on each update of A until the test clears it.
  std::string goTo;
};

class ProcedureB : public ProcedureState {
 public:
  void OnInit(ProcedureOwner&) override { Note("B.Init"); }
  void OnEnter(ProcedureOwner&) override { Note("B.Enter"); }
  void OnUpdate(ProcedureOwner&, float, float) override { Note("B.Update"); }
  void OnLeave(ProcedureOwner&, bool isShutdown) override { Note(isShutdown ? "B.Leave(shutdown)" : "B.Leave"); }
  void OnDestroy(ProcedureOwner&) override { Note("B.Destroy"); }
};

// Stands for the entry component, whose Start must run before any procedure is entered.
class StartNoter : public engine::Behaviour {
  ENGINE_COMPONENT(StartNoter, engine::Behaviour)
  void Start() override { Note("Entry.Start"); }
};

class ProcedureTest : public fwtest::FrameworkTest {
 protected:
  Journal journal;
  ProcedureComponent* procedures = nullptr;

  void SetUp() override {
    FrameworkTest::SetUp();
    g_Journal = &journal;
    // The names given to the component below are resolved through this registration, so it has to
    // be done before the first Step.
    framework::ProcedureTypes::Register<ProcedureA>("ProcedureA");
    framework::ProcedureTypes::Register<ProcedureB>("ProcedureB");
    Base();
    procedures = Add<ProcedureComponent>();
    procedures->SetAvailableProcedureTypeNames({"ProcedureA", "ProcedureB"});
    procedures->SetEntranceProcedureTypeName("ProcedureA");
    // Created after the procedure component, so "Entry.Start" coming first in the journal cannot
    // be a result of creation order.
    engine::GameObject::Create("Entry")->AddComponent<StartNoter>();
  }
  void TearDown() override {
    // The shutdown in here still calls leave and destroy hooks, which write through g_Journal; the
    // pointer may be cleared only after it.
    FrameworkTest::TearDown();
    g_Journal = nullptr;
  }
  // The tests call this only after a Step, when the procedures have been initialized.
  ProcedureA& A() { return *procedures->GetProcedure<ProcedureA>(); }
};

TEST_F(ProcedureTest, EntranceComesAfterTheStartsAndUpdatesFromTheNextFrame) {
  Step();
  EXPECT_THAT(journal, ElementsAre("Entry.Start", "A.Init", "B.Init", "A.Enter"));
  journal.clear();
  Step();
  EXPECT_THAT(journal, ElementsAre("A.Update(0.125000,0.125000)"));
  // One step's worth of time: the frame that entered the procedure adds nothing.
  EXPECT_EQ(procedures->CurrentProcedureTime(), 0.125f);
}

TEST_F(ProcedureTest, ChangeStateLeavesAndEntersAtOnceAndShutdownLeavesLast) {
  Step();
  A().goTo = "B";
  journal.clear();
  Step();
  // The change takes effect inside A's own update, but B gets no update in that frame.
  EXPECT_THAT(journal, ElementsAre("A.Update(0.125000,0.125000)", "A.Leave", "B.Enter"));
  EXPECT_EQ(procedures->CurrentProcedure(), procedures->GetProcedure("ProcedureB"));
  journal.clear();
  Step();
  EXPECT_THAT(journal, ElementsAre("B.Update"));
  journal.clear();
  framework::FrameworkEntry::Shutdown();
  // Only the current procedure is left, with the shutdown flag set, and then both are destroyed in
  // the order in which their names were listed.
  EXPECT_THAT(journal, ElementsAre("B.Leave(shutdown)", "A.Destroy", "B.Destroy"));
  journal.clear();
  Step();
  EXPECT_TRUE(journal.empty());
}

TEST_F(ProcedureTest, BadChangesAndThrowingHooksAreLoggedAndTheMachineGoesOn) {
  testsupport::LogCapture log;
  Step();
  A().goTo = "Unknown";
  Step();
  // An unknown name is refused before A is left, so the current procedure stays in place.
  EXPECT_EQ(procedures->CurrentProcedure(), &A());
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "Can not change state to 'NotAProcedure' which is not exist."));
  A().goTo = "throw";
  Step();
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "A failed"));
  A().goTo.clear();
  journal.clear();
  // The exception of the previous frame did not stop the machine, and A updates again without
  // being entered anew.
  Step();
  EXPECT_THAT(journal, ElementsAre("A.Update(0.125000,0.125000)"));
}

TEST_F(ProcedureTest, OwnerDataIsTyped) {
  ProcedureOwner& owner = procedures->Owner();
  owner.SetData("CheckLocalResource", true);
  owner.SetData("UpdateResourceCount", std::int32_t{3});
  // Five billion exceeds the 32-bit maximum of 2147483647, so a narrowed value would not compare
  // equal below.
  owner.SetData("UpdateResourceTotalCompressedLength", std::int64_t{5'000'000'000});
  owner.SetData("Progress", 0.5f);
  // The explicit std::string fixes the stored type; a bare literal is a character array.
  owner.SetData("Name", std::string("jichu"));

  EXPECT_EQ(owner.GetData<bool>("CheckLocalResource"), true);
  EXPECT_EQ(owner.GetData<std::int32_t>("UpdateResourceCount"), 3);
  // The requested type must match the stored one exactly. The value 3 would fit in 64 bits, yet
  // the result is empty, just as for a missing name.
  EXPECT_EQ(owner.GetData<std::int64_t>("UpdateResourceCount"), std::nullopt) << "no silent widening";
  EXPECT_EQ(owner.GetData<std::int64_t>("UpdateResourceTotalCompressedLength"), 5'000'000'000);
  EXPECT_EQ(owner.GetData<float>("Progress"), 0.5f);
  EXPECT_EQ(owner.GetData<std::string>("Name"), "jichu");
  EXPECT_EQ(owner.GetData("Missing"), std::nullopt);

  EXPECT_TRUE(owner.HasData("CheckLocalResource"));
  EXPECT_TRUE(owner.RemoveData("CheckLocalResource"));
  EXPECT_FALSE(owner.HasData("CheckLocalResource"));
  // Removing an absent entry reports false and is not an error.
  EXPECT_FALSE(owner.RemoveData("CheckLocalResource"));
}

}  // namespace
