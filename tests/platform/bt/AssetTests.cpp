#include "BtFixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace bttest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

const std::string kPath = "Assets/_Project_Assets/BehaviorTreeAssets/Broken.asset";

struct ErrorCase {
  const char* name;
  std::string text;
  std::string message;  // the whole message, or its start for invalid JSON
};

json WithVars(json root) {
  return Tree(std::move(root), {{"variables", {{{"name", "Speed"}, {"type", "Float"}}}}});
}

class AssetErrorTest : public BtTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(AssetErrorTest, FailsTheLoadWithPathPointerAndReason) {
  const ErrorCase& c = GetParam();
  auto result = bt::TreeAssetParser::Parse(c.text, kPath);
  EXPECT_EQ(result.asset, nullptr);
  ASSERT_EQ(result.errors.size(), 1u) << ::testing::PrintToString(result.errors);
  EXPECT_THAT(result.errors[0], StartsWith(c.message));
  if (std::string_view(c.name) != "InvalidJson") {
    EXPECT_EQ(result.errors[0], c.message);
  }

  EXPECT_EQ(bt::TreeAssetParser::Load(c.text, kPath), nullptr);
  EXPECT_EQ(log.Entries(engine::ELogLevel::Error).size(), 1u);
}

const std::string P = "Tree asset " + kPath + " at ";

INSTANTIATE_TEST_SUITE_P(
    Fatal, AssetErrorTest,
    ::testing::Values(
        ErrorCase{"InvalidJson", "{\"format\": ", P + "(document): invalid JSON: "},
        ErrorCase{"NotAnObject", "[]", P + "(document): expected a JSON object"},
        ErrorCase{"WrongFormat", json{{"format", "hunt-bt/2"}, {"root", Leaf("A")}}.dump(),
                  P + "/format: unsupported format \"hunt-bt/2\", expected \"hunt-bt/1\""},
        ErrorCase{"NoRoot", json{{"format", "hunt-bt/1"}}.dump(), P + "/root: missing root"},
        ErrorCase{"UnknownType", Tree(Plain("Sequence", {json{{"type", "Fly"}}})).dump(),
                  P + "/root/children/0/type: unknown task type \"Fly\""},
        ErrorCase{"DuplicateId", Tree(Plain("Sequence", {Leaf("A", {"Success"}, 3), Leaf("B", {"Success"}, 3)})).dump(),
                  P + "/root/children/1/id: duplicate id 3"},
        ErrorCase{"MissingTaskReference",
                  Tree(json{{"type", "VarProbe"}, {"fields", {{"Targets", {{{"task", 9}}}}}}}).dump(),
                  P + "/root/fields/Targets/0: no task with id 9"},
        ErrorCase{"TaskReferenceOfTheWrongClass",
                  Tree(Plain("Parallel", {json{{"type", "VarProbe"}, {"fields", {{"Targets", {{{"task", 2}}}}}}},
                                          Leaf("A", {"Success"}, 2)}))
                      .dump(),
                  P + "/root/children/0/fields/Targets/0: task 2 is a Probe, not a Interrupt"},
        ErrorCase{"UndeclaredVariable", WithVars(json{{"type", "VarProbe"}, {"fields", {{"X", {{"var", "Sped"}}}}}}).dump(),
                  P + "/root/fields/X: undeclared variable \"Sped\""},
        ErrorCase{"MistypedVariable",
                  Tree(json{{"type", "VarProbe"}, {"fields", {{"Ints", {{{"var", "Speed"}}}}}}},
                       {{"variables", {{{"name", "Speed"}, {"type", "Float"}}}}})
                      .dump(),
                  P + "/root/fields/Ints/0: variable \"Speed\" is Float, the field needs Int"},
        ErrorCase{"ValueOfTheWrongKind", Tree(Plain("Repeater", {Leaf("A")}, {{"Times", "three"}})).dump(),
                  P + "/root/fields/Times: expected a 32-bit integer"},
        ErrorCase{"IntBeyond32Bits", Tree(Plain("Repeater", {Leaf("A")}, {{"Times", 4294967296LL}})).dump(),
                  P + "/root/fields/Times: expected a 32-bit integer"},
        ErrorCase{"SharedValueOfTheWrongKind", Tree(Plain("Wait", {}, {{"Seconds", {{"value", "soon"}}}})).dump(),
                  P + "/root/fields/Seconds/value: expected a Float value"},
        ErrorCase{"ObjectVariableWithAValue",
                  Tree(Leaf("A"), {{"variables", {{{"name", "T"}, {"type", "SceneObject"}, {"value", 1}}}}}).dump(),
                  P + "/variables/0/value: expected a SceneObject value"},
        ErrorCase{"UnknownVariableType", Tree(Leaf("A"), {{"variables", {{{"name", "T"}, {"type", "Banana"}}}}}).dump(),
                  P + "/variables/0/type: unknown variable type \"Banana\""},
        ErrorCase{"CompositeWithoutChildren", Tree(Plain("Selector", {})).dump(),
                  P + "/root/children: Selector is a composite and needs at least 1 child"},
        ErrorCase{"DecoratorWithTwoChildren", Tree(Plain("Inverter", {Leaf("A"), Leaf("B")})).dump(),
                  P + "/root/children: Inverter is a decorator and needs exactly 1 child, not 2"},
        ErrorCase{"LeafWithAChild", Tree(Plain("Wait", {Leaf("A")})).dump(),
                  P + "/root/children: Wait is a leaf and takes no children"},
        ErrorCase{"MisplacedAbort", Tree(json{{"type", "Parallel"}, {"abort", "Self"}, {"children", {Leaf("A")}}}).dump(),
                  P + "/root/abort: abort is only allowed on Sequence and Selector, not on Parallel"},
        ErrorCase{"UnknownAbort", Tree(json{{"type", "Sequence"}, {"abort", "Always"}, {"children", {Leaf("A")}}}).dump(),
                  P + "/root/abort: expected None, Self, LowerPriority or Both"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BtTest, AnUnknownFieldIsLoggedAndSkippedAndAMissingFieldKeepsItsDefault) {
  json doc = Tree(Plain("Repeater", {Leaf("A", {"Running"})}, {{"Tims", 3}}));
  auto asset = bt::TreeAssetParser::Load(doc.dump(), kPath);
  ASSERT_NE(asset, nullptr);
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning, P + "/root/fields/Tims: unknown field of Repeater, skipped"));
  log.ExpectNoErrors();
  auto* tree = Spawn(asset);
  EXPECT_EQ(dynamic_cast<bt::Repeater*>(tree->Tasks()[0])->Times, 1);
}

