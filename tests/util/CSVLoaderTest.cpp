/*
 * Tests a CSV loader by writing small files to a temporary directory, reading them and comparing
 * the resulting table or the logged warnings. A slow second reader in the model namespace spells
 * out the same record and field rules; fixed cases check both readers against written answers, and
 * random text then checks them against each other. The remaining tests cover encodings, failed
 * reads, lookups by row or column, and the error that each kind of bad query raises.
 */
#include "util/CSVLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace HuntGame {
namespace {

using Rows = std::vector<std::vector<std::string>>;
using engine::ELogLevel;

// The record and field rules written out literally, as whole-text replacements and a fresh split of the
// rest per field. The loader computes the same answers in one pass; this model checks it on random text.
namespace model {

// Scans left to right without overlap, so removing doubled quotes from three quotes leaves one.
// The search text must not be empty, or the scan would stay in place for ever; callers pass two or
// three characters.
std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to) {
  std::string out;
  std::size_t i = 0;
  while (i < s.size()) {
    if (s.substr(i, from.size()) == from) {
      out.append(to);
      i += from.size();
    } else {
      out.push_back(s[i++]);
    }
  }
  return out;
}

bool HasQuote(std::string_view s) { return s.find('"') != std::string_view::npos; }

// Tells whether the lines gathered so far form a whole record or a quoted field is still open.
// With a comma present, doubled quotes and quote-comma-quote joints are removed first, and the
// last quote left decides: at the start or right after a comma it opens a field. So 1,"first is
// open, and adding a line second",2 closes it.
bool Complete(const std::string& s) {
  if (s.find(',') != std::string::npos) {
    const std::string t = ReplaceAll(s, "\"\"", "");
    if (!HasQuote(t)) return true;
    if (t.rfind('"') == 0) return false;
    const std::string u = ReplaceAll(t, "\",\"", "");
    if (!HasQuote(u)) return true;
    const std::size_t last = u.rfind('"');
    return !(last == 0 || u[last - 1] == ',');
  }
  // Without a comma the count decides: an even number of quotes is complete, which also covers the
  // empty string before s[0] is read. An odd number stays open unless the text starts with a quote
  // and an unpaired one follows, as in "a"b".
  const auto quotes = std::count(s.begin(), s.end(), '"');
  if (quotes % 2 == 0) return true;
  if (s[0] != '"' || s == "\"" || !HasQuote(ReplaceAll(s.substr(1), "\"\"", ""))) return false;
  return true;
}

// Handles a quoted field with text after its closing quote: the opening quote and the next one go,
// later ones stay. So "ab"c gives abc, and "a"b" gives ab". The argument must start with a quote.
std::string DropOpen(const std::string& a) {
  std::string out = a.substr(1);
  const auto q = out.find('"');
  if (q != std::string::npos) out.erase(q, 1);
  return out;
}

// Field, rest, and whether the rest was a lone comma.
std::string Atom(const std::string& text, std::string& rest, bool& loneComma) {
  // Splits at every comma, quoted or not; the loop below joins pieces again until they make a
  // field. For "a,b",y the piece "a is still open, so b" is added and the field becomes a,b.
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t c = text.find(',', from);
    parts.push_back(text.substr(from, c == std::string::npos ? std::string::npos : c - from));
    if (c == std::string::npos) break;
    from = c + 1;
  }
  std::string acc;
  std::string field;
  for (std::size_t i = 0;; ++i) {
    // The pieces ran out while the field was open, so it takes the whole remaining text without
    // its opening quote.
    if (i == parts.size()) {
      field = ReplaceAll(acc.substr(1), "\"\"", "\"");
      break;
    }
    acc = acc.empty() ? parts[i] : acc + "," + parts[i];
    const auto quotes = std::count(acc.begin(), acc.end(), '"');
    // A field that does not begin with a quote ends at the first comma, and quotes inside it are
    // plain text: ab"c stays as it is.
    if (!HasQuote(acc) || acc[0] != '"') {
      field = acc;
      break;
    }
    if (quotes % 2 == 1) {
      // Still open when nothing but doubled quotes follows the opening one, so the next piece is
      // needed. Any single quote further on settles the field here.
      if (acc == "\"" || !HasQuote(ReplaceAll(acc.substr(1), "\"\"", ""))) continue;
      field = DropOpen(acc);
      break;
    }
    if (acc.back() == '"') {
      // Quotes alone, two or four of them, make an empty field. Otherwise the outer pair is
      // dropped and doubled quotes inside are halved, so "a""b" gives a"b; a single quote inside
      // sends the field to DropOpen instead.
      if (ReplaceAll(acc, "\"\"", "").empty()) {
        field.clear();
      } else if (!HasQuote(ReplaceAll(acc.substr(1, acc.size() - 2), "\"\"", ""))) {
        field = ReplaceAll(acc.substr(1, acc.size() - 2), "\"\"", "\"");
      } else {
        field = DropOpen(acc);
      }
      break;
    }
    field = DropOpen(acc);
    break;
  }
  // The pieces were rejoined with the commas they were split at, so acc is an exact prefix of text
  // and its length marks where the rest begins.
  rest = text.substr(acc.size());
  // Noted before the comma is removed. For a, the rest becomes empty and the caller's loop ends,
  // so without this flag the empty field after the comma would be lost.
  loneComma = rest == ",";
  if (!rest.empty() && rest[0] == ',') rest.erase(0, 1);
  return field;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", i);
    if (end == std::string::npos) {
      lines.push_back(text.substr(i));
      break;
    }
    lines.push_back(text.substr(i, end - i));
    // CR followed by LF counts as one break; stepping over only the CR would add an empty line. A
    // break at the very end of the text starts no further line.
    i = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
  return lines;
}

