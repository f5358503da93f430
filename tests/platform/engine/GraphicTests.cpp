/*
 * Checks how UI graphics build their meshes, when they rebuild them, and how they answer depth and
 * raycast queries. Tests lay out small `RectTransform` trees, change a property, step a frame and
 * read the mesh, because building waits for the Render phase; depth, raycasts and preferred sizes
 * are read without a step. Expected corners follow from size and pivot: each axis runs from -pivot
 * * size to (1 - pivot) * size. Errors are part of the contract too, so refused calls are checked
 * through the captured log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/VertexHelper.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"

namespace {

using engine::Canvas;
using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::Graphic;
using engine::Image;
using engine::RawImage;
using engine::RectTransform;
using engine::UIVertex;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using engine::VertexHelper;

// The cast is unchecked and holds only because `CreateUI` makes objects with a `RectTransform`.
// With a null parent the object is left unparented.
RectTransform* MakeUI(const std::string& name, RectTransform* parent) {
  auto* rt = static_cast<RectTransform*>(GameObject::CreateUI(name)->transform());
  if (parent != nullptr) rt->SetParent(parent, false);
  return rt;
}

// Keeps vertex order, so comparing the result checks the winding as well as the corners: bottom
// left, top left, top right, bottom right.
std::vector<Vector3> Positions(const Graphic& g) {
  std::vector<Vector3> out;
  for (const UIVertex& v : g.mesh().vertices) out.push_back(v.position);
  return out;
}

// GoogleTest builds a new fixture for each test, so error counts start from nothing. `log` is
// declared after `stepper`, so it is created once the engine exists and destroyed before it.
class GraphicTest : public ::testing::Test {
 protected:
  testsupport::FrameStepper stepper;
  testsupport::LogCapture log;
};

TEST_F(GraphicTest, VertexHelperBuildsQuadsAndRefusesBadIndices) {
  VertexHelper vh;
  UIVertex quad[4];
  for (int i = 0; i < 4; ++i) {
    quad[i] = UIVertex::simpleVert;
    quad[i].position = Vector3(static_cast<float>(i), 0, 0);
  }
  // A lone vertex goes in first so that the quad starts at index 1. Its triangles must then be 1,
  // 2, 3 and 3, 4, 1, which shows that indices are offset by the vertices already present.
  vh.AddVert(Vector3(9, 9, 0), Color32(1, 2, 3, 4), Vector4(0.5f, 0.25f, 0, 0));
  vh.AddUIVertexQuad(quad);
  EXPECT_EQ(vh.currentVertCount(), 5);
  EXPECT_EQ(vh.indices(), (std::vector<int>{1, 2, 3, 3, 4, 1}));
  UIVertex v;
  vh.PopulateUIVertex(v, 0);
  EXPECT_EQ(v.color, Color32(1, 2, 3, 4));
  EXPECT_EQ(v.uv0, Vector4(0.5f, 0.25f, 0, 0));
  // `AddVert` was given no normal, so this is the default one.
  EXPECT_EQ(v.normal, Vector3(0, 0, -1));
  v.position = Vector3(1, 1, 1);
  vh.SetUIVertex(v, 0);
  UIVertex back;
  vh.PopulateUIVertex(back, 0);
  EXPECT_EQ(back.position, Vector3(1, 1, 1));

  // With five vertices the valid indices are 0 to 4. Each of these three calls is refused with one
  // error, and the index count stays at the quad's 6.
  vh.AddTriangle(0, 1, 5);
  vh.SetUIVertex(v, 5);
  vh.PopulateUIVertex(back, -1);
  EXPECT_EQ(vh.currentIndexCount(), 6) << "a triangle naming a missing vertex is dropped";
  EXPECT_EQ(log.Entries(engine::ELogLevel::Error).size(), 3u);
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "VertexHelper.AddTriangle: index 5 is outside the 5 vertices"));
  vh.Clear();
  EXPECT_EQ(vh.currentVertCount(), 0);
  EXPECT_EQ(vh.currentIndexCount(), 0);
}

TEST_F(GraphicTest, TheDefaultMeshIsTheRectQuadRebuiltInTheRenderPhaseOnlyWhenNeeded) {
  RectTransform* rt = MakeUI("Box", nullptr);
  rt->SetSizeDelta(Vector2(100, 40));
  rt->SetPivot(Vector2(0.25f, 0.5f));
  auto* g = rt->gameObject()->AddComponent<Graphic>();
  g->SetColor(Color(1, 0, 0, 0.5f));
  EXPECT_TRUE(g->mesh().vertices.empty()) << "nothing is built before the Render phase";
  stepper.Step();
  // Width 100 with pivot 0.25 spans -25 to 75, and height 40 with pivot 0.5 spans -20 to 20.
  EXPECT_EQ(Positions(*g), (std::vector<Vector3>{{-25, -20, 0}, {-25, 20, 0}, {75, 20, 0}, {75, -20, 0}}));
  EXPECT_EQ(g->mesh().triangles, (std::vector<int>{0, 1, 2, 2, 3, 0}));
  // Alpha 0.5 * 255 is 127.5, which rounds up to 128.
  EXPECT_EQ(g->mesh().vertices[2].color, Color32(255, 0, 0, 128));
  EXPECT_EQ(g->mesh().vertices[2].uv0, Vector4(1, 1, 0, 0));

  struct Row {
    const char* name;
    std::function<void()> change;
    bool rebuild;
  };
  // The rows run in sequence on one graphic, each starting from the state the last one left. "The
  // same colour" depends on the colour set above, and "enabled again" on the row before it, so
  // reordering them changes what they test.
  const std::vector<Row> rows = {
      {"nothing", [] {}, false},
      {"moved", [&] { rt->SetAnchoredPosition(Vector2(10, 10)); }, false},
      {"the same colour", [&] { g->SetColor(Color(1, 0, 0, 0.5f)); }, false},
      {"a new colour", [&] { g->SetColor(Color::white()); }, true},
      {"resized", [&] { rt->SetSizeDelta(Vector2(50, 40)); }, true},
      {"a new pivot", [&] { rt->SetPivot(Vector2(0.5f, 0.5f)); }, true},
      {"marked dirty", [&] { g->SetVerticesDirty(); }, true},
      {"disabled and changed",
       [&] {
         g->SetEnabled(false);
         // The change made while disabled costs no rebuild now; the mesh is rebuilt once the
         // graphic is enabled again.
         g->SetColor(Color::black());
       },
       false},
      {"enabled again", [&] { g->SetEnabled(true); }, true},
  };
  for (const Row& row : rows) {
    // The count only accumulates, so each row looks at the difference over its own single frame.
    const auto before = g->rebuildCount();
    row.change();
    stepper.Step();
    EXPECT_EQ(g->rebuildCount() - before, row.rebuild ? 1u : 0u) << row.name;
  }
  EXPECT_EQ(Positions(*g)[0], Vector3(-25, -20, 0));
  log.ExpectNoErrors();
}

TEST_F(GraphicTest, MeshesAreBuiltAfterTheLayoutOfTheSameFrame) {
  RectTransform* list = MakeUI("List", nullptr);
  list->SetSizeDelta(Vector2(200, 100));
  // Without this the row could be stretched over the list's height of 100 instead of keeping its
  // preferred 30.
  list->gameObject()->AddComponent<engine::VerticalLayoutGroup>()->SetChildForceExpandHeight(false);
  RectTransform* row = MakeUI("Row", list);
  row->gameObject()->AddComponent<engine::LayoutElement>()->SetPreferredHeight(30);
  auto* g = row->gameObject()->AddComponent<Graphic>();
  stepper.Step();
  // A single rebuild means the layout had settled before the mesh was built, so no second pass was
  // needed.
  EXPECT_EQ(g->rebuildCount(), 1u);
  // Vertex 2 is the top right corner: half of 200 and half of 30 from a centred pivot. The initial
  // size would give (50, 50).
  EXPECT_EQ(Positions(*g)[2], Vector3(100, 15, 0)) << "the laid-out 200 x 30, not the initial 100 x 100";
}

TEST_F(GraphicTest, DepthIsThePreOrderIndexAmongTheCanvasGraphics) {
  RectTransform* root = MakeUI("Canvas", nullptr);
  root->gameObject()->AddComponent<Canvas>();
  RectTransform* a = MakeUI("A", root);
  RectTransform* a1 = MakeUI("A1", a);
  RectTransform* b = MakeUI("B", root);
  RectTransform* nested = MakeUI("Nested", root);
  nested->gameObject()->AddComponent<Canvas>();
  RectTransform* n1 = MakeUI("N1", nested);
  RectTransform* c = MakeUI("C", root);
  // Three kinds of graphic share one numbering. Walking the tree gives A 0, A1 1, B 2 and C 3; the
  // root and `Nested` have no graphic and take no number, while N1 starts again at 0 under its own
  // canvas.
  auto* ga = a->gameObject()->AddComponent<Image>();
  auto* ga1 = a1->gameObject()->AddComponent<Image>();
  auto* gb = b->gameObject()->AddComponent<engine::Text>();
  auto* gn = n1->gameObject()->AddComponent<Image>();
  auto* gc = c->gameObject()->AddComponent<RawImage>();
  EXPECT_EQ(ga->depth(), 0);
  EXPECT_EQ(ga1->depth(), 1);
  EXPECT_EQ(gb->depth(), 2);
  EXPECT_EQ(gc->depth(), 3) << "the nested canvas's graphics are counted by it";
  EXPECT_EQ(gn->depth(), 0);
  EXPECT_EQ(gn->canvas(), nested->gameObject()->GetComponent<Canvas>());
  EXPECT_EQ(gc->canvas(), root->gameObject()->GetComponent<Canvas>());
  // No step follows this or the sibling change below, so `depth` must reflect the hierarchy at the
  // moment it is asked.
  b->gameObject()->SetActive(false);
  EXPECT_EQ(gc->depth(), 2) << "inactive graphics take no index";
  EXPECT_EQ(gb->depth(), -1);
  gc->transform()->SetAsFirstSibling();
  EXPECT_EQ(gc->depth(), 0);
  GameObject* loose = GameObject::CreateUI("Loose");
  EXPECT_EQ(loose->AddComponent<Image>()->depth(), -1) << "no canvas";
}

// Accepts only points left of `minX`. With the 10 used below, x = 5 passes and x = 15 is refused.
struct Hole : engine::Behaviour, engine::IRaycastFilter {
  ENGINE_COMPONENT(Hole, engine::Behaviour)
  float minX = 0.0f;
  bool IsRaycastLocationValid(const Vector2& p, engine::Camera*) override { return p.x < minX; }
};

// Overrides the graphic's own test to accept only points above y = 0, so a refusal by the graphic
// can be told apart from one by a parent's filter.
struct Picky : Image {
  ENGINE_COMPONENT(Picky, Image)
  bool IsRaycastLocationValid(const Vector2& p, engine::Camera*) override { return p.y > 0; }
};

TEST_F(GraphicTest, RaycastAsksTheGraphicThenEveryFilterUpTheParents) {
  RectTransform* root = MakeUI("Root", nullptr);
  RectTransform* leaf = MakeUI("Leaf", root);
  auto* g = leaf->gameObject()->AddComponent<Picky>();
  EXPECT_TRUE(g->Raycast(Vector2(5, 5), nullptr));
  EXPECT_FALSE(g->Raycast(Vector2(5, -5), nullptr)) << "the graphic's own test";
  // Added to the parent and not to the leaf, so the query has to climb the hierarchy to find it.
  auto* hole = root->gameObject()->AddComponent<Hole>();
  hole->minX = 10;
  EXPECT_TRUE(g->Raycast(Vector2(5, 5), nullptr));
  EXPECT_FALSE(g->Raycast(Vector2(15, 5), nullptr)) << "a parent's filter";
  hole->SetEnabled(false);
  EXPECT_TRUE(g->Raycast(Vector2(15, 5), nullptr)) << "a disabled filter is not asked";
  // The qualified call skips virtual dispatch and so `Picky`'s override, which refused this very
  // point above.
  EXPECT_TRUE(static_cast<Image*>(g)->Image::IsRaycastLocationValid(Vector2(5, -5), nullptr))
      << "the ordinary image test takes every point";
}

TEST_F(GraphicTest, ImageIsAGraphicSizedByItsSprite) {
  RectTransform* rt = MakeUI("Icon", nullptr);
  rt->SetSizeDelta(Vector2(100, 100));
  auto* image = rt->gameObject()->AddComponent<Image>();
  EXPECT_EQ(image->preferredWidth(), 0);
  image->SetSprite(std::make_shared<engine::Sprite>(64, 32));
  EXPECT_EQ(image->preferredWidth(), 64);
  EXPECT_EQ(image->preferredHeight(), 32);
  // Values above 1 are clamped to 1.
  image->SetFillAmount(1.5f);
  EXPECT_EQ(image->fillAmount(), 1.0f);
  image->SetType(Image::Type::Filled);
  stepper.Step();
  EXPECT_EQ(Positions(*image), (std::vector<Vector3>{{-50, -50, 0}, {-50, 50, 0}, {50, 50, 0}, {50, -50, 0}}))
      << "every type draws its rect";
  image->SetPreserveAspect(true);
  stepper.Step();
  // A 64 x 32 sprite is twice as wide as high, so within 100 x 100 it is drawn as 100 x 50,
  // centred by the pivot.
  EXPECT_EQ(Positions(*image), (std::vector<Vector3>{{-50, -25, 0}, {-50, 25, 0}, {50, 25, 0}, {50, -25, 0}}));
  rt->SetPivot(Vector2(0, 0));
  image->SetSprite(std::make_shared<engine::Sprite>(20, 40));
  stepper.Step();
  // A 20 x 40 sprite is half as wide as high, giving 50 x 100. With the pivot at (0, 0) the spare
  // width is left on the right.
  EXPECT_EQ(Positions(*image), (std::vector<Vector3>{{0, 0, 0}, {0, 100, 0}, {50, 100, 0}, {50, 0, 0}}));

  // `Create`, unlike `CreateUI`, gives no `RectTransform`. Adding the graphic then returns null
  // and logs an error, so callers have to check the result.
  GameObject* plain = GameObject::Create("Plain");
  EXPECT_EQ(plain->AddComponent<Image>(), nullptr) << "a graphic needs a RectTransform";
  EXPECT_FALSE(log.Entries(engine::ELogLevel::Error).empty());
}

TEST_F(GraphicTest, RawImageMapsItsUvRectOntoTheQuad) {
  RectTransform* rt = MakeUI("Photo", nullptr);
  rt->SetSizeDelta(Vector2(10, 10));
  auto* raw = rt->gameObject()->AddComponent<RawImage>();
  auto texture = std::make_shared<engine::Texture2D>(8, 4);
  raw->SetTexture(texture);
  raw->SetUVRect(engine::Rect(0.25f, 0.5f, 0.5f, 0.25f));
  stepper.Step();
  // Fatal on failure, because the lines below index into the vertices.
  ASSERT_EQ(raw->mesh().vertices.size(), 4u);
  EXPECT_EQ(raw->mesh().vertices[0].uv0, Vector4(0.25f, 0.5f, 0, 0));
  // The far corner is position plus size: 0.25 + 0.5 and 0.5 + 0.25, both 0.75.
  EXPECT_EQ(raw->mesh().vertices[2].uv0, Vector4(0.75f, 0.75f, 0, 0));
  EXPECT_EQ(raw->texture(), texture);
}

TEST_F(GraphicTest, TemplateKeysSetGraphicAndImageFields) {
  // The keys are the serialized field names, and `m_Type` is stored as a number: 1 must come back
  // as `Sliced`. Renumbering that enum would change what stored templates mean.
  static const char* kText = R"({"root": {"name": "Icon", "rect": {}, "components": [
      {"type": "engine.Image", "fields": {"m_Color": [1, 0, 0, 0.5], "m_RaycastTarget": false, "m_Type": 1,
        "m_FillAmount": 0.25, "m_PreserveAspect": true}},
      {"type": "engine.RawImage", "fields": {"m_UVRect": [0, 0, 0.5, 0.5]}}]}})";
  engine::AssetResult r = engine::ObjectTemplate::FromJson(kText, "Icon.prefab");
  // Has to stop the test on failure, since the asset is cast without a check and dereferenced
  // next.
  ASSERT_TRUE(r.ok()) << r.message;
  GameObject* copy = engine::Instantiate(*std::static_pointer_cast<engine::ObjectTemplate>(r.asset));
  auto* image = copy->GetComponent<Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->color(), Color(1, 0, 0, 0.5f));
  EXPECT_FALSE(image->raycastTarget());
  EXPECT_EQ(image->type(), Image::Type::Sliced);
  EXPECT_EQ(image->fillAmount(), 0.25f);
  EXPECT_TRUE(image->preserveAspect());
  auto* raw = copy->GetComponent<RawImage>();
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ(raw->uvRect().width, 0.5f);
}

}  // namespace
