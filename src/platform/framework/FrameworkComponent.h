#pragma once
// Base of every framework component: it registers itself with FrameworkEntry when it wakes (one per type)
// and takes part in the framework's per-frame update and shutdown.
#include "platform/engine/Component.h"

namespace framework {

class FrameworkComponent : public engine::Behaviour {
  ENGINE_COMPONENT(FrameworkComponent, engine::Behaviour)

  FrameworkComponent() = default;
  FrameworkComponent(const FrameworkComponent& other) : engine::Behaviour(other) {}

  // Subclasses that override these call them first.
  void Awake() override;
  void OnDestroy() override;

  // Slots of FrameworkEntry::Update, lowest first.
  static constexpr int kOrderAssets = 0;
  static constexpr int kOrderWebRequests = 10;
  static constexpr int kOrderNetwork = 15;
  static constexpr int kOrderTimers = 20;
  static constexpr int kOrderProcedure = 30;
  static constexpr int kOrderDefault = 50;
  static constexpr int kOrderEvents = 100;
  virtual int UpdateOrder() const { return kOrderDefault; }
  virtual void OnFrameworkUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}

  // Slots of FrameworkEntry::Shutdown, lowest first: the procedure is left before settings are saved.
  static constexpr int kShutdownFirst = 0;
  static constexpr int kShutdownDefault = 50;
  static constexpr int kShutdownLast = 100;
  virtual int ShutdownOrder() const { return kShutdownDefault; }
  // Drops pending work without calling anyone back. Runs once, at framework shutdown or when destroyed.
  virtual void OnShutdown() {}

  bool isRegistered() const { return m_Registered; }

 private:
  friend class FrameworkEntry;
  bool m_Registered = false;
  bool m_ShutDown = false;
};

}  // namespace framework
