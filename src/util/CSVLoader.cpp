#include "util/CSVLoader.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/engine/Debug.h"
#include "platform/engine/Object.h"

namespace HuntGame {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

std::string ReadAllBytes(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary | std::ios::ate);
  if (!in) {
    throw std::filesystem::filesystem_error("cannot open CSV file", fileName,
                                            std::make_error_code(std::errc::no_such_file_or_directory));
  }
  const std::streamoff size = in.tellg();
  std::string bytes;
  if (size > 0) {
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(bytes.data(), size);
  }
  if (size < 0 || in.bad() || (size > 0 && in.gcount() != size)) {
    throw std::filesystem::filesystem_error("cannot read CSV file", fileName,
                                            std::make_error_code(std::errc::io_error));
  }
  return bytes;
}

// "UTF-8", "utf8", "Utf_8" all name the same encoding.
std::string CanonicalName(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (c == '-' || c == '_') continue;
    out.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
  }
  return out;
}

void WarnInvalid(const std::string& fileName, std::string_view encoding, std::size_t offset) {
  engine::Debug::LogWarning("CSV file '" + fileName + "': bytes that are not valid " + std::string(encoding) +
                            " from offset " + std::to_string(offset) + " were replaced with U+FFFD");
}

// Length of the valid UTF-8 sequence at p, or 0; `maximal` is how many bytes form the longest invalid
// prefix, which becomes a single U+FFFD.
std::size_t Utf8SequenceLength(const unsigned char* p, std::size_t avail, std::size_t& maximal) {
  const unsigned char b = p[0];
  std::size_t need = 0;
  unsigned char lo = 0x80, hi = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    need = 1;
  } else if (b >= 0xE0 && b <= 0xEF) {
    need = 2;
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    need = 3;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    maximal = 1;
    return 0;
  }
  std::size_t i = 1;
  for (; i <= need; ++i) {
    if (i >= avail) break;
    const unsigned char c = p[i];
    const unsigned char low = i == 1 ? lo : 0x80, high = i == 1 ? hi : 0xBF;
    if (c < low || c > high) break;
  }
  if (i == need + 1) return need + 1;
  maximal = i;
  return 0;
}

std::string DecodeUtf8(std::string bytes, std::size_t skip, const std::string& fileName) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  std::size_t i = skip;
  // Most files are valid: find the first fault without copying anything.
  while (i < size) {
    if (i + 8 <= size) {
      std::uint64_t chunk;
      std::memcpy(&chunk, data + i, 8);
      if ((chunk & 0x8080808080808080ull) == 0) {
        i += 8;
        continue;
      }
    }
    if (data[i] < 0x80) {
      ++i;
      continue;
    }
    // The common three-byte form (most CJK text) without the general check.
    if (i + 2 < size && data[i] >= 0xE1 && data[i] <= 0xEC && (data[i + 1] & 0xC0) == 0x80 &&
        (data[i + 2] & 0xC0) == 0x80) {
      i += 3;
      continue;
    }
    std::size_t maximal = 0;
    const std::size_t n = Utf8SequenceLength(data + i, size - i, maximal);
    if (n == 0) break;
    i += n;
  }
  if (i == size) {
    if (skip > 0) bytes.erase(0, skip);
    return bytes;
  }
  WarnInvalid(fileName, "UTF-8", i);
  std::string out(bytes, skip, i - skip);
  out.reserve(size - skip + 16);
  while (i < size) {
    if (data[i] < 0x80) {
      out.push_back(static_cast<char>(data[i++]));
      continue;
    }
    std::size_t maximal = 0;
    const std::size_t n = Utf8SequenceLength(data + i, size - i, maximal);
    if (n == 0) {
      out.append(kReplacement);
      i += maximal;
    } else {
      out.append(bytes, i, n);
      i += n;
    }
  }
  return out;
}

class Iconv {
 public:
  explicit Iconv(const std::string& from) : m_Cd(iconv_open("UTF-8", from.c_str())) {
    if (m_Cd == reinterpret_cast<iconv_t>(-1)) throw std::invalid_argument("unknown text encoding '" + from + "'");
  }
  ~Iconv() { iconv_close(m_Cd); }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  iconv_t get() const { return m_Cd; }

 private:
  iconv_t m_Cd;
};

