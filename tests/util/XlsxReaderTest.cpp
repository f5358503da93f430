/*
 * Builds small xlsx workbooks in memory, zips them into a temporary directory and checks what the
 * reader makes of them. Book supplies the fixed parts around a main sheet, Sheet wraps row markup
 * into a worksheet, and WriteZip packs the parts and returns the path. The tests compare the
 * resulting cells, the JSON produced by the converter, or the exact text of the error. Files are
 * read by path or, once loaded, as bytes with a name to show in errors.
 */
#include "util/XlsxReader.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "support/TempDir.h"
#include "util/ExcelToJsonConverter.h"

namespace HuntGame {
namespace {

using Parts = std::vector<std::pair<std::string, std::string>>;

// The entry point of the package: it leads to xl/workbook.xml.
const char* kRootRels =
    R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
    R"(</Relationships>)";

// Two sheets; the first in workbook order lives in sheet7.xml, the second in sheet1.xml.
const char* kWorkbook =
    R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<sheets><sheet name="Main" sheetId="2" r:id="rId9"/><sheet name="Second" sheetId="1" r:id="rId1"/></sheets></workbook>)";

// One sheet target is relative to xl/ and the other starts at the package root with a slash; both
// forms have to resolve. The sheets are found by relationship id, not by the number in the file
// name.
const char* kWorkbookRels =
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(<Relationship Id="rId9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/sheet7.xml"/>)"
    R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)"
    R"(</Relationships>)";

// Cells refer to these by zero-based index. Entry 1 joins its runs to "Grey wolf" and leaves out
// the phonetic text. Entry 2 keeps its outer spaces. In entry 3, _x000D_ is a carriage return,
// while _x005F_ is an escaped underscore, so what follows stays as the literal text _x0041_.
const char* kShared =
    R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<si><t>plain</t></si>)"
    R"(<si><r><t xml:space="preserve">Grey </t></r><r><rPr><b/></rPr><t>wolf</t></r><rPh sb="0" eb="1"><t>ウルフ</t></rPh><phoneticPr fontId="1"/></si>)"
    R"(<si><t xml:space="preserve"> padded </t></si>)"
    R"(<si><t>a_x000D_b_x005F_x0041_</t></si>)"
    R"(</sst>)";

// A prefix applies to the wrapper elements only; the rows go in as given. The declared dimension
// A1:Z100 is far larger than the cells in these tests, so a reader that trusted it would return
// too wide a range.
std::string Sheet(const std::string& rows, const std::string& prefix = "") {
  const std::string p = prefix.empty() ? "" : prefix + ":";
  const std::string ns = prefix.empty() ? "xmlns" : "xmlns:" + prefix;
  return "<" + p + "worksheet " + ns + R"(="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" +
         "<" + p + R"(dimension ref="A1:Z100"/>)" + "<" + p + "sheetData>" + rows + "</" + p + "sheetData></" + p +
         "worksheet>";
}

// The order of the parts matters: FailuresNameThePart removes the main sheet by its index, 4.
Parts Book(const std::string& mainSheet) {
  return {{"_rels/.rels", kRootRels},
          {"xl/workbook.xml", kWorkbook},
          {"xl/_rels/workbook.xml.rels", kWorkbookRels},
          {"xl/sharedStrings.xml", kShared},
          {"xl/worksheets/sheet7.xml", mainSheet},
          {"xl/worksheets/sheet1.xml", Sheet(R"(<row r="1"><c r="A1"><v>99</v></c></row>)")}};
}

// Always writes book.xlsx, and ZIP_TRUNCATE discards an earlier one, so a test that needs two
// workbooks in one directory must read the first before writing the second.
std::string WriteZip(const testsupport::TempDir& dir, const Parts& parts) {
  const std::string path = (dir.path() / "book.xlsx").string();
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  EXPECT_NE(zip, nullptr);
  for (const auto& [name, data] : parts) {
    // The final 0 tells libzip not to take over the buffer. It is read only when the archive is
    // closed, so parts must stay alive until then.
    zip_source_t* src = zip_source_buffer(zip, data.data(), data.size(), 0);
    zip_file_add(zip, name.c_str(), src, ZIP_FL_ENC_UTF_8);
  }
  // Closing is what writes the file; before this there is nothing complete to read at path.
  EXPECT_EQ(zip_close(zip), 0);
  return path;
}

