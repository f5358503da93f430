/*
 * Turns UTF-8 text into positioned quads using a fixed advance of half the pixel size. Text is
 * decoded to code points, tokenized into glyphs, spaces, breaks and tags, split into lines, and
 * cut to the height by Arrange. Populate then places the kept lines by anchor and pivot, stores
 * the result and asks the font for the characters shown. The preferred-size methods share the same
 * steps up to Arrange but store nothing, so they leave the last result alone.
 */
#include "platform/engine/ui/TextGenerator.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Slack in pixels, so float rounding does not wrap a word or drop a line that fits exactly.
constexpr float kEpsilon = 1e-3f;

enum class Kind { Glyph, Space, Break, Tag };

// The index is the code point's position in the whole input, tags included, so line starts and the
// visible count refer to the original text.
struct Item {
  char32_t cp;
  int index;
  Kind kind;
};

struct Line {
  std::vector<Item> items;
  int start = 0;
  float width = 0.0f;  // up to the last glyph: trailing spaces do not count for alignment
};

bool Matches(const std::vector<char32_t>& cps, std::size_t at, std::u32string_view word) {
  // The length check comes first so that the loop cannot read past the end.
  if (at + word.size() > cps.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (cps[at + i] != word[i]) return false;
  return true;
}

// The length of the rich-text tag starting at `at`, or 0.
std::size_t TagLength(const std::vector<char32_t>& cps, std::size_t at) {
  // Each tag is recognised on its own, without pairing: a lone closing tag also disappears from
  // the output.
  for (std::u32string_view plain : {U"<b>", U"</b>", U"<i>", U"</i>", U"</color>", U"</size>"})
    if (Matches(cps, at, plain)) return plain.size();
  for (std::u32string_view open : {U"<color=", U"<size="}) {
    if (!Matches(cps, at, open)) continue;
    std::size_t i = at + open.size();
    while (i < cps.size() && cps[i] != U'>' && cps[i] != U'\n' && cps[i] != U'<') ++i;
    // A tag with a value needs at least one character before its closing bracket: "<size=20>"
    // gives 9, while "<size=>" gives 0 and is drawn as plain characters.
    if (i < cps.size() && cps[i] == U'>' && i > at + open.size()) return i + 1 - at;
  }
  return 0;
}

// Produces exactly one item per code point, tag characters included, so indices run without gaps.
// Only the line feed and the ordinary space are special; a tab, for example, becomes a glyph.
std::vector<Item> Tokenize(const std::vector<char32_t>& cps, bool richText) {
  std::vector<Item> items;
  items.reserve(cps.size());
  for (std::size_t i = 0; i < cps.size();) {
    if (richText && cps[i] == U'<') {
      if (const std::size_t n = TagLength(cps, i); n > 0) {
        for (std::size_t k = 0; k < n; ++k) items.push_back({cps[i + k], static_cast<int>(i + k), Kind::Tag});
        i += n;
        continue;
      }
    }
    const Kind kind = cps[i] == U'\n' ? Kind::Break : cps[i] == U' ' ? Kind::Space : Kind::Glyph;
    items.push_back({cps[i], static_cast<int>(i), kind});
    ++i;
  }
  return items;
}

float Advance(const std::vector<Item>& items, float a) {
  float w = 0.0f;
  for (const Item& it : items)
    if (it.kind == Kind::Glyph || it.kind == Kind::Space) w += a;
  return w;
}

// Splits into lines at line breaks and, when wrapping, before a word that would cross the width; a word
// longer than a whole line is broken at the character that crosses it.
std::vector<Line> BreakLines(const std::vector<Item>& items, int count, float advance, bool wrap, float width) {
  std::vector<Line> lines;
  if (count == 0) return lines;
  Line cur;
  float curW = 0.0f;
  int last = -1;  // the index of the latest item seen
  auto close = [&](Line&& l) {
    // An empty line has no first item, so it starts just after the latest one: "a\n" yields a
    // second line starting at 2.
    l.start = l.items.empty() ? last + 1 : l.items.front().index;
    float w = 0.0f, visible = 0.0f;
    for (const Item& it : l.items) {
      if (it.kind == Kind::Glyph || it.kind == Kind::Space) w += advance;
      if (it.kind == Kind::Glyph) visible = w;
    }
    l.width = visible;
    lines.push_back(std::move(l));
  };
  for (const Item& it : items) {
    last = it.index;
    switch (it.kind) {
      case Kind::Tag: cur.items.push_back(it); break;
      case Kind::Space:
        // A space never causes a wrap. It may hang past the width, and the next glyph starts the
        // new line.
        cur.items.push_back(it);
        curW += advance;
        break;
      case Kind::Break:
        cur.items.push_back(it);
        close(std::move(cur));
        cur = Line{};
        curW = 0.0f;
        break;
      case Kind::Glyph:
        // Requiring a non-zero width lets each line take at least one glyph, even when the box is
        // narrower than a single character.
        if (wrap && curW > 0.0f && curW + advance > width + kEpsilon) {
          int space = -1;
          bool glyphBefore = false;
          for (std::size_t j = 0; j < cur.items.size(); ++j) {
            if (cur.items[j].kind == Kind::Glyph) glyphBefore = true;
            // Remembers the last space that follows a glyph; leading spaces are no place to break,
            // as that would leave a blank line.
            if (cur.items[j].kind == Kind::Space && glyphBefore) space = static_cast<int>(j);
          }
          Line next;
          if (space >= 0) {
            // The space stays at the end of the closed line and the rest moves down. With an
            // advance of 7 and a width of 35, the "e" of "ab cde" would reach 42, so "ab " closes
            // and "cd" is carried over to receive it.
            next.items.assign(cur.items.begin() + space + 1, cur.items.end());
            cur.items.resize(static_cast<std::size_t>(space) + 1);
          }
          close(std::move(cur));
          cur = std::move(next);
          curW = Advance(cur.items, advance);
          if (curW > 0.0f && curW + advance > width + kEpsilon) {
            close(std::move(cur));
            cur = Line{};
            curW = 0.0f;
          }
        }
        cur.items.push_back(it);
        curW += advance;
        break;
    }
  }
  // The last line is closed even when empty, so a trailing line break adds a line.
  close(std::move(cur));
  return lines;
}

struct Layout {
  std::vector<Line> lines;  // the kept lines
  int visible = 0;
  float lineHeight = 0.0f;
};

// Takes the font size already in pixels, while the extents are still in units and get scaled here.
// Without truncation, or with a line height of zero or less, no line is dropped.
Layout Arrange(const std::vector<Item>& items, int count, float px, const TextGenerationSettings& s) {
  Layout out;
  const float width = s.generationExtents.x * s.scaleFactor;
  const float height = s.generationExtents.y * s.scaleFactor;
  out.lineHeight = px * s.lineSpacing;
  out.lines = BreakLines(items, count, 0.5f * px, s.horizontalOverflow == HorizontalWrapMode::Wrap, width);
  out.visible = count;
  if (s.verticalOverflow == VerticalWrapMode::Truncate && out.lineHeight > 0.0f) {
    // Only whole lines are kept: a height of 30 with lines of 14 keeps 2. The lower bound of 0
    // matters because a negative number must not be cast to an unsigned type.
    const auto fit = static_cast<std::size_t>(std::max(0.0f, std::floor((height + kEpsilon) / out.lineHeight)));
    if (fit < out.lines.size()) {
      // Read the first dropped line's start before resizing removes it.
      out.visible = out.lines[fit].start;
      out.lines.resize(fit);
    }
  }
  return out;
}

}  // namespace