// Joins lines into a buffer until Complete accepts it, then takes fields off the front with Atom
// until nothing is left. An empty line is a complete record without fields and gives an empty row.
Rows Read(const std::string& text) {
  Rows rows;
  const auto lines = Lines(text);
  std::size_t next = 0;
  for (;;) {
    std::string buffer;
    bool any = false;
    bool complete = false;
    while (next < lines.size()) {
      const std::string& line = lines[next++];
      // Comment lines are dropped even while a quoted field is open, so such a field cannot hold a
      // line starting with #.
      if (!line.empty() && line[0] == '#') continue;
      // Lines are joined with CR LF whatever break the file used, so a lone LF inside a quoted
      // field comes back as CR LF.
      buffer = any ? buffer + "\r\n" + line : line;
      any = true;
      if (Complete(buffer)) {
        complete = true;
        break;
      }
    }
    // Tells the end of the text from an empty line, which also leaves the buffer empty but must
    // produce a row.
    if (!any) return rows;
    std::vector<std::string> row;
    std::string rest = buffer;
    while (!rest.empty()) {
      std::string tail;
      bool lone = false;
      row.push_back(Atom(rest, tail, lone));
      if (lone) row.emplace_back();
      rest = tail;
    }
    rows.push_back(row);
    // An unfinished record has already swallowed every remaining line, so its row is the last one.
    if (!complete) return rows;
  }
}

}  // namespace model

// The rows are copied out before the loader and the temporary directory are destroyed.
Rows ReadText(const std::string& text, const std::string& encoding = "UTF-8") {
  testsupport::TempDir dir;
  CSVLoader loader;
  loader.ReadFile(dir.Write("t.csv", text).string(), encoding);
  return *loader.CopyTable();
}

struct RecordCase {
  const char* name;
  std::string text;
  Rows rows;
};

