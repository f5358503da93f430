#pragma once
// A spreadsheet read into memory: sheets of rows of cells, each cell empty or holding one value.
#include <string>
#include <variant>
#include <vector>

namespace HuntGame {

// An error value such as "#DIV/0!" or "#N/A", as the sheet cached it.
struct CellError {
  std::string code;
  bool operator==(const CellError&) const = default;
};

struct Cell {
  std::variant<std::monostate, double, bool, std::string, CellError> value;

  bool isNull() const { return std::holds_alternative<std::monostate>(value); }
  const double* number() const { return std::get_if<double>(&value); }
  const bool* boolean() const { return std::get_if<bool>(&value); }
  const std::string* text() const { return std::get_if<std::string>(&value); }
  const CellError* error() const { return std::get_if<CellError>(&value); }

  // As a text: numbers in shortest round-trip form, "True"/"False", the error code, "" when empty.
  std::string ToText() const;

  bool operator==(const Cell&) const = default;
};

struct Sheet {
  std::string name;
  // From A1 to the last row and column holding a value; every row has the same length.
  std::vector<std::vector<Cell>> rows;
};

struct Workbook {
  // In workbook order.
  std::vector<Sheet> sheets;
};

}  // namespace HuntGame