// `unit` is the code unit size: an undecodable unit is skipped whole.
std::string DecodeIconv(const std::string& bytes, std::size_t skip, const std::string& encoding, std::size_t unit,
                        const std::string& fileName) {
  Iconv cd(encoding);
  std::string out;
  out.resize((bytes.size() - skip) * 2 + 16);
  char* in = const_cast<char*>(bytes.data()) + skip;
  std::size_t inLeft = bytes.size() - skip;
  std::size_t used = 0;
  bool warned = false;
  while (inLeft > 0) {
    char* dst = out.data() + used;
    std::size_t outLeft = out.size() - used;
    const std::size_t r = iconv(cd.get(), &in, &inLeft, &dst, &outLeft);
    used = out.size() - outLeft;
    if (r != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    if (errno != EILSEQ && errno != EINVAL) {
      throw std::system_error(errno, std::generic_category(), "cannot decode CSV file '" + fileName + "'");
    }
    if (!warned) {
      WarnInvalid(fileName, encoding, static_cast<std::size_t>(in - bytes.data()));
      warned = true;
    }
    if (out.size() - used < kReplacement.size()) out.resize(out.size() * 2);
    std::memcpy(out.data() + used, kReplacement.data(), kReplacement.size());
    used += kReplacement.size();
    const std::size_t step = std::min(unit, inLeft);
    in += step;
    inLeft -= step;
  }
  out.resize(used);
  return out;
}

std::string Decode(std::string bytes, const std::string& encoding, const std::string& fileName) {
  const auto starts = [&](std::string_view prefix) { return std::string_view(bytes).starts_with(prefix); };
  using namespace std::string_view_literals;
  // UTF-32 LE's mark begins with UTF-16 LE's, so it is tested first.
  if (starts("\xEF\xBB\xBF"sv)) return DecodeUtf8(std::move(bytes), 3, fileName);
  if (starts("\xFF\xFE\x00\x00"sv)) return DecodeIconv(bytes, 4, "UTF-32LE", 4, fileName);
  if (starts("\xFF\xFE"sv)) return DecodeIconv(bytes, 2, "UTF-16LE", 2, fileName);
  if (starts("\x00\x00\xFE\xFF"sv)) return DecodeIconv(bytes, 4, "UTF-32BE", 4, fileName);
  if (starts("\xFE\xFF"sv)) return DecodeIconv(bytes, 2, "UTF-16BE", 2, fileName);
  const std::string name = CanonicalName(encoding);
  if (name == "utf8") return DecodeUtf8(std::move(bytes), 0, fileName);
  std::size_t unit = 1;
  if (name.starts_with("utf16") || name.starts_with("ucs2")) unit = 2;
  if (name.starts_with("utf32") || name.starts_with("ucs4")) unit = 4;
  return DecodeIconv(bytes, 0, encoding, unit, fileName);
}

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighs = 0x8080808080808080ull;

// Non-zero when one of the eight bytes of x is c.
constexpr std::uint64_t HasByte(std::uint64_t x, unsigned char c) {
  const std::uint64_t v = x ^ (kOnes * c);
  return (v - kOnes) & ~v & kHighs;
}

// The first quote or comma in [p, end), eight bytes at a time.
const char* FindQuoteOrComma(const char* p, const char* end) {
  while (end - p >= 8) {
    std::uint64_t chunk;
    std::memcpy(&chunk, p, 8);
    if (HasByte(chunk, '"') | HasByte(chunk, ',')) break;
    p += 8;
  }
  while (p < end && *p != '"' && *p != ',') ++p;
  return p;
}

// Whether the text gathered so far is a whole record. The rules work on the text with every doubled quote
// removed (each run of quotes shrinks to its length mod 2) and then every quote-comma-quote removed, taken
// left to right. Both reductions are local to runs of quotes and to chains of odd runs joined by single
// commas, so they are followed here as the text grows and each character is looked at once. Continuation
// lines always begin with "\r\n", which closes every run and chain before them.
class RecordState {
 public:
  void Feed(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
      const char ch = *p;
      if (ch == '"') {
        if (m_RunLen == 0) {
          m_RunStart = m_Len;
          m_BeforeRun = m_Prev;
          m_RunInChain = m_AfterOdd == 2;
        }
        ++m_RunLen;
        m_QuotesOdd = !m_QuotesOdd;
        if (m_Len == 0) m_FirstIsQuote = true;
      } else {
        if (m_RunLen > 0) EndRun();
        if (ch == ',') {
          m_HasComma = true;
          m_AfterOdd = m_AfterOdd == 1 ? 2 : 0;
        } else {
          m_AfterOdd = 0;
          // Other characters only close runs and chains: skip them in one go.
          const char* q = FindQuoteOrComma(p + 1, end);
          m_Len += static_cast<std::size_t>(q - p);
          m_Prev = q[-1];
          p = q;
          continue;
        }
      }
      m_Prev = ch;
      ++m_Len;
      ++p;
    }
  }

  bool Complete() {
    if (m_RunLen > 0) EndRun();
    const bool onlyLeadingOdd = m_ZeroRunOdd && !m_OtherOddRun;
    if (m_HasComma) {
      if (!m_ZeroRunOdd && !m_OtherOddRun) return true;
      if (onlyLeadingOdd) return false;
      bool haveOdd = m_OddChainSeen;
      bool open = m_LastOddChainOpen;
      if (m_ChainLen % 2 == 1) {
        haveOdd = true;
        open = ChainOpen();
      }
      return !haveOdd || !open;
    }
    if (!m_QuotesOdd) return true;
    if (!m_FirstIsQuote || m_Len == 1) return false;
    return !onlyLeadingOdd;
  }

 private:
  void EndRun() {
    if (m_RunLen % 2 == 1) {
      (m_RunStart == 0 ? m_ZeroRunOdd : m_OtherOddRun) = true;
      if (m_RunInChain) {
        ++m_ChainLen;
      } else {
        FinishChain();
        m_ChainLen = 1;
        m_ChainAtZero = m_RunStart == 0;
        m_ChainBefore = m_BeforeRun;
      }
      m_AfterOdd = 1;
    } else {
      m_AfterOdd = 0;
    }
    m_RunLen = 0;
  }
  // The quote that survives an odd chain is at the start, or after a comma.
  bool ChainOpen() const { return m_ChainLen >= 3 || m_ChainAtZero || m_ChainBefore == ','; }
  void FinishChain() {
    if (m_ChainLen % 2 == 1) {
      m_OddChainSeen = true;
      m_LastOddChainOpen = ChainOpen();
    }
    m_ChainLen = 0;
  }

  std::size_t m_Len = 0;
  bool m_HasComma = false;
  bool m_QuotesOdd = false;
  bool m_FirstIsQuote = false;
  bool m_ZeroRunOdd = false;
  bool m_OtherOddRun = false;
  char m_Prev = 0;
  std::size_t m_RunLen = 0;
  std::size_t m_RunStart = 0;
  char m_BeforeRun = 0;
  bool m_RunInChain = false;
  int m_AfterOdd = 0;
  std::size_t m_ChainLen = 0;
  bool m_ChainAtZero = false;
  char m_ChainBefore = 0;
  bool m_OddChainSeen = false;
  bool m_LastOddChainOpen = false;
};

