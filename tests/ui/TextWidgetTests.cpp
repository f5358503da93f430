/*
 * Checks two text widgets by the meshes they build. HyperlinkText strips its link tags, remembers
 * which vertices belong to each link, and after layout derives boxes, colours and underlines from
 * those ranges; a tap inside a box reports the link's name to a script. BestFitText searches for
 * the largest font size that fits its rectangle. Meshes and boxes are ready after a frame has been
 * stepped, so tests step before they read or tap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/TouchGestures.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Font.h"
#include "platform/engine/ui/GraphicRaycaster.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/script/EngineBindings.h"
#include "platform/script/ScriptEnv.h"
#include "ui/Bindings.h"
#include "ui/UiFixture.h"
#include "ui/UiScripts.h"
#include "ui/widgets/TextWidgets.h"
#include "util/Bindings.h"

namespace {

using namespace HuntGame;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

class TextWidgetTest : public testsupport::UiFixture {
 protected:
  void SetUp() override {
    AddEventSystem();
    GameObject* c = GameObject::CreateUI("Canvas");
    canvas = c->AddComponent<engine::Canvas>();
    c->AddComponent<engine::GraphicRaycaster>();
  }
  // Ends the script environment while the fixture's own members still exist.
  void TearDown() override { env.reset(); }

  template <class T>
  T* MakeText(const char* name, Vector2 size, const std::string& text, int fontSize = 20) {
    GameObject* go = GameObject::CreateUI(name);
    auto* rt = RectTransform::Of(go->transform());
    rt->SetParent(canvas->transform(), false);
    rt->SetSizeDelta(size);
    // Centres the text on the screen, so a point (x, y) of the rectangle is tapped at (540 + x,
    // 960 + y).
    rt->SetPosition({540, 960, 0});
    auto* t = go->AddComponent<T>();
    t->SetFont(engine::Font::Named("Arial"));
    t->SetFontSize(fontSize);
    t->SetText(text);
    return t;
  }

  void StartScripts() {
    // The table is filled before the environment is made from it, so scripts can reach the engine,
    // util and UI types.
    script::RegisterEngineBindings(table);
    RegisterUtilBindings(table);
    RegisterUiBindings(table);
    env = std::make_unique<script::ScriptEnv>(std::make_shared<testsupport::NoScriptModules>(), -1, table, script::ScriptEnvOptions{});
  }
  std::string Run(const std::string& code) {
    return testsupport::RunAsText(*env, code);
  }
  void TapAt(Vector2 p) {
    engine::TouchGestures g;
    g.Tap(p);
    Play(g);
  }

  engine::Canvas* canvas = nullptr;
  script::BindingTable table;
  std::unique_ptr<script::ScriptEnv> env;
};

// The expected vertex range of a link, with the end not included. A visible glyph has 4 vertices
// and a space or line feed has none: in "Go to the shop now" two glyphs precede the link and nine
// are in it, which gives 8 to 8 + 36 = 44.
struct Link {
  int start, end;
  std::string name;
};

struct OutputCase {
  const char* label;
  std::string input;
  std::string output;
  std::vector<Link> links;
};

TEST_F(TextWidgetTest, TagsAreStrippedAndIndicesSkipVertexlessCharacters) {
  // Tags that are kept, such as bold, colour and size, add no vertices when well formed, but a
  // broken tag is drawn as text and counts. In "<b Hi " the four visible characters move the link
  // to 4 * 4 = 16. The rejected "<href=a b>x</href>" likewise puts 17 visible characters before
  // the link that follows it.
  const std::vector<OutputCase> cases = {
      {"the link's own spaces count as vertexless", "Go <href=shop>to the shop</href> now", "Go to the shop now",
       {{8, 44, "shop"}}},
      {"a later link starts after them", "<href=a>x y</href> <href=b>z</href>", "x y z", {{0, 8, "a"}, {8, 12, "b"}}},
      {"bold tags before the link", "<b>Hi</b> <href=x>ok</href>", "<b>Hi</b> ok", {{8, 16, "x"}}},
      {"colour and size tags", "<color=#ff0000>A</color><size=30>B</size><href=c>C</href>",
       "<color=#ff0000>A</color><size=30>B</size>C", {{8, 12, "c"}}},
      {"tags inside the link text", "<href=t><b>T</b> u</href>!", "<b>T</b> u!", {{0, 8, "t"}}},
      {"a Chinese link and name", "去<href=商店>商店 看看</href>吧", "去商店 看看吧", {{4, 20, "商店"}}},
      {"a colour tag with a non-Latin value", "<color=红>红</color><href=k>字</href>", "<color=红>红</color>字",
       {{4, 8, "k"}}},
      {"a colour value cannot cross a line feed", "<color=a\nb>x<href=q>y</href>", "<color=a\nb>xy",
       {{4 * 11, 4 * 12, "q"}}},
      {"an unclosed link stays text", "Go <href=shop>to the shop now", "Go <href=shop>to the shop now", {}},
      {"an unclosed tag before a link counts as glyphs", "<b Hi <href=n>x</href>", "<b Hi x", {{4 * 4, 4 * 5, "n"}}},
      {"a name with a space is no link", "<href=my shop>x</href>", "<href=my shop>x</href>", {}},
      {"a name with U+3000 is no link", "<href=my\u3000shop>x</href>", "<href=my\u3000shop>x</href>", {}},
      {"a name with U+00A0 is no link", "<href=a\u00A0b>x</href>", "<href=a\u00A0b>x</href>", {}},
      {"an empty name is no link", "<href=>x</href>", "<href=>x</href>", {}},
      {"a bad name skips to the next link", "<href=a b>x</href><href=ok>y</href>", "<href=a b>x</href>y",
       {{4 * 17, 4 * 18, "ok"}}},
      {"a link text spans a line feed", "<href=w>a\nb</href>", "a\nb", {{0, 8, "w"}}},
      {"the shortest link text", "<href=a>1</href>2</href>", "12</href>", {{0, 4, "a"}}},
      {"a character beyond U+FFFF is one", "\U0001F98C<href=d>\U0001F98C</href>", "\U0001F98C\U0001F98C",
       {{4, 8, "d"}}},
  };
  for (const OutputCase& c : cases) {
    SCOPED_TRACE(c.label);
    GameObject* go = GameObject::CreateUI("Link");
    auto* t = go->AddComponent<HyperlinkText>();
    // The call also refills hrefInfos, which is why the list is read after it. No layout has run,
    // so the indices come from the string alone.
    EXPECT_EQ(t->GetOutputText(c.input), c.output);
    ASSERT_EQ(t->hrefInfos().size(), c.links.size());
    for (std::size_t i = 0; i < c.links.size(); ++i) {
      EXPECT_EQ(t->hrefInfos()[i].startIndex, c.links[i].start) << i;
      EXPECT_EQ(t->hrefInfos()[i].endIndex, c.links[i].end) << i;
      EXPECT_EQ(t->hrefInfos()[i].name, c.links[i].name) << i;
    }
    engine::DestroyImmediate(go);
  }
}

// At size 20 a glyph is 10 wide and 20 high; a 200 x 100 rect centred on the screen spans -100..100, -50..50.
TEST_F(TextWidgetTest, LinkBoxesColoursAndUnderlines) {
  auto* t = MakeText<HyperlinkText>("Link", {200, 100}, "Go <href=shop>to the shop</href> now");
  stepper.Step(dt);
  const engine::UIMesh& m = t->mesh();
  ASSERT_EQ(m.vertices.size(), 14u * 4 + 4) << "14 glyphs and one underline";
  ASSERT_EQ(t->hrefInfos().size(), 1u);
  const HyperlinkInfo& info = t->hrefInfos()[0];
  ASSERT_EQ(info.boxes.size(), 1u);
  // The link starts at column 3, so its left edge is -100 + 3 * 10 = -70, and its 11 columns,
  // spaces included, end at 40. The first line takes the top 20 units, from 50 down to 30.
  EXPECT_EQ(info.boxes[0], engine::Rect::MinMaxRect(-70, 30, 40, 50));
  // Holds the first vertex of each line the link occupies, here just its start.
  EXPECT_EQ(info.linefeedIndexList, std::vector<int>{8});
  const engine::Color32 blue(36, 64, 180, 255);
  for (int i = 0; i < 14 * 4; ++i) {
    const bool inLink = i >= 8 && i < 44;
    EXPECT_EQ(m.vertices[static_cast<std::size_t>(i)].color == blue, inLink) << i;
  }
  // The underline reaches 8 units past the box on both sides and lies directly under it, 4 units
  // high: -70 - 8 = -78, 40 + 8 = 48, and 30 down to 26.
  const std::vector<engine::Vector3> underline = {{-78, 30, 0}, {48, 30, 0}, {48, 26, 0}, {-78, 26, 0}};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(m.vertices[56 + k].position, underline[k]) << k;
    EXPECT_EQ(m.vertices[56 + k].color, blue);
  }
  EXPECT_EQ(t->text(), "Go <href=shop>to the shop</href> now") << "the raw text is put back";
  EXPECT_EQ(t->GetHyperlinkInfo(), t->text());
}

TEST_F(TextWidgetTest, AWrappedLinkHasABoxAndUnderlinePerLine) {
  auto* t = MakeText<HyperlinkText>("Link", {200, 100}, "Read the <href=terms>terms of service</href> today");
  stepper.Step(dt);
  ASSERT_EQ(t->hrefInfos().size(), 1u);
  const HyperlinkInfo& info = t->hrefInfos()[0];
  ASSERT_EQ(info.boxes.size(), 2u);
  // A line holds 20 columns, and "Read the terms of service" needs 25, so "service" wraps. "terms
  // of" starts at column 9 and is 8 wide, giving -10 to 70; "service" fills -100 to -30 on the
  // line below.
  EXPECT_EQ(info.boxes[0], engine::Rect::MinMaxRect(-10, 30, 70, 50));
  EXPECT_EQ(info.boxes[1], engine::Rect::MinMaxRect(-100, 10, -30, 30));
  // The second line begins after the 7 visible glyphs of "terms of", so 28 vertices later.
  EXPECT_EQ(info.linefeedIndexList, (std::vector<int>{info.startIndex, info.startIndex + 4 * 7}));
  const engine::UIMesh& m = t->mesh();
  const std::size_t glyphs = 4 + 3 + 14 + 5;
  ASSERT_EQ(m.vertices.size(), glyphs * 4 + 8);
  // Underlines follow the glyphs, 4 vertices per line. These are two opposite corners of the
  // second one: -100 - 8 = -108 at the top left, and -30 + 8 = -22 with 10 - 4 = 6 at the bottom
  // right.
  EXPECT_EQ(m.vertices[glyphs * 4 + 4].position, engine::Vector3(-108, 10, 0));
  EXPECT_EQ(m.vertices[glyphs * 4 + 6].position, engine::Vector3(-22, 6, 0));
}

TEST_F(TextWidgetTest, ALinkCutOffGetsNoBoxAndNoUnderline) {
  // One line of room: the second line's link makes no vertices.
  auto* t = MakeText<HyperlinkText>("Link", {200, 20}, "<href=a>first</href>\n<href=b>second</href>");
  stepper.Step(dt);
  // Links are found in the string before layout, so the hidden one is still listed. Code that
  // reads boxes has to allow for an empty list.
  ASSERT_EQ(t->hrefInfos().size(), 2u);
  EXPECT_EQ(t->hrefInfos()[0].boxes.size(), 1u);
  EXPECT_TRUE(t->hrefInfos()[1].boxes.empty());
  EXPECT_EQ(t->mesh().vertices.size(), 5u * 4 + 4);
}

TEST_F(TextWidgetTest, ATapOnEitherLineOfAWrappedLinkReachesTheScript) {
  MakeText<HyperlinkText>("Link", {200, 100},
                          "Read the <href=terms>terms of service</href> today <href=faq>faq</href>");
  stepper.Step(dt);
  StartScripts();
  EXPECT_EQ(Run(R"((() => { const t = host.engine.GameObject.Find("Link").GetComponent(host.HuntGame.HyperlinkText);
      globalThis.clicks = [];
      t.onHyperlinkClick = name => clicks.push(name);
      return t.GetHyperlinkInfo; })())"),
            "Read the <href=terms>terms of service</href> today <href=faq>faq</href>");
  TapAt({570, 1000});  // "of", first line
  TapAt({480, 980});   // "service", second line
  TapAt({450, 1000});  // "Read": no link
  TapAt({540, 900});   // below the text
  // Two calls with the same name show that both boxes lead to one link, and that the two misses
  // added nothing.
  EXPECT_EQ(Run("clicks.join()"), "terms,terms");
  // "today faq" on the second line: faq starts at column 14.
  TapAt({540 - 100 + 145, 980});
  EXPECT_EQ(Run("clicks.join()"), "terms,terms,faq");
  EXPECT_EQ(Run(R"((() => { const t = host.engine.GameObject.Find("Link").GetComponent(host.HuntGame.HyperlinkText);
      t.onHyperlinkClick = null; return "ok"; })())"),
            "ok");
  TapAt({570, 1000});
  EXPECT_EQ(Run("clicks.join()"), "terms,terms,faq") << "no handler: the click does nothing";
}

TEST_F(TextWidgetTest, BestFitPicksTheLargestSizeWithNothingCut) {
  // 330 wide: twenty characters fit in one line at 33 (10 x 33 / 2 = 330... the line is 20 * 16.5 = 330).
  struct Case {
    const char* label;
    std::string text;
    Vector2 size;
    int expectedSize;
    int lines;
    bool complete;
  };
  // In the second row a glyph at size 40 is 20 wide, so "abcd" takes 80 of the 100 units, and two
  // lines of 40 fill the height of 80. In the third, 60 characters at the minimum size need 600
  // units, so the minimum is used and the text is cut.
  const std::vector<Case> cases = {
      {"one line of 20 at 33, not at 34", "abcdefghijklmnopqrst", {330, 40}, 33, 1, true},
      {"two lines at the largest size", "abcd efgh", {100, 80}, 40, 2, true},
      {"too long even at 20: laid out at 20", std::string(60, 'x') + " " + std::string(60, 'x'), {100, 20}, 20, 1,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto* t = MakeText<BestFitText>("Fit", c.size, c.text, 14);
    t->SetResizeTextForBestFit(true);
    t->SetResizeTextMinSize(20);
    t->SetResizeTextMaxSize(40);
    stepper.Step(dt);
    EXPECT_EQ(t->VisibleLines(), c.lines);
    const engine::UIMesh& m = t->mesh();
    ASSERT_FALSE(m.vertices.empty());
    // A glyph quad is half the size wide.
    EXPECT_FLOAT_EQ(m.vertices[1].position.x - m.vertices[0].position.x, c.expectedSize / 2.0f);
    const std::size_t glyphs = static_cast<std::size_t>(std::count_if(c.text.begin(), c.text.end(),
                                                                       [](char ch) { return ch != ' '; }));
    // A cut text has fewer quads than visible characters, so the comparison itself must be false
    // where the case says incomplete.
    EXPECT_EQ(m.vertices.size() == glyphs * 4, c.complete);
    engine::DestroyImmediate(t->gameObject());
    stepper.Step(dt);
  }
  // Best fit is off here, so the widget keeps its own size of 30 and a quad is 15 wide.
  auto* plain = MakeText<BestFitText>("Plain", {100, 100}, "ab cd", 30);
  stepper.Step(dt);
  EXPECT_FLOAT_EQ(plain->mesh().vertices[1].position.x - plain->mesh().vertices[0].position.x, 15.0f);
  EXPECT_EQ(plain->VisibleLines(), 1);
}

}  // namespace
