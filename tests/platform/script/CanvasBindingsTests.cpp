/*
 * Drives the UI bindings from script: it lays out a rectangle under a canvas, reads back the
 * derived geometry, and checks that property writes reach the C++ components. The test builds the
 * objects in C++ and parks pointers to them in `UiProbe`, whose bound functions hand them to the
 * script as handles.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/script/Binder.h"
#include "platform/script/EngineBindings.h"
#include "ScriptFixture.h"

namespace {

using engine::GameObject;
using engine::Ref;

// Plain pointers that own nothing. The test must fill them before its script calls the matching
// function.
struct UiProbe {
  static inline engine::RectTransform* rect = nullptr;
  static inline engine::Canvas* canvas = nullptr;
  static inline engine::CanvasGroup* group = nullptr;
};

class CanvasBindingsTest : public scripttest::ScriptFixture {
 protected:
  // Screen state is static, so it is reset first to keep an earlier test from affecting the
  // layout.
  void SetUp() override {
    engine::Screen::Reset();
    script::RegisterEngineBindings(table);
    script::Class<UiProbe>(table, "test.UiProbe", script::ByRef)
        .Function("rect", [] { return Ref<engine::RectTransform>(UiProbe::rect); })
        .Function("canvas", [] { return Ref<engine::Canvas>(UiProbe::canvas); })
        .Function("group", [] { return Ref<engine::CanvasGroup>(UiProbe::group); });
  }

  // `code` must be one expression. A thrown error comes back as "name: message", so a failure
  // shows up in the comparison.
  std::string Run(const std::string& code) {
    return env()
        .EvalAs<std::string>("(() => { try { return String(" + code +
                             "); } catch (e) { return e.name + ': ' + e.message; } })()")
        .value_or("<no value>");
  }
};

TEST_F(CanvasBindingsTest, ScriptsShapeRectanglesAndReadTheirCanvas) {
  GameObject* root = GameObject::CreateUI("Canvas");
  UiProbe::canvas = root->AddComponent<engine::Canvas>();
  UiProbe::group = root->AddComponent<engine::CanvasGroup>();
  GameObject* box = GameObject::CreateUI("Box");
  box->transform()->SetParent(root->transform(), false);
  // The cast is unchecked and relies on CreateUI giving the object a RectTransform.
  UiProbe::rect = static_cast<engine::RectTransform*>(box->transform());

  // With anchors and pivot at (0, 0), the box runs from (200, 300) to (300, 350). So offsetMax.x
  // is 200 + 100 = 300, corner 2 is the far corner (300, 350), the point (250, 325) lies inside,
  // and x = 350 lies outside. With a null camera the point keeps its y of 5.
  EXPECT_EQ(Run(R"((() => {
    const P = host.test.UiProbe, E = host.engine;
    const r = P.rect();
    r.anchorMin = new E.Vector2(0, 0);
    r.anchorMax = new E.Vector2(0, 0);
    r.pivot = new E.Vector2(0, 0);
    r.sizeDelta = new E.Vector2(100, 50);
    r.anchoredPosition = new E.Vector2(200, 300);
    const c = r.GetWorldCorners();
    const canvas = P.canvas();
    canvas.sortingOrder = 7;
    P.group().alpha = 0.5;
    const U = E.RectTransformUtility;
    return [r.rect.width, r.offsetMax.x, c.length, c[2].x, c[2].y, canvas.isRootCanvas, canvas.sortingOrder,
            canvas.renderMode === E.RenderMode.ScreenSpaceOverlay, r instanceof E.Transform,
            U.RectangleContainsScreenPoint(r, new E.Vector2(250, 325)),
            U.RectangleContainsScreenPoint(r, new E.Vector2(350, 325)),
            U.WorldToScreenPoint(null, new E.Vector3(4, 5, 6)).y].join(',');
  })())"),
            "100,300,4,300,350,true,7,true,true,true,false,5");
  // Reads the components directly, to show that the script changed the real objects and not
  // copies.
  EXPECT_FLOAT_EQ(UiProbe::group->alpha, 0.5f);
  EXPECT_EQ(UiProbe::canvas->sortingOrder(), 7);
}

}  // namespace
