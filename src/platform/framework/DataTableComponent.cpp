/*
 * Turns text assets into tables of typed rows and keeps those tables by row type and optional
 * name. Row classes are registered first as factories under their full name; creating a table for
 * an unknown type is refused. ReadData asks the resource component for the asset, its success
 * callback feeds the text to ParseData, and the result goes out as a success or failure event.
 * Tables own their rows and the component owns the tables, so the raw pointers handed out last
 * only as long as their owners.
 */
#include "platform/framework/DataTableComponent.h"

#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEntry.h"
#include "platform/framework/Log.h"
#include "platform/framework/ResourceComponent.h"

namespace framework {
namespace {

std::map<std::string, DataRowTypes::Factory, std::less<>>& RowTypes() {
  // Function-local, so the map exists by the time a registration made during static initialization
  // reaches it.
  static std::map<std::string, DataRowTypes::Factory, std::less<>> types;
  return types;
}

// Must give the same text as DataTableBase::FullName, which the log messages use.
// "HuntGame.DRScene" with the name "A" gives "HuntGame.DRScene.A"; without a name it is the row
// type alone.
std::string KeyOf(std::string_view rowType, std::string_view name) {
  return name.empty() ? std::string(rowType) : std::string(rowType) + "." + std::string(name);
}

// Takes over e: it is passed to the event component, or goes straight back to the pool when there
// is none to take it.
void Report(GameEventArgs* e) {
  if (EventComponent* events = FrameworkEntry::GetComponent<EventComponent>()) {
    events->Fire(nullptr, e);
  } else {
    ReferencePool::Release(e);
  }
}

}  // namespace

// A name registered again replaces the earlier factory. Tables look the factory up for each row,
// so the change also affects later parsing into existing tables.
void DataRowTypes::Add(std::string_view fullName, Factory factory) { RowTypes()[std::string(fullName)] = std::move(factory); }

bool DataRowTypes::Has(std::string_view fullName) { return RowTypes().contains(fullName); }

std::unique_ptr<DataRowBase> DataRowTypes::Create(std::string_view fullName) {
  auto it = RowTypes().find(fullName);
  return it == RowTypes().end() ? nullptr : it->second();
}

DataRowBase* DataTableBase::GetDataRow(int id) const {
  auto it = m_Rows.find(id);
  return it == m_Rows.end() ? nullptr : it->second.get();
}

// Rows come in ascending id order, the order of the map, not in the order of the text. The table
// keeps ownership of them.
std::vector<DataRowBase*> DataTableBase::GetAllDataRows() const {
  std::vector<DataRowBase*> rows;
  for (const auto& [id, row] : m_Rows) rows.push_back(row.get());
  return rows;
}

// Adds to the rows already present without clearing them, so parsing the same text twice fails at
// its first repeated id.
bool DataTableBase::ParseData(std::string_view text, const UserData& userData) {
  std::size_t start = 0;
  int lineNumber = 0;
  // The last line needs no line break. For "a\nb" start goes 0, 2, 4 and the loop stops, as 4 is
  // past the size 3. Text that ends in a break yields one more empty line, which is skipped below.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Counted before blank and comment lines are skipped, so the number in the log is the line's
    // place in the whole text.
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The blank test has to come first: it also catches the empty line, on which front() would be
    // undefined.
    if (line.find_first_not_of(" \t") == std::string_view::npos || line.front() == '#') continue;
    std::unique_ptr<DataRowBase> row = DataRowTypes::Create(m_RowType);
    if (row == nullptr || !row->ParseDataRow(line, userData)) {
      Log::Warning("Can not parse data row {0} of data table '{1}'.", lineNumber, FullName());
      return false;
    }
    // Read only after ParseDataRow has succeeded, since the id comes from the parsed row, and
    // before the row is moved into the map.
    const int id = row->Id();
    if (!m_Rows.emplace(id, std::move(row)).second) {
      Log::Warning("Already exist '{0}' in data table '{1}'.", id, FullName());
      return false;
    }
  }
  return true;
}

