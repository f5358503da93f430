/*
 * Checks text layout at two levels: TextGenerator called directly with settings, then the Text
 * component, which feeds a generator and turns its result into a mesh. The generator tests compare
 * exact quads, line starts and character counts, using a font whose advance is half its size and
 * whose line height equals its size. The component tests run frames through a FrameStepper,
 * because the mesh and the font's texture are brought up to date when a frame is stepped, while
 * preferred sizes answer at once. The last tests cover which texts hear a font rebuild and how
 * template fields reach the component.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextGenerator.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"

namespace {

using engine::Font;
using engine::GameObject;
using engine::HorizontalWrapMode;
using engine::RectTransform;
using engine::Text;
using engine::TextAnchor;
using engine::TextGenerationSettings;
using engine::TextGenerator;
using engine::Vector2;
using engine::Vector3;
using engine::VerticalWrapMode;

// Gives the settings that the generator tests share; fields not set here keep the type's own
// defaults, and each test overrides what it studies afterwards. The extents are the width and
// height that text is wrapped and cut to.
TextGenerationSettings Settings(int size, Vector2 extents) {
  TextGenerationSettings s;
  s.font = Font::Named("Arial");
  s.fontSize = size;
  s.generationExtents = extents;
  // With the origin at the top-left corner, x grows to the right and lower lines have negative y,
  // so a second line that is 20 lower starts at y = -20.
  s.pivot = Vector2(0, 1);  // the rect's top-left corner is the origin
  return s;
}

// Each row is laid out by a new generator and checked for quads, lines, counted characters and
// line starts. A drawn character costs four vertices: "Hello" gives 20, while "a b  c" gives 12
// from its three letters, although its six advances of 5 fill the width of 30 exactly.
TEST(TextGeneratorTest, MetricsTable) {
  struct Row {
    const char* name;
    // Some literals in the rows are split, as in "\xFF" "b", because a hex escape swallows every
    // hex digit after it and b is one.
    std::string text;
    Vector2 extents;
    // The rows are filled by position, so a row has to spell out these middle fields to reach the
    // counts behind them. An empty {} for a wrap mode means the enumerator with value zero, not
    // the default written here.
    float lineSpacing = 1.0f;
    bool richText = true;
    HorizontalWrapMode horizontal = HorizontalWrapMode::Wrap;
    VerticalWrapMode vertical = VerticalWrapMode::Truncate;
    int verts;
    int lines;
    // Counts characters of the source text, with spaces, line breaks and rich-text tags included.
    // The colour row reaches 34 that way, though just three of its characters make quads.
    // Truncated lines are left out: two lines of "aaaa bbbb cccc" end before index 10.
    int visible;
    // Indices count code points, not bytes: in the row with a four-byte character after "a", the
    // second line starts at 1. A space at a wrap belongs to the line it ends, so "aaa bbb"
    // restarts at 4.
    std::vector<int> lineStarts;
  };
  // Size 10: each character advances 5, each line is 10 high.
  const std::vector<Row> rows = {
      {"one line", "Hello", {100, 100}, 1, true, {}, {}, 20, 1, 5, {0}},
      {"spaces make no quad but advance", "a b  c", {30, 100}, 1, true, {}, {}, 12, 1, 6, {0}},
      {"a word that would cross the width moves to the next line", "aaa bbb", {20, 100}, 1, true, {}, {}, 24, 2, 7,
       {0, 4}},
      {"a word longer than a line breaks where it crosses", "abcdefg", {20, 100}, 1, true, {}, {}, 28, 2, 7, {0, 4}},
      {"line breaks end lines, a final one opens an empty line", "ab\ncd\n", {100, 100}, 1, true, {}, {}, 16, 3, 6,
       {0, 3, 6}},
      {"rich-text tags make no glyph and take no width", "<b>hi</b> <color=#ff0000>x</color>", {20, 100}, 1, true,
       {}, {}, 12, 1, 34, {0}},
      {"italic and size tags", "<i><size=20>ab</size></i>", {100, 100}, 1, true, {}, {}, 8, 1, 25, {0}},
      {"without rich text tags are characters", "<b>x</b>", {100, 100}, 1, false, {}, {}, 32, 1, 8, {0}},
      {"an unclosed tag is text", "<b x", {100, 100}, 1, true, {}, {}, 12, 1, 4, {0}},
      {"an empty tag value is text", "<size=>", {100, 100}, 1, true, {}, {}, 28, 1, 7, {0}},
      {"truncate drops the lines that do not fit", "aaaa bbbb cccc", {20, 25}, 1, true, {}, {}, 32, 2, 10, {0, 5}},
      {"line spacing makes lines taller", "aaaa bbbb cccc", {20, 25}, 1.5f, true, {}, {}, 16, 1, 5, {0}},
      {"vertical overflow keeps every line", "aaaa bbbb cccc", {20, 25}, 1, true, {}, VerticalWrapMode::Overflow,
       48, 3, 14, {0, 5, 10}},
      {"horizontal overflow does not wrap", "aaaa bbbb cccc", {20, 25}, 1, true, HorizontalWrapMode::Overflow, {},
       48, 1, 14, {0}},
      {"a code point beyond U+FFFF is one character", "a\xF0\x9F\x98\x80" "b", {5, 20}, 1, true, {}, {}, 8, 2, 2,
       {0, 1}},
      {"a text that fits counts its whole length", "\xF0\x9F\x98\x80 \xC3\xA9", {100, 100}, 1, true, {}, {}, 8, 1, 3,
       {0}},
      {"an invalid byte is one character", "a\xFF" "b", {100, 100}, 1, true, {}, {}, 12, 1, 3, {0}},
      {"no line fits", "abc", {100, 5}, 1, true, {}, {}, 0, 0, 0, {}},
      {"empty", "", {100, 100}, 1, true, {}, {}, 0, 0, 0, {}},
  };
  for (const Row& row : rows) {
    TextGenerationSettings s = Settings(10, row.extents);
    s.lineSpacing = row.lineSpacing;
    s.richText = row.richText;
    s.horizontalOverflow = row.horizontal;
    s.verticalOverflow = row.vertical;
    // A new generator per row keeps a remembered layout from one row out of the next.
    TextGenerator gen;
    ASSERT_TRUE(gen.Populate(row.text, s));
    EXPECT_EQ(gen.vertexCount(), row.verts) << row.name;
    EXPECT_EQ(gen.lineCount(), row.lines) << row.name;
    EXPECT_EQ(gen.characterCountVisible(), row.visible) << row.name;
    // Comparing whole vectors also catches a wrong number of lines, and an empty list stands for a
    // text of which no line fits.
    std::vector<int> starts;
    for (const auto& l : gen.lines()) starts.push_back(l.startCharIdx);
    EXPECT_EQ(starts, row.lineStarts) << row.name;
  }
}

// The rect runs from x = -50 to 50 and from y = -25 to 25 around its pivot. For LowerRight the 10
// wide text starts at 50 - 10 = 40 and its top lies at -25 + 10 = -15. A leading space does shift
// the text, from -50 to -45.
TEST(TextGeneratorTest, QuadsArePlacedByAlignmentInTheRectAroundThePivot) {
  struct Row {
    const char* text;
    TextAnchor anchor;
    Vector3 topLeft;  // of the first quad
  };
  // "ab" at size 10 is 10 wide and 10 high in a 100 x 50 rect centred on its pivot.
  const std::vector<Row> rows = {
      {"ab", TextAnchor::UpperLeft, {-50, 25, 0}},
      {"ab", TextAnchor::MiddleCenter, {-5, 5, 0}},
      {"ab", TextAnchor::LowerRight, {40, -15, 0}},
      {"ab ", TextAnchor::LowerRight, {40, -15, 0}},  // a trailing space does not count for alignment
      {" ab", TextAnchor::UpperLeft, {-45, 25, 0}},
  };
  for (const Row& row : rows) {
    TextGenerationSettings s = Settings(10, {100, 50});
    s.pivot = Vector2(0.5f, 0.5f);
    s.textAnchor = row.anchor;
    TextGenerator gen;
    gen.Populate(row.text, s);
    // Stops the test before the vertex reads below; eight vertices also show that the space in "ab
    // " and " ab" made no quad.
    ASSERT_EQ(gen.vertexCount(), 8) << row.text;
    const auto& v = gen.verts();
    EXPECT_EQ(v[0].position, row.topLeft) << row.text;
    // Top-left, top-right, bottom-right, bottom-left; the next character starts where this one ends.
    EXPECT_EQ(v[1].position, row.topLeft + Vector3(5, 0, 0)) << row.text;
    EXPECT_EQ(v[2].position, row.topLeft + Vector3(5, -10, 0)) << row.text;
    EXPECT_EQ(v[3].position, row.topLeft + Vector3(0, -10, 0)) << row.text;
    EXPECT_EQ(v[4].position, row.topLeft + Vector3(5, 0, 0)) << row.text;
  }
  TextGenerationSettings s = Settings(10, {100, 50});
  // Doubles the line height from 10 to 20 while the glyphs stay 10 high.
  s.lineSpacing = 2;
  TextGenerator gen;
  gen.Populate("a\nb", s);
  // Vertex 4 is the top-left corner of "b", since the line break makes no quad between the two
  // letters.
  EXPECT_EQ(gen.verts()[4].position, Vector3(0, -20, 0)) << "the second line starts one line height lower";
}

// The requested size of 14 lies below the minimum of 20 and plays no part while best fit is on; it
// is used again once best fit is switched off.
TEST(TextGeneratorTest, BestFitTakesTheLargestSizeThatCutsNothingOff) {
  TextGenerationSettings s = Settings(14, {100, 99});
  s.resizeTextForBestFit = true;
  s.resizeTextMinSize = 20;
  s.resizeTextMaxSize = 40;
  TextGenerator gen;
  // 15 characters: at 33 six fit a line, three lines are 99 high; at 34 only five fit, and 102 is too high.
  gen.Populate(std::string(15, 'a'), s);
  EXPECT_EQ(gen.fontSizeUsedForBestFit(), 33);
  EXPECT_EQ(gen.lineCount(), 3);
  EXPECT_EQ(gen.characterCountVisible(), 15);
  // 100 characters do not fit even at 20: laid out at 20, four lines of ten.
  gen.Populate(std::string(100, 'a'), s);
  // At size 20 a character advances 10, so ten fit the width of 100, and four lines take 80 of the
  // 99 available. A fifth would need 100, which leaves 40 of the 100 characters.
  EXPECT_EQ(gen.fontSizeUsedForBestFit(), 20);
  EXPECT_EQ(gen.lineCount(), 4);
  EXPECT_EQ(gen.characterCountVisible(), 40);
  s.resizeTextForBestFit = false;
  gen.Populate(std::string(100, 'a'), s);
  EXPECT_EQ(gen.fontSizeUsedForBestFit(), 14);
}

// layoutCount tells a real layout from a reused one: the same text with equal settings adds
// nothing, while a changed setting or Invalidate forces a new layout.
TEST(TextGeneratorTest, RepeatedPopulateReusesTheLayoutAndPreferredSizesIgnoreLimits) {
  TextGenerator gen;
  TextGenerationSettings s = Settings(10, {20, 10});
  gen.Populate("aaaa bbbb", s);
  gen.Populate("aaaa bbbb", s);
  EXPECT_EQ(gen.layoutCount(), 1u);
  // Colour moves no glyph, yet it is part of the settings that are compared, so the layout runs
  // again.
  s.color = engine::Color::black();
  gen.Populate("aaaa bbbb", s);
  EXPECT_EQ(gen.layoutCount(), 2u);
  gen.Invalidate();
  gen.Populate("aaaa bbbb", s);
  EXPECT_EQ(gen.layoutCount(), 3u);
  // The width is that of the longest line without wrapping: nine characters of 5 make 45, although
  // the extents are just 20 wide.
  EXPECT_EQ(gen.GetPreferredWidth("aaaa bbbb\ncc", s), 45);
  // The first line wraps into two at a width of 20 and "cc" is the third, which makes 30 even
  // though the extents allow a height of 10.
  EXPECT_EQ(gen.GetPreferredHeight("aaaa bbbb\ncc", s), 30) << "wrapped at the width, not truncated";
  // Two characters of 5 at a scale of 2 take 20 pixels.
  s.scaleFactor = 2;
  EXPECT_EQ(gen.GetPreferredWidth("ab", s), 20) << "in pixels";
}

class TextTest : public ::testing::Test {
 protected:
  // Creates a Text on its own UI object. Passing false to SetParent keeps the local values instead
  // of the world position, so a scaled canvas does not alter the label's rect.
  Text* MakeText(const std::string& name, const std::string& font, RectTransform* parent = nullptr) {
    GameObject* go = GameObject::CreateUI(name);
    if (parent != nullptr) go->transform()->SetParent(parent, false);
    auto* t = go->AddComponent<Text>();
    t->SetFont(Font::Named(font));
    return t;
  }
  testsupport::FrameStepper stepper;
  testsupport::LogCapture log;
};

// The generator works at the canvas scale and the component divides the result by it. The 100 x 50
// rect becomes 200 x 100 pixels, a character 10 x 20, and the third vertex (-90, 30) returns to
// the mesh as (-45, 15).
TEST_F(TextTest, TheMeshIsInRectUnitsWhateverTheCanvasScale) {
  GameObject* root = GameObject::CreateUI("Canvas");
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->SetScaleFactor(2);
  Text* t = MakeText("Label", "Arial", canvas->rectTransform());
  t->rectTransform()->SetSizeDelta(Vector2(100, 50));
  t->SetFontSize(10);
  t->SetText("ab");
  EXPECT_EQ(t->pixelsPerUnit(), 2);
  stepper.Step();
  ASSERT_EQ(t->mesh().vertices.size(), 8u);
  EXPECT_EQ(t->mesh().vertices[0].position, Vector3(-50, 25, 0));
  EXPECT_EQ(t->mesh().vertices[2].position, Vector3(-45, 15, 0));
  // Two quads of two triangles each need 12 indices.
  EXPECT_EQ(t->mesh().triangles.size(), 12u);
  EXPECT_EQ(t->cachedTextGenerator().vertexCount(), 8);
  EXPECT_EQ(t->cachedTextGenerator().verts()[2].position, Vector3(-90, 30, 0)) << "the generator works in pixels";
  EXPECT_EQ(t->preferredWidth(), 10);
  EXPECT_EQ(t->preferredHeight(), 10);

  // The extents are handed over as given and the font size stays 10; the canvas scale travels
  // separately in scaleFactor.
  const TextGenerationSettings s = t->GetGenerationSettings(Vector2(7, 8));
  EXPECT_EQ(s.generationExtents, Vector2(7, 8));
  EXPECT_EQ(s.scaleFactor, 2);
  EXPECT_EQ(s.fontSize, 10);
  EXPECT_EQ(s.font, Font::Named("Arial"));

  // The next frame has to empty the mesh, not leave the old glyphs standing.
  t->SetFont(nullptr);
  stepper.Step();
  EXPECT_TRUE(t->mesh().vertices.empty()) << "no font, no glyphs";
}

// The preferred sizes are read without stepping a frame, so a remembered value has to be dropped
// by the setter itself. At size 20 "Hello" is 5 x 10 = 50 wide, and in a width of 30 three
// characters fit a line, giving two lines of 20.
TEST_F(TextTest, PreferredSizesAndBestFitThroughTheComponent) {
  Text* t = MakeText("Label", "Arial");
  t->rectTransform()->SetSizeDelta(Vector2(30, 100));
  t->SetFontSize(20);
  t->SetText("Hello");
  EXPECT_EQ(t->preferredWidth(), 50);
  EXPECT_EQ(t->preferredHeight(), 40) << "Hel / lo at the rect's width";
  t->SetFontSize(10);
  EXPECT_EQ(t->preferredWidth(), 25) << "a remembered size is dropped when a setting changes";
  t->rectTransform()->SetSizeDelta(Vector2(10, 100));
  // A width of 10 holds two characters of 5, so five characters need three lines of 10.
  EXPECT_EQ(t->preferredHeight(), 30) << "and when the width changes";
  t->rectTransform()->SetSizeDelta(Vector2(100, 99));
  t->SetText(std::string(15, 'a'));
  t->SetResizeTextForBestFit(true);
  t->SetResizeTextMinSize(20);
  t->SetResizeTextMaxSize(40);
  stepper.Step();
  EXPECT_EQ(t->cachedTextGenerator().fontSizeUsedForBestFit(), 33);
  // The 15 characters give four vertices each; a size that cut some off would give fewer.
  EXPECT_EQ(t->mesh().vertices.size(), 60u);
}

// Texts that share a font share its texture, so new characters in one make the others lay out
// again. Counters are compared with a settled baseline, which separates wanted rebuilds from
// repeated ones.
TEST_F(TextTest, NewCharactersRebuildTheFontAndDirtyTheOtherTextsThatTrackIt) {
  Text* a = MakeText("A", "Tracked");
  Text* b = MakeText("B", "Tracked");
  Text* other = MakeText("Other", "Elsewhere");
  a->SetText("abc");
  b->SetText("abc");
  other->SetText("abc");
  EXPECT_TRUE(engine::FontUpdateTracker::IsTracked(a));
  EXPECT_EQ(Font::Named("Tracked"), a->font()) << "one font per name";
  // Two frames let the first generation and the rebuild notices it causes die down before the
  // counts are taken.
  stepper.Step();
  stepper.Step();
  const std::shared_ptr<Font> font = a->font();
  const auto rebuilds = font->textureRebuildCount();
  const auto a0 = a->rebuildCount(), b0 = b->rebuildCount(), o0 = other->rebuildCount();
  stepper.Step();
  EXPECT_EQ(a->rebuildCount(), a0) << "settled: nothing to do";

  // None of these letters was used before, so the font has to rebuild its texture while B
  // generates. A takes the notice in this frame but regenerates in the next.
  b->SetText("xyz");
  stepper.Step();
  EXPECT_EQ(font->textureRebuildCount(), rebuilds + 1);
  EXPECT_EQ(b->rebuildCount(), b0 + 1);
  EXPECT_TRUE(a->verticesDirty()) << "the rebuild notice dirtied A";
  EXPECT_FALSE(b->verticesDirty()) << "B switched the notice off while it generated";
  stepper.Step();
  EXPECT_EQ(a->rebuildCount(), a0 + 1);
  EXPECT_EQ(b->rebuildCount(), b0 + 1);
  EXPECT_EQ(other->rebuildCount(), o0) << "another font's texts do not hear it";
  // A's own regeneration needs no new characters, so it raises no further notice and the two texts
  // do not keep dirtying each other.
  stepper.Step();
  EXPECT_EQ(a->rebuildCount(), a0 + 1);

  a->SetEnabled(false);
  EXPECT_FALSE(engine::FontUpdateTracker::IsTracked(a));
  // New characters again, so that the font has a reason to send a notice that A could wrongly
  // receive.
  b->SetText("new!");
  stepper.Step();
  EXPECT_FALSE(a->verticesDirty()) << "an untracked text does not hear it";
  b->SetFont(Font::Named("Elsewhere"));
  EXPECT_TRUE(engine::FontUpdateTracker::IsTracked(b));
  log.ExpectNoErrors();
}

// Enum fields arrive as numbers: style 1 is Bold, alignment 4 is MiddleCenter and overflow 1 is
// Overflow. The values differ from one another so that two swapped keys would show.
TEST_F(TextTest, TemplateKeysSetTheTextFields) {
  static const char* kText = R"({"root": {"name": "Label", "rect": {}, "components": [{"type": "engine.Text",
      "fields": {"m_Text": "Hi", "m_Font": "Arial", "m_FontSize": 22, "m_FontStyle": 1, "m_Alignment": 4,
        "m_RichText": false, "m_LineSpacing": 1.5, "m_BestFit": true, "m_MinSize": 12, "m_MaxSize": 30,
        "m_HorizontalOverflow": 1, "m_VerticalOverflow": 1, "m_Color": [0, 1, 0]}}]}})";
  engine::AssetResult r = engine::ObjectTemplate::FromJson(kText, "Label.prefab");
  ASSERT_TRUE(r.ok()) << r.message;
  GameObject* copy = engine::Instantiate(*std::static_pointer_cast<engine::ObjectTemplate>(r.asset));
  auto* t = copy->GetComponent<Text>();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->text(), "Hi");
  EXPECT_EQ(t->font(), Font::Named("Arial"));
  EXPECT_EQ(t->fontSize(), 22);
  EXPECT_EQ(t->fontStyle(), engine::FontStyle::Bold);
  EXPECT_EQ(t->alignment(), TextAnchor::MiddleCenter);
  EXPECT_FALSE(t->supportRichText());
  EXPECT_EQ(t->lineSpacing(), 1.5f);
  EXPECT_TRUE(t->resizeTextForBestFit());
  EXPECT_EQ(t->resizeTextMinSize(), 12);
  EXPECT_EQ(t->resizeTextMaxSize(), 30);
  EXPECT_EQ(t->horizontalOverflow(), HorizontalWrapMode::Overflow);
  EXPECT_EQ(t->verticalOverflow(), VerticalWrapMode::Overflow);
  EXPECT_EQ(t->color(), engine::Color(0, 1, 0));
  // A text made by Instantiate has to register with its font just like one given a font by
  // SetFont.
  EXPECT_TRUE(engine::FontUpdateTracker::IsTracked(t));

  // A number in place of the font name has to fail the whole template, with a message that says
  // what was expected.
  engine::AssetResult bad = engine::ObjectTemplate::FromJson(
      R"({"root": {"rect": {}, "components": [{"type": "engine.Text", "fields": {"m_Font": 3}}]}})", "Bad.prefab");
  EXPECT_FALSE(bad.ok());
  EXPECT_NE(bad.message.find("expected a font name"), std::string::npos) << bad.message;
}

}  // namespace
