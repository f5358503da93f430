#pragma once
// Tabs with pages on top of the canvas toggles: a Tab is a toggle with a text tag that shows its Page while
// it is on; a TabGroup keeps its tabs, knows the current one, turns a tab on by tag and hands click
// callbacks to all of them.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/events/PointerEventData.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/engine/ui/ToggleGroup.h"
#include "platform/engine/ui/UIBehaviour.h"

namespace HuntGame {

class Tab;
class TabGroup;

// A click callback. Callbacks are held by handle and removed by identity, so keep the handle to remove one.
using TabClickEvent = std::shared_ptr<const std::function<void(Tab*, engine::PointerEventData&)>>;
inline TabClickEvent MakeTabClickEvent(std::function<void(Tab*, engine::PointerEventData&)> fn) {
  return std::make_shared<const std::function<void(Tab*, engine::PointerEventData&)>>(std::move(fn));
}

class Page : public engine::UIBehaviour {
  ENGINE_COMPONENT(Page, engine::UIBehaviour)

  Page() = default;

  bool isOn = false;
  bool IsOn() const { return isOn; }
  void SetIsOn(bool value);
};

class Tab : public engine::Toggle {
  ENGINE_COMPONENT(Tab, engine::Toggle)

  Tab() = default;
  // Listening and group membership start again with the copy's own enabling.
  Tab(const Tab& other) : engine::Toggle(other), m_Page(other.m_Page), m_Tag(other.m_Tag) {}

  engine::Ref<Page> m_Page;
  std::string m_Tag;
  engine::Ref<TabGroup> tabGroup;
  std::vector<TabClickEvent> onTabClick;

  Page* page() const { return m_Page.Get(); }
  void SetPage(Page* value) { m_Page = value; }
  const std::string& tag() const { return m_Tag; }
  void SetTag(std::string value) { m_Tag = std::move(value); }

  void AddTabClickEvent(const TabClickEvent& callback);
  void RemoveTabClickEvent(const TabClickEvent& callback);

  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::optional<int> m_ValueListener;
};

class TabGroup : public engine::ToggleGroup {
  ENGINE_COMPONENT(TabGroup, engine::ToggleGroup)

  TabGroup() = default;
  // Tabs register themselves when they are enabled: a copy starts empty.
  TabGroup(const TabGroup& other) : engine::ToggleGroup(other) {}

  engine::Ref<Tab> m_CurTab;
  std::vector<engine::Ref<Tab>> m_Tabs;

  Tab* curTab() const { return m_CurTab.Get(); }
  void SetCurTab(Tab* tab) { m_CurTab = tab; }
  // The live registered tabs, in order of registration.
  std::vector<Tab*> tabs() const;

  void RegisterTab(Tab* tab, bool registerToggle);
  void UnregisterTab(Tab* tab, bool unregisterToggle);
  void TurnTabOn(const std::string& tabTag, const std::function<void(Tab*)>& onTurnOn = {});
  void TurnTabOn(Tab* tab, const std::function<void(Tab*)>& onTurnOn = {});
  void AddTabsClickEvent(const TabClickEvent& callback);
  void RemoveTabsClickEvent(const TabClickEvent& callback);
  void AddSingleTabClickEvent(Tab* tab, const TabClickEvent& callback);
  void RemoveSingleTabClickEvent(Tab* tab, const TabClickEvent& callback);
  void SetTabTag(const std::string& tag, Tab* tab);
};

enum class TabTestType { TabShop = 0, TabHome = 1, TabBackpack = 2 };
const char* TabTestTypeName(TabTestType type);

// A page and its "Content" text, found once.
struct TabTestPage {
  explicit TabTestPage(Page* page);
  engine::Ref<Page> page;
  engine::Ref<engine::Text> content;
  void Show(const std::string& value);
};

// The test screen: a child "TabGroup" with one tab per TabTestType; opens on the home tab.
class TabTest : public engine::UIBehaviour {
  ENGINE_COMPONENT(TabTest, engine::UIBehaviour)

  TabTest() = default;
  TabTest(const TabTest& other) : engine::UIBehaviour(other) {}

  void Start() override;

  TabGroup* group() const { return m_Group.Get(); }

 private:
  void OnTabClick(Tab* tab);

  engine::Ref<TabGroup> m_Group;
  std::unique_ptr<TabTestPage> m_HomePage;
  TabClickEvent m_Click;
};

}  // namespace HuntGame
