/*
 * Links toggle tabs to the pages they show and keeps a group's record of its tabs and the current
 * one. An enabled Tab registers with its TabGroup and listens to its own value change to show or
 * hide its Page; a click runs the tab's callbacks and then updates the group's current tab.
 * TurnTabOn selects a tab from code, by tag or pointer, without running those callbacks. TabTest
 * puts this to use: it opens the home tab at start and fills in page texts on clicks.
 */
#include "ui/widgets/Tabs.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace HuntGame {

void Page::SetIsOn(bool value) {
  isOn = value;
  gameObject()->SetActive(value);
}

// A callback added twice is kept twice and runs twice per click; an empty one is ignored.
void Tab::AddTabClickEvent(const TabClickEvent& callback) {
  if (callback) onTabClick.push_back(callback);
}

void Tab::RemoveTabClickEvent(const TabClickEvent& callback) {
  // The latest entry of that callback goes, as a removed delegate would.
  auto it = std::find(onTabClick.rbegin(), onTabClick.rend(), callback);
  // The base() of a reverse iterator is the element after it, so it is advanced once before
  // converting, to erase the match itself.
  if (it != onTabClick.rend()) onTabClick.erase(std::next(it).base());
}

void Tab::OnPointerClick(engine::PointerEventData& eventData) {
  engine::Toggle::OnPointerClick(eventData);
  // A copy: a callback may add or remove callbacks.
  const std::vector<TabClickEvent> callbacks = onTabClick;
  for (const TabClickEvent& cb : callbacks) (*cb)(this, eventData);
  // The group is told after the callbacks, so in them curTab() can still be the earlier tab;
  // TabTest::OnTabClick compares against it to skip a click on the open tab.
  if (TabGroup* g = tabGroup.Get()) g->SetCurTab(this);
}

void Tab::OnEnable() {
  engine::Toggle::OnEnable();
  if (engine::ToggleGroup* g = group()) {
    if (auto* tg = dynamic_cast<TabGroup*>(g)) {
      tabGroup = tg;
      tg->RegisterTab(this, false);
    } else {
      engine::Debug::LogError("Tab \"" + gameObject()->name + "\" is in a toggle group that is not a TabGroup");
    }
  }
  // The stored id guards against a second listener and lets OnDisable remove this one.
  if (!m_ValueListener) {
    m_ValueListener = onValueChanged().AddListener([this](bool value) {
      if (Page* p = m_Page.Get()) p->SetIsOn(value);
    });
  }
}

void Tab::OnDisable() {
  engine::Toggle::OnDisable();
  if (m_ValueListener) {
    onValueChanged().RemoveListener(*m_ValueListener);
    m_ValueListener.reset();
  }
  // A disabled tab leaves the group's list, so TurnTabOn by tag does not find it.
  if (TabGroup* g = tabGroup.Get()) g->UnregisterTab(this, false);
}

std::vector<Tab*> TabGroup::tabs() const {
  std::vector<Tab*> out;
  for (const auto& t : m_Tabs)
    if (Tab* tab = t.Get()) out.push_back(tab);
  return out;
}

void TabGroup::RegisterTab(Tab* tab, bool registerToggle) {
  if (tab == nullptr) return;
  if (registerToggle) RegisterToggle(tab);
  if (std::find(m_Tabs.begin(), m_Tabs.end(), engine::Ref<Tab>(tab)) == m_Tabs.end()) m_Tabs.emplace_back(tab);
}

void TabGroup::UnregisterTab(Tab* tab, bool unregisterToggle) {
  if (tab == nullptr) return;
  if (unregisterToggle) UnregisterToggle(tab);
  auto it = std::find(m_Tabs.begin(), m_Tabs.end(), engine::Ref<Tab>(tab));
  if (it != m_Tabs.end()) m_Tabs.erase(it);
}

