/*
 * Keeps a sheet as a sparse map of non-empty cells beside an extent that only grows, and renders
 * cells as text. The dense-row constructor feeds its cells through Set, and Rows rebuilds the full
 * grid from the map.
 */
#include "util/Workbook.h"

#include <algorithm>

#include "util/NumberFormat.h"

namespace HuntGame {

std::string Cell::ToText() const {
  if (const double* d = number()) return NumberFormat::FormatRoundTrip(*d);
  if (const bool* b = boolean()) return *b ? "True" : "False";
  if (const std::string* t = text()) return *t;
  if (const CellError* e = error()) return e->code;
  return {};
}

Sheet::Sheet(std::string name_, const std::vector<std::vector<Cell>>& rows) : name(std::move(name_)) {
  // Set ignores empty cells, so the extent is also taken from the row sizes; otherwise trailing
  // empty rows and columns would not count.
  m_Rows = rows.size();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    m_Columns = std::max(m_Columns, rows[r].size());
    for (std::size_t c = 0; c < rows[r].size(); ++c) Set(r, c, rows[r][c]);
  }
}

void Sheet::Set(std::size_t row, std::size_t column, Cell cell) {
  if (cell.isNull()) {
    m_Cells.erase({row, column});
    return;
  }
  m_Cells[{row, column}] = std::move(cell);
  m_Rows = std::max(m_Rows, row + 1);
  m_Columns = std::max(m_Columns, column + 1);
}

const Cell& Sheet::At(std::size_t row, std::size_t column) const {
  // One shared empty cell lets At answer a reference without inserting into the map.
  static const Cell kEmpty;
  const auto it = m_Cells.find({row, column});
  return it == m_Cells.end() ? kEmpty : it->second;
}

std::vector<std::vector<Cell>> Sheet::Rows() const {
  std::vector<std::vector<Cell>> rows(RowCount(), std::vector<Cell>(m_Columns));
  for (const auto& [place, cell] : m_Cells) rows[place.first][place.second] = cell;
  return rows;
}

}  // namespace HuntGame