Cell N(double d) { return Cell{d}; }
Cell T(std::string s) { return Cell{std::move(s)}; }

TEST(XlsxReader, SparseCellsPlacedByReferenceAndUsedRange) {
  testsupport::TempDir dir;
  // Row 2 has no r and follows row 1; cells without r follow the previous cell; a styled empty cell and the
  // dimension do not widen the range.
  const auto book = XlsxReader::Read(WriteZip(dir, Book(Sheet(
      R"(<row r="1"><c r="B1"><v>1</v></c><c><v>2</v></c></row>)"
      R"(<row><c r="A2" t="s"><v>0</v></c></row>)"
      R"(<row r="4"><c r="D4"><f>1+1</f><v>2</v></c><c r="F4" s="3"/></row>)"
      R"(<row r="9" spans="1:26"><c r="Z9" s="1"/></row>)"))));
  ASSERT_EQ(book.sheets.size(), 2u);
  const auto& s = book.sheets[0];
  EXPECT_EQ(s.name, "Main");
  const Cell e{};
  // Values reach from A1 to D4, so the result is a full 4 by 4 grid with gaps filled by empty
  // cells. The styled but empty F4 and Z9 do not count. The cell without a reference after B1
  // becomes C1.
  const std::vector<std::vector<Cell>> expected = {
      {e, N(1), N(2), e}, {T("plain"), e, e, e}, {e, e, e, e}, {e, e, e, N(2)}};
  EXPECT_EQ(s.Rows(), expected);
  EXPECT_EQ(book.sheets[1].name, "Second");
  EXPECT_EQ(book.sheets[1].Rows(), (std::vector<std::vector<Cell>>{{N(99)}}));

  // One stray value in the last cell a sheet can have costs one cell, not the grid up to it.
  const auto far = XlsxReader::Read(WriteZip(dir, Book(Sheet(
      R"(<row r="1"><c r="A1"><v>1</v></c></row><row r="1048576"><c r="XFD1048576"><v>7</v></c></row>)"))));
  // The range spans over 17 billion positions, yet only the two cells with values may be stored.
  // At takes zero-based indexes, so XFD1048576 is (1048575, 16383), and an unfilled position
  // inside the range reads as empty.
  const auto& f = far.sheets[0];
  EXPECT_EQ(f.RowCount(), 1048576u);
  EXPECT_EQ(f.ColumnCount(), 16384u);
  EXPECT_EQ(f.StoredCount(), 2u);
  EXPECT_EQ(f.At(1048575, 16383), N(7));
  EXPECT_EQ(f.At(1048575, 0), e);
}

TEST(XlsxReader, CellTypes) {
  testsupport::TempDir dir;
  const auto book = XlsxReader::Read(WriteZip(dir, Book(Sheet(
      R"(<row r="1">)"
      R"(<c r="A1" t="s"><v>1</v></c>)"
      R"(<c r="B1" t="s"><v>2</v></c>)"
      R"(<c r="C1" t="inlineStr"><is><r><t>in</t></r><r><t>line</t></r></is></c>)"
      R"(<c r="D1" t="str"><f>"x"&amp;"y"</f><v>xy</v></c>)"
      R"(<c r="E1" t="b"><v>1</v></c>)"
      R"(<c r="F1" t="e"><f>1/0</f><v>#DIV/0!</v></c>)"
      R"(<c r="G1" t="n"><v>-1.5E-3</v></c>)"
      R"(<c r="H1" t="s"><v>3</v></c>)"
      R"(<c r="I1" t="str"><f>A1</f></c>)"
      // Written by libraries that never calculate: empty, like no cached value at all.
      R"(<c r="J1"><f>G1*2</f><v></v></c>)"
      R"(<c r="K1" t="str"><f>A1</f><v/></c>)"
      R"(</row>)", "x"))));
  // Kept in a variable because row below refers into it.
  const auto rows = book.sheets[0].Rows();
  const auto& row = rows.at(0);
  // The row ends at H: I1, J1 and K1 are formulas without a cached value, so they are empty and do
  // not widen the range.
  ASSERT_EQ(row.size(), 8u);
  EXPECT_EQ(row[0], T("Grey wolf"));
  EXPECT_EQ(row[1], T(" padded "));
  EXPECT_EQ(row[2], T("inline"));
  EXPECT_EQ(row[3], T("xy"));
  EXPECT_EQ(row[4], Cell{true});
  EXPECT_EQ(row[5], Cell{CellError{"#DIV/0!"}});
  EXPECT_EQ(row[6], N(-0.0015));
  EXPECT_EQ(row[7], T("a\rb_x0041_"));
}

