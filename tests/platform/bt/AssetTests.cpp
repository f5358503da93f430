/*
 * Feeds tree documents to TreeAssetParser and checks what comes out: an asset, or messages that
 * name the file, a JSON pointer and a reason. Two tables drive the parameterised tests, one of
 * documents that are refused and one of documents that load, with or without a warning. Parse
 * hands its messages back in a result, while Load returns the asset or null and writes to the log.
 * The other tests cover name conflicts at registration, the generated task reference, lazy tree
 * references and a documented example that is run frame by frame.
 */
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
  // Becomes the suffix of the test name, so it must be unique within the table and use only
  // letters, digits and underscores.
  const char* name;
  std::string text;
  std::string message;  // the whole message, or its start for invalid JSON
};

// Declares a single Float variable, Speed, so that a case can refer to a name that is close but
// undeclared, such as Sped.
json WithVars(json root) {
  return Tree(std::move(root), {{"variables", {{{"name", "Speed"}, {"type", "Float"}}}}});
}

// Written as text: the document is too deep to build as a value first.
std::string DecoratorChain(int length) {
  // The expected column follows from these literals. The document object is level 1 and each
  // Inverter adds an object and an array, so level 257 opens at the bracket of the 128th Inverter.
  // The prefix has 29 characters and each repeated piece 31, which gives 29 + 128 * 31 = 3997.
  // Changing a character in either literal moves the column in the table below.
  std::string text = R"({"format":"hunt-bt/1","root":)";
  for (int i = 0; i < length; ++i) text += R"({"type":"Inverter","children":[)";
  text += R"({"type":"Probe"})";
  for (int i = 0; i < length; ++i) text += "]}";
  return text + "}";
}

class AssetErrorTest : public BtTest, public ::testing::WithParamInterface<ErrorCase> {};

// Runs each text through both entry points: Parse must return exactly one error and no asset, and
// Load must return null. The log is read after both calls and must hold a single error, so the
// failure is reported once and not once per call.
TEST_P(AssetErrorTest, FailsTheLoadWithPathPointerAndReason) {
  const ErrorCase& c = GetParam();
  auto result = bt::TreeAssetParser::Parse(c.text, kPath);
  EXPECT_EQ(result.asset, nullptr);
  // An ASSERT, not an EXPECT, because the next lines index errors[0].
  ASSERT_EQ(result.errors.size(), 1u) << ::testing::PrintToString(result.errors);
  EXPECT_THAT(result.errors[0], StartsWith(c.message));
  // After the position, the text for invalid JSON is left open, so only its start is compared;
  // each other case must match in full. The string_view makes this a comparison of characters
  // rather than of pointers.
  if (std::string_view(c.name) != "InvalidJson") {
    EXPECT_EQ(result.errors[0], c.message);
  }

  EXPECT_EQ(bt::TreeAssetParser::Load(c.text, kPath), nullptr);
  EXPECT_EQ(log.Entries(engine::ELogLevel::Error).size(), 1u);
}

// Has to stay below kPath: globals of one source file are initialised in the order they are
// defined, and this one reads kPath.
const std::string P = "Tree asset " + kPath + " at ";

