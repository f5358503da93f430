#pragma once
// Data tables: rows of a registered row type, read from a text asset whose every tab-separated line (blank
// lines and lines starting with "#" skipped) is handed to the row's ParseDataRow.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/EventIds.h"
#include "platform/framework/FrameworkComponent.h"
#include "platform/framework/GameEventArgs.h"
#include "platform/framework/UserData.h"

namespace framework {

class DataRowBase {
 public:
  virtual ~DataRowBase() = default;
  virtual int Id() const = 0;
  // One line of the table's text; false when it does not parse.
  virtual bool ParseDataRow(std::string_view dataRowString, const UserData& userData) = 0;
};

// Row classes by full name ("HuntGame.DRScene").
class DataRowTypes {
 public:
  using Factory = std::function<std::unique_ptr<DataRowBase>()>;
  template <class T>
  static void Register(std::string_view fullName) {
    Add(fullName, [] { return std::make_unique<T>(); });
  }
  static void Add(std::string_view fullName, Factory factory);
  static bool Has(std::string_view fullName);
  static std::unique_ptr<DataRowBase> Create(std::string_view fullName);
};

class DataTableBase {
 public:
  DataTableBase(std::string rowTypeName, std::string name) : m_RowType(std::move(rowTypeName)), m_Name(std::move(name)) {}
  virtual ~DataTableBase() = default;

  const std::string& RowTypeName() const { return m_RowType; }
  const std::string& Name() const { return m_Name; }
  // The row type, then "." and the name when it has one.
  std::string FullName() const { return m_Name.empty() ? m_RowType : m_RowType + "." + m_Name; }

  std::size_t Count() const { return m_Rows.size(); }
  bool HasDataRow(int id) const { return m_Rows.contains(id); }
  DataRowBase* GetDataRow(int id) const;
  std::vector<DataRowBase*> GetAllDataRows() const;

  // Loads the text asset through the resource component; the outcome is a LoadDataTableSuccess or
  // LoadDataTableFailure event.
  void ReadData(std::string dataTableAssetName, int priority = 0, UserData userData = {});
  // Every line to a new row; false (logged, rows so far kept) at the first line that fails or repeats an id.
  bool ParseData(std::string_view text, const UserData& userData = {});

 private:
  friend class DataTableComponent;
  std::string m_RowType;
  std::string m_Name;
  std::map<int, std::unique_ptr<DataRowBase>> m_Rows;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

class LoadDataTableSuccessEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = EventIds::LoadDataTableSuccess;
  int Id() const override { return EventId; }
  std::string DataTableAssetName;
  float Duration = 0;
  ::framework::UserData UserData;
  void Clear() override {
    DataTableAssetName.clear();
    Duration = 0;
    UserData = {};
  }
};

class LoadDataTableFailureEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = EventIds::LoadDataTableFailure;
  int Id() const override { return EventId; }
  std::string DataTableAssetName;
  std::string ErrorMessage;
  ::framework::UserData UserData;
  void Clear() override {
    DataTableAssetName.clear();
    ErrorMessage.clear();
    UserData = {};
  }
};

class DataTableComponent : public FrameworkComponent {
  ENGINE_COMPONENT(DataTableComponent, FrameworkComponent)

  DataTableComponent() = default;
  DataTableComponent(const DataTableComponent& other) : FrameworkComponent(other) {}

  bool HasDataTable(std::string_view rowTypeName, std::string_view name = {}) const;
  DataTableBase* GetDataTable(std::string_view rowTypeName, std::string_view name = {}) const;
  // nullptr, logged, for an unregistered row type or a table that exists already.
  DataTableBase* CreateDataTable(std::string_view rowTypeName, std::string_view name = {});
  bool DestroyDataTable(std::string_view rowTypeName, std::string_view name = {});
  std::size_t Count() const { return m_Tables.size(); }

  void OnShutdown() override { m_Tables.clear(); }

  static void RegisterType();

 private:
  std::map<std::string, std::unique_ptr<DataTableBase>, std::less<>> m_Tables;
};

}  // namespace framework
