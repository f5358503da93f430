/*
 * Exercises the UI graphic bindings from the script side and checks the result on the native side.
 * The test builds a canvas with an image and a text, plus a raw image that stands outside it, and
 * leaves the components in the static members of GraphicProbe. A script class registered in SetUp
 * hands them to the script, which sets properties and reads them back as one joined string. The
 * native getters are then asked on the same objects, so a value that changed only inside the
 * script would be noticed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/Text.h"
#include "platform/script/Binder.h"
#include "platform/script/EngineBindings.h"
#include "ScriptFixture.h"

namespace {

using engine::GameObject;
using engine::Ref;

// Static storage joins the test body and the captureless lambdas registered in SetUp. The three
// raw pointers own nothing; the sprite is a shared owner and outlives the test unless it is reset.
struct GraphicProbe {
  static inline engine::Image* image = nullptr;
  static inline engine::Text* text = nullptr;
  static inline engine::RawImage* raw = nullptr;
  static inline std::shared_ptr<engine::Sprite> sprite;
};

class UiGraphicBindingsTest : public scripttest::ScriptFixture {
 protected:
  // The getters read the statics when the script calls them, so a test may fill the probe after
  // SetUp has run.
  void SetUp() override {
    script::RegisterEngineBindings(table);
    script::Class<GraphicProbe>(table, "test.GraphicProbe", script::ByRef)
        .Function("image", [] { return Ref<engine::Image>(GraphicProbe::image); })
        .Function("text", [] { return Ref<engine::Text>(GraphicProbe::text); })
        .Function("raw", [] { return Ref<engine::RawImage>(GraphicProbe::raw); })
        .Function("sprite", [] { return GraphicProbe::sprite; });
  }

  // Wraps the expression in a function with a try block, so a script exception comes back as
  // "Name: message" text and can be compared like a result. String() turns numbers, booleans and
  // null into text as well.
  std::string Run(const std::string& code) {
    return env()
        .EvalAs<std::string>("(() => { try { return String(" + code +
                             "); } catch (e) { return e.name + ': ' + e.message; } })()")
        .value_or("<no value>");
  }
};

TEST_F(UiGraphicBindingsTest, ScriptsSetImagesTextsAndRawImages) {
  GameObject* root = GameObject::CreateUI("Canvas");
  root->AddComponent<engine::Canvas>();
  GameObject* icon = GameObject::CreateUI("Icon");
  icon->transform()->SetParent(root->transform(), false);
  GraphicProbe::image = icon->AddComponent<engine::Image>();
  GameObject* label = GameObject::CreateUI("Label");
  label->transform()->SetParent(root->transform(), false);
  GraphicProbe::text = label->AddComponent<engine::Text>();
  // Photo gets no parent, which is why the script finds its canvas to be null.
  GraphicProbe::raw = GameObject::CreateUI("Photo")->AddComponent<engine::RawImage>();
  GraphicProbe::sprite = std::make_shared<engine::Sprite>(64, 32);

  // The fill amount of 2 reads back as 1, and the 64 by 32 sprite gives the preferred height of
  // 32. Icon was parented before Label, which gives depths 0 and 1.
  EXPECT_EQ(Run(R"((() => {
    const P = host.test.GraphicProbe, E = host.engine;
    const img = P.image();
    img.sprite = P.sprite();
    img.type = E.Image.Type.Filled;
    img.fillAmount = 2;
    img.color = new E.Color(1, 0, 0, 1);
    img.raycastTarget = false;
    const t = P.text();
    t.font = E.Font.Named("Arial");
    t.fontSize = 20;
    t.text = "Hello";
    t.alignment = E.TextAnchor.MiddleCenter;
    t.horizontalOverflow = E.HorizontalWrapMode.Overflow;
    P.raw().uvRect = new E.Rect(0, 0, 0.5, 0.5);
    return [img.sprite.width, img.preferredHeight, img.fillAmount, img.type === E.Image.Type.Filled,
            img.raycastTarget, img instanceof E.Graphic, img.depth, t.depth, t.preferredWidth, t.font.name,
            t.pixelsPerUnit, P.raw().uvRect.width, P.raw().canvas === null].join(',');
  })())"),
            "64,32,1,true,false,true,0,1,50,Arial,1,0.5,true");
  EXPECT_EQ(GraphicProbe::image->color(), engine::Color(1, 0, 0, 1));
  EXPECT_EQ(GraphicProbe::text->text(), "Hello");
  EXPECT_EQ(GraphicProbe::text->alignment(), engine::TextAnchor::MiddleCenter);
  // The static would otherwise keep this sprite alive after the test.
  GraphicProbe::sprite.reset();
}

}  // namespace
