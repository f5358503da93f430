/*
 * Checks that a tab group, its tabs and their pages stay in step. The first fixture loads a
 * complete screen from JSON and drives it with taps, so input, toggles, log lines and page texts
 * are tested together. The second builds bare tabs in code and calls the group directly to reach
 * registration, tag lookup, click callbacks and disabling. In both, a tab joins its group when it
 * becomes enabled, and its page is shown or hidden as its toggle changes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/TouchGestures.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/GraphicRaycaster.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "ui/UiFixture.h"
#include "ui/UiTypes.h"
#include "ui/widgets/Tabs.h"

namespace {

using namespace HuntGame;
using engine::ELogLevel;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// The test screen: three tabs along the bottom (shop, home, backpack at x 240, 540, 840 from the left,
// y 160 from the bottom), each linked to a page with a "Content" text; only the home page starts shown.
constexpr const char* kTabTest = R"({"root": {"id": 1, "name": "TabTest", "layer": "UI", "rect": {},
  "components": [{"type": "engine.Canvas"}, {"type": "engine.GraphicRaycaster"}, {"type": "HuntGame.TabTest"}],
  "children": [
    {"id": 2, "name": "TabGroup", "layer": "UI", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "components": [{"type": "HuntGame.TabGroup"}],
     "children": [
       {"id": 3, "name": "ShopTab", "layer": "UI", "rect": {"sizeDelta": [200, 100], "anchoredPosition": [-300, -800]},
        "components": [{"type": "engine.Image"},
                       {"type": "HuntGame.Tab", "fields": {"m_Tag": "TabShop", "m_Group": {"ref": 2, "type": "HuntGame.TabGroup"},
                                                          "m_Page": {"ref": 6, "type": "HuntGame.Page"}}}]},
       {"id": 4, "name": "HomeTab", "layer": "UI", "rect": {"sizeDelta": [200, 100], "anchoredPosition": [0, -800]},
        "components": [{"type": "engine.Image"},
                       {"type": "HuntGame.Tab", "fields": {"m_Tag": "TabHome", "m_Group": {"ref": 2, "type": "HuntGame.TabGroup"},
                                                          "m_Page": {"ref": 7, "type": "HuntGame.Page"}}}]},
       {"id": 5, "name": "BackpackTab", "layer": "UI", "rect": {"sizeDelta": [200, 100], "anchoredPosition": [300, -800]},
        "components": [{"type": "engine.Image"},
                       {"type": "HuntGame.Tab", "fields": {"m_Tag": "TabBackpack", "m_Group": {"ref": 2, "type": "HuntGame.TabGroup"},
                                                          "m_Page": {"ref": 8, "type": "HuntGame.Page"}}}]}]},
    {"id": 6, "name": "ShopPage", "layer": "UI", "active": false, "rect": {"sizeDelta": [800, 600]},
     "components": [{"type": "HuntGame.Page"}],
     "children": [{"name": "Content", "layer": "UI", "rect": {"sizeDelta": [400, 100]}, "components": [{"type": "engine.Text"}]}]},
    {"id": 7, "name": "HomePage", "layer": "UI", "rect": {"sizeDelta": [800, 600]},
     "components": [{"type": "HuntGame.Page"}],
     "children": [{"name": "Content", "layer": "UI", "rect": {"sizeDelta": [400, 100]}, "components": [{"type": "engine.Text"}]}]},
    {"id": 8, "name": "BackpackPage", "layer": "UI", "active": false, "rect": {"sizeDelta": [800, 600]},
     "components": [{"type": "HuntGame.Page"}],
     "children": [{"name": "Content", "layer": "UI", "rect": {"sizeDelta": [400, 100]}, "components": [{"type": "engine.Text"}]}]}]}})";

// Loads kTabTest into a new scene for each test and offers lookups by path from the screen's root.
// The taps go through the event system, so they reach a tab by its place on the screen and not by
// its name.
class TabTestScreen : public testsupport::UiFixture {
 protected:
  void SetUp() override {
    // The static makes the registration run once per process, however many tests use the fixture.
    // It has to come before FromJson, since the template names its components by type.
    static const bool registered = (RegisterUiTypes(), true);
    (void)registered;
    AddEventSystem();
    engine::AssetResult r = engine::ObjectTemplate::FromJson(kTabTest, "TabTest");
    // A fatal failure here leaves SetUp, and GoogleTest then skips the test body, so no test runs
    // with a null screen.
    ASSERT_TRUE(r.ok()) << r.message;
    screen = engine::Instantiate(*std::static_pointer_cast<engine::ObjectTemplate>(r.asset));
    // The tests start after one played frame and expect the opening tab to be chosen by then.
    stepper.Step(dt);
  }
  // The path must name an existing child, because the result of the lookup is used without a
  // check. Pages that are switched off are found as well, which Shown relies on.
  GameObject* Find(const char* path) const { return screen->transform()->Find(path)->gameObject(); }
  std::string ContentOf(const char* page) const {
    return screen->transform()->Find(std::string(page) + "/Content")->gameObject()->GetComponent<engine::Text>()->text();
  }
  Tab* TabOf(const char* name) const { return Find((std::string("TabGroup/") + name).c_str())->GetComponent<Tab>(); }
  // Lists the active pages in the fixed order shop, home, backpack. Comparing the full list with
  // one name proves both that this page is open and that the other two are closed.
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (const char* page : {"ShopPage", "HomePage", "BackpackPage"})
      if (Find(page)->activeSelf()) out.push_back(page);
    return out;
  }
  void TapAt(Vector2 at) {
    engine::TouchGestures g;
    g.Tap(at);
    Play(g);
  }

  GameObject* screen = nullptr;
};

TEST_F(TabTestScreen, OpensOnHomeAndATapOnShopSwitchesPages) {
  TabGroup* group = Find("TabGroup")->GetComponent<TabGroup>();
  ASSERT_EQ(group->tabs().size(), 3u);
  EXPECT_EQ(group->curTab(), TabOf("HomeTab"));
  EXPECT_EQ(ContentOf("HomePage"), "这是主页界面");
  EXPECT_EQ(Shown(), std::vector<std::string>{"HomePage"});
  EXPECT_TRUE(TabOf("HomeTab")->isOn());

  // The shop tab is anchored at (-300, -800) from the centre (540, 960), which puts its middle at
  // (240, 160).
  TapAt({240, 160});
  EXPECT_TRUE(log.Contains(ELogLevel::Info, "TabShop"));
  EXPECT_EQ(ContentOf("ShopPage"), "这是商店界面");
  EXPECT_EQ(Shown(), std::vector<std::string>{"ShopPage"});
  EXPECT_EQ(group->curTab(), TabOf("ShopTab"));
  EXPECT_FALSE(TabOf("HomeTab")->isOn());

  // The current tab again: the handler does nothing (no second line).
  TapAt({240, 160});
  EXPECT_EQ(log.Count(ELogLevel::Info, "TabShop"), 1u);

  TapAt({840, 160});
  EXPECT_TRUE(log.Contains(ELogLevel::Info, "TabBackpack"));
  EXPECT_EQ(ContentOf("BackpackPage"), "这是背包界面");
  EXPECT_EQ(Shown(), std::vector<std::string>{"BackpackPage"});

  // Home was open at the start without a tap, so this is the first time its own handler is reached
  // through input.
  TapAt({540, 160});
  EXPECT_TRUE(log.Contains(ELogLevel::Info, "TabHome"));
  EXPECT_EQ(ContentOf("HomePage"), "这是主页界面");
  EXPECT_EQ(Shown(), std::vector<std::string>{"HomePage"});
  log.ExpectNoErrors();
}

// Builds a canvas with an empty group for tests that add their own tabs with MakeTab.
class Tabs : public testsupport::UiFixture {
 protected:
  void SetUp() override {
    AddEventSystem();
    GameObject* c = GameObject::CreateUI("Canvas");
    c->AddComponent<engine::Canvas>();
    c->AddComponent<engine::GraphicRaycaster>();
    GameObject* g = GameObject::CreateUI("Group");
    g->transform()->SetParent(c->transform(), false);
    group = g->AddComponent<TabGroup>();
    // Lets the group stand with no tab on. The click test depends on this: its first callback
    // expects to find no current tab.
    group->SetAllowSwitchOff(true);
    root = c->transform();
  }
  // Makes a tab with a page of its own. The group may be null or a plain ToggleGroup, which gives
  // a tab that belongs to no TabGroup.
  Tab* MakeTab(const std::string& tag, engine::ToggleGroup* toggleGroup) {
    GameObject* pageGo = GameObject::CreateUI(tag + "Page");
    pageGo->transform()->SetParent(root, false);
    Page* page = pageGo->AddComponent<Page>();
    GameObject* go = GameObject::CreateUI(tag);
    go->transform()->SetParent(root, false);
    // The object stays inactive while it is wired up, so that the tab is enabled once, with its
    // tag, page and group already in place. On an active object the component would be enabled as
    // soon as it was added, before it had a group to register with.
    go->SetActive(false);
    Tab* tab = go->AddComponent<Tab>();
    tab->SetTag(tag);
    tab->SetPage(page);
    tab->SetGroup(toggleGroup);
    go->SetActive(true);
    return tab;
  }

  engine::Transform* root = nullptr;
  TabGroup* group = nullptr;
};

TEST_F(Tabs, RegistrationAndTurningOnByTag) {
  Tab* a = MakeTab("A", group);
  Tab* b = MakeTab("Same", group);
  Tab* c = MakeTab("Same", group);
  EXPECT_EQ(a->tabGroup.Get(), group);
  EXPECT_EQ(group->tabs(), (std::vector<Tab*>{a, b, c}));
  // MakeTab has already registered b by enabling it, so this call is a repeat and must not change
  // the order either.
  group->RegisterTab(b, true);
  EXPECT_EQ(group->tabs(), (std::vector<Tab*>{a, b, c})) << "a second registration keeps one entry";
  Tab* stranger = MakeTab("Stranger", nullptr);
  // Removing a tab that was never in the group leaves the list alone.
  group->UnregisterTab(stranger, true);
  EXPECT_EQ(group->tabs().size(), 3u);

  std::vector<Tab*> turned;
  group->TurnTabOn("Same", [&](Tab* t) { turned.push_back(t); });
  EXPECT_EQ(group->curTab(), b) << "the first registered of two equal tags";
  EXPECT_TRUE(b->isOn());
  EXPECT_FALSE(c->isOn());
  EXPECT_TRUE(b->page()->IsOn());
  EXPECT_TRUE(b->page()->gameObject()->activeSelf());

  // Turning a on switches b off through the group, and b's page follows its toggle and hides.
  group->TurnTabOn("A");
  EXPECT_TRUE(a->isOn());
  EXPECT_FALSE(b->isOn());
  EXPECT_FALSE(b->page()->gameObject()->activeSelf());
  EXPECT_FALSE(b->page()->IsOn());

  // An unknown tag clears the current tab, switches nothing and answers no tab.
  group->TurnTabOn("Nope", [&](Tab* t) { turned.push_back(t); });
  EXPECT_EQ(group->curTab(), nullptr);
  EXPECT_TRUE(a->isOn());
  // The callback runs for the unknown tag too, with a null tab, so a caller has to test its
  // argument.
  EXPECT_EQ(turned, (std::vector<Tab*>{b, nullptr}));

  group->SetTabTag("Renamed", c);
  EXPECT_EQ(c->tag(), "Renamed");
  EXPECT_EQ(c->gameObject()->tag(), "Untagged") << "the tab's tag is its own";
  // The tab leaves the inherited toggle list as well as the tab list; both are down from three to
  // two.
  group->UnregisterTab(a, true);
  EXPECT_EQ(group->tabs(), (std::vector<Tab*>{b, c}));
  EXPECT_EQ(group->toggles().size(), 2u);
}

TEST_F(Tabs, ClickCallbacksSeeThePreviousTabAndGoByIdentity) {
  Tab* a = MakeTab("A", group);
  Tab* b = MakeTab("B", group);
  std::vector<std::string> seen;
  // Writes the clicked tab and the group's current tab at the moment of the call. Callbacks run
  // before the group switches, so the second part names the tab being left.
  auto record = [&](Tab* t, engine::PointerEventData&) {
    seen.push_back(t->tag() + ":" + (group->curTab() != nullptr ? group->curTab()->tag() : "none"));
  };
  TabClickEvent first = MakeTabClickEvent(record);
  TabClickEvent twin = MakeTabClickEvent(record);  // the same code, another callback
  group->AddTabsClickEvent(first);
  group->AddSingleTabClickEvent(b, twin);

  engine::PointerEventData data;
  a->OnPointerClick(data);
  a->OnPointerClick(data);  // a click on the current tab still calls back
  b->OnPointerClick(data);
  // B answers twice because it carries both callbacks: the one given to the whole group and the
  // twin added to B alone.
  EXPECT_EQ(seen, (std::vector<std::string>{"A:none", "A:A", "B:A", "B:A"}));
  EXPECT_EQ(group->curTab(), b);

  seen.clear();
  group->RemoveTabsClickEvent(first);
  a->OnPointerClick(data);
  b->OnPointerClick(data);
  // A's click is silent now but still switches the group, which is why B's callback sees A as the
  // current tab.
  EXPECT_EQ(seen, (std::vector<std::string>{"B:A"})) << "only the twin is left, on B";

  // A destroyed tab is skipped.
  engine::DestroyImmediate(a->gameObject());
  group->AddTabsClickEvent(first);
  // The two entries are the twin, which was never removed, and the callback just added again.
  EXPECT_EQ(b->onTabClick.size(), 2u);
}

TEST_F(Tabs, ATabUnderAPlainToggleGroupDoesNotRegister) {
  GameObject* plainGo = GameObject::CreateUI("Plain");
  plainGo->transform()->SetParent(root, false);
  auto* plain = plainGo->AddComponent<engine::ToggleGroup>();
  Tab* tab = MakeTab("Lost", plain);
  EXPECT_EQ(tab->tabGroup.Get(), nullptr);
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "Tab \"Lost\" is in a toggle group that is not a TabGroup"));
  // It still shows its page as a toggle.
  tab->SetIsOn(true);
  EXPECT_TRUE(tab->page()->gameObject()->activeSelf());
}

TEST_F(Tabs, ADisabledTabStopsFollowingAndResumesWhenEnabled) {
  Tab* a = MakeTab("A", group);
  Tab* b = MakeTab("B", group);
  group->TurnTabOn(a);
  EXPECT_TRUE(a->page()->gameObject()->activeSelf());

  a->SetEnabled(false);
  EXPECT_EQ(group->tabs(), std::vector<Tab*>{b});
  // The toggle's value does change here, but the tab has dropped its listener, so the page is left
  // showing.
  a->SetIsOn(false);
  EXPECT_TRUE(a->page()->gameObject()->activeSelf()) << "not listening while disabled";

  a->SetEnabled(true);
  // Enabling registers the tab afresh at the end of the list, so a tab doesn't get its old place
  // back.
  EXPECT_EQ(group->tabs(), (std::vector<Tab*>{b, a}));
  a->SetIsOn(true);
  EXPECT_TRUE(a->page()->gameObject()->activeSelf());
  group->TurnTabOn(b);
  EXPECT_FALSE(a->page()->gameObject()->activeSelf());
  EXPECT_TRUE(b->page()->gameObject()->activeSelf());
  // Disabling has to remove the listener that enabling adds; otherwise the count would be 2 and
  // the page would be switched twice per change.
  EXPECT_EQ(a->onValueChanged().ListenerCount(), 1u) << "one listener after re-enabling";
}

}  // namespace