TEST(CSVLoader, RecordsAndFields) {
  const std::vector<RecordCase> cases = {
      {"quoted comma", "x,\"a,b\",y", {{"x", "a,b", "y"}}},
      {"doubled quote", "\"a\"\"b\"", {{"a\"b"}}},
      {"two quotes alone", "\"\"", {{""}}},
      {"escaped quotes around text", "\"he said \"\"hi\"\"\",2", {{"he said \"hi\"", "2"}}},
      {"empty quoted fields", "a,\"\",\"\",b", {{"a", "", "", "b"}}},
      {"lone comma quoted", "a,\",\",b", {{"a", ",", "b"}}},
      {"space before quote", "x, \"a,b\",y", {{"x", " \"a", "b\"", "y"}}},
      {"quote inside unquoted", "ab\"c,d", {{"ab\"c", "d"}}},
      {"line break in field", "1,\"first\nsecond\",2", {{"1", "first\r\nsecond", "2"}}},
      {"comma and break in field", "\"a,\nb\",c", {{"a,\r\nb", "c"}}},
      {"comment between records", "a,b\n# note\nc,d", {{"a", "b"}, {"c", "d"}}},
      {"comment inside open field", "1,\"first\n#skipped\nsecond\",2", {{"1", "first\r\nsecond", "2"}}},
      {"empty line", "a\n\nb", {{"a"}, {}, {"b"}}},
      {"CR line ends", "a,b\rc\r", {{"a", "b"}, {"c"}}},
      {"CRLF line ends", "a,b\r\nc\r\n", {{"a", "b"}, {"c"}}},
      {"LF in quoted CRLF file", "\"x\r\ny\"\r\nz", {{"x\r\ny"}, {"z"}}},
      {"two commas", "a,,b", {{"a", "", "b"}}},
      {"trailing comma", "a,", {{"a", ""}}},
      {"two trailing commas", "a,,", {{"a", "", ""}}},
      {"comma alone", ",", {{"", ""}}},
      {"unclosed last record", "a,b\nc,\"open\nrest", {{"a", "b"}, {"c", "open\r\nrest"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadText(c.text), c.rows);
    // Holding the model to the same written answers is what gives the random comparison below its
    // worth.
    EXPECT_EQ(model::Read(c.text), c.rows);
  }
}

TEST(CSVLoader, UnclosedLastRecordWarnsWithItsStartLine) {
  testsupport::TempDir dir;
  // The record starts on the third line of the file: the comment line counts towards the reported
  // number although it adds no row.
  const std::string path = dir.Write("open.csv", "a\n# c\nb,\"never\nclosed\n").string();
  testsupport::LogCapture log;
  CSVLoader loader;
  loader.ReadUTF8File(path);
  EXPECT_EQ(loader.GetRows(), 2);
  EXPECT_TRUE(log.Contains(ELogLevel::Warning, "CSV file '" + path +
                                                   "': the record starting at line 3 has an unclosed quote; it "
                                                   "runs to the end of the file"));
}

TEST(CSVLoader, MatchesTheLiteralRulesOnRandomText) {
  // The fixed seed gives the same texts on each run, so a failure can be repeated.
  std::mt19937 gen(20240611);
  // Long plain pieces take the loader's word-at-a-time scans.
  const std::vector<std::string> alphabet = {"\"", "\"", "\"", ",", ",", "a", "\n", "\r", "#", "plain text 狼"};
  testsupport::TempDir dir;
  // One loader serves all rounds, so rows left over from an earlier read would show up as a
  // mismatch.
  CSVLoader loader;
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    const int len = static_cast<int>(gen() % 40);
    for (int k = 0; k < len; ++k) text += alphabet[gen() % alphabet.size()];
    // Many random texts end inside an open quote; the capture is in place to take the warnings
    // they cause.
    testsupport::LogCapture quiet;
    loader.ReadUTF8File(dir.Write("r.csv", text).string());
    ASSERT_EQ(*loader.CopyTable(), model::Read(text)) << "text: " << testing::PrintToString(text);
  }
}

// Writes each 16-bit unit low byte first, after the mark FF FE.
std::string Utf16LeWithBom(const std::u16string& s) {
  std::string out = "\xFF\xFE";
  for (char16_t c : s) {
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
  }
  return out;
}

TEST(CSVLoader, Encodings) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string encoding;
    Rows rows;
  };
  // A byte order mark overrides the encoding asked for. The UTF-32 mark begins with the same two
  // bytes as the UTF-16 one, so a reader has to try the longer mark first. That case also needs
  // its length of 16 spelled out, because its bytes include zeros.
  const std::vector<Case> cases = {
      {"UTF-8", "id,名字\n1,狼\n", "UTF-8", {{"id", "名字"}, {"1", "狼"}}},
      {"UTF-8 with BOM", "\xEF\xBB\xBFid,x\n", "UTF-8", {{"id", "x"}}},
      {"BOM wins over the name", "\xEF\xBB\xBF\xE7\x8B\xBC", "GBK", {{"狼"}}},
      {"UTF-16 LE with BOM", Utf16LeWithBom(u"id,名\n1,狼"), "UTF-8", {{"id", "名"}, {"1", "狼"}}},
      {"UTF-32 LE with BOM", std::string("\xFF\xFE\x00\x00" "a\x00\x00\x00,\x00\x00\x00" "b\x00\x00\x00", 16),
       "UTF-8", {{"a", "b"}}},
      {"GBK", "\xC4\xE3\xBA\xC3,b", "GBK", {{"你好", "b"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadText(c.bytes, c.encoding), c.rows);
  }
}

TEST(CSVLoader, GbkHelperReadsGbk) {
  testsupport::TempDir dir;
  CSVLoader loader;
  loader.ReadGBKFile(dir.Write("g.csv", "\xC4\xE3\xBA\xC3").string());
  EXPECT_EQ(loader.GetValueAt(0, 0), "你好");
}

TEST(CSVLoader, InvalidBytesBecomeReplacementsWithOneWarning) {
  testsupport::TempDir dir;
  // The literal is split before d because a hex escape would otherwise take that letter as another
  // digit. The file has three bad spots but one warning, which names the first: a, b, the comma
  // and c fill offsets 0 to 3, so FF is at 4. A cut-off sequence gives one replacement, C0 AF
  // gives two.
  const std::string path = dir.Write("bad.csv", "ab,c\xFF" "d\n\xE4\xBD,\xC0\xAF\n").string();
  testsupport::LogCapture log;
  CSVLoader loader;
  loader.ReadUTF8File(path);
  const Rows expected = {{"ab", "c\xEF\xBF\xBD" "d"}, {"\xEF\xBF\xBD", "\xEF\xBF\xBD\xEF\xBF\xBD"}};
  EXPECT_EQ(*loader.CopyTable(), expected);
  const auto warnings = log.Entries(ELogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].text, "CSV file '" + path + "': bytes that are not valid UTF-8 from offset 4 were replaced with U+FFFD");
}

