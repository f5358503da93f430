/*
 * Feeds a string and its style settings to two generators, one for the mesh and one for preferred
 * sizes. Setters mark vertices and layout dirty; OnPopulateMesh later generates quads in pixels
 * and scales them back to rect units. Preferred sizes are cached against a version number that
 * SetLayoutDirty raises. Between OnEnable and OnDisable the text is registered with
 * FontUpdateTracker, and a rebuilt font texture forces a fresh generation.
 */
#include "platform/engine/ui/Text.h"

#include "platform/engine/ui/Canvas.h"

namespace engine {

// A copy has its own generators and is tracked once enabled.
Text::Text(const Text& other)
    : Graphic(other),
      ILayoutElement(other),
      m_Text(other.m_Text),
      m_Font(other.m_Font),
      m_FontSize(other.m_FontSize),
      m_FontStyle(other.m_FontStyle),
      m_Alignment(other.m_Alignment),
      m_AlignByGeometry(other.m_AlignByGeometry),
      m_RichText(other.m_RichText),
      m_LineSpacing(other.m_LineSpacing),
      m_BestFit(other.m_BestFit),
      m_MinSize(other.m_MinSize),
      m_MaxSize(other.m_MaxSize),
      m_HorizontalOverflow(other.m_HorizontalOverflow),
      m_VerticalOverflow(other.m_VerticalOverflow) {}

// Untracks here too, so the tracker is not left with a pointer to a destroyed text.
Text::~Text() { FontUpdateTracker::UntrackText(this); }

void Text::SetText(const std::string& value) {
  if (m_Text == value) return;
  m_Text = value;
  SetVerticesDirty();
  SetLayoutDirty();
}

void Text::SetFont(std::shared_ptr<Font> font) {
  if (m_Font == font) return;
  // Must run while m_Font still holds the old font; tracking again comes after the swap. A
  // disabled text is left untracked until OnEnable.
  FontUpdateTracker::UntrackText(this);
  m_Font = std::move(font);
  if (isActiveAndEnabled()) FontUpdateTracker::TrackText(this);
  SetAllDirty();
}

float Text::pixelsPerUnit() const {
  const Canvas* c = canvas();
  return c != nullptr ? c->scaleFactor() : 1.0f;
}

TextGenerationSettings Text::GetGenerationSettings(const Vector2& extents) const {
  return MakeSettings(extents, pixelsPerUnit());
}

// The scale is a parameter because the mesh needs the canvas's scale while preferred sizes use 1.
// Passing the rect's pivot makes the generated positions relative to it.
TextGenerationSettings Text::MakeSettings(const Vector2& extents, float scale) const {
  TextGenerationSettings s;
  s.generationExtents = extents;
  s.font = m_Font;
  s.fontSize = m_FontSize;
  s.fontStyle = m_FontStyle;
  s.textAnchor = m_Alignment;
  s.alignByGeometry = m_AlignByGeometry;
  s.richText = m_RichText;
  s.lineSpacing = m_LineSpacing;
  s.resizeTextForBestFit = m_BestFit;
  s.resizeTextMinSize = m_MinSize;
  s.resizeTextMaxSize = m_MaxSize;
  s.horizontalOverflow = m_HorizontalOverflow;
  s.verticalOverflow = m_VerticalOverflow;
  s.color = m_Color;
  s.scaleFactor = scale;
  s.pivot = rectTransform()->pivot();
  return s;
}

void Text::SetLayoutDirty() {
  // Makes both size caches stale at once. A font size going from 14 to 20 changes neither text nor
  // width, so only the version reveals it.
  ++m_LayoutVersion;
  Graphic::SetLayoutDirty();
}

template <class Compute>
float Text::Cached(SizeCache& cache, float width, Compute compute) const {
  // Runs compute only on a mismatch. The width is compared exactly, so the slightest resize
  // recomputes the height.
  if (cache.valid && cache.version == m_LayoutVersion && cache.width == width && cache.text == m_Text)
    return cache.value;
  cache.value = compute();
  cache.text = m_Text;
  cache.version = m_LayoutVersion;
  cache.width = width;
  cache.valid = true;
  return cache.value;
}

// At one pixel per unit: the canvas lookup stays off the layout's path and the answer is the same.
float Text::preferredWidth() const {
  // The width key is a constant 0 because the generator ignores extents here: "abcd" at size 14
  // gives 4 × 7 = 28 whatever the rect.
  return Cached(m_PreferredWidth, 0.0f, [&] {
    return m_LayoutGenerator.GetPreferredWidth(m_Text, MakeSettings(Vector2::zero(), 1.0f));
  });
}

float Text::preferredHeight() const {
  const float width = rectTransform()->rect().width;
  return Cached(m_PreferredHeight, width, [&] {
    // The zero height cuts nothing off, since the generator forces vertical overflow when
    // measuring.
    return m_LayoutGenerator.GetPreferredHeight(m_Text, MakeSettings(Vector2(width, 0.0f), 1.0f));
  });
}

void Text::FontTextureChanged() {
  if (m_DisableFontTextureRebuiltCallback || !isActiveAndEnabled()) return;
  // Text and settings are unchanged after a texture rebuild, so without this Populate would hand
  // back its old result and never request the characters again.
  m_Generator.Invalidate();
  SetAllDirty();
}

void Text::OnEnable() {
  Graphic::OnEnable();
  // The texture may have been rebuilt while the text was disabled and untracked, so the earlier
  // result cannot be reused.
  m_Generator.Invalidate();
  FontUpdateTracker::TrackText(this);
}

void Text::OnDisable() {
  FontUpdateTracker::UntrackText(this);
  Graphic::OnDisable();
}

void Text::OnPopulateMesh(VertexHelper& vh) {
  // Clearing before the font check is what makes a text without a font draw nothing.
  vh.Clear();
  if (!m_Font) return;
  // Populate requests characters from the font, which may rebuild the texture and call
  // FontTextureChanged on this very text. The flag has to cover that call and be lowered
  // afterwards, or later rebuilds would be ignored.
  m_DisableFontTextureRebuiltCallback = true;
  const Rect r = rectTransform()->rect();
  const TextGenerationSettings settings = GetGenerationSettings(Vector2(r.width, r.height));
  m_Generator.PopulateWithErrors(m_Text, settings);
  // Converts pixels back to rect units: at a scale factor of 2, a vertex at 28 pixels lands at 14.
  const float unitsPerPixel = 1.0f / settings.scaleFactor;
  const std::vector<UIVertex>& verts = m_Generator.verts();
  UIVertex quad[4];
  for (std::size_t i = 0; i + 3 < verts.size(); i += 4) {
    for (int k = 0; k < 4; ++k) {
      // Works on a copy, because the generator may return the same vertices for the next mesh and
      // scaling them in place would add up.
      quad[k] = verts[i + static_cast<std::size_t>(k)];
      quad[k].position = quad[k].position * unitsPerPixel;
    }
    vh.AddUIVertexQuad(quad);
  }
  m_DisableFontTextureRebuiltCallback = false;
}

void Text::RegisterType() {
  ComponentTypes::Register<Text>("engine.Text")
      .Field("m_Text", &Text::m_Text)
      .Field("m_Font", &Text::m_Font)
      .Field("m_FontSize", &Text::m_FontSize)
      .Field("m_FontStyle", &Text::m_FontStyle)
      .Field("m_Alignment", &Text::m_Alignment)
      .Field("m_AlignByGeometry", &Text::m_AlignByGeometry)
      .Field("m_RichText", &Text::m_RichText)
      .Field("m_LineSpacing", &Text::m_LineSpacing)
      .Field("m_BestFit", &Text::m_BestFit)
      .Field("m_MinSize", &Text::m_MinSize)
      .Field("m_MaxSize", &Text::m_MaxSize)
      .Field("m_HorizontalOverflow", &Text::m_HorizontalOverflow)
      .Field("m_VerticalOverflow", &Text::m_VerticalOverflow);
}

}  // namespace engine
