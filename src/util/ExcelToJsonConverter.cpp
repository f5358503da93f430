/*
 * Turns the first sheet of a workbook into one compact JSON file. Convert checks the name and type
 * rows and copies the records into textListData, ToJson converts them cell by cell, and JsonToFile
 * writes the finished text. The cell converters throw BadCell with just a reason, and ToJson adds
 * the file, sheet and position. textListData is static: it is cleared at the start of a conversion
 * and keeps its rows afterwards, so two conversions must not run at once.
 */
#include "util/ExcelToJsonConverter.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "util/NumberFormat.h"
#include "util/XlsxReader.h"

namespace HuntGame {
namespace {

using Json = nlohmann::ordered_json;

// Why one cell cannot take its column's type; placed by the caller.
struct BadCell {
  std::string reason;
};

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Makes one pass from the left and does not rescan what the removal joins together, so taking "//"
// out of "///int" leaves "/int". The part must not be empty, since an empty match would never
// advance.
std::string RemoveAll(std::string_view text, std::string_view part) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text.substr(i, part.size()) == part) {
      i += part.size();
    } else {
      out.push_back(text[i++]);
    }
  }
  return out;
}

std::string ColumnLetters(int column) {
  std::string out;
  // Letters count from 1 with no zero digit, hence the n - 1. Column 27 starts as n = 28: 27 % 26
  // = 1 gives B, then n = 27 / 26 = 1 gives A in front, so "AB".
  for (int n = column + 1; n > 0; n = (n - 1) / 26) out.insert(out.begin(), static_cast<char>('A' + (n - 1) % 26));
  return out;
}

std::string Where(const std::string& fileName, const std::string& sheet, int row, int column, const std::string& name) {
  return fileName + ": sheet \"" + sheet + "\", row " + std::to_string(row + 1) + ", column " + ColumnLetters(column) +
         " (" + name + ")";
}

// These names must match the branches of ConvertCell: a type added only here would pass the header
// check and then fail at its first cell.
bool KnownType(std::string_view type) {
  for (const char* t : {"int", "double", "bool", "string", "int[]", "double[]", "string[]"})
    if (type == t) return true;
  return false;
}

// Amounts in sheets are decimal, so halves go to the even neighbour as the game rounds everywhere.
double RoundHalfEven(double d) {
  // An exact half is halved, rounded and doubled, which lands on an even number: 2.5 gives 2 *
  // round(1.25) = 2, and 3.5 gives 2 * round(1.75) = 4.
  if (std::fabs(d - std::trunc(d)) == 0.5) return 2.0 * std::round(d / 2.0);
  return std::round(d);
}

std::int32_t ToInt(double d) {
  const double r = RoundHalfEven(d);
  // The range is checked after rounding, because that can cross the limit: 2147483647.4 is
  // accepted, while 2147483647.5 rounds to 2147483648 and is refused. The check has to come before
  // the cast, which is undefined for a value that does not fit.
  if (!std::isfinite(r) || r < -2147483648.0 || r > 2147483647.0) {
    throw BadCell{NumberFormat::FormatRoundTrip(d) + " is out of range for int"};
  }
  return static_cast<std::int32_t>(r);
}

std::int32_t ParseIntText(const std::string& text) {
  std::int32_t v = 0;
  if (!NumberFormat::ParseInt32(text, v)) throw BadCell{"\"" + text + "\" is not an int"};
  return v;
}

double ParseDoubleText(const std::string& text) {
  double v = 0;
  if (!NumberFormat::ParseDouble(text, v) || !std::isfinite(v)) throw BadCell{"\"" + text + "\" is not a double"};
  return v;
}

std::string TrimAscii(std::string_view s) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return std::string(s);
}

// Folds ASCII letters only, so the result does not depend on the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