// Some rows depend on exact numbers. The InvalidJson text has 11 characters, so the error sits at
// column 12, just past its end. 1e39 fits a double but not a float, whose largest value is about
// 3.4e38. 4294967296 is 2^32, which would turn into 0 if it were cut to 32 bits instead of
// refused. For DuplicateId the pointer names the second task with the id, children/1, not the
// first.
INSTANTIATE_TEST_SUITE_P(
    Fatal, AssetErrorTest,
    ::testing::Values(
        ErrorCase{"InvalidJson", "{\"format\": ", P + "(document): invalid JSON: line 1, column 12: "},
        // 100,000 decorators, each two levels deep: refused at the 257th level, not parsed per level.
        ErrorCase{"DecoratorChainTooDeep", DecoratorChain(100'000),
                  P + "(document): invalid JSON: line 1, column 3997: nesting deeper than 256 levels"},
        ErrorCase{"FloatBeyondItsRange",
                  Tree(Leaf("A"), {{"variables", {{{"name", "S"}, {"type", "Float"}, {"value", 1e39}}}}}).dump(),
                  P + "/variables/0/value: expected a Float value"},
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

// A misspelt field must not cost the whole asset: the load succeeds with a warning, and Times
// keeps its default of 1 because the 3 was given to Tims.
TEST_F(BtTest, AnUnknownFieldIsLoggedAndSkippedAndAMissingFieldKeepsItsDefault) {
  json doc = Tree(Plain("Repeater", {Leaf("A", {"Running"})}, {{"Tims", 3}}));
  auto asset = bt::TreeAssetParser::Load(doc.dump(), kPath);
  ASSERT_NE(asset, nullptr);
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning, P + "/root/fields/Tims: unknown field \"Tims\" of Repeater, skipped"));
  log.ExpectNoErrors();
  auto* tree = Spawn(asset);
  // Tasks()[0] is the root of the tree, here the Repeater.
  EXPECT_EQ(dynamic_cast<bt::Repeater*>(tree->Tasks()[0])->Times, 1);

  // A key given twice is a warning too; the last one counts.
  log.Clear();
  // Written as text because a json value holds each key once; building the document with the
  // helpers would lose the duplicate before the parser saw it.
  const std::string twice = R"({"format": "hunt-bt/1", "root": {"type": "Repeater", "fields": {"Times": 2, "Times": 3},
      "children": [{"type": "Probe"}]}})";
  asset = bt::TreeAssetParser::Load(twice, kPath);
  ASSERT_NE(asset, nullptr);
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning,
                           P + "/root/fields/Times: duplicate key \"Times\", the last one is kept"));
  log.ExpectNoErrors();
  EXPECT_EQ(dynamic_cast<bt::Repeater*>(Spawn(asset)->Tasks()[0])->Times, 3);
}

// What loads but is worth a word: fields and keys of newer content, and aborts that can never fire.
struct WarningCase {
  const char* name;
  json doc;
  // Holds only the part after the path; the test puts P in front.
  std::string message;  // empty: no warning at all
};

class AssetWarningTest : public BtTest, public ::testing::WithParamInterface<WarningCase> {};

// ElementsAre with one argument demands exactly one warning, so a row fails if its document
// triggers a second one. The documents must therefore be free of other oddities.
TEST_P(AssetWarningTest, LoadsAndWarnsWithPointerAndReason) {
  const WarningCase& c = GetParam();
  auto result = bt::TreeAssetParser::Parse(c.doc.dump(), kPath);
  EXPECT_NE(result.asset, nullptr);
  EXPECT_THAT(result.errors, IsEmpty());
  if (c.message.empty()) {
    EXPECT_THAT(result.warnings, IsEmpty());
  } else {
    EXPECT_THAT(result.warnings, ElementsAre(P + c.message));
  }
}

// Has a conditional as first child, so its abort always has something to watch. In the rows that
// use it, only its place in the tree and the abort kind decide whether a warning appears.
json Guarded(const std::string& abort) { return Node("JSequence", "S", {Cond("C"), Leaf("A", {"Running"})}, abort); }