std::vector<char32_t> TextGenerator::Decode(const std::string& text) {
  std::vector<char32_t> out;
  out.reserve(text.size());
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned char c = p[i];
    // The lead byte's high bits give the sequence length, with 0 for a stray continuation byte or
    // an invalid lead. The bytes C3 A9 have length 2 and combine to U+00E9.
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1Fu) : len == 3 ? (c & 0x0Fu) : (c & 0x07u);
    bool ok = len > 0 && i + static_cast<std::size_t>(len) <= n;
    for (int k = 1; ok && k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (p[i + k] & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (ok && (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (!ok) {
      out.push_back(0xFFFD);
      // Skips one byte only, so decoding resumes at the next possible lead byte: E2 82 41 gives
      // two replacement characters and then "A".
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(len);
  }
  return out;
}

bool TextGenerator::Populate(const std::string& text, const TextGenerationSettings& settings) {
  // Settings compare the font by pointer, so a change inside the same font goes unnoticed until
  // Invalidate is called.
  if (m_Valid && text == m_LastText && settings == m_LastSettings) return true;
  ++m_Layouts;
  m_Verts.clear();
  m_Lines.clear();
  m_RectExtents = Rect();
  const std::vector<char32_t> cps = Decode(text);
  const std::vector<Item> items = Tokenize(cps, settings.richText);
  const int count = static_cast<int>(cps.size());
  m_CharacterCount = count;

  int size = settings.fontSize;
  Layout layout;
  if (settings.resizeTextForBestFit) {
    // The largest size that cuts nothing off, else the smallest.
    bool found = false;
    // Tries sizes from the top down, and layout keeps the arrangement of the size that stops the
    // loop. Only the visible count is tested, so with vertical overflow the maximum is accepted at
    // once.
    for (int s = settings.resizeTextMaxSize; s >= settings.resizeTextMinSize; --s) {
      layout = Arrange(items, count, static_cast<float>(s) * settings.scaleFactor, settings);
      if (layout.visible == count) {
        size = s;
        found = true;
        break;
      }
    }
    if (!found) {
      size = settings.resizeTextMinSize;
      layout = Arrange(items, count, static_cast<float>(size) * settings.scaleFactor, settings);
    }
  } else {
    layout = Arrange(items, count, static_cast<float>(size) * settings.scaleFactor, settings);
  }
  m_FontSizeUsed = size;
  m_CharacterCountVisible = layout.visible;

  const float px = static_cast<float>(size) * settings.scaleFactor;
  const float advance = 0.5f * px;
  const float width = settings.generationExtents.x * settings.scaleFactor;
  const float height = settings.generationExtents.y * settings.scaleFactor;
  // Positions are relative to the pivot with y pointing up: a width of 100 and a pivot of 0.5 put
  // the left edge at -50.
  const float left = -settings.pivot.x * width;
  const float bottom = -settings.pivot.y * height;
  const float top = bottom + height;
  const int anchor = static_cast<int>(settings.textAnchor);
  // Relies on TextAnchor being numbered row by row: MiddleRight is 5, so the column is 2 × 0.5 = 1
  // and the row is 1 × 0.5 = 0.5.
  const float column = static_cast<float>(anchor % 3) * 0.5f;
  const float row = static_cast<float>(anchor / 3) * 0.5f;
  const float total = static_cast<float>(layout.lines.size()) * layout.lineHeight;
  // Shares out the spare height: with 100 available, 40 used and a middle row, the first line
  // starts 30 below the top. Overflowing text makes the spare height negative and spreads past
  // both edges.
  const float y0 = top - (height - total) * row;
  const Color32 color(settings.color);

  std::vector<char32_t> shown;
  bool any = false;
  float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
  for (std::size_t li = 0; li < layout.lines.size(); ++li) {
    const Line& line = layout.lines[li];
    const float lineTop = y0 - static_cast<float>(li) * layout.lineHeight;
    m_Lines.push_back({line.start, layout.lineHeight, lineTop});
    // The line width leaves out trailing spaces, so right-aligned text ends at its last glyph.
    float pen = left + (width - line.width) * column;
    for (const Item& it : line.items) {
      // Spaces move the pen without a quad; tags and breaks do neither.
      if (it.kind == Kind::Space) pen += advance;
      if (it.kind != Kind::Glyph) continue;
      // A glyph box is one font size high regardless of line spacing, so a spacing of 2 leaves a
      // gap under each line.
      const float x0 = pen, x1 = pen + advance, yt = lineTop, yb = lineTop - px;
      UIVertex v = UIVertex::simpleVert;
      v.color = color;
      // Top-left, top-right, bottom-right, bottom-left.
      const float corners[4][4] = {{x0, yt, 0, 1}, {x1, yt, 1, 1}, {x1, yb, 1, 0}, {x0, yb, 0, 0}};
      for (const auto& c : corners) {
        v.position = Vector3(c[0], c[1], 0.0f);
        v.uv0 = Vector4(c[2], c[3]);
        // Four vertices per glyph, in order, is what lets Text read the list back in groups of
        // four.
        m_Verts.push_back(v);
      }
      if (!any) {
        // The first quad sets the bounds outright; starting from the zeros would stretch the box
        // to include the pivot.
        minX = x0, maxX = x1, minY = yb, maxY = yt;
        any = true;
      } else {
        minX = std::min(minX, x0), maxX = std::max(maxX, x1), minY = std::min(minY, yb), maxY = std::max(maxY, yt);
      }
      shown.push_back(it.cp);
      pen += advance;
    }
  }
  if (any) m_RectExtents = Rect::MinMaxRect(minX, minY, maxX, maxY);
  // Holds characters from the kept lines only, repeats included, so text cut off by the height is
  // not requested.
  if (settings.font && !shown.empty()) settings.font->RequestCharactersInTexture(shown);
  m_LastText = text;
  m_LastSettings = settings;
  m_Valid = true;
  return true;
}

float TextGenerator::GetPreferredWidth(const std::string& text, const TextGenerationSettings& settings) const {
  const std::vector<char32_t> cps = Decode(text);
  TextGenerationSettings s = settings;
  // With both overflows set, lines end only at line breaks and the extents have no effect. Best
  // fit is not applied either: the plain font size is measured.
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  s.verticalOverflow = VerticalWrapMode::Overflow;
  const Layout layout =
      Arrange(Tokenize(cps, s.richText), static_cast<int>(cps.size()), static_cast<float>(s.fontSize) * s.scaleFactor, s);
  float w = 0.0f;
  for (const Line& l : layout.lines) w = std::max(w, l.width);
  return w;
}

float TextGenerator::GetPreferredHeight(const std::string& text, const TextGenerationSettings& settings) const {
  const std::vector<char32_t> cps = Decode(text);
  TextGenerationSettings s = settings;
  // Horizontal wrapping stays as given, so the width decides the line count: "ab cde" at size 14
  // in a width of 35 makes 2 lines, 28 high at a scale and spacing of 1. Empty text has no lines
  // and gives 0.
  s.verticalOverflow = VerticalWrapMode::Overflow;
  const Layout layout =
      Arrange(Tokenize(cps, s.richText), static_cast<int>(cps.size()), static_cast<float>(s.fontSize) * s.scaleFactor, s);
  return static_cast<float>(layout.lines.size()) * layout.lineHeight;
}

}  // namespace engine