TEST_F(BtTest, AssetNameIsTheFileStemAndTasksCarryIdAndComment) {
  json leaf = Leaf("A", {"Running"}, 4);
  leaf["comment"] = "walk home";
  auto result = bt::TreeAssetParser::Parse(Tree(Plain("Sequence", {leaf})).dump(), "Assets/x/Deer_Walk.asset");
  ASSERT_NE(result.asset, nullptr);
  EXPECT_EQ(result.asset->Name(), "Deer_Walk");
  auto* tree = Spawn(result.asset);
  ASSERT_NE(tree->TaskById(4), nullptr);
  EXPECT_EQ(tree->TaskById(4)->Comment(), "walk home");
  EXPECT_EQ(tree->TaskById(4)->TypeName(), "Probe");
}

TEST_F(BtTest, TreeReferencesResolveLazilyOncePerField) {
  class Holder : public bt::Action {
   public:
    bt::TreeRef Child;
    bt::AssetRef Model;
    bt::Curve Speed;
  };
  bt::TaskFactory::Register<Holder, bt::Action>("Holder")
      .Field("Child", &Holder::Child)
      .Field("Model", &Holder::Model)
      .Field("Speed", &Holder::Speed);
  json holder = {{"type", "Holder"},
                 {"fields",
                  {{"Child", {{"tree", "Other"}}},
                   {"Model", {{"asset", "Prefabs/deer.prefab"}}},
                   {"Speed", {{"keys", {{0, 0, 0, 0}, {1, 2, 0, 0}}}}}}}};
  auto* tree = Spawn(Asset(Tree(holder)));
  auto* h = dynamic_cast<Holder*>(tree->Tasks()[0]);
  int calls = 0;
  auto other = Asset(Tree(Leaf("B")), "Other");
  bt::TreeRef::SetResolver([&](const std::string& name) {
    ++calls;
    return name == "Other" ? other : nullptr;
  });
  EXPECT_EQ(h->Child.Name(), "Other");
  EXPECT_EQ(h->Child.Get(), other);
  EXPECT_EQ(h->Child.Get(), other);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(h->Model.path, "Prefabs/deer.prefab");
  EXPECT_FLOAT_EQ(h->Speed.Evaluate(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(h->Speed.Evaluate(3.0f), 2.0f);
}

// The example of docs/tree-assets.md must load and run.
TEST_F(BtTest, TheDocumentedExampleLoadsAndRuns) {
  const char* root = std::getenv("HUNT_SOURCE_DIR");
  ASSERT_NE(root, nullptr);
  std::ifstream in(std::string(root) + "/docs/tree-assets.md");
  ASSERT_TRUE(in) << "docs/tree-assets.md is missing";
  std::stringstream text;
  text << in.rdbuf();
  const std::string doc = text.str();
  const auto start = doc.find("```json\n");
  ASSERT_NE(start, std::string::npos);
  const auto end = doc.find("```", start + 8);
  const std::string example = doc.substr(start + 8, end - start - 8);

  auto asset = bt::TreeAssetParser::Load(example, "Assets/_Project_Assets/BehaviorTreeAssets/Deer_Graze.asset");
  ASSERT_NE(asset, nullptr);
  auto* tree = Spawn(asset);
  stepper.StepFrames(40);
  EXPECT_TRUE(tree->IsRunning());
  EXPECT_NE(tree->GetVariable("GrazeSeconds"), nullptr);
  log.ExpectNoErrors();
  EXPECT_THAT(log.Entries(engine::ELogLevel::Warning), IsEmpty());
}

}  // namespace
}  // namespace bttest
