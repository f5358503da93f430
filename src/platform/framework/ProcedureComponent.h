#pragma once
// The procedure machine. Its procedures are the scene's list of registered procedure names; the entrance is
// entered in the first framework update (after that frame's Starts) and updated from the update after.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/FrameworkComponent.h"
#include "platform/framework/ProcedureState.h"

namespace framework {

class ProcedureComponent : public FrameworkComponent {
  ENGINE_COMPONENT(ProcedureComponent, FrameworkComponent)

  ProcedureComponent();
  ProcedureComponent(const ProcedureComponent& other);
  ~ProcedureComponent() override;

  ProcedureState* CurrentProcedure() const;
  float CurrentProcedureTime() const;
  bool HasProcedure(std::string_view typeName) const;
  ProcedureState* GetProcedure(std::string_view typeName) const;
  template <class T>
  T* GetProcedure() const {
    return dynamic_cast<T*>(GetProcedure(ProcedureTypes::NameOf<T>()));
  }
  ProcedureOwner& Owner();

  const std::vector<std::string>& AvailableProcedureTypeNames() const { return m_AvailableProcedureTypeNames; }
  void SetAvailableProcedureTypeNames(std::vector<std::string> names) { m_AvailableProcedureTypeNames = std::move(names); }
  const std::string& EntranceProcedureTypeName() const { return m_EntranceProcedureTypeName; }
  void SetEntranceProcedureTypeName(std::string name) { m_EntranceProcedureTypeName = std::move(name); }

  int UpdateOrder() const override { return kOrderProcedure; }
  int ShutdownOrder() const override { return kShutdownFirst; }
  void OnFrameworkUpdate(float elapseSeconds, float realElapseSeconds) override;
  void OnShutdown() override;

  static void RegisterType();

 private:
  class Machine;
  std::vector<std::string> m_AvailableProcedureTypeNames;
  std::string m_EntranceProcedureTypeName;
  std::unique_ptr<Machine> m_Machine;
};

}  // namespace framework