// The text after the opening quote, without the first quote that follows it.
void AppendDropOpeningAndNextQuote(std::string& out, std::string_view a) {
  const std::string_view rest = a.substr(1);
  const auto q = rest.find('"');
  if (q == std::string_view::npos) {
    out.append(rest);
  } else {
    out.append(rest.substr(0, q));
    out.append(rest.substr(q + 1));
  }
}

void AppendCollapseDoubled(std::string& out, std::string_view a) {
  std::size_t from = 0;
  for (;;) {
    const std::size_t q = a.find("\"\"", from);
    if (q == std::string_view::npos) break;
    out.append(a, from, q + 1 - from);
    from = q + 2;
  }
  out.append(a, from);
}

// Splits one quoted field off rec at pos. The field grows by comma-separated parts until a decision is
// reached; the rules look at runs of quotes (doubled quotes removed, the first and the last run trimmed
// by one), so each part updates a few counters instead of rescanning the field.
void QuotedField(std::string_view rec, std::size_t& pos, std::string& out) {
  const std::size_t start = pos;
  std::size_t quotes = 0;
  std::size_t firstRun = 0;
  bool inFirstRun = true;
  std::size_t run = 0;
  std::size_t oddAfterFirst = 0;
  std::size_t i = start;
  for (;;) {
    // One part: up to the next comma or the end.
    while (i < rec.size() && rec[i] != ',') {
      if (rec[i] == '"') {
        ++quotes;
        ++run;
        ++i;
        continue;
      }
      if (run > 0 && !inFirstRun && run % 2 == 1) ++oddAfterFirst;
      if (inFirstRun) firstRun = run;
      inFirstRun = false;
      run = 0;
      ++i;
      i = static_cast<std::size_t>(FindQuoteOrComma(rec.data() + i, rec.data() + rec.size()) - rec.data());
    }
    const std::string_view acc = rec.substr(start, i - start);
    const bool allQuotes = inFirstRun;
    if (inFirstRun) firstRun = run;
    // The run touching the end of the part; a comma closes it for the next part.
    const std::size_t lastRun = allQuotes ? 0 : run;
    const std::size_t oddBeforeLast = oddAfterFirst;
    const std::size_t oddIncludingLast = oddAfterFirst + (lastRun % 2);
    bool decided = true;
    if (quotes % 2 == 1) {
      if (firstRun % 2 == 1 && oddIncludingLast == 0) {
        decided = false;
      } else {
        AppendDropOpeningAndNextQuote(out, acc);
      }
    } else if (acc.back() == '"') {
      if (allQuotes) {
        // Only doubled quotes: the empty field.
      } else if ((firstRun - 1) % 2 == 0 && (lastRun - 1) % 2 == 0 && oddBeforeLast == 0) {
        AppendCollapseDoubled(out, acc.substr(1, acc.size() - 2));
      } else {
        AppendDropOpeningAndNextQuote(out, acc);
      }
    } else {
      AppendDropOpeningAndNextQuote(out, acc);
    }
    if (decided) {
      pos = i;
      return;
    }
    if (i == rec.size()) {
      // Still open at the end of the record (only an unclosed record at the end of the file): the field runs
      // to the end.
      pos = i;
      AppendCollapseDoubled(out, acc.substr(1));
      return;
    }
    // The comma joins the field and closes the part's last run.
    if (run > 0 && !allQuotes && run % 2 == 1) ++oddAfterFirst;
    inFirstRun = false;
    run = 0;
    ++i;
  }
}

