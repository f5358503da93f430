/*
 * Starts data table loads by name and turns comma-separated text into engine value types. A load
 * splits the given name into a row class and an optional table name, checks that the class is
 * registered, creates the table and has it read its asset; a bad name is logged and nothing is
 * created. The parsers throw instead: IndexError for too few parts, FormatError for a part that
 * does not parse.
 */
#include "launch/DataTableExtension.h"

#include <array>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/framework/Log.h"
#include "util/FormatError.h"
#include "util/NumberFormat.h"

namespace HuntGame {
namespace {

// Empty parts are kept: "a,,b" gives three parts and an empty text gives one empty part, so
// names[0] below always exists. The parts are views into the text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

template <std::size_t N>
std::array<float, N> Floats(std::string_view value) {
  const std::vector<std::string_view> parts = Split(value, ',');
  // Only a shortage fails. "1,2,3" read with N = 2 gives 1 and 2, and the third part is never
  // parsed.
  if (parts.size() < N)
    throw engine::IndexError("'" + std::string(value) + "' has " + std::to_string(parts.size()) + " parts, " +
                             std::to_string(N) + " needed");
  std::array<float, N> out{};
  for (std::size_t i = 0; i < N; ++i)
    if (!NumberFormat::ParseSingle(parts[i], out[i]))
      throw FormatError("'" + std::string(parts[i]) + "' is not a number");
  return out;
}

}  // namespace

void DataTableExtension::LoadDataTable(framework::DataTableComponent& dataTableComponent,
                                       std::string_view dataTableName, std::string_view dataTableAssetName,
                                       const framework::UserData& userData) {
  if (dataTableName.empty()) {
    framework::Log::Warning("Data table name is invalid.");
    return;
  }
  const std::vector<std::string_view> names = Split(dataTableName, '_');
  if (names.size() > 2) {
    framework::Log::Warning("Data table name is invalid.");
    return;
  }
  // "Hero_Boss" gives the prefix plus "Hero" as the class and "Boss" as the table's name; plain
  // "Hero" gives the same class and an empty name.
  const std::string rowClassName = std::string(DataRowClassPrefixName) + std::string(names[0]);
  if (!framework::DataRowTypes::Has(rowClassName)) {
    framework::Log::Warning("Can not get data row type with class name '{0}'.", rowClassName);
    return;
  }
  const std::string_view name = names.size() > 1 ? names[1] : std::string_view();
  framework::DataTableBase* table = dataTableComponent.CreateDataTable(rowClassName, name);
  if (table != nullptr) table->ReadData(std::string(dataTableAssetName), 100, userData);
}

engine::Color32 DataTableExtension::ParseColor32(std::string_view value) {
  const std::vector<std::string_view> parts = Split(value, ',');
  if (parts.size() < 4)
    throw engine::IndexError("'" + std::string(value) + "' has " + std::to_string(parts.size()) + " parts, 4 needed");
  std::array<std::uint8_t, 4> bytes{};
  for (std::size_t i = 0; i < 4; ++i) {
    std::int32_t n = 0;
    // The range is checked on the 32-bit value, before the cast: narrowing first would turn 256
    // into 0 and -1 into 255.
    if (!NumberFormat::ParseInt32(parts[i], n) || n < 0 || n > 255)
      throw FormatError("'" + std::string(parts[i]) + "' is not a byte");
    bytes[i] = static_cast<std::uint8_t>(n);
  }
  return engine::Color32(bytes[0], bytes[1], bytes[2], bytes[3]);
}

engine::Color DataTableExtension::ParseColor(std::string_view value) {
  const auto f = Floats<4>(value);
  return engine::Color(f[0], f[1], f[2], f[3]);
}

engine::Quaternion DataTableExtension::ParseQuaternion(std::string_view value) {
  const auto f = Floats<4>(value);
  return engine::Quaternion(f[0], f[1], f[2], f[3]);
}

engine::Rect DataTableExtension::ParseRect(std::string_view value) {
  const auto f = Floats<4>(value);
  return engine::Rect(f[0], f[1], f[2], f[3]);
}

engine::Vector2 DataTableExtension::ParseVector2(std::string_view value) {
  const auto f = Floats<2>(value);
  return engine::Vector2(f[0], f[1]);
}

engine::Vector3 DataTableExtension::ParseVector3(std::string_view value) {
  const auto f = Floats<3>(value);
  return engine::Vector3(f[0], f[1], f[2]);
}

engine::Vector4 DataTableExtension::ParseVector4(std::string_view value) {
  const auto f = Floats<4>(value);
  return engine::Vector4(f[0], f[1], f[2], f[3]);
}

}  // namespace HuntGame
