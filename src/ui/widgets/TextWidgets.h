#pragma once
// Two texts: BestFitText shrinks its font until every character shows and tells the line count;
// HyperlinkText shows "<href=name>text</href>" links as coloured, underlined, clickable text.
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/events/EventInterfaces.h"
#include "platform/engine/ui/Text.h"
#include "platform/script/Delegate.h"

namespace HuntGame {

class BestFitText : public engine::Text {
  ENGINE_COMPONENT(BestFitText, engine::Text)

  BestFitText() = default;

  int VisibleLines() const { return m_VisibleLines; }

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  int m_VisibleLines = 0;
  engine::UIVertex m_TempVerts[4];
};

struct HyperlinkInfo {
  int startIndex = 0;
  int endIndex = 0;
  std::string name;
  std::vector<engine::Rect> boxes;
  std::vector<int> linefeedIndexList;
};

class HyperlinkText : public engine::Text, public engine::IPointerClickHandler {
  ENGINE_COMPONENT(HyperlinkText, engine::Text)

  HyperlinkText() = default;

  script::Delegate<void(std::string)> onHyperlinkClick;
  engine::Color32 innerTextColor = engine::Color32(36, 64, 180, 255);

  void SetVerticesDirty() override;
  // The text as shown: each link tag replaced by its text. Also rebuilds the link list.
  virtual std::string GetOutputText(const std::string& outputText);
  void OnPointerClick(engine::PointerEventData& eventData) override;
  // The raw text, tags included.
  const std::string& GetHyperlinkInfo() const { return m_Text; }

  const std::string& outputText() const { return m_OutputText; }
  const std::vector<HyperlinkInfo>& hrefInfos() const { return m_HrefInfos; }

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  void ComputeBoxes(engine::VertexHelper& vh);
  void AddUnderlines(engine::VertexHelper& vh);

  std::string m_OutputText;
  std::vector<HyperlinkInfo> m_HrefInfos;
  std::string s_TextBuilder;
  // The raw text m_OutputText was made from; a text set directly (a template) is parsed at the mesh.
  std::string m_ParsedText;
  bool m_Parsed = false;
  engine::TextGenerator m_UnderlineGenerator;
};

namespace text_widgets {

// One match of the link pattern: byte offsets into the scanned text.
struct LinkMatch {
  std::size_t start = 0, end = 0;
  std::size_t nameBegin = 0, nameEnd = 0;
  std::size_t textBegin = 0, textEnd = 0;
};

// The links of `text`, left to right, without overlap.
std::vector<LinkMatch> FindLinks(const std::string& text);
// Code points of `s` that make no vertex: spaces, line feeds and the b, i, color and size tags, each
// kind counted on `s` itself.
int CountVertexless(const std::string& s);
int CodePointCount(const std::string& s);
bool IsWhiteSpace(char32_t c);

}  // namespace text_widgets

}  // namespace HuntGame
