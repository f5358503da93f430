#pragma once
// Comma-separated tables of text cells for the scripts: quoted fields may hold commas, doubled quotes and
// line breaks; lines beginning with "#" are comments.
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace HuntGame {

// A query on a table that is missing, empty or indexed past its end.
class CsvError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CSVLoader {
 public:
  using Rows = std::vector<std::vector<std::string>>;

  // A byte-order mark picks its own encoding (and is dropped); otherwise `encoding` names it ("UTF-8",
  // "GBK", anything iconv knows). Bytes that do not decode become U+FFFD, with one warning per file.
  // A missing or unreadable file throws std::filesystem::filesystem_error, an unknown encoding
  // std::invalid_argument; the earlier table then stays.
  void ReadFile(const std::string& fileName, const std::string& encoding);
  void ReadUTF8File(const std::string& fileName);
  void ReadGBKFile(const std::string& fileName);

  int GetRows() const;
  int GetCols() const;
  int GetFirstIndexAtCol(std::string_view str, int col) const;
  int GetFirstIndexAtRow(std::string_view str, int row) const;
  std::vector<int> GetIndexsAtCol(std::string_view str, int col) const;
  std::vector<int> GetIndexsAtRow(std::string_view str, int row) const;
  std::string GetValueAt(int col, int row) const;

  // A copy of the whole table; nothing before a file was read.
  std::optional<Rows> CopyTable() const;

  // Every cell's text in one buffer: a table of many small cells costs no allocation per cell.
  class Table {
   public:
    std::size_t rows() const { return m_RowEnds.size(); }
    std::size_t RowSize(std::size_t row) const { return m_RowEnds[row] - RowStart(row); }
    std::string_view Cell(std::size_t row, std::size_t col) const {
      const std::size_t i = RowStart(row) + col;
      const std::size_t begin = i == 0 ? 0 : m_CellEnds[i - 1];
      return std::string_view(m_Text).substr(begin, m_CellEnds[i] - begin);
    }

    std::string& text() { return m_Text; }
    void EndCell() { m_CellEnds.push_back(m_Text.size()); }
    void EndRow() { m_RowEnds.push_back(m_CellEnds.size()); }

   private:
    std::size_t RowStart(std::size_t row) const { return row == 0 ? 0 : m_RowEnds[row - 1]; }
    std::string m_Text;
    std::vector<std::size_t> m_CellEnds;
    std::vector<std::size_t> m_RowEnds;
  };

 private:
  // The decoded text of the file being read, consumed line by line.
  struct TextReader {
    std::string text;
    std::size_t pos = 0;
    std::size_t line = 0;
    bool ReadLine(std::string_view& out, bool& hasQuote);
  };

  // Appends the next record as a row of `table`; false at the end of the file.
  bool readCSVNextRecord(Table& table);

  void CheckTable() const;
  void CheckRows() const;
  // The list's own index error for a negative index or a short row.
  std::string_view CellAt(int row, int col) const;

  TextReader inStream;
  std::optional<Table> table;
  std::string m_FileName;
  std::string m_Record;
};

}  // namespace HuntGame
