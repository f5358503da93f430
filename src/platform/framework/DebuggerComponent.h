#pragma once
// The in-game debugger: windows registered by path, one of them selected. While the window is active the
// framework update runs the selected window's OnUpdate and the GUI pass its OnDraw; inactive it draws nothing.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/framework/FrameworkComponent.h"

namespace framework {

class IDebuggerWindow {
 public:
  virtual ~IDebuggerWindow() = default;
  virtual void Initialize(const std::vector<std::string>& args) = 0;
  virtual void Shutdown() = 0;
  virtual void OnEnter() = 0;
  virtual void OnLeave() = 0;
  virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) = 0;
  virtual void OnDraw() = 0;
};

class DebuggerComponent : public FrameworkComponent {
  ENGINE_COMPONENT(DebuggerComponent, FrameworkComponent)

  DebuggerComponent() = default;
  // A copy has the template's switch, not the windows.
  DebuggerComponent(const DebuggerComponent& other) : FrameworkComponent(other), m_ActiveWindow(other.m_ActiveWindow) {}

  bool ActiveWindow() const { return m_ActiveWindow; }
  void SetActiveWindow(bool value) { m_ActiveWindow = value; }

  // Initializes the window with args; an empty path, no window or a path already taken: an error, false.
  bool RegisterDebuggerWindow(std::string_view path, std::shared_ptr<IDebuggerWindow> window,
                              const std::vector<std::string>& args = {});
  // Shuts the window down (leaving it first when selected); false for an unknown path.
  bool UnregisterDebuggerWindow(std::string_view path);
  std::shared_ptr<IDebuggerWindow> GetDebuggerWindow(std::string_view path) const;
  // Leaves the selected window, then enters this one; selecting the selected one again changes nothing.
  // False for an unknown path.
  bool SelectDebuggerWindow(std::string_view path);
  const std::string& SelectedWindowPath() const { return m_Selected; }
  std::vector<std::string> WindowPaths() const;

  void OnFrameworkUpdate(float elapseSeconds, float realElapseSeconds) override;
  void OnGuiPass() override;
  // Every window shut down, in registration order.
  void OnShutdown() override;

  static void RegisterType();

  bool m_ActiveWindow = false;

 private:
  IDebuggerWindow* Selected() const;

  std::vector<std::pair<std::string, std::shared_ptr<IDebuggerWindow>>> m_Windows;
  std::string m_Selected;
};

}  // namespace framework