// The last three rows are the counterparts that must stay silent. A LowerPriority abort can fire
// when a sibling follows it under a Selector. Both on the root is accepted because its Self half
// still works there, although LowerPriority alone is reported. A conditional wrapped in an
// Inverter counts as one to watch, so the Self abort around it is not reported as dead.
INSTANTIATE_TEST_SUITE_P(
    Warnings, AssetWarningTest,
    ::testing::Values(
        WarningCase{"UnknownField", Tree(Plain("Repeater", {Leaf("A")}, {{"Tims", 3}})),
                    "/root/fields/Tims: unknown field \"Tims\" of Repeater, skipped"},
        WarningCase{"UnknownRecordField",
                    Tree(json{{"type", "SpotTask"}, {"fields", {{"Where", {{"Name", "ford"}, {"Cout", 3}}}}}}),
                    "/root/fields/Where/Cout: unknown field \"Cout\" of Spot, skipped"},
        WarningCase{"UnknownTaskKey", Tree(Plain("Sequence", {json{{"type", "Idle"}, {"speed", 2}}})),
                    "/root/children/0/speed: unknown key \"speed\" of Idle, skipped"},
        WarningCase{"LowerPriorityOnTheRoot", Tree(Guarded("LowerPriority")),
                    "/root/abort: LowerPriority abort on the root can never fire: no task of lower priority runs after "
                    "the root"},
        WarningCase{"LowerPriorityUnderAParallel", Tree(Plain("Parallel", {Guarded("LowerPriority"), Leaf("B")})),
                    "/root/children/0/abort: LowerPriority abort under the Parallel can never fire: its siblings run "
                    "beside it, not after it"},
        WarningCase{"LowerPriorityUnderADecorator",
                    Tree(Plain("Selector", {Plain("ReturnFailure", {Guarded("LowerPriority")}), Leaf("B")})),
                    "/root/children/0/children/0/abort: LowerPriority abort under the decorator ReturnFailure can "
                    "never fire: only a Sequence or Selector parent runs lower-priority tasks after it"},
        WarningCase{"LowerPriorityOnTheLastChild", Tree(Plain("Selector", {Leaf("B"), Guarded("LowerPriority")})),
                    "/root/children/1/abort: LowerPriority abort on the last child of a Selector can never fire: no "
                    "task of lower priority runs after it"},
        WarningCase{"AbortWithoutAConditional",
                    Tree(Plain("Selector", {Node("JSequence", "S", {Leaf("A"), Leaf("X")}, "Self"), Leaf("B")})),
                    "/root/children/0/abort: the abort of this JSequence can never fire: it has no conditional child to "
                    "watch (directly or inside an Inverter)"},
        WarningCase{"LowerPriorityThatCanFire", Tree(Plain("Selector", {Guarded("LowerPriority"), Leaf("B")})), ""},
        WarningCase{"BothOnTheRootWatchesItself", Tree(Guarded("Both")), ""},
        WarningCase{"ConditionalInsideAnInverter",
                    Tree(Node("JSequence", "S", {Plain("Inverter", {Cond("C")}), Leaf("A", {"Running"})}, "Self")), ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The unnamed namespace is part of the class name in the expected log message, so moving this
// class changes that text.
class OtherProbe : public bt::Action {};

// Covers both registries, task types and variable types. A second class under a taken name is
// refused with an error, and the first entry stays in use.
TEST_F(BtTest, ANameTakenByAnotherClassIsRefusedNamingBothAndTheFirstStays) {
  bt::TaskFactory::Register<OtherProbe, bt::Action>("Probe");
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error,
                           "TaskFactory: task type \"Probe\" is already registered for class bttest::Probe; registering "
                           "class bttest::(anonymous namespace)::OtherProbe under it is refused"));
  EXPECT_EQ(bt::TaskFactory::Find("Probe")->Type(), typeid(Probe));
  // The refused class is not reachable by its type either, so the refusal leaves no half-made
  // entry.
  EXPECT_EQ(bt::TaskFactory::Find(typeid(OtherProbe)), nullptr);
  // Goes one step further than the lookup: a tree loaded from a document must still create the
  // first class.
  auto* tree = Spawn(Asset(Tree(Leaf("A", {"Running"}))));
  EXPECT_NE(dynamic_cast<Probe*>(tree->Tasks()[0]), nullptr);

  // Here the refusal shows in the return value as well as in the log.
  EXPECT_FALSE(bt::VariableTypes::Register<int>("Float", [](const json&, int&) { return true; }));
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error,
                           "VariableTypes: variable type \"Float\" is already registered for float; registering int "
                           "under it is refused"));
  EXPECT_EQ(bt::VariableTypes::Find("Float")->type, typeid(float));

  // Drops the two errors provoked above; otherwise the check for no errors below would fail on
  // them.
  log.Clear();
  RegisterJournaled();
  log.ExpectNoErrors();  // the same classes again, as every fixture does
}

