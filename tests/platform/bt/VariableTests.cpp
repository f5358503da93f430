/*
 * Covers how task fields get their values from tree variables: bound by name, given a private
 * value, or left at the constructor default. The fixture registers a program-defined type with its
 * own JSON parser, and Vars supplies the declarations that bound fields refer to. Tests spawn
 * trees from such JSON, write through one route, such as a field, and read through another, such
 * as GetVariable, to tell shared storage from private storage.
 */
#include "BtFixture.h"

namespace bttest {
namespace {

// A program-defined variable type, as sim registers its own.
struct Pair {
  int a = 0;
  int b = 0;
};
using SharedPair = bt::Shared<Pair>;

class PairTask : public bt::Action {
 public:
  SharedPair P;
};

// Registers the Pair parser and the task that uses it on top of the base fixture, before a test
// builds an asset that names either.
struct VariableTest : BtTest {
  void SetUp() override {
    BtTest::SetUp();
    bt::VariableTypes::Register<Pair>("Pair", [](const json& j, Pair& out) {
      // A null value is accepted and leaves out untouched, so the pair keeps the zeros of its
      // members.
      if (j.is_null()) return true;
      // Takes an array of exactly two integers: [1, 2] passes, while [1], [1, 2, 3] and [1, 2.5]
      // are refused. The checks come before get<int>, which would otherwise convert or throw.
      if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer()) return false;
      out = Pair{j[0].get<int>(), j[1].get<int>()};
      return true;
    });
    bt::TaskFactory::Register<PairTask, bt::Action>("PairTask").Field("P", &PairTask::P);
  }
  // Collects the VarProbe tasks in tree order and leaves out the others, so index 0 is the first
  // probe and not the root.
  static std::vector<VarProbe*> Probes(bt::TreeComponent* tree) {
    std::vector<VarProbe*> out;
    for (bt::Task* t : tree->Tasks())
      if (auto* v = dynamic_cast<VarProbe*>(t)) out.push_back(v);
    return out;
  }
};

// The JSON library turns a braced list into an object when each element is a pair starting with a
// string, and into an array otherwise. So each variable becomes an object, the list of them an
// array, and {1, 2} the array the Pair parser expects.
json Vars() {
  return {{"variables",
           {{{"name", "Speed"}, {"type", "Float"}, {"value", 2.5}},
            {{"name", "Count"}, {"type", "Int"}, {"value", 4}},
            {{"name", "Target"}, {"type", "SceneObject"}, {"value", nullptr}},
            {{"name", "Duo"}, {"type", "Pair"}, {"value", {1, 2}}}}}};
}

TEST_F(VariableTest, BoundFieldsShareTheTreeVariableUnboundOnesArePrivateAbsentOnesKeepTheDefault) {
  json a = {{"type", "VarProbe"}, {"fields", {{"X", {{"var", "Speed"}}}, {"Obj", {{"var", "Target"}}}}}};
  json b = {{"type", "VarProbe"}, {"fields", {{"X", {{"var", "Speed"}}}}}};
  json c = {{"type", "VarProbe"}, {"fields", {{"X", {{"value", 5}}}}}};
  json d = {{"type", "VarProbe"}};
  auto* tree = Spawn(Asset(Tree(Plain("Parallel", {a, b, c, d}), Vars())));
  auto v = Probes(tree);
  ASSERT_EQ(v.size(), 4u);

  EXPECT_EQ(v[0]->X.Ptr(), v[1]->X.Ptr());
  EXPECT_TRUE(v[0]->X.IsShared());
  EXPECT_EQ(v[0]->X.Name(), "Speed");
  EXPECT_FLOAT_EQ(v[1]->X.Get(), 2.5f);
  // Written through one task's field and read back through the other's and through the tree: three
  // views of one value.
  v[0]->X.Set(6.0f);
  EXPECT_FLOAT_EQ(v[1]->X.Get(), 6.0f);
  EXPECT_FLOAT_EQ(*tree->GetVariable("Speed")->GetValue().Get<float>(), 6.0f);

  EXPECT_FALSE(v[2]->X.IsShared());
  EXPECT_NE(v[2]->X.Ptr(), v[0]->X.Ptr());
  EXPECT_FLOAT_EQ(v[2]->X.Get(), 5.0f);
  EXPECT_FLOAT_EQ(v[3]->X.Get(), 7.0f) << "the constructor default";
  EXPECT_NE(v[3]->X.Ptr(), nullptr);
  EXPECT_FALSE(v[3]->Obj.Get()) << "an absent object field holds an empty handle";

  auto* go = engine::GameObject::Create("target");
  // The object handle is set on the tree after the tasks were built, and the bound field sees it
  // at once.
  EXPECT_TRUE(tree->GetVariable("Target")->SetValue(engine::Ref<engine::GameObject>(go)));
  EXPECT_EQ(v[0]->Obj.Get().Get(), go);
  EXPECT_FALSE(tree->GetVariable("Target")->SetValue(bt::Value(3))) << "a value of another type is refused";
}

TEST_F(VariableTest, FieldsAndVariablesKeepTheirValuesAcrossRunsButEachTreeHasItsOwn) {
  json a = {{"type", "VarProbe"}, {"fields", {{"X", {{"var", "Speed"}}}, {"Ints", {{{"value", 1}}}}}}};
  // The Parallel cannot succeed while L is Running.
  auto asset = Asset(Tree(Plain("Parallel", {a, Leaf("L", {"Running"})}), Vars()));
  auto* tree = Spawn(asset);
  // A second tree from the same asset; its Speed must still be 2.5 after the first tree's has
  // become 9.
  auto* other = Spawn(asset);
  auto* probe = Probes(tree)[0];
  probe->X.Set(9.0f);
  probe->Ints[0].Set(3);
  probe->Plain = 12;
  tree->StopRun();
  tree->StartRun();
  EXPECT_EQ(Probes(tree)[0], probe) << "the same task objects";
  EXPECT_FLOAT_EQ(probe->X.Get(), 9.0f);
  EXPECT_FLOAT_EQ(*tree->GetVariable("Speed")->GetValue().Get<float>(), 9.0f);
  EXPECT_EQ(probe->Ints[0].Get(), 3);
  EXPECT_EQ(probe->Plain, 12);
  EXPECT_FLOAT_EQ(Probes(other)[0]->X.Get(), 2.5f);
}

TEST_F(VariableTest, AProgramTypeAndListsOfVariables) {
  json a = {{"type", "VarProbe"},
            {"fields",
             {{"Ints", {{{"var", "Count"}}, {{"value", 3}}}},
              {"Named", {{{"name", "speed"}, {"var", "Speed"}}, {{"name", "n"}, {"type", "Int"}, {"value", 8}}}}}}};
  json p = {{"type", "PairTask"}, {"fields", {{"P", {{"var", "Duo"}}}}}};
  auto* tree = Spawn(Asset(Tree(Plain("Parallel", {a, p}), Vars())));
  auto* probe = Probes(tree)[0];
  ASSERT_EQ(probe->Ints.size(), 2u);
  EXPECT_TRUE(probe->Ints[0].IsShared());
  EXPECT_EQ(probe->Ints[0].Get(), 4);
  EXPECT_FALSE(probe->Ints[1].IsShared());
  EXPECT_EQ(probe->Ints[1].Get(), 3);
  ASSERT_EQ(probe->Named.size(), 2u);
  EXPECT_EQ(probe->Named[0].name, "speed");
  // A "var" entry points at the tree's own variable object, whatever its entry name is. The other
  // entry declares a type and a value in place and gets a variable of its own.
  EXPECT_EQ(probe->Named[0].variable, tree->GetVariable("Speed"));
  EXPECT_EQ(*probe->Named[1].variable->GetValue().Get<int>(), 8);

  // Index 2 follows from tree order: the Parallel is 0, the VarProbe 1 and the PairTask 2.
  auto* pair = dynamic_cast<PairTask*>(tree->Tasks()[2]);
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ(pair->P.Get().b, 2);
  // Get returns a pointer, so the value is kept in a local that outlives both reads below.
  const bt::Value boxed = tree->GetVariable("Duo")->GetValue();
  ASSERT_NE(boxed.Get<Pair>(), nullptr);
  EXPECT_EQ(boxed.Get<Pair>()->a, 1);
}

}  // namespace
}  // namespace bttest