void DataTableBase::ReadData(std::string dataTableAssetName, int /*priority*/, UserData userData) {
  ResourceComponent* resources = FrameworkEntry::GetComponent<ResourceComponent>();
  if (resources == nullptr) {
    Log::Error("Data table '{0}' can not be read: there is no resource component.", FullName());
    return;
  }
  // The callbacks may run after the table is destroyed. m_Alive dies with the table, so an expired
  // weak_ptr tells them not to touch this; such a load ends without an event.
  std::weak_ptr<bool> alive = m_Alive;
  LoadAssetCallbacks callbacks;
  callbacks.success = [this, alive](const std::string& name, const std::shared_ptr<engine::Asset>& asset,
                                    float duration, const UserData& data) {
    if (alive.expired()) return;
    // An asset of another type leaves text null and takes the same failure path as text that does
    // not parse.
    const auto* text = asset->IsA<engine::TextAsset>() ? static_cast<const engine::TextAsset*>(asset.get()) : nullptr;
    const bool parsed = text != nullptr && ParseData(text->text(), data);
    if (parsed) {
      auto* e = ReferencePool::Acquire<LoadDataTableSuccessEventArgs>();
      e->DataTableAssetName = name;
      e->Duration = duration;
      e->UserData = data;
      Report(e);
    } else {
      auto* e = ReferencePool::Acquire<LoadDataTableFailureEventArgs>();
      e->DataTableAssetName = name;
      e->ErrorMessage = "Load data table failure: the text does not parse as " + m_RowType + " rows.";
      e->UserData = data;
      Report(e);
    }
  };
  callbacks.failure = [alive](const std::string& name, LoadResourceStatus status, const std::string& message,
                              const UserData& data) {
    if (alive.expired()) return;
    auto* e = ReferencePool::Acquire<LoadDataTableFailureEventArgs>();
    e->DataTableAssetName = name;
    e->ErrorMessage = std::string(LoadResourceStatusName(status)) + ": " + message;
    e->UserData = data;
    Report(e);
  };
  resources->LoadAsset(std::move(dataTableAssetName), std::move(callbacks), std::move(userData));
}

bool DataTableComponent::HasDataTable(std::string_view rowTypeName, std::string_view name) const {
  return m_Tables.contains(KeyOf(rowTypeName, name));
}

DataTableBase* DataTableComponent::GetDataTable(std::string_view rowTypeName, std::string_view name) const {
  auto it = m_Tables.find(KeyOf(rowTypeName, name));
  return it == m_Tables.end() ? nullptr : it->second.get();
}

DataTableBase* DataTableComponent::CreateDataTable(std::string_view rowTypeName, std::string_view name) {
  if (!DataRowTypes::Has(rowTypeName)) {
    Log::Error("Data row type '{0}' is not registered.", rowTypeName);
    return nullptr;
  }
  const std::string key = KeyOf(rowTypeName, name);
  if (m_Tables.contains(key)) {
    Log::Error("Already exist data table '{0}'.", key);
    return nullptr;
  }
  auto table = std::make_unique<DataTableBase>(std::string(rowTypeName), std::string(name));
  // Taken before the unique_ptr moves into the map; the move changes the owner, not the object's
  // address.
  DataTableBase* raw = table.get();
  m_Tables.emplace(key, std::move(table));
  return raw;
}

bool DataTableComponent::DestroyDataTable(std::string_view rowTypeName, std::string_view name) {
  auto it = m_Tables.find(KeyOf(rowTypeName, name));
  if (it == m_Tables.end()) return false;
  // Destroys the table and its rows, so pointers obtained from GetDataTable or GetDataRow dangle
  // from here on. A read still under way finds m_Alive expired and drops its result.
  m_Tables.erase(it);
  return true;
}

void DataTableComponent::RegisterType() {
  engine::ComponentTypes::Register<DataTableComponent>("framework.DataTableComponent");
}

}  // namespace framework
