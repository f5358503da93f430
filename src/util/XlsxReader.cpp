/*
 * Opens an .xlsx archive with libzip and walks it from the root relationships to the workbook
 * part, then to the shared strings and the sheets. Both entry points hand their zip handle to a
 * Package, which reads and parses parts and releases the handle when the read ends or throws.
 * Shared strings are loaded before the sheets because cells refer to them by index. Elements and
 * attributes are matched by local name, and problems in the content are raised as XlsxError.
 */
#include "util/XlsxReader.h"

#include <zip.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "util/NumberFormat.h"

namespace HuntGame {
namespace {

// Writers choose their own namespace prefixes, so "x:row" and "row" must both answer "row".
std::string_view LocalName(const char* name) {
  const std::string_view n(name);
  const auto colon = n.rfind(':');
  return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

// The first matching element, or a null node. A null node has no children, so nested lookups on a
// missing element simply find nothing.
pugi::xml_node Child(pugi::xml_node node, std::string_view local) {
  for (pugi::xml_node c : node.children())
    if (c.type() == pugi::node_element && LocalName(c.name()) == local) return c;
  return {};
}

template <class F>
void ForEachChild(pugi::xml_node node, std::string_view local, F&& f) {
  for (pugi::xml_node c : node.children())
    if (c.type() == pugi::node_element && LocalName(c.name()) == local) f(c);
}

// The view points into the parsed document and must not outlive it. A missing attribute looks the
// same as an empty one here; HasAttr tells them apart.
std::string_view Attr(pugi::xml_node node, std::string_view local) {
  for (pugi::xml_attribute a : node.attributes())
    if (LocalName(a.name()) == local) return a.value();
  return {};
}

bool HasAttr(pugi::xml_node node, std::string_view local) {
  for (pugi::xml_attribute a : node.attributes())
    if (LocalName(a.name()) == local) return true;
  return false;
}

// Joins the direct text and CDATA children, since one value may be split over several nodes.
std::string NodeText(pugi::xml_node node) {
  std::string out;
  for (pugi::xml_node c : node.children())
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
  return out;
}

// Handles up to U+FFFF, as far as four hex digits reach. For example 0xE9 becomes the two bytes C3
// A9.
void AppendUtf8(std::string& out, unsigned cp) {
  // Surrogates have no UTF-8 form, so each one becomes the replacement character.
  if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Spreadsheet strings escape characters XML cannot carry as "_xHHHH_" ("_x005F_" is a literal "_").
std::string UnescapeXstring(std::string_view s) {
  if (s.find("_x") == std::string_view::npos) return std::string(s);
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    // An escape is seven characters long: in "_x000A_" the closing underscore sits at i + 6, and
    // the whole becomes one newline.
    if (s[i] == '_' && i + 6 < s.size() && s[i + 1] == 'x' && s[i + 6] == '_') {
      unsigned cp = 0;
      bool ok = true;
      for (std::size_t k = 2; k < 6; ++k) {
        const int h = HexDigit(s[i + k]);
        if (h < 0) ok = false;
        cp = cp * 16 + static_cast<unsigned>(h < 0 ? 0 : h);
      }
      if (ok) {
        AppendUtf8(out, cp);
        // Skipping the whole escape keeps its result from being read again: "_x005F_x000A_" yields
        // "_" and then the plain "x000A_", so the text "_x000A_" survives.
        i += 7;
        continue;
      }
    }
    // Reached for ordinary characters and for a malformed escape such as "_x00G0_", which is
    // copied as it stands.
    out.push_back(s[i++]);
  }
  return out;
}

// The text of a string item: its own <t>, or its runs' <t>; phonetic runs (<rPh>) are not part of it.
std::string RichText(pugi::xml_node item) {
  std::string out;
  for (pugi::xml_node c : item.children()) {
    if (c.type() != pugi::node_element) continue;
    const auto name = LocalName(c.name());
    if (name == "t") {
      out += NodeText(c);
    } else if (name == "r") {
      ForEachChild(c, "t", [&](pugi::xml_node t) { out += NodeText(t); });
    }
  }
  return UnescapeXstring(out);
}

// "dir/" of a part name; "" at the package root.
std::string FolderOf(std::string_view part) {
  const auto slash = part.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(part.substr(0, slash + 1));
}

// A relationship target as a part name: relative to the source's folder unless it starts with "/".
std::string ResolveTarget(std::string_view sourceFolder, std::string_view target) {
  // From "xl/", the target "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml";
  // "/xl/styles.xml" ignores the folder and loses its leading slash, as zip entry names have none.
  std::string joined = target.starts_with('/') ? std::string(target.substr(1)) : std::string(sourceFolder) + std::string(target);
  std::vector<std::string> segments;
  std::size_t start = 0;
  while (start <= joined.size()) {
    const auto slash = joined.find('/', start);
    const std::string seg = joined.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // A ".." with nothing left to remove is dropped, so "xl/../../a.xml" resolves to "a.xml" and a
    // name never climbs above the package root.
    if (seg == "..") {
      if (!segments.empty()) segments.pop_back();
    } else if (!seg.empty() && seg != ".") {
      segments.push_back(seg);
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  std::string out;
  for (const auto& s : segments) {
    if (!out.empty()) out += '/';
    out += s;
  }
  return out;
}

// The relationships of "xl/workbook.xml" live in "xl/_rels/workbook.xml.rels".
std::string RelsPartOf(std::string_view part) {
  const auto slash = part.rfind('/');
  const std::string folder = FolderOf(part);
  const std::string file(slash == std::string_view::npos ? part : part.substr(slash + 1));
  return folder + "_rels/" + file + ".rels";
}

// The target is already resolved to a part name, ready for ReadPart.
struct Relationship {
  std::string id;
  std::string type;
  std::string target;
};

// Compares only the last path segment, because the URI before it differs between the variants of
// the format. The slash test stops a longer word that merely ends in the suffix, and the size test
// keeps its index in range.
bool TypeIs(std::string_view type, std::string_view suffix) {
  return type.size() > suffix.size() && type.ends_with(suffix) && type[type.size() - suffix.size() - 1] == '/';
}

// Owns the zip handle. Copying is deleted because two destructors would release the same handle.
class Package {
 public:
  Package(zip_t* zip, std::string name) : m_Zip(zip), m_Name(std::move(name)) {}
  // Discarding closes the archive without writing anything back, which suits a handle that is only
  // read.
  ~Package() { zip_discard(m_Zip); }
  Package(const Package&) = delete;
  Package& operator=(const Package&) = delete;

  std::string ReadPart(const std::string& part) const {
    zip_stat_t st;
    zip_stat_init(&st);
    // Asked first so that an absent part gets its own message; the stat result is not used
    // otherwise.
    if (zip_stat(m_Zip, part.c_str(), 0, &st) != 0) throw XlsxError(m_Name + ": missing part " + part);
    zip_file_t* file = zip_fopen(m_Zip, part.c_str(), 0);
    if (file == nullptr) throw XlsxError(m_Name + ": " + part + ": " + zip_strerror(m_Zip));
    std::string data;
    char buf[65536];
    for (;;) {
      const zip_int64_t n = zip_fread(file, buf, sizeof buf);
      if (n < 0) {
        // The message belongs to the open file, so it is copied before the close.
        const std::string why = zip_file_strerror(file);
        zip_fclose(file);
        throw XlsxError(m_Name + ": " + part + ": " + why);
      }
      if (n == 0) break;
      data.append(buf, static_cast<std::size_t>(n));
    }
    zip_fclose(file);
    return data;
  }

  // The document is kept by the caller; the returned root lives as long as it.
  pugi::xml_node ParseXml(const std::string& part, pugi::xml_document& doc) const {
    const std::string data = ReadPart(part);
    // load_buffer copies its input, so the local bytes may go when this returns. Whitespace-only
    // text is kept because a cell may hold nothing but spaces.
    const pugi::xml_parse_result r =
        doc.load_buffer(data.data(), data.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!r) {
      throw XlsxError(m_Name + ": " + part + ": " + r.description() + " at offset " + std::to_string(r.offset));
    }
    return doc.document_element();
  }

  std::vector<Relationship> Relationships(const std::string& relsPart, std::string_view sourceFolder) const {
    pugi::xml_document doc;
    const pugi::xml_node root = ParseXml(relsPart, doc);
    std::vector<Relationship> out;
    ForEachChild(root, "Relationship", [&](pugi::xml_node rel) {
      // External targets are addresses outside the archive, not parts, and must not be resolved as
      // names.
      if (Attr(rel, "TargetMode") == "External") return;
      out.push_back({std::string(Attr(rel, "Id")), std::string(Attr(rel, "Type")),
                     ResolveTarget(sourceFolder, Attr(rel, "Target"))});
    });
    return out;
  }

  const std::string& name() const { return m_Name; }

 private:
  zip_t* m_Zip;
  std::string m_Name;
};

// "BC12" -> column 54, row 11 (both from 0).
bool ParseRef(std::string_view ref, long& col, long& row) {
  std::size_t i = 0;
  long c = 0;
  while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z') {
    // Letters act as base-26 digits from 1 to 26: "BC" gives 2, then 2 * 26 + 3 = 55, which
    // becomes column 54.
    c = c * 26 + (ref[i] - 'A' + 1);
    // 16384 columns and 1048576 rows are the format's limits. Testing inside the loops also keeps
    // a long run of letters or digits from overflowing.
    if (c > 16384) return false;
    ++i;
  }
  // Both parts are required: "12" stops at i == 0 and "BC" at the end of the text. The outputs are
  // written only on success.
  if (i == 0 || i == ref.size()) return false;
  long r = 0;
  for (; i < ref.size(); ++i) {
    if (ref[i] < '0' || ref[i] > '9') return false;
    r = r * 10 + (ref[i] - '0');
    if (r > 1048576) return false;
  }
  if (r == 0) return false;
  col = c - 1;
  row = r - 1;
  return true;
}

bool ParseRowNumber(std::string_view text, long& row) {
  std::int32_t r = 0;
  if (!NumberFormat::ParseInt32(text, r) || r < 1 || r > 1048576) return false;
  row = r - 1;
  return true;
}

Cell ReadCell(pugi::xml_node c, const std::vector<std::string>& shared, const Package& pkg, const std::string& part,
              std::string_view ref) {
  const std::string_view type = Attr(c, "t");
  const pugi::xml_node v = Child(c, "v");
  const auto fail = [&](const std::string& why) -> XlsxError {
    return XlsxError(pkg.name() + ": " + part + ": cell " + std::string(ref) + ": " + why);
  };
  Cell cell;
  // Inline strings sit in <is> rather than <v>, so they must be handled before a missing <v>
  // answers an empty cell.
  if (type == "inlineStr") {
    const pugi::xml_node is = Child(c, "is");
    if (is) cell.value = RichText(is);
    return cell;
  }
  // A cell may be present only for its formatting; without a value it stays empty.
  if (!v) return cell;
  const std::string text = NodeText(v);
  // Writers that never calculate leave a formula's cached value empty: nothing to show yet.
  if (text.empty() && Child(c, "f")) return cell;
  if (type == "s") {
    std::int32_t index = 0;
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (!NumberFormat::ParseInt32(text, index) || index < 0 || static_cast<std::size_t>(index) >= shared.size()) {
      throw fail("shared string index '" + text + "' out of range");
    }
    cell.value = shared[static_cast<std::size_t>(index)];
  } else if (type == "str" || type == "d") {
    // Formula strings and ISO dates are both kept as text; a date is not converted to a serial
    // number.
    cell.value = UnescapeXstring(text);
  } else if (type == "b") {
    if (text != "0" && text != "1") throw fail("bad boolean '" + text + "'");
    cell.value = text == "1";
  } else if (type == "e") {
    cell.value = CellError{text};
  } else if (type.empty() || type == "n") {
    double d = 0;
    if (!NumberFormat::ParseDouble(text, d)) throw fail("bad number '" + text + "'");
    cell.value = d;
  } else {
    throw fail("unknown cell type '" + std::string(type) + "'");
  }
  return cell;
}

Sheet ReadSheet(const Package& pkg, const std::string& part, std::string name, const std::vector<std::string>& shared) {
  pugi::xml_document doc;
  const pugi::xml_node root = pkg.ParseXml(part, doc);
  Sheet sheet(std::move(name));
  // Starts at -1 so that a first row without a number becomes row 0. Shared by both callbacks, it
  // lets unnumbered rows continue from the last position.
  long rowIndex = -1;
  ForEachChild(Child(root, "sheetData"), "row", [&](pugi::xml_node row) {
    if (HasAttr(row, "r")) {
      if (!ParseRowNumber(Attr(row, "r"), rowIndex)) {
        throw XlsxError(pkg.name() + ": " + part + ": bad row number '" + std::string(Attr(row, "r")) + "'");
      }
    } else {
      ++rowIndex;
    }
    long colIndex = -1;
    ForEachChild(row, "c", [&](pugi::xml_node c) {
      std::string ref(Attr(c, "r"));
      if (!ref.empty()) {
        long r = 0;
        if (!ParseRef(ref, colIndex, r)) throw XlsxError(pkg.name() + ": " + part + ": bad cell reference '" + ref + "'");
        // The cell's own reference decides the row, even over the number on its <row>, and later
        // unnumbered cells and rows count on from there.
        rowIndex = r;
      } else {
        ++colIndex;
        // Only for error texts: the second cell of the first row reads "#2 of row 1".
        ref = "#" + std::to_string(colIndex + 1) + " of row " + std::to_string(rowIndex + 1);
      }
      Cell cell = ReadCell(c, shared, pkg, part, ref);
      // Empty cells are skipped, so formatted but blank cells do not stretch the sheet's extent.
      if (cell.isNull()) return;
      sheet.Set(static_cast<std::size_t>(rowIndex), static_cast<std::size_t>(colIndex), std::move(cell));
    });
  });
  return sheet;
}

Workbook ReadPackage(const Package& pkg) {
  std::optional<std::string> workbookPart;
  for (const auto& rel : pkg.Relationships("_rels/.rels", "")) {
    if (TypeIs(rel.type, "officeDocument")) {
      workbookPart = rel.target;
      break;
    }
  }
  if (!workbookPart) throw XlsxError(pkg.name() + ": _rels/.rels: no workbook relationship");
  const std::string folder = FolderOf(*workbookPart);
  const std::string relsPart = RelsPartOf(*workbookPart);
  const auto rels = pkg.Relationships(relsPart, folder);

  // Stays empty when the workbook has no shared strings part; a cell that then refers to one fails
  // the range check in ReadCell.
  std::vector<std::string> shared;
  for (const auto& rel : rels) {
    if (!TypeIs(rel.type, "sharedStrings")) continue;
    pugi::xml_document doc;
    const pugi::xml_node sst = pkg.ParseXml(rel.target, doc);
    ForEachChild(sst, "si", [&](pugi::xml_node si) { shared.push_back(RichText(si)); });
    break;
  }

  // Declared here because root and the nodes visited below point into it until the last sheet is
  // read.
  pugi::xml_document doc;
  const pugi::xml_node root = pkg.ParseXml(*workbookPart, doc);
  Workbook book;
  ForEachChild(Child(root, "sheets"), "sheet", [&](pugi::xml_node s) {
    // Matches "r:id" under any prefix, but not "sheetId", whose local name is longer.
    const std::string_view id = Attr(s, "id");
    // Points into rels, which does not change while the sheets are read. If an id occurs twice,
    // the last entry wins.
    const Relationship* rel = nullptr;
    for (const auto& r : rels)
      if (r.id == id) rel = &r;
    if (rel == nullptr) {
      throw XlsxError(pkg.name() + ": " + relsPart + ": no relationship '" + std::string(id) + "' for sheet '" +
                      std::string(Attr(s, "name")) + "'");
    }
    if (TypeIs(rel->type, "worksheet")) {
      book.sheets.push_back(ReadSheet(pkg, rel->target, std::string(Attr(s, "name")), shared));
    } else {
      // Chart and dialog sheets hold no cells.
      book.sheets.push_back(Sheet(std::string(Attr(s, "name"))));
    }
  });
  return book;
}

std::string ZipErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  // Copied into a string because the message is released with the error below.
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

}  // namespace

Workbook XlsxReader::Read(const std::string& path) {
  int code = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY, &code);
  if (zip == nullptr) throw XlsxError(path + ": cannot open as a zip archive: " + ZipErrorText(code));
  Package pkg(zip, path);
  return ReadPackage(pkg);
}

Workbook XlsxReader::ReadBytes(std::string_view bytes, std::string_view name) {
  zip_error_t error;
  zip_error_init(&error);
  // The 0 tells libzip not to free the buffer. It reads the caller's bytes in place, so they must
  // stay valid until the Package is gone, which is before this method returns.
  zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (src == nullptr) {
    const std::string why = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw XlsxError(std::string(name) + ": " + why);
  }
  zip_t* zip = zip_open_from_source(src, ZIP_RDONLY, &error);
  if (zip == nullptr) {
    // A successful open takes over the source; after a failed one it still belongs to this method.
    zip_source_free(src);
    const std::string why = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw XlsxError(std::string(name) + ": cannot open as a zip archive: " + why);
  }
  zip_error_fini(&error);
  Package pkg(zip, std::string(name));
  return ReadPackage(pkg);
}

}  // namespace HuntGame
