// The runtime skips hooks a type leaves as the defaults; these types hide their overrides from that
// check (non-public, or in a base of the registered class) and must still get every call.
#include "BtFixture.h"

namespace bttest {
namespace {

using ::testing::ElementsAre;

// Overrides in a protected and a private section.
class Hidden : public bt::Action {
 public:
  std::string Name;

 protected:
  void BeginPass() override { World::Get().Note(Name, "BeginPass"); }
  void OnStart() override { World::Get().Note(Name, "OnStart"); }

 private:
  void OnEnd() override { World::Get().Note(Name, "OnEnd"); }
};

// Overrides in a base that is not itself registered.
class EndingBase : public bt::Action {
 public:
  void OnEnd() override { World::Get().Note(Name, "OnEnd"); }
  std::string Name;
};
class Inherits : public EndingBase {};

// Overrides nothing but OnUpdate: the runtime may skip its other hooks, and nothing may change.
class Bare : public bt::Action {
 public:
  std::string Name;
  bt::TaskStatus OnUpdate() override {
    World::Get().Note(Name, "OnUpdate");
    return bt::TaskStatus::Success;
  }
};

struct HookTest : BtTest {
  void SetUp() override {
    BtTest::SetUp();
    bt::TaskFactory::Register<Hidden, bt::Action>("HiddenHooks").Field("Name", &Hidden::Name);
    bt::TaskFactory::Register<Inherits, bt::Action>("InheritedEnd").Field("Name", &Inherits::Name);
    bt::TaskFactory::Register<Bare, bt::Action>("BareLeaf").Field("Name", &Bare::Name);
  }
};

TEST_F(HookTest, OverridesOutOfSightOfTheRuntimeAreStillCalledEveryPass) {
  const json hidden = {{"type", "HiddenHooks"}, {"fields", {{"Name", "H"}}}};
  const json inherits = {{"type", "InheritedEnd"}, {"fields", {{"Name", "I"}}}};
  const json bare = {{"type", "BareLeaf"}, {"fields", {{"Name", "B"}}}};
  auto* tree = Spawn(Asset(Tree(Plain("Repeater", {Plain("Sequence", {hidden, inherits, bare, Leaf("P")})},
                                      {{"Forever", true}}))));
  EXPECT_THAT(Take(), ElementsAre("P.OnAwake", "H.BeginPass", "H.BeginPass", "H.OnStart", "H.OnEnd", "I.OnEnd", "B.OnUpdate",
                                  "P.OnStart", "P.OnUpdate", "P.OnEnd"))
      << "a run start resets every task's pass, then the first tick starts each child";
  stepper.Step();
  EXPECT_THAT(Take(), ElementsAre("H.BeginPass", "H.OnStart", "H.OnEnd", "I.OnEnd", "B.OnUpdate", "P.OnStart",
                                  "P.OnUpdate", "P.OnEnd"))
      << "the next pass calls the same hooks again";
  EXPECT_TRUE(tree->IsRunning());
  log.ExpectNoErrors();
}

}  // namespace
}  // namespace bttest
