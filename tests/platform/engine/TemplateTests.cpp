/*
 * Writes JSON object templates into a temporary package, loads them through an asset store and
 * checks the objects instantiated from them. Stub components registered under type names used in
 * the JSON receive the field values, and their callbacks append to a journal that shows what woke
 * and in which order. Loading alone wakes nothing; Instantiate runs Awake and OnEnable before it
 * returns, and Start waits for the next step. Bad templates must fail with a status and a message
 * that locates the fault.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ObjectTemplate.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"

namespace {

using engine::AssetStore;
using engine::EAssetStatus;
using engine::GameObject;
using engine::ObjectTemplate;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
using testsupport::LogCapture;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

using Journal = std::vector<std::string>;
// Points at the running test's journal and is null between tests, when Note drops its entry. The
// callbacks have no other way to reach the fixture.
Journal* g_Journal = nullptr;

// Serves as the target of TrapMarkerStub::mover. It has no callbacks, so it leaves no trace in the
// journal.
class MoveAgentStub : public engine::Behaviour {
  ENGINE_COMPONENT(MoveAgentStub, engine::Behaviour)
  float speed = 0;
};

class TrapMarkerStub : public engine::Behaviour {
  ENGINE_COMPONENT(TrapMarkerStub, engine::Behaviour)

  float radius = 0;
  int charges = 0;
  std::string label;
  Vector3 offset;
  Ref<GameObject> anchor;
  Ref<Transform> anchorTransform;
  Ref<MoveAgentStub> mover;
  std::vector<Ref<Transform>> points;
  std::shared_ptr<engine::TextAsset> note;
  std::shared_ptr<ObjectTemplate> puff;

  // What Awake saw, to show that fields are set before it.
  float radiusAtAwake = -1;
  GameObject* anchorAtAwake = nullptr;

  // Copies the fields as they are at this moment. radiusAtAwake starts at -1 while radius starts
  // at 0, so a value of -1 means Awake never ran and 0 means it ran before the fields were set.
  void Awake() override {
    radiusAtAwake = radius;
    anchorAtAwake = anchor.Get();
    Note("Awake");
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }

 private:
  void Note(const char* what) {
    if (g_Journal) g_Journal->push_back(gameObject()->name + "." + what);
  }
};

// Fills a registry that outlives a single test, while SetUp calls this for every test; the static
// flag keeps the types from being registered twice. JSON refers to the registered names, whereas
// some load errors quote the C++ class name, such as MoveAgentStub. radiusAtAwake and
// anchorAtAwake are left out on purpose, since only Awake may write them.
void RegisterTestTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::ComponentTypes::Register<MoveAgentStub>("HuntGame.MoveAgent").Field("speed", &MoveAgentStub::speed);
  engine::ComponentTypes::Register<TrapMarkerStub>("HuntGame.TrapMarker")
      .Field("radius", &TrapMarkerStub::radius)
      .Field("charges", &TrapMarkerStub::charges)
      .Field("label", &TrapMarkerStub::label)
      .Field("offset", &TrapMarkerStub::offset)
      .Field("anchor", &TrapMarkerStub::anchor)
      .Field("anchorTransform", &TrapMarkerStub::anchorTransform)
      .Field("mover", &TrapMarkerStub::mover)
      .Field("points", &TrapMarkerStub::points)
      .Field("note", &TrapMarkerStub::note)
      .Field("puff", &TrapMarkerStub::puff);
}

// Ids are local to the template: 2 is Anchor and 3 is Legs. The root's fields refer to both before
// the children appear in the text, so references can be resolved only once the nodes are known.
// The same ref 2 fills a GameObject field and a Transform field, and the target field's type
// decides which is stored. Foot has no id because nothing refers to it, and puff is not given, so
// it stays null.
constexpr const char* kTrap = R"({"root": {"id": 1, "name": "Trap", "layer": "Default",
  "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0]},
  "components": [{"type": "HuntGame.TrapMarker", "fields": {"radius": 2.5, "charges": 3, "label": "猎",
      "offset": [0, 1, 0], "anchor": {"ref": 2}, "anchorTransform": {"ref": 2},
      "mover": {"ref": 3, "type": "HuntGame.MoveAgent"}, "points": [{"ref": 2}, {"ref": 3}],
      "note": {"asset": "notes/hint.txt"}}}],
  "children": [{"id": 2, "name": "Anchor", "active": false},
               {"id": 3, "name": "Legs", "components": [{"type": "HuntGame.MoveAgent", "fields": {"speed": 4}}],
                "children": [{"name": "Foot", "components": [{"type": "HuntGame.TrapMarker", "enabled": false}]}]}]}})";

class TemplateTest : public ::testing::Test {
 protected:
  // The order of these members matters: root is derived from the stepper's directory, and store is
  // built from root.
  testsupport::FrameStepper stepper;
  std::filesystem::path root = stepper.dir().path() / "package";
  AssetStore store{{root}};
  Journal journal;

  void SetUp() override {
    RegisterTestTypes();
    g_Journal = &journal;
  }
  void TearDown() override { g_Journal = nullptr; }

  // Prefixes the folder that root points to, so the same relative path works for Write and for the
  // store.
  void Write(const std::string& path, const std::string& text) { stepper.dir().Write("package/" + path, text); }

  // The static cast relies on the type name passed to the store. EXPECT does not end the test on a
  // failed load, so callers assert the returned pointer before using it.
  std::shared_ptr<ObjectTemplate> Load(const std::string& path) {
    engine::AssetResult r = store.Load(path, "ObjectTemplate");
    EXPECT_TRUE(r.ok()) << r.message;
    return std::static_pointer_cast<ObjectTemplate>(r.asset);
  }
};

TEST_F(TemplateTest, CopiesKeepTheirReferencesInsideTheirOwnCopy) {
  Write("notes/hint.txt", "hint");
  Write("trap.prefab", kTrap);
  std::shared_ptr<ObjectTemplate> tpl = Load("trap.prefab");
  ASSERT_TRUE(tpl);
  EXPECT_TRUE(journal.empty()) << "the template itself never wakes";

  GameObject* a = engine::Instantiate(*tpl);
  GameObject* b = engine::Instantiate(*tpl);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->name, "Trap(Clone)");
  EXPECT_EQ(a->transform()->GetChild(0)->gameObject()->name, "Anchor");
  EXPECT_EQ(a->transform()->GetChild(1)->GetChild(0)->gameObject()->name, "Foot");

  // The expected targets are looked up under each copy in turn, so a reference that led to the
  // template or to the other copy would fail here.
  for (GameObject* copy : {a, b}) {
    auto* marker = copy->GetComponent<TrapMarkerStub>();
    Transform* anchor = copy->transform()->GetChild(0);
    Transform* legs = copy->transform()->GetChild(1);
    EXPECT_EQ(marker->anchor.Get(), anchor->gameObject());
    EXPECT_EQ(marker->anchorTransform.Get(), anchor);
    EXPECT_EQ(marker->mover.Get(), legs->gameObject()->GetComponent<MoveAgentStub>());
    EXPECT_THAT(marker->points, ElementsAre(Ref<Transform>(anchor), Ref<Transform>(legs)));
    EXPECT_EQ(marker->radiusAtAwake, 2.5f);
    EXPECT_EQ(marker->anchorAtAwake, anchor->gameObject());
    EXPECT_EQ(marker->charges, 3);
    EXPECT_EQ(marker->label, "猎");
    EXPECT_EQ(marker->offset, Vector3(0, 1, 0));
    EXPECT_EQ(legs->gameObject()->GetComponent<MoveAgentStub>()->speed, 4.0f);
    EXPECT_FALSE(anchor->gameObject()->activeSelf());
    EXPECT_FALSE(legs->GetChild(0)->gameObject()->GetComponent<TrapMarkerStub>()->enabled());
  }
  // Assets are shared, objects are not.
  EXPECT_EQ(a->GetComponent<TrapMarkerStub>()->note, b->GetComponent<TrapMarkerStub>()->note);
  EXPECT_EQ(a->GetComponent<TrapMarkerStub>()->note->text(), "hint");
  // The counterpart of the shared note: the same field refers to a different Anchor in each copy.
  EXPECT_NE(a->GetComponent<TrapMarkerStub>()->anchor, b->GetComponent<TrapMarkerStub>()->anchor);

  const Vector3 euler = a->transform()->localEulerAngles();
  // Compared with a tolerance because the angle is read back from the stored rotation and may
  // carry rounding error.
  EXPECT_NEAR(euler.y, 90.0f, 1e-3);
  EXPECT_EQ(a->transform()->localPosition(), Vector3(1, 2, 3));
}

TEST_F(TemplateTest, CopiesWakeDepthFirstAndStartInTheNextStartPhase) {
  Write("notes/hint.txt", "hint");
  Write("trap.prefab", kTrap);
  std::shared_ptr<ObjectTemplate> tpl = Load("trap.prefab");
  ASSERT_TRUE(tpl);
  GameObject* parent = GameObject::Create("Parent");
  // The position passed in replaces the template's own (1, 2, 3). Parent sits at the origin, so
  // the copy's world position is exactly (5, 0, 0).
  GameObject* copy = engine::Instantiate(*tpl, parent->transform(), Vector3(5, 0, 0), engine::Quaternion::identity());
  // The disabled marker on Foot wakes but is not enabled; the inactive Anchor has none.
  EXPECT_THAT(journal, ElementsAre("Trap(Clone).Awake", "Trap(Clone).OnEnable", "Foot.Awake"));
  EXPECT_EQ(copy->transform()->parent(), parent->transform());
  EXPECT_EQ(copy->transform()->position(), Vector3(5, 0, 0));
  // Emptied so that the next check sees only what the step adds. Foot's marker is disabled and
  // therefore gets no Start.
  journal.clear();
  stepper.Step();
  EXPECT_THAT(journal, ElementsAre("Trap(Clone).Start"));
}

TEST_F(TemplateTest, LoadFailuresNameTemplateNodeAndField) {
  Write("missing-dep.prefab",
        R"({"root": {"name": "T", "components": [{"type": "HuntGame.TrapMarker", "fields": {"note": {"asset": "no.txt"}}}]}})");
  Write("cycle-a.prefab",
        R"({"root": {"name": "A", "components": [{"type": "HuntGame.TrapMarker", "fields": {"puff": {"asset": "cycle-b.prefab"}}}]}})");
  Write("cycle-b.prefab",
        R"({"root": {"name": "B", "components": [{"type": "HuntGame.TrapMarker", "fields": {"puff": {"asset": "cycle-a.prefab"}}}]}})");
  // Builds the text in loops, giving some 200,000 nested levels. The string must stay unchanged
  // while cases holds its c_str() pointer.
  std::string chain = R"({"root":)";
  for (int i = 0; i < 100'000; ++i) chain += R"({"children":[)";
  chain += "{}";
  for (int i = 0; i < 100'000; ++i) chain += "]}";
  chain += "}";
  struct Case {
    const char* json;  // nullptr: load the file named in `file`
    const char* file;
    EAssetStatus status;
    std::vector<std::string> mentions;
  };
  // Positions in the messages can be worked out from the input. In {"root": [} the stray brace is
  // character 11. In the deep chain the outer object is level 1 and each child adds an object and
  // an array, so level 257 is the array of child 128; the prefix has 8 characters and each child
  // 13, giving 8 + 128 * 13 = 1672. The value 1e39 is valid JSON but exceeds the largest float,
  // about 3.4e38, and "item 1" counts from zero.
  const Case cases[] = {
      {R"({"root": {"name": "T", "components": [{"type": "HuntGame.Nope"}]}})", nullptr, EAssetStatus::AssetError,
       {"case.prefab", "node 'T'", "unknown component type 'HuntGame.Nope'"}},
      {R"({"root": {"id": 1, "name": "T", "children": [{"id": 1, "name": "C"}]}})", nullptr,
       EAssetStatus::AssetError, {"node 'C' (id 1)", "duplicate id 1"}},
      {R"({"root": {"id": 1, "name": "T", "components": [{"type": "HuntGame.TrapMarker", "fields": {"anchor": {"ref": 9}}}]}})",
       nullptr, EAssetStatus::AssetError, {"node 'T' (id 1)", "field 'anchor'", "id 9"}},
      {R"({"root": {"id": 1, "name": "T", "components": [{"type": "HuntGame.TrapMarker", "fields": {"mover": {"ref": 1}}}]}})",
       nullptr, EAssetStatus::AssetError, {"field 'mover'", "has no MoveAgentStub"}},
      {R"({"root": {"id": 1, "name": "T", "components": [{"type": "HuntGame.TrapMarker", "fields": {"mover": {"ref": 1, "type": "HuntGame.TrapMarker"}}}]}})",
       nullptr, EAssetStatus::AssetError, {"field 'mover'", "is not a MoveAgentStub"}},
      {R"({"root": {"name": "T", "components": [{"type": "HuntGame.TrapMarker", "fields": {"radius": "wide"}}]}})",
       nullptr, EAssetStatus::AssetError, {"field 'radius'", "expected a number"}},
      {R"({"root": {"name": "T", "components": [{"type": "HuntGame.TrapMarker", "fields": {"charges": 2.5}}]}})",
       nullptr, EAssetStatus::AssetError, {"field 'charges'", "expected an integer"}},
      {R"({"root": {"name": "T", "layer": "NoSuchLayer"}})", nullptr, EAssetStatus::AssetError, {"layer"}},
      {R"({"root": [})", nullptr, EAssetStatus::AssetError, {"not valid JSON: line 1, column 11: "}},
      {R"({"root": {"name": "T", "components": [{"type": "HuntGame.TrapMarker", "fields": {"radius": 1e39}}]}})",
       nullptr, EAssetStatus::AssetError, {"field 'radius': 1e+39 does not fit a float"}},
      {R"({"root": {"name": "T", "components": [{"type": "HuntGame.TrapMarker", "fields": {"offset": [0, -1e39, 0]}}]}})",
       nullptr, EAssetStatus::AssetError, {"field 'offset': item 1: -1e+39 does not fit a float"}},
      // 100,000 nested children, two levels each: refused by the reader at the 257th level.
      {chain.c_str(), nullptr, EAssetStatus::AssetError,
       {"not valid JSON: line 1, column 1672: nesting deeper than 256 levels"}},
      {nullptr, "missing-dep.prefab", EAssetStatus::DependencyError, {"field 'note'", "no.txt", "NotExist"}},
      {nullptr, "cycle-a.prefab", EAssetStatus::DependencyError, {"cycle-a.prefab", "field 'puff'", "cyclic"}},
  };
  for (const Case& c : cases) {
    // Cut to 200 characters because the deep chain is about 1.5 million characters long and would
    // swamp a failure report.
    SCOPED_TRACE(std::string(c.json ? c.json : c.file).substr(0, 200));
    std::string path = c.file ? c.file : "case.prefab";
    if (c.json) Write(path, c.json);
    // The JSON cases all overwrite the same case.prefab, so each gets a store of its own and no
    // result can carry over from an earlier case.
    AssetStore fresh{{root}};
    engine::AssetResult r = fresh.Load(path, "ObjectTemplate");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.status, c.status);
    // Matches fragments only, so wording between them may change as long as the template, node and
    // field are still named.
    for (const std::string& m : c.mentions) EXPECT_THAT(r.message, HasSubstr(m));
  }
  EXPECT_TRUE(journal.empty()) << "a failed load wakes nothing";
}

TEST_F(TemplateTest, AnUnknownFieldIsLoggedAndSkipped) {
  // Has to exist before Load, since the warnings are raised while the template is being read.
  LogCapture log;
  Write("t.prefab",
        R"({"root": {"name": "T", "layer": 5, "transform": {"rotation": [0, 0, 0, 1]},
            "components": [{"type": "HuntGame.TrapMarker", "fields": {"radius": 2, "colour": "red", "radius": 1}}]}})");
  std::shared_ptr<ObjectTemplate> tpl = Load("t.prefab");
  ASSERT_TRUE(tpl);
  // The object lists radius twice, 2 and then 1, and the later value wins. It is read from the
  // template's own root, so no copy is needed.
  EXPECT_EQ(tpl->root()->GetComponent<TrapMarkerStub>()->radius, 1.0f);
  EXPECT_EQ(tpl->root()->layer(), 5);
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning,
                           "template 't.prefab': node 'T': HuntGame.TrapMarker: unknown field 'colour' skipped"));
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning, "template 't.prefab': duplicate key \"radius\", the last one is kept "
                                                       "at /root/components/0/fields/radius"));
  // Both problems are warnings only: the load succeeds and the remaining fields are applied.
  log.ExpectNoErrors();
}

}  // namespace
