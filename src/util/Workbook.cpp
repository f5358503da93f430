#include "util/Workbook.h"

#include "util/NumberFormat.h"

namespace HuntGame {

std::string Cell::ToText() const {
  if (const double* d = number()) return NumberFormat::FormatRoundTrip(*d);
  if (const bool* b = boolean()) return *b ? "True" : "False";
  if (const std::string* t = text()) return *t;
  if (const CellError* e = error()) return e->code;
  return {};
}

}  // namespace HuntGame
