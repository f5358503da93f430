#pragma once
// A spreadsheet read into memory: sheets of cells, each cell empty or holding one value.
#include <cstddef>
#include <map>
#include <string>
#include <utility>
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

// Only cells holding a value are stored, so one stray value far down or right costs one cell, not the grid
// up to it.
class Sheet {
 public:
  std::string name;

  Sheet() = default;
  explicit Sheet(std::string name) : name(std::move(name)) {}
  // From dense rows, row 0 first; their empty cells are not stored, but they count for the extent.
  Sheet(std::string name, const std::vector<std::vector<Cell>>& rows);

  // Rows and columns count from 0. An empty cell clears the place; the extent never shrinks.
  void Set(std::size_t row, std::size_t column, Cell cell);
  // The empty cell where nothing is stored.
  const Cell& At(std::size_t row, std::size_t column) const;

  // The extent from A1: as far as the rows given to the constructor and the values set since reach. For a
  // sheet read from a file, one past the last row and the last column that hold a value.
  std::size_t RowCount() const { return m_Rows; }
  std::size_t ColumnCount() const { return m_Columns; }
  std::size_t StoredCount() const { return m_Cells.size(); }

  // The used range as dense rows of equal length; for sheets known to be small.
  std::vector<std::vector<Cell>> Rows() const;

 private:
  // Keyed by (row, column), so iteration runs row by row.
  std::map<std::pair<std::size_t, std::size_t>, Cell> m_Cells;
  std::size_t m_Rows = 0;
  std::size_t m_Columns = 0;
};

struct Workbook {
  // In workbook order.
  std::vector<Sheet> sheets;
};

}  // namespace HuntGame