// As common writing libraries leave it: the formula's cached value is empty, and the converter reads 0.
TEST(XlsxReader, UncalculatedFormulaConvertsToZero) {
  testsupport::TempDir dir;
  const std::string path = WriteZip(dir, Book(Sheet(
      R"(<row r="1"><c r="A1" t="inlineStr"><is><t>id</t></is></c>)"
      R"(<c r="B1" t="inlineStr"><is><t>level</t></is></c></row>)"
      R"(<row r="2"><c r="A2" t="inlineStr"><is><t>//int</t></is></c>)"
      R"(<c r="B2" t="inlineStr"><is><t>int</t></is></c></row>)"
      R"(<row r="3"><c r="A3"><v>1</v></c><c r="B3"><f>A3*10</f><v></v></c></row>)")));
  // Must be set before ReadData, which writes its output there under the workbook's base name,
  // book.xlsx becoming book.json.
  ExcelToJsonConverter::OUTPUT_TXT_FILE_PATH() = dir.path().string() + "/";
  EXPECT_EQ(ExcelToJsonConverter::ReadData(path), dir.path().string() + "/book.json");
  // The first row gives the field names, the second the types and the third the data. Nothing
  // computes A3*10, so level comes out as 0.
  EXPECT_EQ(dir.Read("book.json"), R"([{"id":1,"level":0}])");
}

TEST(XlsxReader, BytesReadLikeFiles) {
  testsupport::TempDir dir;
  const std::string path = WriteZip(dir, Book(Sheet(R"(<row r="1"><c r="A1"><v>5</v></c></row>)")));
  // Binary mode matters: on platforms that translate line ends, text mode would corrupt the
  // archive.
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(XlsxReader::ReadBytes(bytes, "mem.xlsx").sheets[0].Rows(), (std::vector<std::vector<Cell>>{{N(5)}}));
}

TEST(XlsxReader, FailuresNameThePart) {
  testsupport::TempDir dir;
  struct Case {
    const char* name;
    Parts parts;
    std::string message;
  };
  // The shared table has four entries, 0 to 3, so index 7 is out of range.
  Parts noShared = Book(Sheet(R"(<row r="1"><c r="A1" t="s"><v>7</v></c></row>)"));
  // The offset in the message counts from the start of the part: 11 + 11 + 5 characters of tags,
  // then "</", puts the mismatched name at 29.
  Parts brokenXml = Book("<worksheet><sheetData><row></sheetData>");
  Parts missing = Book("");
  missing.erase(missing.begin() + 4);
  Parts badRef = Book(Sheet(R"(<row r="1"><c r="1A"><v>1</v></c></row>)"));
  // A plain cell with an empty value is an error, unlike the formula cells in CellTypes.
  Parts emptyNumber = Book(Sheet(R"(<row r="1"><c r="A1"><v></v></c></row>)"));
  const std::vector<Case> cases = {
      {"shared index", noShared, "mem: xl/worksheets/sheet7.xml: cell A1: shared string index '7' out of range"},
      {"broken xml", brokenXml, "mem: xl/worksheets/sheet7.xml: Start-end tags mismatch at offset 29"},
      {"missing part", missing, "mem: missing part xl/worksheets/sheet7.xml"},
      {"bad reference", badRef, "mem: xl/worksheets/sheet7.xml: bad cell reference '1A'"},
      // Only a formula may leave its value empty.
      {"empty number", emptyNumber, "mem: xl/worksheets/sheet7.xml: cell A1: bad number ''"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteZip(dir, c.parts);
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
      XlsxReader::ReadBytes(bytes, "mem");
      // Reached only if nothing was thrown; without it a reader that accepted the bad workbook
      // would pass.
      ADD_FAILURE() << "no error";
    } catch (const XlsxError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  // Read puts the file's path in front of the message, where ReadBytes uses the name it was given.
  const std::string notZip = dir.Write("plain.xlsx", "just text").string();
  try {
    XlsxReader::Read(notZip);
    ADD_FAILURE() << "no error";
  } catch (const XlsxError& e) {
    EXPECT_EQ(std::string(e.what()), notZip + ": cannot open as a zip archive: Not a zip archive");
  }
}

}  // namespace
}  // namespace HuntGame
