/*
 * Lays out two kinds of text: one that searches for the largest font size at which every character
 * shows, and one that turns link tags into coloured, underlined, clickable runs. For links, the
 * raw text is parsed into a shown text and a list of vertex ranges, the base class builds the mesh
 * from the shown text, and the ranges are then turned into boxes. Those boxes serve both the
 * underlines and the click test. The ranges assume four vertices per visible glyph, so the
 * counting helpers must agree with what the text generator draws.
 */
#include "ui/widgets/TextWidgets.h"

#include <algorithm>
#include <string_view>

#include "platform/engine/events/PointerEventData.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RectTransformUtility.h"

namespace HuntGame {

namespace text_widgets {

namespace {

// One code point at `i`; an invalid or cut sequence is one byte, as the text generator reads it.
char32_t DecodeAt(std::string_view s, std::size_t i, std::size_t& len) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  len = 1;
  if (b0 < 0x80) return b0;
  int n = 0;
  char32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) {
    n = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    n = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    n = 3;
    cp = b0 & 0x07;
  } else {
    return 0xFFFD;
  }
  // A sequence cut off by the end of the text: with i on the second last byte and n = 2, i + 2
  // equals the size, so only the lead byte is consumed.
  if (i + static_cast<std::size_t>(n) >= s.size()) return 0xFFFD;
  for (int k = 1; k <= n; ++k) {
    const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((b & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (b & 0x3F);
  }
  // The length is raised only after every continuation byte has passed, so each early return above
  // steps over a single byte.
  len = static_cast<std::size_t>(n) + 1;
  return cp;
}

// Counting through the generator's own decoder keeps these numbers in step with the characters it
// lays out.
int CountIn(std::string_view s) { return static_cast<int>(engine::TextGenerator::Decode(std::string(s)).size()); }

// Bytes removed by deleting every non-overlapping `pattern` (ASCII, so bytes are code points).
std::string RemoveAll(std::string s, std::string_view pattern) {
  std::string out;
  out.reserve(s.size());
  std::size_t pos = 0;
  // A single pass from left to right: a match that forms only because its middle was deleted stays
  // in the result.
  for (std::size_t hit; (hit = s.find(pattern, pos)) != std::string::npos; pos = hit + pattern.size())
    out.append(s, pos, hit - pos);
  out.append(s, pos, std::string::npos);
  return out;
}

// Code points inside the matches of "<" + word + "=(.*?)>", the dot stopping at a line feed.
int CountValueTags(std::string_view s, std::string_view word) {
  const std::string open = "<" + std::string(word) + "=";
  int removed = 0;
  std::size_t pos = 0;
  while (true) {
    const std::size_t hit = s.find(open, pos);
    if (hit == std::string_view::npos) break;
    // The search starts right after the '=', so an empty value matches too. "<size=20>" adds 9.
    const std::size_t close = s.find_first_of(">\n", hit + open.size());
    if (close == std::string_view::npos) break;
    if (s[close] == '\n') {
      pos = hit + 1;
      continue;
    }
    removed += CountIn(s.substr(hit, close + 1 - hit));
    pos = close + 1;
  }
  return removed;
}

}  // namespace

bool IsWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

int CodePointCount(const std::string& s) { return CountIn(s); }

// Checks the name first, then takes the nearest closing tag, so links do not nest: an opening tag
// inside a link is part of its text. "<href=a>x</href>" gives name 6 to 7, text 8 to 9 and end 16.
std::vector<LinkMatch> FindLinks(const std::string& text) {
  static constexpr std::string_view kOpen = "<href=";
  static constexpr std::string_view kClose = "</href>";
  const std::string_view s(text);
  std::vector<LinkMatch> out;
  std::size_t pos = 0;
  while (true) {
    const std::size_t hit = s.find(kOpen, pos);
    if (hit == std::string_view::npos) break;
    // The name: one or more code points, none of them '>' or white space, then '>'.
    std::size_t i = hit + kOpen.size();
    while (i < s.size() && s[i] != '>') {
      std::size_t len = 1;
      if (IsWhiteSpace(DecodeAt(s, i, len))) break;
      i += len;
    }
    // An empty name, or one broken by white space or the end of the text, is no link. The scan
    // goes on one byte later and the characters stay in the shown text.
    if (i >= s.size() || s[i] != '>' || i == hit + kOpen.size()) {
      pos = hit + 1;
      continue;
    }
    const std::size_t textBegin = i + 1;
    const std::size_t close = s.find(kClose, textBegin);
    if (close == std::string_view::npos) break;  // no later start can close either
    out.push_back({hit, close + kClose.size(), hit + kOpen.size(), i, textBegin, close});
    pos = close + kClose.size();
  }
  return out;
}

// Each kind is measured by how much shorter the text gets without it; the patterns are ASCII, so
// the byte difference is also a code point count. "<b>a b</b>" has 10 characters: 1 space and 7
// for the tags give 8, which leaves 2 glyphs.
int CountVertexless(const std::string& s) {
  const int length = static_cast<int>(s.size());
  int r = 0;
  r += length - static_cast<int>(RemoveAll(RemoveAll(s, " "), "\n").size());
  for (std::string_view w : {std::string_view("b"), std::string_view("i")}) {
    const std::string opening = "<" + std::string(w) + ">";
    const std::string closing = "</" + std::string(w) + ">";
    r += length - static_cast<int>(RemoveAll(RemoveAll(s, opening), closing).size());
  }
  for (std::string_view w : {std::string_view("color"), std::string_view("size")}) {
    r += CountValueTags(s, w);
    r += length - static_cast<int>(RemoveAll(s, "</" + std::string(w) + ">").size());
  }
  return r;
}

}  // namespace text_widgets

void BestFitText::OnPopulateMesh(engine::VertexHelper& vh) {
  vh.Clear();
  if (!m_Font) return;
  m_DisableFontTextureRebuiltCallback = true;
  const engine::Rect rect = rectTransform()->rect();
  engine::TextGenerationSettings settings = GetGenerationSettings(engine::Vector2(rect.width, rect.height));
  // The size search below replaces the generator's own fitting, so each Populate must use exactly
  // the font size it is given.
  settings.resizeTextForBestFit = false;
  engine::TextGenerator& gen = cachedTextGenerator();
  if (resizeTextForBestFit()) {
    const int length = text_widgets::CodePointCount(m_Text);
    const int minSize = resizeTextMinSize();
    bool fitted = false;
    // Goes from the largest size down and stops at the first that shows everything. With a range
    // of 10 to 40 and text that fits from 32 down, it lays the text out nine times, at 40 to 32.
    for (int size = resizeTextMaxSize(); size >= minSize; --size) {
      settings.fontSize = size;
      gen.Populate(m_Text, settings);
      if (gen.characterCountVisible() == length) {
        fitted = true;
        break;
      }
    }
    // Nothing fits (or the range is empty): the smallest size stands.
    if (!fitted && settings.fontSize != minSize) {
      // After a full search the size already equals the minimum and the generator holds that
      // layout, so no second pass is needed.
      settings.fontSize = minSize;
      gen.Populate(m_Text, settings);
    }
  } else {
    gen.Populate(m_Text, settings);
  }
  // The generator works in scaled pixels and the mesh in local units: at a scale factor of 2, a
  // corner at x = 100 goes to 50.
  const float unitsPerPixel = 1.0f / settings.scaleFactor;
  const std::vector<engine::UIVertex>& verts = gen.verts();
  for (std::size_t i = 0; i + 3 < verts.size(); i += 4) {
    for (int k = 0; k < 4; ++k) {
      m_TempVerts[k] = verts[i + static_cast<std::size_t>(k)];
      m_TempVerts[k].position = m_TempVerts[k].position * unitsPerPixel;
    }
    vh.AddUIVertexQuad(m_TempVerts);
  }
  m_DisableFontTextureRebuiltCallback = false;
  m_VisibleLines = gen.lineCount();
}

// Parsing here keeps outputText() and the link list in step with the text before any mesh is
// built. The new links have no boxes until the next mesh, so a click before then finds none.
void HyperlinkText::SetVerticesDirty() {
  engine::Text::SetVerticesDirty();
  m_OutputText = GetOutputText(m_Text);
  m_ParsedText = m_Text;
  m_Parsed = true;
}

// Copies the text between links and the text of each link into the builder, keeping a running
// count of code points and of those without a vertex. The difference is the number of glyphs so
// far. "Hi <href=a>x y</href>" has 3 - 1 = 2 glyphs before the link, so it starts at vertex 8, and
// its two glyphs end it at 16.
std::string HyperlinkText::GetOutputText(const std::string& outputText) {
  s_TextBuilder.clear();
  m_HrefInfos.clear();
  std::size_t cursor = 0;
  int builderLength = 0;  // code points in the builder
  int r = 0;              // code points in it that make no vertex
  for (const text_widgets::LinkMatch& m : text_widgets::FindLinks(outputText)) {
    const std::string before = outputText.substr(cursor, m.start - cursor);
    s_TextBuilder += before;
    builderLength += text_widgets::CodePointCount(before);
    r += text_widgets::CountVertexless(before);
    const std::string linkText = outputText.substr(m.textBegin, m.textEnd - m.textBegin);
    // The link's own spaces and tags make no vertices either; counting them keeps its end and every
    // later link on the right glyphs.
    const int linkVertexless = text_widgets::CountVertexless(linkText);
    HyperlinkInfo info;
    info.startIndex = (builderLength - r) * 4;
    info.endIndex = info.startIndex + 4 * (text_widgets::CodePointCount(linkText) - linkVertexless);
    info.name = outputText.substr(m.nameBegin, m.nameEnd - m.nameBegin);
    m_HrefInfos.push_back(std::move(info));
    s_TextBuilder += linkText;
    builderLength += text_widgets::CodePointCount(linkText);
    r += linkVertexless;
    cursor = m.end;
  }
  s_TextBuilder.append(outputText, cursor, std::string::npos);
  return s_TextBuilder;
}

void HyperlinkText::OnPopulateMesh(engine::VertexHelper& vh) {
  if (!m_Parsed || m_ParsedText != m_Text) {
    m_OutputText = GetOutputText(m_Text);
    m_ParsedText = m_Text;
    m_Parsed = true;
  }
  // The base class draws m_Text, so the shown text is put there for the length of the call. It is
  // assigned directly, since going through SetVerticesDirty would parse the tagless text and lose
  // the links. The raw text must come back on both ways out, because the next parse starts from
  // it.
  std::string raw = std::move(m_Text);
  m_Text = m_OutputText;
  try {
    engine::Text::OnPopulateMesh(vh);
  } catch (...) {
    m_Text = std::move(raw);
    m_DisableFontTextureRebuiltCallback = false;
    throw;
  }
  m_Text = std::move(raw);
  // Boxes come first, as the underlines are drawn from them. The underline quads are appended
  // after the text, so the vertex ranges of the links stay valid.
  ComputeBoxes(vh);
  AddUnderlines(vh);
}

void HyperlinkText::ComputeBoxes(engine::VertexHelper& vh) {
  const int count = vh.currentVertCount();
  engine::UIVertex vert;
  for (HyperlinkInfo& info : m_HrefInfos) {
    info.boxes.clear();
    info.linefeedIndexList.clear();
    // The mesh can hold fewer glyphs than the text. A link that starts past its end gets no box,
    // and so neither an underline nor a click.
    if (info.startIndex >= count) continue;
    vh.PopulateUIVertex(vert, info.startIndex);
    engine::Vector2 lo(vert.position.x, vert.position.y);
    engine::Vector2 hi = lo;
    info.linefeedIndexList.push_back(info.startIndex);
    for (int i = info.startIndex; i < info.endIndex && i < count; ++i) {
      vh.PopulateUIVertex(vert, i);
      vert.color = innerTextColor;
      vh.SetUIVertex(vert, i);
      const engine::Vector2 p(vert.position.x, vert.position.y);
      // The first corner of each later glyph: left of and below the previous glyph's means a new line.
      if (i > info.startIndex && (i - info.startIndex) % 4 == 0) {
        engine::UIVertex prev;
        vh.PopulateUIVertex(prev, i - 4);
        if (p.x < prev.position.x && p.y < prev.position.y) {
          info.boxes.push_back(engine::Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y));
          info.linefeedIndexList.push_back(i);
          // Starts the next line's box at this corner alone, so the finished line does not stretch
          // it.
          lo = hi = p;
          continue;
        }
      }
      lo = engine::Vector2(std::min(lo.x, p.x), std::min(lo.y, p.y));
      hi = engine::Vector2(std::max(hi.x, p.x), std::max(hi.y, p.y));
    }
    info.boxes.push_back(engine::Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y));
  }
}