Json ConvertArray(const Cell& cell, const std::string& type) {
  const std::string* text = cell.text();
  if (text == nullptr) {
    const char* found = cell.number() ? "a number" : cell.boolean() ? "a bool" : "an empty cell";
    throw BadCell{type + " needs text, found " + found};
  }
  // Brackets are dropped wherever they stand, so "[1,2]" and "1,2" read alike and "[[1,2],[3]]"
  // flattens to 1, 2, 3.
  const std::string rest = RemoveAll(RemoveAll(*text, "["), "]");
  Json out = Json::array();
  // "[]" and empty text give an empty array; without this return the loop would see one empty
  // element.
  if (rest.empty()) return out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = rest.find(',', start);
    const std::string part = rest.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (type == "int[]") {
      out.push_back(ParseIntText(part));
    } else if (type == "double[]") {
      out.push_back(ParseDoubleText(part));
    } else {
      // Strings are kept as they stand, spaces included: "a, b," gives "a", " b" and a last empty
      // string.
      out.push_back(part);
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

Json ConvertCell(const Cell& cell, const std::string& type) {
  if (const CellError* e = cell.error()) throw BadCell{"error value " + e->code};
  // Arrays branch off before the empty-cell rule below, so an empty cell in an array column is an
  // error, not a 0.
  if (type == "int[]" || type == "double[]" || type == "string[]") return ConvertArray(cell, type);
  // An empty cell reads as the number 0.
  const Cell zero{0.0};
  const Cell& c = cell.isNull() ? zero : cell;
  const double* number = c.number();
  const bool* boolean = c.boolean();
  const std::string* text = c.text();
  if (type == "int") {
    if (number) return ToInt(*number);
    if (boolean) return *boolean ? 1 : 0;
    // Errors, empty cells, numbers and bools are dealt with by now, so the text pointer is
    // expected to be set; the double and bool branches rely on the same order.
    return ParseIntText(*text);
  }
  if (type == "double") {
    // JSON has no NaN or infinity; the library would quietly write null.
    if (number && !std::isfinite(*number)) {
      throw BadCell{NumberFormat::FormatRoundTrip(*number) + " is not a finite double"};
    }
    if (number) return *number;
    if (boolean) return *boolean ? 1.0 : 0.0;
    return ParseDoubleText(*text);
  }
  if (type == "bool") {
    if (boolean) return *boolean;
    if (number) return *number != 0.0;
    const std::string t = TrimAscii(*text);
    if (EqualsIgnoreCase(t, "true")) return true;
    if (EqualsIgnoreCase(t, "false")) return false;
    throw BadCell{"\"" + *text + "\" is not a bool"};
  }
  if (type == "string") {
    if (cell.isNull()) return "0";
    return c.ToText();
  }
  throw BadCell{"unknown type \"" + type + "\""};
}

}  // namespace

std::vector<ExcelToJsonConverter::DataRow> ExcelToJsonConverter::textListData;

std::string& ExcelToJsonConverter::OUTPUT_TXT_FILE_PATH() {
  // Built on the first call, so the data path is not asked for during static initialisation. A
  // replacement value needs its trailing slash, because GetWinSavePath simply appends the file
  // name.
  static std::string path = engine::Application::dataPath() + "/_GameAssets/Resources/JsonData/";
  return path;
}

namespace {

std::string Convert(const Workbook& dataSet, const std::string& fileName) {
  auto& textListData = ExcelToJsonConverter::textListData;
  textListData.clear();
  if (dataSet.sheets.empty()) throw ConversionError(fileName + ": the workbook has no sheet");
  const Sheet& sheet = dataSet.sheets.front();
  const auto sheetError = [&](const std::string& why) {
    return ConversionError(fileName + ": sheet \"" + sheet.name + "\": " + why);
  };
  const int records = static_cast<int>(sheet.RowCount());
  const int fields = static_cast<int>(sheet.ColumnCount());
  const auto at = [&](int row, int column) -> const Cell& {
    return sheet.At(static_cast<std::size_t>(row), static_cast<std::size_t>(column));
  };
  if (records == 0) throw sheetError("the sheet is empty");
  if (records < 2) throw sheetError("there is no type row");

  std::vector<std::string> names;
  ExcelToJsonConverter::TypeMap types;
  for (int f = 0; f < fields; ++f) {
    const std::string name = at(0, f).ToText();
    const std::string type = RemoveAll(at(1, f).ToText(), "//");
    // Checked for every column, even one marked "**", because emplace would silently keep the
    // first type and both columns would write the same JSON key.
    if (types.count(name) != 0) {
      throw ConversionError(Where(fileName, sheet.name, 0, f, name) + ": duplicate column name");
    }
    // A "**" column may hold anything in its type row, since ToJson skips it before looking at the
    // type.
    if (!Contains(name, "**") && !KnownType(type)) {
      throw ConversionError(Where(fileName, sheet.name, 1, f, name) + ": unknown type \"" +
                            type + "\"");
    }
    names.push_back(name);
    types.emplace(name, type);
  }

  // Starts at the type row, not after it. A "//" in that row's first cell keeps it out of the
  // records, and it is stripped from the type name above, so "//int" serves as both marker and
  // type.
  for (int r = 1; r < records; ++r) {
    if (Contains(at(r, 0).ToText(), "//")) continue;
    ExcelToJsonConverter::DataRow row;
    row.values.reserve(static_cast<std::size_t>(fields));
    for (int f = 0; f < fields; ++f) {
      // The sheet position travels with each value, because skipped comment rows make the index in
      // textListData differ from the sheet row.
      row.values.push_back({names[static_cast<std::size_t>(f)], r, f, at(r, f)});
    }
    textListData.push_back(std::move(row));
  }
  return ExcelToJsonConverter::ToJson(textListData, fileName, types, sheet.name);
}

}  // namespace

std::string ExcelToJsonConverter::ReadData(const std::string& path) {
  // Only the last part of the path is passed on, so the workbook's folder has no influence on
  // where the JSON goes.
  return LoadData(XlsxReader::Read(path), std::filesystem::path(path).filename().string());
}

std::string ExcelToJsonConverter::LoadData(const Workbook& dataSet, const std::string& fileName) {
  return Convert(dataSet, fileName);
}

void ExcelToJsonConverter::ReadDataForDefaultConfig(const std::string&) {}

void ExcelToJsonConverter::LoadDataForCrosswise(const Workbook&, const std::string&) {}

std::string ExcelToJsonConverter::ToJson(const std::vector<DataRow>& rows, const std::string& fileName,
                                         const TypeMap& dataTypeDict, const std::string& sheetName) {
  // Each object is written as soon as it is built, so a long sheet never holds a second tree of itself.
  std::string json = "[";
  for (const DataRow& row : rows) {
    Json object = Json::object();
    for (const DataValue& v : row.values) {
      if (Contains(v.key, "**")) continue;
      const auto type = dataTypeDict.find(v.key);
      try {
        if (type == dataTypeDict.end()) throw BadCell{"the column has no type"};
        // The ordered JSON type keeps keys as inserted, so fields follow the sheet's column order.
        object[v.key] = ConvertCell(v.cell, type->second);
      } catch (const BadCell& bad) {
        throw ConversionError(Where(fileName, sheetName, v.row, v.column, v.key) + ": " + bad.reason);
      }
    }
    // The text is longer than "[" once a record has been added, even an empty "{}", so this puts
    // commas only between records.
    if (json.size() > 1) json += ',';
    try {
      // The strict handler throws on text that is not valid UTF-8, which is reported for the sheet
      // as a whole since the failing cell is not known here.
      json += object.dump(-1, ' ', false, Json::error_handler_t::strict);
    } catch (const Json::type_error& e) {
      throw ConversionError(fileName + ": sheet \"" + sheetName + "\": " + e.what());
    }
  }
  json += ']';
  const std::string path = GetWinSavePath(RemoveAll(fileName, ".xlsx"));
  // Reached only after every row has converted, so a bad cell leaves an existing JSON file as it
  // was.
  JsonToFile(path, json);
  return path;
}

std::string ExcelToJsonConverter::GetWinSavePath(const std::string& fileName) {
  return OUTPUT_TXT_FILE_PATH() + fileName + ".json";
}

void ExcelToJsonConverter::JsonToFile(const std::string& fileName, const std::string& json) {
  namespace fs = std::filesystem;
  const fs::path target(fileName);
  if (target.has_parent_path()) fs::create_directories(target.parent_path());
  // The temporary file sits in the target's own folder, which keeps the rename within one file
  // system.
  const fs::path temp(fileName + ".tmp");
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(json.data(), static_cast<std::streamsize>(json.size()));
    // Closing flushes the buffer, so the stream is tested only afterwards; the one test covers a
    // failed open, write or flush.
    out.close();
    if (!out) {
      std::error_code ignored;
      // The error_code form does not throw, so a failed clean-up cannot replace the write error
      // reported next.
      fs::remove(temp, ignored);
      throw fs::filesystem_error("cannot write the JSON file", temp, std::make_error_code(std::errc::io_error));
    }
  }
  fs::rename(temp, target);
  engine::Debug::LogError("转化完成");
}

}  // namespace HuntGame