// `quoted`: whether the record holds a quote, which the caller has already looked up.
void SplitFields(std::string_view rec, bool quoted, CSVLoader::Table& table) {
  std::string& text = table.text();
  std::size_t pos = 0;
  if (!quoted) {
    // Plain fields only: cut at every comma; a trailing comma leaves an empty last field.
    while (!rec.empty()) {
      const void* c = std::memchr(rec.data() + pos, ',', rec.size() - pos);
      const std::size_t end = c ? static_cast<std::size_t>(static_cast<const char*>(c) - rec.data()) : rec.size();
      text.append(rec.substr(pos, end - pos));
      table.EndCell();
      if (c == nullptr) break;
      pos = end + 1;
    }
    table.EndRow();
    return;
  }
  while (pos < rec.size()) {
    if (rec[pos] == '"') {
      QuotedField(rec, pos, text);
    } else {
      const std::size_t comma = rec.find(',', pos);
      const std::size_t end = comma == std::string_view::npos ? rec.size() : comma;
      text.append(rec.substr(pos, end - pos));
      pos = end;
    }
    table.EndCell();
    if (pos < rec.size() && rec[pos] == ',') {
      ++pos;
      // A record ending in a comma ends in an empty field.
      if (pos == rec.size()) table.EndCell();
    }
  }
  table.EndRow();
}

}  // namespace

bool CSVLoader::TextReader::ReadLine(std::string_view& out, bool& hasQuote) {
  if (pos >= text.size()) return false;
  // One pass finds the line end and whether the line holds a quote.
  const char* const begin = text.data() + pos;
  const char* const end = text.data() + text.size();
  const char* p = begin;
  bool quote = false;
  while (end - p >= 8) {
    std::uint64_t chunk;
    std::memcpy(&chunk, p, 8);
    if (HasByte(chunk, '\r') | HasByte(chunk, '\n')) break;
    if (HasByte(chunk, '"')) quote = true;
    p += 8;
  }
  while (p < end && *p != '\r' && *p != '\n') {
    if (*p == '"') quote = true;
    ++p;
  }
  out = std::string_view(begin, static_cast<std::size_t>(p - begin));
  hasQuote = quote;
  pos = static_cast<std::size_t>(p - text.data());
  if (pos < text.size()) {
    if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ++pos;
    ++pos;
  }
  ++line;
  return true;
}

