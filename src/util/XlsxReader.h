#pragma once
// Reads .xlsx workbooks (a zip of XML parts) into cells: the package relationships lead to the workbook,
// its relationships to the sheets and the shared strings. Formulas give their cached values; one left
// empty, as writers that never calculate leave it, is an empty cell.
#include <stdexcept>
#include <string>
#include <string_view>

#include "util/Workbook.h"

namespace HuntGame {

// A workbook that cannot be read; the text names the archive or the part at fault.
class XlsxError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class XlsxReader {
 public:
  static Workbook Read(const std::string& path);
  // `name` stands for the archive in error texts.
  static Workbook ReadBytes(std::string_view bytes, std::string_view name);
};

}  // namespace HuntGame