// The defaults in the text mirror the member initialisers of the fixture's classes, for instance X
// at 7, Plain at 11 and Count at 2, so changing one there means changing it here. JRepeater
// registers only Name itself, yet Times, Forever and StopOnFailure must follow it: fields of the
// base class are listed after its own.
TEST_F(BtTest, TheTaskReferenceListsKindsFieldsWithTypeAndDefaultAndVariableTypes) {
  std::ostringstream out;
  bt::WriteTaskReference(out);
  const std::string text = out.str();
  // Each block is searched for on its own, so the order of the blocks here proves nothing about
  // the order in the output. Within a block, the fields must be adjacent and in this order.
  for (const std::string block : {
           "Task types\n",
           "Idle: action\n",
           "Check: conditional\n  Name: string = \"\"\n",
           "Inverter: decorator\n",
           "JRepeater: decorator\n  Name: string = \"\"\n  Times: int = 1\n  Forever: bool = false\n"
           "  StopOnFailure: bool = false\n",
           "Parallel: composite\n",
           "SpotTask: action\n  Where: record Spot {Name: string, Count: int} = {\"Name\": \"\", \"Count\": 2}\n",
           "Probe: action\n  Name: string = \"\"\n  Results: list of enum Inactive|Failure|Success|Running = "
           "[\"Success\"]\n  Throw: bool = false\n",
           "VarProbe: action\n  X: shared Float = {\"value\": 7}\n  Obj: shared SceneObject = {\"value\": null}\n"
           "  Ints: list of shared Int = []\n  Named: list of named variable = []\n"
           "  Targets: list of task Interrupt = []\n  Plain: int = 11\n",
           "Wait: action\n  Seconds: shared Float = {\"value\": 1}\n",
           "\nVariable types\n",
           "Bool: true or false = false\n",
           "Quaternion: [x, y, z, w] = [0, 0, 0, 0]\n",
           "SceneObject: only null (bound at run time) = null\n",
       })
    EXPECT_NE(text.find(block), std::string::npos) << block << "\nin\n" << text;
  // The one check on order: Idle must come before Wait, since tasks are sorted by name.
  EXPECT_LT(text.find("Idle: action"), text.find("Wait: action")) << "by name";
}

// The name drops both the folders and the extension, so Assets/x/Deer_Walk.asset gives Deer_Walk.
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