bool CSVLoader::readCSVNextRecord(Table& out) {
  m_Record.clear();
  RecordState state;
  bool multiLine = false;
  std::size_t startLine = 0;
  std::string_view line;
  std::string_view record;
  bool quoted = true;
  bool lineQuoted = false;
  for (;;) {
    if (!inStream.ReadLine(line, lineQuoted)) {
      if (!multiLine) return false;
      engine::Debug::LogWarning("CSV file '" + m_FileName + "': the record starting at line " +
                                std::to_string(startLine) + " has an unclosed quote; it runs to the end of the file");
      record = m_Record;
      break;
    }
    if (line.starts_with('#')) continue;
    if (!multiLine) {
      startLine = inStream.line;
      // Without a quote a line is a whole record of plain fields.
      if (!lineQuoted) {
        record = line;
        quoted = false;
        break;
      }
      state.Feed(line);
      if (state.Complete()) {
        record = line;
        break;
      }
      m_Record.assign(line);
      multiLine = true;
      continue;
    }
    m_Record.append("\r\n");
    m_Record.append(line);
    state.Feed("\r\n");
    state.Feed(line);
    if (state.Complete()) {
      record = m_Record;
      break;
    }
  }
  SplitFields(record, quoted, out);
  return true;
}

void CSVLoader::ReadFile(const std::string& fileName, const std::string& encoding) {
  std::string text = Decode(ReadAllBytes(fileName), encoding, fileName);
  inStream = TextReader{};
  inStream.text = std::move(text);
  m_FileName = fileName;
  Table read;
  read.text().reserve(inStream.text.size());
  while (readCSVNextRecord(read)) {
  }
  table = std::move(read);
  inStream = TextReader{};
}

void CSVLoader::ReadUTF8File(const std::string& fileName) { ReadFile(fileName, "UTF-8"); }

void CSVLoader::ReadGBKFile(const std::string& fileName) { ReadFile(fileName, "GBK"); }

std::optional<CSVLoader::Rows> CSVLoader::CopyTable() const {
  if (!table) return std::nullopt;
  Rows rows(table->rows());
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < table->RowSize(r); ++c) rows[r].emplace_back(table->Cell(r, c));
  return rows;
}

void CSVLoader::CheckTable() const {
  if (!table) throw CsvError("table尚未初始化,请检查是否成功读取");
}

void CSVLoader::CheckRows() const {
  CheckTable();
  if (table->rows() == 0) throw CsvError("table内容为空");
}

std::string_view CSVLoader::CellAt(int row, int col) const {
  if (row < 0 || static_cast<std::size_t>(row) >= table->rows() || col < 0 ||
      static_cast<std::size_t>(col) >= table->RowSize(static_cast<std::size_t>(row))) {
    throw engine::IndexError("Index was out of range. Must be non-negative and less than the size of the collection.");
  }
  return table->Cell(static_cast<std::size_t>(row), static_cast<std::size_t>(col));
}

int CSVLoader::GetRows() const {
  CheckTable();
  return static_cast<int>(table->rows());
}

int CSVLoader::GetCols() const {
  CheckRows();
  return static_cast<int>(table->RowSize(0));
}

int CSVLoader::GetFirstIndexAtCol(std::string_view str, int col) const {
  CheckRows();
  if (col >= GetCols()) throw CsvError("参数错误：col大于最大行");
  for (int r = 0; r < GetRows(); ++r)
    if (CellAt(r, col) == str) return r;
  return -1;
}

int CSVLoader::GetFirstIndexAtRow(std::string_view str, int row) const {
  CheckRows();
  if (row >= GetRows()) throw CsvError("参数错误：cow大于最大列");
  const int cols = GetCols();
  for (int c = 0; c < cols; ++c)
    if (CellAt(row, c) == str) return c;
  return -1;
}

std::vector<int> CSVLoader::GetIndexsAtCol(std::string_view str, int col) const {
  CheckRows();
  if (col >= GetCols()) throw CsvError("参数错误：col大于最大行");
  std::vector<int> out;
  for (int r = 0; r < GetRows(); ++r)
    if (CellAt(r, col) == str) out.push_back(r);
  return out;
}

std::vector<int> CSVLoader::GetIndexsAtRow(std::string_view str, int row) const {
  CheckRows();
  if (row >= GetRows()) throw CsvError("参数错误：cow大于最大列");
  std::vector<int> out;
  const int cols = GetCols();
  for (int c = 0; c < cols; ++c)
    if (CellAt(row, c) == str) out.push_back(c);
  return out;
}

std::string CSVLoader::GetValueAt(int col, int row) const {
  CheckRows();
  if (row >= GetRows()) throw CsvError("参数错误：row大于最大列");
  if (col >= GetCols()) throw CsvError("参数错误：col大于最大行");
  return std::string(CellAt(row, col));
}

}  // namespace HuntGame
