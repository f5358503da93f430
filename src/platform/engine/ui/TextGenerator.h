#pragma once
// Deterministic text layout in pixels (docs/canvas-ui.md, "Text metrics"): every character advances half the
// font size, a line is fontSize × lineSpacing high, text wraps at spaces, rich-text tags make no glyph, and
// each character other than a space or a line break makes one quad of 4 vertices.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/ui/Font.h"
#include "platform/engine/ui/TextAnchor.h"
#include "platform/engine/ui/VertexHelper.h"

namespace engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

struct TextGenerationSettings {
  std::shared_ptr<Font> font;
  Color color = Color::white();
  int fontSize = 14;
  float lineSpacing = 1.0f;
  bool richText = true;
  // Pixels per unit: sizes and extents are multiplied by it, so the output is in pixels.
  float scaleFactor = 1.0f;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor textAnchor = TextAnchor::UpperLeft;
  bool alignByGeometry = false;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  bool updateBounds = true;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  Vector2 generationExtents;
  Vector2 pivot = Vector2(0.5f, 0.5f);
  bool generateOutOfBounds = false;

  friend bool operator==(const TextGenerationSettings&, const TextGenerationSettings&) = default;
};

struct UILineInfo {
  int startCharIdx = 0;  // code point index of the line's first character
  float height = 0.0f;
  float topY = 0.0f;
};

class TextGenerator {
 public:
  TextGenerator() = default;

  // Lays the text out; the same text and settings as the last call reuse its result. Asks the font for the
  // characters shown (which may rebuild its texture). Always true: there are no failures to report.
  bool Populate(const std::string& text, const TextGenerationSettings& settings);
  bool PopulateWithErrors(const std::string& text, const TextGenerationSettings& settings) {
    return Populate(text, settings);
  }
  // Forgets the last result, so the next Populate lays out again.
  void Invalidate() { m_Valid = false; }

  // Without wrapping or truncation: the widest line. With the settings' width: the height of all lines.
  float GetPreferredWidth(const std::string& text, const TextGenerationSettings& settings) const;
  float GetPreferredHeight(const std::string& text, const TextGenerationSettings& settings) const;

  const std::vector<UIVertex>& verts() const { return m_Verts; }
  int vertexCount() const { return static_cast<int>(m_Verts.size()); }
  // Code points of the input, tags included.
  int characterCount() const { return m_CharacterCount; }
  // Code points up to the first one cut off (all of them when the text fits).
  int characterCountVisible() const { return m_CharacterCountVisible; }
  int lineCount() const { return static_cast<int>(m_Lines.size()); }
  const std::vector<UILineInfo>& lines() const { return m_Lines; }
  // The box around the quads, in pixels.
  const Rect& rectExtents() const { return m_RectExtents; }
  // The font size best fit chose (the settings' size without best fit).
  int fontSizeUsedForBestFit() const { return m_FontSizeUsed; }
  // How many layouts were computed: what a repeated Populate must not add to.
  std::uint64_t layoutCount() const { return m_Layouts; }

  // UTF-8 to code points; an invalid byte becomes U+FFFD.
  static std::vector<char32_t> Decode(const std::string& text);

 private:
  std::vector<UIVertex> m_Verts;
  std::vector<UILineInfo> m_Lines;
  int m_CharacterCount = 0;
  int m_CharacterCountVisible = 0;
  Rect m_RectExtents;
  int m_FontSizeUsed = 0;
  std::uint64_t m_Layouts = 0;
  bool m_Valid = false;
  std::string m_LastText;
  TextGenerationSettings m_LastSettings;
};

}  // namespace engine