TEST(CSVLoader, MissingFileAndUnknownEncodingThrowAndKeepTheTable) {
  testsupport::TempDir dir;
  CSVLoader loader;
  loader.ReadUTF8File(dir.Write("ok.csv", "a").string());
  EXPECT_THROW(loader.ReadUTF8File((dir.path() / "missing.csv").string()), std::filesystem::filesystem_error);
  EXPECT_THROW(loader.ReadFile(dir.Write("x.csv", "b").string(), "no-such-encoding"), std::invalid_argument);
  // Both failed reads must leave the earlier table in place, so a new one may only be stored once
  // reading has succeeded.
  EXPECT_EQ(loader.GetValueAt(0, 0), "a");
}

TEST(CSVLoader, ReadingAgainReplacesTheTable) {
  testsupport::TempDir dir;
  CSVLoader loader;
  loader.ReadUTF8File(dir.Write("1.csv", "a\nb").string());
  loader.ReadUTF8File(dir.Write("2.csv", "c").string());
  EXPECT_EQ(*loader.CopyTable(), (Rows{{"c"}}));
}

class CSVQueries : public ::testing::Test {
 protected:
  void SetUp() override {
    // The rows are uneven on purpose: row 2 has two fields and row 3 has four. The column count of
    // 3 agrees with the header row, not with the shortest or longest row.
    loader.ReadUTF8File(dir.Write("q.csv", "id,kind,kind\n1,wolf,x\n2,deer\n3,wolf,y,kind\n").string());
  }
  testsupport::TempDir dir;
  CSVLoader loader;
};