// The resolver is installed only after the tree has been loaded and started, so a lookup made any
// earlier could not find Other through it. Two Get calls must then raise the call count to 1,
// which shows that the field keeps its first result.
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
  // Each reference kind has its own JSON shape: an object with tree, with asset, or with keys,
  // where keys is a list of four-number arrays.
  json holder = {{"type", "Holder"},
                 {"fields",
                  {{"Child", {{"tree", "Other"}}},
                   {"Model", {{"asset", "Prefabs/deer.prefab"}}},
                   {"Speed", {{"keys", {{0, 0, 0, 0}, {1, 2, 0, 0}}}}}}}};
  auto* tree = Spawn(Asset(Tree(holder)));
  auto* h = dynamic_cast<Holder*>(tree->Tasks()[0]);
  int calls = 0;
  auto other = Asset(Tree(Leaf("B")), "Other");
  // The resolver is set on the class and not on one field, and it captures locals by reference, so
  // it must not be used after this test; the fixture's TearDown resets it.
  bt::TreeRef::SetResolver([&](const std::string& name) {
    ++calls;
    return name == "Other" ? other : nullptr;
  });
  EXPECT_EQ(h->Child.Name(), "Other");
  EXPECT_EQ(h->Child.Get(), other);
  EXPECT_EQ(h->Child.Get(), other);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(h->Model.path, "Prefabs/deer.prefab");
  // Halfway between the keys (0, 0) and (1, 2) the curve gives 1. At 3.0, past the last key, it
  // holds that key's value of 2.
  EXPECT_FLOAT_EQ(h->Speed.Evaluate(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(h->Speed.Evaluate(3.0f), 2.0f);
}

// The example of docs/tree-assets.md must load and run.
TEST_F(BtTest, TheDocumentedExampleLoadsAndRuns) {
  // The test needs this environment variable to find the source tree and fails without it, rather
  // than being skipped.
  const char* root = std::getenv("HUNT_SOURCE_DIR");
  ASSERT_NE(root, nullptr);
  std::ifstream in(std::string(root) + "/docs/tree-assets.md");
  ASSERT_TRUE(in) << "docs/tree-assets.md is missing";
  std::stringstream text;
  text << in.rdbuf();
  const std::string doc = text.str();
  // The first json block of the document is the one tested, so another placed before it would be
  // picked up instead. The opening fence with its line break is 8 characters long, which is the 8
  // in the lines below.
  const auto start = doc.find("```json\n");
  ASSERT_NE(start, std::string::npos);
  // Searching from start + 8 skips the opening fence, which would otherwise match as the closing
  // one. With start at 100 and end at 200, the example is the 92 characters from 108 on.
  const auto end = doc.find("```", start + 8);
  const std::string example = doc.substr(start + 8, end - start - 8);

  auto asset = bt::TreeAssetParser::Load(example, "Assets/_Project_Assets/BehaviorTreeAssets/Deer_Graze.asset");
  ASSERT_NE(asset, nullptr);
  log.ExpectNoErrors();
  EXPECT_THAT(log.Entries(engine::ELogLevel::Warning), IsEmpty());
  // Its conditional is the fixture's Check, answering "Calm".
  SetCondition("Calm", TaskStatus::Success);
  auto* tree = Spawn(asset);
  // Ids 4 and 6, and 2 further down, belong to the documented example; renumbering its tasks
  // breaks these lookups.
  bt::Task* wait = tree->TaskById(4);
  bt::Task* idle = tree->TaskById(6);
  ASSERT_NE(wait, nullptr);
  ASSERT_NE(idle, nullptr);
  EXPECT_TRUE(wait->IsRunning());
  // Must be enough frames for task 4 to end and task 6 to take over, so a longer wait in the
  // document can make the next check fail.
  stepper.StepFrames(40);
  EXPECT_TRUE(idle->IsRunning()) << "grazed, now idling";

  SetCondition("Calm", TaskStatus::Failure);
  // Throws away what the earlier frames journaled, so that the next Take holds the hooks of a
  // single frame.
  Take();
  stepper.Step();
  EXPECT_THAT(Take(), ElementsAre("Calm.OnUpdate")) << "the Self abort re-evaluates the conditional";
  EXPECT_FALSE(idle->IsRunning()) << "the abort ended the idling branch";
  // Task 2 ends in Failure while the tree as a whole keeps running, which separates the aborted
  // branch from the Repeater that will start it again.
  EXPECT_EQ(tree->TaskById(2)->Status(), TaskStatus::Failure);
  EXPECT_TRUE(tree->IsRunning()) << "the Repeater goes on";

  SetCondition("Calm", TaskStatus::Success);
  stepper.StepFrames(2);
  EXPECT_TRUE(wait->IsRunning()) << "calm again: a new graze";
  EXPECT_NE(tree->GetVariable("GrazeSeconds"), nullptr);
  log.ExpectNoErrors();
}

}  // namespace
}  // namespace bttest
