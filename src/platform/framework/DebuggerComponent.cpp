/*
 * Keeps debugger windows in registration order and forwards the frame's update and GUI pass to the
 * one selected window while the debugger is active. The selection is stored as a path and looked
 * up again on each use, so an empty or unknown path simply means no window. Calls into a window go
 * through a wrapper that logs its exceptions. Selection state is changed around those calls so
 * that a window calling back into the component meets a consistent state.
 */
#include "platform/framework/DebuggerComponent.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/framework/Log.h"

namespace framework {
namespace {

// A window's own failure stays in its call: the debugger and the frame go on.
template <class F>
void Call(const char* what, const std::string& path, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Error("Debugger window '{0}' failed in {1}: {2}", path, what, e.what());
  }
}

}  // namespace

bool DebuggerComponent::RegisterDebuggerWindow(std::string_view path, std::shared_ptr<IDebuggerWindow> window,
                                               const std::vector<std::string>& args) {
  // The empty path is reserved: an empty m_Selected stands for no selection, and the lookups rely
  // on no window having that path.
  if (path.empty()) {
    Log::Error("Path is invalid.");
    return false;
  }
  if (window == nullptr) {
    Log::Error("Debugger window is invalid.");
    return false;
  }
  if (GetDebuggerWindow(path) != nullptr) {
    Log::Error("Debugger window has been registered at path '{0}'.", path);
    return false;
  }
  // Stored before Initialize runs, so the window can already be found by its path from there. If
  // Initialize throws, the error is logged, the window stays registered and the result is still
  // true.
  m_Windows.emplace_back(std::string(path), window);
  Call("Initialize", m_Windows.back().first, [&] { window->Initialize(args); });
  return true;
}

bool DebuggerComponent::UnregisterDebuggerWindow(std::string_view path) {
  const auto it = std::find_if(m_Windows.begin(), m_Windows.end(), [&](const auto& w) { return w.first == path; });
  if (it == m_Windows.end()) return false;
  // Copies the pair, because erase destroys the element. The copied shared_ptr keeps the window
  // alive through OnLeave and Shutdown.
  auto [name, window] = *it;
  m_Windows.erase(it);
  if (m_Selected == name) {
    // Cleared before OnLeave, so the window being removed is no longer reported as selected during
    // its own callbacks.
    m_Selected.clear();
    Call("OnLeave", name, [&] { window->OnLeave(); });
  }
  Call("Shutdown", name, [&] { window->Shutdown(); });
  return true;
}

std::shared_ptr<IDebuggerWindow> DebuggerComponent::GetDebuggerWindow(std::string_view path) const {
  for (const auto& [name, window] : m_Windows)
    if (name == path) return window;
  return nullptr;
}

bool DebuggerComponent::SelectDebuggerWindow(std::string_view path) {
  const std::shared_ptr<IDebuggerWindow> next = GetDebuggerWindow(path);
  if (next == nullptr) return false;
  // Tested after the lookup, so true always means that a window with this path is registered.
  if (m_Selected == path) return true;
  if (const std::shared_ptr<IDebuggerWindow> current = GetDebuggerWindow(m_Selected))
    Call("OnLeave", m_Selected, [&] { current->OnLeave(); });
  // Changes between the two callbacks: OnLeave still sees the old path as selected, OnEnter the
  // new one. With nothing selected before, the lookup above finds no window and OnLeave is
  // skipped.
  m_Selected = std::string(path);
  Call("OnEnter", m_Selected, [&] { next->OnEnter(); });
  return true;
}

std::vector<std::string> DebuggerComponent::WindowPaths() const {
  std::vector<std::string> paths;
  for (const auto& w : m_Windows) paths.push_back(w.first);
  return paths;
}

IDebuggerWindow* DebuggerComponent::Selected() const {
  // A borrowed pointer that does not keep the window alive, unlike the shared_ptr from
  // GetDebuggerWindow.
  return m_Selected.empty() ? nullptr : GetDebuggerWindow(m_Selected).get();
}

void DebuggerComponent::OnFrameworkUpdate(float elapseSeconds, float realElapseSeconds) {
  // Being inactive stops only the per-frame calls. The window stays selected and gets no OnLeave,
  // so it resumes without an OnEnter.
  if (!m_ActiveWindow) return;
  // Held for the call: a window may unregister itself.
  if (const std::shared_ptr<IDebuggerWindow> window = GetDebuggerWindow(m_Selected))
    Call("OnUpdate", m_Selected, [&] { window->OnUpdate(elapseSeconds, realElapseSeconds); });
}

void DebuggerComponent::OnGuiPass() {
  if (!m_ActiveWindow) return;
  if (const std::shared_ptr<IDebuggerWindow> window = GetDebuggerWindow(m_Selected))
    Call("OnDraw", m_Selected, [&] { window->OnDraw(); });
}

void DebuggerComponent::OnShutdown() {
  // The list is moved out first, so a window that calls back into the component during shutdown
  // cannot disturb the loop; it finds no windows and no selection.
  auto windows = std::move(m_Windows);
  m_Windows.clear();
  const std::string selected = std::move(m_Selected);
  // A moved-from string has an unspecified value, so it is emptied explicitly.
  m_Selected.clear();
  for (auto& [name, window] : windows) {
    if (name == selected) Call("OnLeave", name, [&] { window->OnLeave(); });
    Call("Shutdown", name, [&] { window->Shutdown(); });
  }
}

void DebuggerComponent::RegisterType() {
  engine::ComponentTypes::Register<DebuggerComponent>("framework.DebuggerComponent")
      .Field("m_ActiveWindow", &DebuggerComponent::m_ActiveWindow);
}

}  // namespace framework