void TabGroup::TurnTabOn(const std::string& tabTag, const std::function<void(Tab*)>& onTurnOn) {
  Tab* found = nullptr;
  for (const auto& t : m_Tabs) {
    Tab* tab = t.Get();
    if (tab != nullptr && tab->tag() == tabTag) {
      found = tab;
      break;
    }
  }
  // An unknown tag passes null on: the current tab is cleared and onTurnOn still runs, with null.
  TurnTabOn(found, onTurnOn);
}

void TabGroup::TurnTabOn(Tab* tab, const std::function<void(Tab*)>& onTurnOn) {
  // Set before the toggle switches, so listeners of the value change already read the new current
  // tab.
  m_CurTab = tab;
  if (tab != nullptr) {
    tab->SetIsOn(true);
    NotifyToggleOn(tab, true);
  }
  if (onTurnOn) onTurnOn(tab);
}

void TabGroup::AddTabsClickEvent(const TabClickEvent& callback) {
  // Reaches the tabs registered at this moment; one that registers later gets no callback from
  // this call.
  for (Tab* tab : tabs()) AddSingleTabClickEvent(tab, callback);
}

void TabGroup::RemoveTabsClickEvent(const TabClickEvent& callback) {
  for (Tab* tab : tabs()) RemoveSingleTabClickEvent(tab, callback);
}

void TabGroup::AddSingleTabClickEvent(Tab* tab, const TabClickEvent& callback) {
  if (tab != nullptr && tab->IsAlive()) tab->AddTabClickEvent(callback);
}

void TabGroup::RemoveSingleTabClickEvent(Tab* tab, const TabClickEvent& callback) {
  if (tab != nullptr && tab->IsAlive()) tab->RemoveTabClickEvent(callback);
}

void TabGroup::SetTabTag(const std::string& tag, Tab* tab) {
  if (tab != nullptr) tab->SetTag(tag);
}

const char* TabTestTypeName(TabTestType type) {
  switch (type) {
    case TabTestType::TabShop: return "TabShop";
    case TabTestType::TabHome: return "TabHome";
    case TabTestType::TabBackpack: return "TabBackpack";
  }
  return "";
}

TabTestPage::TabTestPage(Page* p) : page(p) {
  if (p == nullptr) return;
  if (engine::Transform* child = p->transform()->Find("Content"))
    content = child->gameObject()->GetComponent<engine::Text>();
}

void TabTestPage::Show(const std::string& value) {
  if (engine::Text* text = content.Get()) text->SetText(value);
}

void TabTest::Start() {
  engine::Transform* child = transform()->Find("TabGroup");
  m_Group = child != nullptr ? child->gameObject()->GetComponent<TabGroup>() : nullptr;
  TabGroup* g = m_Group.Get();
  if (g == nullptr) return;
  m_Click = MakeTabClickEvent([this](Tab* tab, engine::PointerEventData&) { OnTabClick(tab); });
  g->AddTabsClickEvent(m_Click);
  // Turning a tab on from code runs no click callbacks, so the home text is filled in by this one.
  g->TurnTabOn(TabTestTypeName(TabTestType::TabHome), [this](Tab* tab) {
    if (tab == nullptr) return;
    if (!m_HomePage) m_HomePage = std::make_unique<TabTestPage>(tab->page());
    m_HomePage->Show("这是主页界面");
  });
}

void TabTest::OnTabClick(Tab* tab) {
  TabGroup* g = m_Group.Get();
  if (tab == nullptr || (g != nullptr && tab == g->curTab())) return;
  engine::Debug::Log(tab->tag());
  const char* text = nullptr;
  if (tab->tag() == TabTestTypeName(TabTestType::TabShop)) text = "这是商店界面";
  else if (tab->tag() == TabTestTypeName(TabTestType::TabHome)) text = "这是主页界面";
  else if (tab->tag() == TabTestTypeName(TabTestType::TabBackpack)) text = "这是背包界面";
  if (text == nullptr) return;
  // The wrapper can be temporary, as the text is set on the page's own component; with a null page
  // or no Content child, Show does nothing.
  TabTestPage page(tab->page());
  page.Show(text);
}

}  // namespace HuntGame