TEST_F(CSVQueries, Lookups) {
  EXPECT_EQ(loader.GetRows(), 4);
  EXPECT_EQ(loader.GetCols(), 3);
  EXPECT_EQ(loader.GetFirstIndexAtCol("wolf", 1), 1);
  EXPECT_EQ(loader.GetFirstIndexAtCol("Wolf", 1), -1);
  EXPECT_EQ(loader.GetIndexsAtCol("wolf", 1), (std::vector<int>{1, 3}));
  EXPECT_TRUE(loader.GetIndexsAtCol("bear", 1).empty());
  EXPECT_EQ(loader.GetFirstIndexAtRow("kind", 0), 1);
  EXPECT_EQ(loader.GetIndexsAtRow("kind", 0), (std::vector<int>{1, 2}));
  // The fourth field of row 3 lies past the column count.
  EXPECT_EQ(loader.GetFirstIndexAtRow("kind", 3), -1);
  EXPECT_TRUE(loader.GetIndexsAtRow("kind", 3).empty());
  // The column comes first and the row second: column 1 of row 2 is deer, whereas the other order
  // would give x.
  EXPECT_EQ(loader.GetValueAt(1, 2), "deer");
}

TEST_F(CSVQueries, ShortRowsAndNegativeIndexesAreIndexErrors) {
  // No earlier row matches in column 2, so the search reaches row 2, which has no such field.
  EXPECT_THROW(loader.GetFirstIndexAtCol("z", 2), engine::IndexError);
  EXPECT_THROW(loader.GetValueAt(2, 2), engine::IndexError);
  EXPECT_THROW(loader.GetValueAt(-1, 0), engine::IndexError);
  EXPECT_THROW(loader.GetIndexsAtRow("x", -1), engine::IndexError);
  // Row 1 holds a match before the short row 2 is reached.
  EXPECT_EQ(loader.GetFirstIndexAtCol("x", 2), 1);
}

TEST(CSVLoader, QueryErrors) {
  testsupport::TempDir dir;
  // Three states are compared: no file read, an empty file read, and a table of one row and two
  // columns. Each has its own errors.
  CSVLoader unread;
  CSVLoader empty;
  empty.ReadUTF8File(dir.Write("e.csv", "").string());
  CSVLoader one;
  one.ReadUTF8File(dir.Write("o.csv", "a,b").string());

  struct Case {
    const char* name;
    std::function<void()> call;
    const char* message;
  };
  const char* kNoTable = "table尚未初始化,请检查是否成功读取";
  const char* kEmpty = "table内容为空";
  const char* kCol = "参数错误：col大于最大行";
  const char* kCow = "参数错误：cow大于最大列";
  const char* kRow = "参数错误：row大于最大列";
  // Indexes equal to the count are already out of range: column 2 and row 1 for the last table.
  // When both are too large, the row's message wins.
  const std::vector<Case> cases = {
      {"rows, unread", [&] { unread.GetRows(); }, kNoTable},
      {"cols, unread", [&] { unread.GetCols(); }, kNoTable},
      {"value, unread", [&] { unread.GetValueAt(0, 0); }, kNoTable},
      {"row index, unread", [&] { unread.GetIndexsAtRow("a", 0); }, kNoTable},
      {"cols, empty", [&] { empty.GetCols(); }, kEmpty},
      {"first at col, empty", [&] { empty.GetFirstIndexAtCol("a", 0); }, kEmpty},
      {"first at row, empty", [&] { empty.GetFirstIndexAtRow("a", 0); }, kEmpty},
      {"value, empty", [&] { empty.GetValueAt(0, 0); }, kEmpty},
      {"first at col, col", [&] { one.GetFirstIndexAtCol("a", 2); }, kCol},
      {"indexes at col, col", [&] { one.GetIndexsAtCol("a", 2); }, kCol},
      {"first at row, row", [&] { one.GetFirstIndexAtRow("a", 1); }, kCow},
      {"indexes at row, row", [&] { one.GetIndexsAtRow("a", 1); }, kCow},
      {"value, col", [&] { one.GetValueAt(2, 0); }, kCol},
      {"value, row before col", [&] { one.GetValueAt(2, 1); }, kRow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Caught by hand because the message matters as well as the type.
    try {
      c.call();
      ADD_FAILURE() << "no error";
    } catch (const CsvError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  // Asking an empty table for its row count is allowed and gives 0, while its column count is an
  // error.
  EXPECT_EQ(empty.GetRows(), 0);
}

}  // namespace
}  // namespace HuntGame