void HyperlinkText::AddUnderlines(engine::VertexHelper& vh) {
  bool any = false;
  for (const HyperlinkInfo& info : m_HrefInfos) any = any || !info.boxes.empty();
  if (!any) return;
  const engine::Rect rect = rectTransform()->rect();
  m_DisableFontTextureRebuiltCallback = true;
  // A separate generator leaves the cached layout of the text alone. Only the glyph's remaining
  // vertex data, such as its texture coordinates, is used: positions and colour are replaced for
  // each box.
  m_UnderlineGenerator.Populate("\xEF\xBF\xA3", GetGenerationSettings(engine::Vector2(rect.width, rect.height)));
  m_DisableFontTextureRebuiltCallback = false;
  const std::vector<engine::UIVertex>& glyph = m_UnderlineGenerator.verts();
  if (glyph.size() != 4) return;
  engine::UIVertex quad[4] = {glyph[0], glyph[1], glyph[2], glyph[3]};
  for (const HyperlinkInfo& info : m_HrefInfos) {
    for (const engine::Rect& box : info.boxes) {
      // The line reaches 8 units past the box on both sides and hangs 4 below it: a box from x =
      // 100 to 160 with its bottom at 20 gives a quad from 92 to 168 and from 20 down to 16.
      const float left = box.xMin() - 8, right = box.xMax() + 8, bottom = box.yMin();
      quad[0].position = engine::Vector3(left, bottom, 0);
      quad[1].position = engine::Vector3(right, bottom, 0);
      quad[2].position = engine::Vector3(right, bottom - 4, 0);
      quad[3].position = engine::Vector3(left, bottom - 4, 0);
      for (engine::UIVertex& v : quad) v.color = innerTextColor;
      vh.AddUIVertexQuad(quad);
    }
  }
}

void HyperlinkText::OnPointerClick(engine::PointerEventData& eventData) {
  engine::Vector2 local;
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rectTransform(), eventData.position,
                                                                    eventData.pressEventCamera(), local);
  // Boxes and the local point share the text's own space. The first box that holds the point wins,
  // so a click reports at most one link, by its name and not by its shown text.
  for (const HyperlinkInfo& info : m_HrefInfos) {
    for (const engine::Rect& box : info.boxes) {
      if (!box.Contains(local)) continue;
      if (onHyperlinkClick) onHyperlinkClick(info.name);
      return;
    }
  }
}

}  // namespace HuntGame
