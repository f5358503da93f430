/*
 * Keeps the open forms of one group in a vector, bottom first, and works out from their order
 * which are covered or paused. Adding, removing and refocusing only change the vector and raise
 * m_Version; Refresh then brings depths and flags up to date and calls the hooks. The version lets
 * a running Refresh notice that a hook changed the stack.
 */
#include "platform/framework/UIGroup.h"

#include "platform/engine/Transform.h"
#include "platform/framework/UIComponent.h"

namespace framework {

UIGroup::UIGroup(std::string name, int depth, engine::GameObject* object, UIGroupHelperBase* helper)
    : m_Name(std::move(name)), m_Depth(depth), m_Object(object), m_Helper(helper) {}

void UIGroup::SetDepth(int depth) {
  if (depth == m_Depth) return;
  m_Depth = depth;
  if (UIGroupHelperBase* helper = m_Helper.Get()) helper->SetDepth(depth);
  if (m_Owner != nullptr) m_Owner->OrderGroupObjects();
  Refresh();
}

void UIGroup::SetPause(bool pause) {
  if (pause == m_Pause) return;
  m_Pause = pause;
  Refresh();
}

UIForm* UIGroup::CurrentUIForm() const {
  for (auto it = m_Forms.rbegin(); it != m_Forms.rend(); ++it)
    if (UIForm* f = it->form.Get()) return f;
  return nullptr;
}

UIForm* UIGroup::GetUIForm(int serialId) const {
  for (const Info& info : m_Forms)
    if (UIForm* f = info.form.Get(); f != nullptr && f->SerialId() == serialId) return f;
  return nullptr;
}

UIForm* UIGroup::GetUIForm(const std::string& assetName) const {
  for (auto it = m_Forms.rbegin(); it != m_Forms.rend(); ++it)
    if (UIForm* f = it->form.Get(); f != nullptr && f->UIFormAssetName() == assetName) return f;
  return nullptr;
}

std::vector<UIForm*> UIGroup::GetAllUIForms() const {
  std::vector<UIForm*> out;
  for (auto it = m_Forms.rbegin(); it != m_Forms.rend(); ++it)
    if (UIForm* f = it->form.Get()) out.push_back(f);
  return out;
}

// Returns m_Forms.size() when the form is not in the group; callers test for that value.
std::size_t UIGroup::IndexOf(const UIForm* form) const {
  for (std::size_t i = 0; i < m_Forms.size(); ++i)
    if (m_Forms[i].form.Get() == form) return i;
  return m_Forms.size();
}

void UIGroup::AddUIForm(UIForm* form) {
  ++m_Version;
  // Starts as neither paused nor covered, so a form that lands on top of a running group gets no
  // OnResume or OnReveal from the next Refresh.
  m_Forms.push_back({engine::Ref<UIForm>(form), false, false});
  form->transform()->SetAsLastSibling();
}

void UIGroup::RemoveUIForm(UIForm* form) {
  const std::size_t i = IndexOf(form);
  if (i == m_Forms.size()) return;
  ++m_Version;
  m_Forms.erase(m_Forms.begin() + static_cast<std::ptrdiff_t>(i));
}

void UIGroup::RefocusUIForm(UIForm* form, const UserData& userData) {
  const std::size_t i = IndexOf(form);
  if (i == m_Forms.size()) return;
  ++m_Version;
  // The copy keeps the paused and covered flags, so the next Refresh still sees a covered form and
  // calls OnReveal once it is on top.
  Info info = m_Forms[i];
  m_Forms.erase(m_Forms.begin() + static_cast<std::ptrdiff_t>(i));
  m_Forms.push_back(info);
  form->transform()->SetAsLastSibling();
  // Runs before any Refresh, so the hook still sees the old depth.
  form->OnRefocus(userData);
}

void UIGroup::Refresh() {
  // Forms destroyed from outside leave the stack quietly.
  std::erase_if(m_Forms, [](const Info& info) { return info.form.Get() == nullptr; });
  // A nested Refresh raises m_Version again, so the outer walk's saved number no longer matches
  // and it stops after the current hook.
  const std::uint64_t version = ++m_Version;
  bool pause = m_Pause;
  bool cover = false;
  for (std::size_t k = m_Forms.size(); k-- > 0;) {
    // Hooks may open, close or refocus forms; the walk that change starts finishes the job.
    auto changed = [&] { return m_Version != version || k >= m_Forms.size(); };
    UIForm* form = m_Forms[k].form.Get();
    if (form == nullptr) return;
    // With three forms the top one has k = 2 and depth 3, the lowest k = 0 and depth 1.
    const int depth = static_cast<int>(k) + 1;
    if (form->m_DepthInUIGroup != depth || form->m_GroupDepth != m_Depth) {
      form->m_DepthInUIGroup = depth;
      form->m_GroupDepth = m_Depth;
      form->OnDepthChanged(m_Depth, depth);
      if (changed()) return;
    }
    Info& info = m_Forms[k];
    if (pause) {
      // Flags are set before their hook runs, so a nested walk does not call the same hook again.
      // In a paused group even the top form is covered.
      if (!info.covered) {
        info.covered = true;
        form->OnCover();
        if (changed()) return;
      }
      if (!m_Forms[k].paused) {
        m_Forms[k].paused = true;
        form->OnPause();
        if (changed()) return;
      }
      continue;
    }
    if (info.paused) {
      info.paused = false;
      form->OnResume();
      if (changed()) return;
    }
    // Set after this form's own pause check, so it affects only the forms below. With A, B, C from
    // the bottom and B pausing what it covers: C is revealed, B is covered but keeps running, A is
    // covered and paused.
    if (form->PauseCoveredUIForm()) pause = true;
    if (cover) {
      if (!m_Forms[k].covered) {
        m_Forms[k].covered = true;
        form->OnCover();
        if (changed()) return;
      }
    } else {
      if (m_Forms[k].covered) {
        m_Forms[k].covered = false;
        form->OnReveal();
        if (changed()) return;
      }
      cover = true;
    }
  }
}

}  // namespace framework
