// Canvas UI graphics for scripts: Graphic, Image, RawImage and Text with the assets they show.
#include "platform/engine/Image.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Font.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/Text.h"
#include "platform/script/Binder.h"
#include "platform/script/EngineBindings.h"

namespace script {

// Assets come first, then Graphic, then the classes that name it in Base, each with its enums just
// before it. The assets are bound ByRef and travel as shared_ptr, while the components are bound
// as Handle and do not belong to the script.
void BindUiGraphics(BindingTable& table) {
  using engine::Canvas;
  using engine::Color;
  using engine::Component;
  using engine::Font;
  using engine::Graphic;
  using engine::Image;
  using engine::Material;
  using engine::RawImage;
  using engine::Rect;
  using engine::Ref;
  using engine::RectTransform;
  using engine::Sprite;
  using engine::Text;
  using engine::Texture;
  using engine::Vector2;

  // No constructor and no setters: a script can inspect a sprite and assign it to Image.sprite,
  // but cannot make or alter one through this class. name goes through a lambda because it is a
  // data member, unlike the width and height accessors.
  Class<Sprite>(table, "engine.Sprite", ByRef)
      .Property("name", [](const Sprite& s) { return s.name; })
      .Property("width", &Sprite::width)
      .Property("height", &Sprite::height);
  // Bound in the same read-only way as Sprite; RawImage.texture is where a script puts one to use.
  Class<Texture>(table, "engine.Texture", ByRef)
      .Property("name", [](const Texture& t) { return t.name; })
      .Property("width", &Texture::width)
      .Property("height", &Texture::height);
  // There is no constructor, so Named is the way this class offers to get a font from its name.
  // The result can be assigned to Text.font.
  Class<Font>(table, "engine.Font", ByRef)
      .Property("name", [](const Font& f) { return f.name; })
      .Function("Named", [](std::string name) { return Font::Named(name); });

  // The material is read only: a script handle cannot hand back the shared asset.
  Class<Graphic>(table, "engine.Graphic", Handle)
      .Base<Component>()
      .Property(
          "enabled", [](const Graphic& g) { return g.enabled(); }, [](Graphic& g, bool v) { g.SetEnabled(v); })
      .Property(
          "color", [](const Graphic& g) { return g.color(); }, [](Graphic& g, Color c) { g.SetColor(c); })
      .Property("raycastTarget", &Graphic::raycastTarget, &Graphic::SetRaycastTarget)
      .Property("material", [](const Graphic& g) { return Ref<Material>(g.material().get()); })
      .Property("rectTransform", [](const Graphic& g) { return Ref<RectTransform>(g.rectTransform()); })
      .Property("canvas", [](const Graphic& g) { return Ref<Canvas>(g.canvas()); })
      .Property("depth", &Graphic::depth)
      .Method("SetAllDirty", [](Graphic& g) { g.SetAllDirty(); })
      .Method("SetVerticesDirty", [](Graphic& g) { g.SetVerticesDirty(); })
      .Method("SetLayoutDirty", [](Graphic& g) { g.SetLayoutDirty(); })
      .Method("IsRaycastLocationValid", [](Graphic& g, Vector2 point, Ref<engine::Camera> cam) {
        // The camera has no default here, unlike in the RectTransformUtility conversions, so a
        // script passes it explicitly. An empty handle becomes nullptr.
        return g.IsRaycastLocationValid(point, cam.Get());
      });

  // Values for Image.type below.
  Enum<Image::Type>(table, "engine.Image.Type")
      .Value("Simple", Image::Type::Simple)
      .Value("Sliced", Image::Type::Sliced)
      .Value("Tiled", Image::Type::Tiled)
      .Value("Filled", Image::Type::Filled);
  // color, raycastTarget, the dirty calls and the rest come from Graphic. The sprite setter
  // receives a shared_ptr and moves it into SetSprite, so the image can hold the sprite after the
  // script has dropped its own reference. The preferred sizes are computed by the image and have
  // no setter.
  Class<Image>(table, "engine.Image", Handle)
      .Base<Graphic>()
      .Property(
          "sprite", [](const Image& i) { return i.sprite(); },
          [](Image& i, std::shared_ptr<Sprite> s) { i.SetSprite(std::move(s)); })
      .Property("type", &Image::type, &Image::SetType)
      .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
      .Property("preserveAspect", &Image::preserveAspect, &Image::SetPreserveAspect)
      .Property("preferredWidth", [](const Image& i) { return i.preferredWidth(); })
      .Property("preferredHeight", [](const Image& i) { return i.preferredHeight(); });

  // Ownership of the texture works as for Image.sprite. The uvRect getter returns a Rect by value,
  // so changing a component of the rect that was read does not reach the image: a script has to
  // assign a whole Rect back to uvRect.
  Class<RawImage>(table, "engine.RawImage", Handle)
      .Base<Graphic>()
      .Property(
          "texture", [](const RawImage& r) { return r.texture(); },
          [](RawImage& r, std::shared_ptr<Texture> t) { r.SetTexture(std::move(t)); })
      .Property(
          "uvRect", [](const RawImage& r) { return r.uvRect(); }, [](RawImage& r, Rect v) { r.SetUVRect(v); });

  // Nine names for a three by three grid, the vertical place first and the horizontal second:
  // LowerCenter is the bottom row, middle column. Used by Text.alignment.
  Enum<engine::TextAnchor>(table, "engine.TextAnchor")
      .Value("UpperLeft", engine::TextAnchor::UpperLeft)
      .Value("UpperCenter", engine::TextAnchor::UpperCenter)
      .Value("UpperRight", engine::TextAnchor::UpperRight)
      .Value("MiddleLeft", engine::TextAnchor::MiddleLeft)
      .Value("MiddleCenter", engine::TextAnchor::MiddleCenter)
      .Value("MiddleRight", engine::TextAnchor::MiddleRight)
      .Value("LowerLeft", engine::TextAnchor::LowerLeft)
      .Value("LowerCenter", engine::TextAnchor::LowerCenter)
      .Value("LowerRight", engine::TextAnchor::LowerRight);
  // Bold and italic together have a name of their own, so a script picks BoldAndItalic and does
  // not combine two values.
  Enum<engine::FontStyle>(table, "engine.FontStyle")
      .Value("Normal", engine::FontStyle::Normal)
      .Value("Bold", engine::FontStyle::Bold)
      .Value("Italic", engine::FontStyle::Italic)
      .Value("BoldAndItalic", engine::FontStyle::BoldAndItalic);
  // Both wrap enums have an Overflow, but they are separate types: this one goes with
  // Text.horizontalOverflow.
  Enum<engine::HorizontalWrapMode>(table, "engine.HorizontalWrapMode")
      .Value("Wrap", engine::HorizontalWrapMode::Wrap)
      .Value("Overflow", engine::HorizontalWrapMode::Overflow);
  // Counterpart for Text.verticalOverflow, where the alternative to overflowing is cutting off and
  // not wrapping.
  Enum<engine::VerticalWrapMode>(table, "engine.VerticalWrapMode")
      .Value("Truncate", engine::VerticalWrapMode::Truncate)
      .Value("Overflow", engine::VerticalWrapMode::Overflow);
  // Each assignment from a script runs one setter at once, in the order the script writes them;
  // the binding neither groups nor checks values, so limits on sizes or spacing are up to the
  // setters. The three resizeText properties are therefore set one by one. The font is shared with
  // the script through its shared_ptr. preferredWidth, preferredHeight and pixelsPerUnit are
  // results and have no setter.
  Class<Text>(table, "engine.Text", Handle)
      .Base<Graphic>()
      .Property(
          "text", [](const Text& t) { return t.text(); }, [](Text& t, std::string s) { t.SetText(s); })
      .Property(
          "font", [](const Text& t) { return t.font(); }, [](Text& t, std::shared_ptr<Font> f) { t.SetFont(f); })
      .Property("fontSize", &Text::fontSize, &Text::SetFontSize)
      .Property("fontStyle", &Text::fontStyle, &Text::SetFontStyle)
      .Property("alignment", &Text::alignment, &Text::SetAlignment)
      .Property("supportRichText", &Text::supportRichText, &Text::SetSupportRichText)
      .Property("lineSpacing", &Text::lineSpacing, &Text::SetLineSpacing)
      .Property("resizeTextForBestFit", &Text::resizeTextForBestFit, &Text::SetResizeTextForBestFit)
      .Property("resizeTextMinSize", &Text::resizeTextMinSize, &Text::SetResizeTextMinSize)
      .Property("resizeTextMaxSize", &Text::resizeTextMaxSize, &Text::SetResizeTextMaxSize)
      .Property("horizontalOverflow", &Text::horizontalOverflow, &Text::SetHorizontalOverflow)
      .Property("verticalOverflow", &Text::verticalOverflow, &Text::SetVerticalOverflow)
      .Property("preferredWidth", [](const Text& t) { return t.preferredWidth(); })
      .Property("preferredHeight", [](const Text& t) { return t.preferredHeight(); })
      .Property("pixelsPerUnit", &Text::pixelsPerUnit);
}

}  // namespace script
