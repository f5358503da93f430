/*
 * Reads single entries and unpacks whole archives with libzip. Zip's readers open an archive,
 * locate one name and collect its data through ReadChunks. ZipExtractor works in stages: Open or
 * OpenFile calls Plan, which checks the entries before anything is written; Step unpacks into a
 * staging folder within a byte budget; Finish moves the result into the target. Its working state
 * lives in Impl, and dropping Impl closes the handles and removes the staging folder.
 * Zip::ExtractAll runs the same stages in one call.
 */
#include "platform/framework/Zip.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

#include "platform/engine/ContentPath.h"
#include "platform/framework/ZipExtractor.h"

namespace framework {
namespace {

namespace fs = std::filesystem;

// zip_discard closes the archive without writing changes back, which is all a read-only archive
// needs.
struct ArchiveCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct FileCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

std::string ZipErrorText(zip_error_t* error) {
  const char* text = zip_error_strerror(error);
  return text != nullptr ? text : "unknown zip error";
}

// The archive reads from bytes without copying them (the 0 tells libzip not to free the buffer),
// so bytes must outlive the returned Archive.
Archive OpenFromMemory(std::string_view bytes, std::string& error) {
  zip_error_t ze;
  zip_error_init(&ze);
  // An empty buffer is no archive; libzip would otherwise open it as an empty one.
  if (bytes.empty()) {
    error = "not a zip archive (no bytes)";
    return nullptr;
  }
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &ze);
  if (source == nullptr) {
    error = ZipErrorText(&ze);
    zip_error_fini(&ze);
    return nullptr;
  }
  // ZIP_CHECKCONS makes libzip compare the archive's headers with each other and refuse it when
  // they disagree. On success the archive owns source; on failure source is still ours and must be
  // freed.
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &ze);
  if (archive == nullptr) {
    zip_source_free(source);
    error = "not a readable zip archive: " + ZipErrorText(&ze);
    zip_error_fini(&ze);
    return nullptr;
  }
  zip_error_fini(&ze);
  return Archive(archive);
}

// Archives made on Unix keep the file mode in the upper 16 bits of the attributes: 0xA1FF0000
// gives 0xA1FF, whose type bits 0xA000 are S_IFLNK. With unreadable attributes or another system
// the answer is false.
bool IsSymlink(zip_t* archive, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
  if (system != ZIP_OPSYS_UNIX) return false;
  return ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// Streams one entry to sink in chunks; a sink answering false stops the read. The size a header claims is never
// trusted: libzip reports data that ends before it as an inconsistency, and data past it stops the read at once.
template <class Sink>
bool ReadChunks(zip_t* archive, zip_uint64_t index, Sink&& sink, std::string& error) {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(archive, index, 0, &st) != 0) {
    error = zip_strerror(archive);
    return false;
  }
  std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive, index, 0));
  if (!file) {
    error = zip_strerror(archive);
    return false;
  }
  // When the archive states no size, both comparisons with st.size are skipped and the data is
  // taken up to its end.
  const bool sized = (st.valid & ZIP_STAT_SIZE) != 0;
  std::uint64_t total = 0;
  std::vector<char> buffer(64 * 1024);
  for (;;) {
    const zip_int64_t n = zip_fread(file.get(), buffer.data(), buffer.size());
    if (n < 0) {
      error = zip_file_strerror(file.get());
      if (sized && total < st.size)
        error = "its data ends after " + std::to_string(total) + " of the " + std::to_string(st.size) +
                " bytes its header claims (" + error + ")";
      return false;
    }
    if (n == 0) break;
    total += static_cast<std::uint64_t>(n);
    if (sized && total > st.size) {
      error = "it holds more than the " + std::to_string(st.size) + " bytes its header claims";
      return false;
    }
    // A stop by the sink leaves error untouched, so a sink that answers false has to give its own
    // reason.
    if (!sink(buffer.data(), static_cast<std::size_t>(n))) return false;
  }
  return true;
}

// The reservation is bounded by the archive's own size, so a header claiming 2^62 bytes allocates nothing
// unusual; real data beyond that grows the string as it comes.
bool ReadWhole(zip_t* archive, zip_uint64_t index, std::uint64_t archiveSize, std::string& out, std::string& error) {
  out.clear();
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(archive, index, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE))
    out.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(st.size, archiveSize)));
  // Appending can run out of memory in the middle of an entry. The exception becomes an error text
  // here, like other read failures, and the partial data is dropped below.
  try {
    return ReadChunks(
        archive, index,
        [&out](const char* data, std::size_t n) {
          out.append(data, n);
          return true;
        },
        error);
  } catch (const std::bad_alloc&) {
    error = "it does not fit in memory";
  } catch (const std::length_error&) {
    error = "it does not fit in memory";
  }
  out.clear();
  return false;
}

std::optional<std::string> ReadNamed(zip_t* archive, std::uint64_t archiveSize, std::string_view name,
                                     std::string* error) {
  // libzip needs a NUL-terminated name, which a string_view does not promise. ZIP_FL_ENC_RAW
  // compares the name's bytes as stored, without converting their encoding.
  const std::string wanted(name);
  const zip_int64_t index = zip_name_locate(archive, wanted.c_str(), ZIP_FL_ENC_RAW);
  if (index < 0) {
    if (error) *error = "no entry '" + wanted + "' in the archive";
    return std::nullopt;
  }
  std::string bytes;
  std::string why;
  if (!ReadWhole(archive, static_cast<zip_uint64_t>(index), archiveSize, bytes, why)) {
    if (error) *error = "entry '" + wanted + "' cannot be read: " + why;
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

// When Open fails, its reason is already in the result and Step is skipped.
ZipExtractResult Zip::ExtractAll(std::string_view bytes, const fs::path& folder) {
  ZipExtractor extractor;
  if (extractor.Open(std::string(bytes), folder)) extractor.Step(ZipExtractor::kUnbounded);
  return extractor.result();
}

// ZipExtractor lives here, beside the libzip helpers it shares with Zip.
struct ZipExtractor::Impl {
  // relative is used twice, first below staging and then below target. claimed is the size from
  // the header, or 0 for a folder or an entry that states none.
  struct Planned {
    zip_uint64_t index;
    fs::path relative;
    bool directory;
    std::string name;
    std::uint64_t claimed;
  };
  // Must stay declared before archive: members are destroyed in reverse order, and the archive
  // reads from this buffer until it is closed.
  std::string bytes;  // the archive when it came from memory
  Archive archive;
  fs::path target;
  fs::path staging;
  std::vector<Planned> plan;
  std::size_t next = 0;  // the entry being unpacked
  std::unique_ptr<zip_file_t, FileCloser> file;
  std::ofstream out;
  std::uint64_t entryBytes = 0;
  bool staged = false;  // the staging folder is ours to remove
  std::vector<char> buffer = std::vector<char>(64 * 1024);

  // Both handles are closed before the folder they may still use is deleted. This runs after
  // success as well and clears the folders left empty by the moves.
  ~Impl() {
    file.reset();
    out.close();
    if (staged) {
      std::error_code ignored;
      fs::remove_all(staging, ignored);
    }
  }
};

// Constructor and destructor are defined here because Impl has to be a complete type for them.
ZipExtractor::ZipExtractor() = default;
ZipExtractor::~ZipExtractor() = default;

// Returns false so that callers can write "return Fail(...)". For Step, false therefore means
// either more work or a failure; after a failure m_Done makes the next Step answer true. Impl is
// gone afterwards, so references into it must not be used again.
bool ZipExtractor::Fail(std::string error) {
  m_Result = {};
  m_Result.error = std::move(error);
  m_Done = true;
  m_Impl.reset();  // closes the entry and removes the staging folder
  return false;
}

// An extractor serves one archive, because neither Open nor OpenFile clears m_Done or the totals.
// The bytes are moved into Impl before opening, since the archive keeps pointing into them.
bool ZipExtractor::Open(std::string bytes, const fs::path& folder) {
  m_Impl = std::make_unique<Impl>();
  m_Impl->bytes = std::move(bytes);
  std::string error;
  m_Impl->archive = OpenFromMemory(m_Impl->bytes, error);
  if (!m_Impl->archive) return Fail(error);
  // A folder written "out/" has no file name, and parent_path turns it into "out"; the staging
  // folder's name is built from that last part.
  m_Impl->target = folder.has_filename() ? folder : folder.parent_path();
  return Plan();
}

bool ZipExtractor::OpenFile(const fs::path& archive, const fs::path& folder) {
  m_Impl = std::make_unique<Impl>();
  int code = 0;
  zip_t* raw = zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (raw == nullptr) {
    zip_error_t ze;
    zip_error_init_with_code(&ze, code);
    std::string error = "cannot open archive " + archive.string() + ": " + ZipErrorText(&ze);
    zip_error_fini(&ze);
    return Fail(error);
  }
  m_Impl->archive.reset(raw);
  m_Impl->target = folder.has_filename() ? folder : folder.parent_path();
  return Plan();
}

bool ZipExtractor::Plan() {
  Impl& m = *m_Impl;
  zip_t* archive = m.archive.get();
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    const char* raw = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
    if (raw == nullptr) return Fail("archive refused: entry " + std::to_string(i) + " has no readable name");
    const std::string name(raw);
    if (IsSymlink(archive, index)) return Fail("archive refused: entry '" + name + "' is a symbolic link");
    // A name ending in a slash or backslash stands for a folder, which holds no data and is left
    // out of the totals.
    const bool directory = !name.empty() && (name.back() == '/' || name.back() == '\\');
    // Resolved against the target to prove the entry stays inside it, then made relative again so
    // that the same path can be placed below the staging folder.
    std::optional<fs::path> resolved = engine::ContentPath::Resolve(m.target, name);
    if (!resolved) return Fail("archive refused: entry '" + name + "' is not a path inside the folder");
    std::uint64_t claimed = 0;
    zip_stat_t st;
    zip_stat_init(&st);
    if (!directory && zip_stat_index(archive, index, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE)) claimed = st.size;
    m.plan.push_back({index, resolved->lexically_relative(m.target), directory, name, claimed});
    if (!directory) {
      ++m_FilesTotal;
      // Compares before adding, so the sum stops at kUnbounded instead of wrapping around when
      // headers claim huge sizes.
      m_BytesTotal = claimed > kUnbounded - m_BytesTotal ? kUnbounded : m_BytesTotal + claimed;
    }
  }

  // Everything is unpacked beside the target first and moved in only when the whole archive succeeded, so a
  // refused archive leaves nothing behind. A staging folder left by a killed run is stale.
  m.staging = m.target.parent_path() / (m.target.filename().string() + ".unzip-staging");
  // An error from remove_all is not looked at, because create_directories sets ec anew.
  std::error_code ec;
  fs::remove_all(m.staging, ec);
  // Set before the folder is created, so a creation that fails halfway is cleaned up too.
  m.staged = true;
  fs::create_directories(m.staging, ec);
  if (ec) return Fail("cannot create " + m.staging.string() + ": " + ec.message());
  return true;
}

// Unpacks at most maxBytes and keeps its place in Impl, so the next call goes on in the middle of
// an entry. With 100000 bytes allowed and a 65536-byte buffer, a large entry is read with requests
// for up to 65536 and then 34464 bytes, after which the call answers false.
bool ZipExtractor::Step(std::uint64_t maxBytes) {
  if (m_Done) return true;
  if (!m_Impl) return Fail("no archive is open");
  Impl& m = *m_Impl;
  std::uint64_t budget = maxBytes;
  std::error_code ec;
  while (m.next < m.plan.size()) {
    const Impl::Planned& p = m.plan[m.next];
    const fs::path staged = m.staging / p.relative;
    // No open file means the entry is just beginning; a call that resumes an entry skips this
    // block and keeps its stream and byte count.
    if (!m.file) {
      fs::create_directories(p.directory ? staged : staged.parent_path(), ec);
      if (ec) return Fail("cannot create folder for '" + p.name + "': " + ec.message());
      if (p.directory) {
        ++m.next;
        continue;
      }
      m.file.reset(zip_fopen_index(m.archive.get(), p.index, 0));
      if (!m.file) return Fail("entry '" + p.name + "' cannot be read: " + zip_strerror(m.archive.get()));
      m.out = std::ofstream(staged, std::ios::binary | std::ios::trunc);
      if (!m.out) return Fail("entry '" + p.name + "' cannot be written to " + staged.string());
      m.entryBytes = 0;
    }
    // Checked after folders are made and the next file is opened, but before data is read. An
    // entry whose last byte uses up the budget is therefore closed and counted by the next call.
    if (budget == 0) return false;
    // The size a header claims is never trusted: libzip reports data that ends before it as an inconsistency,
    // and data past it stops the read at once.
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(budget, m.buffer.size()));
    const zip_int64_t n = zip_fread(m.file.get(), m.buffer.data(), want);
    if (n < 0) {
      std::string why = zip_file_strerror(m.file.get());
      if (m.entryBytes < p.claimed)
        why = "its data ends after " + std::to_string(m.entryBytes) + " of the " + std::to_string(p.claimed) +
              " bytes its header claims (" + why + ")";
      return Fail("entry '" + p.name + "' cannot be read: " + why);
    }
    if (n == 0) {
      m.file.reset();
      // Closing flushes the stream, so a full disk may show only now; the entry counts as done
      // after this check.
      m.out.close();
      if (!m.out) return Fail("entry '" + p.name + "' cannot be written to " + staged.string());
      ++m_FilesDone;
      ++m.next;
      continue;
    }
    const auto got = static_cast<std::uint64_t>(n);
    m.entryBytes += got;
    // Checked before the write, so surplus data does not reach the disk. An entry without a stated
    // size has claimed 0 and fails on its first byte.
    if (m.entryBytes > p.claimed)
      return Fail("entry '" + p.name + "' cannot be read: it holds more than the " + std::to_string(p.claimed) +
                  " bytes its header claims");
    m.out.write(m.buffer.data(), static_cast<std::streamsize>(n));
    if (!m.out) return Fail("entry '" + p.name + "' cannot be written to " + staged.string());
    m_BytesDone += got;
    budget -= std::min(budget, got);
  }
  return Finish();
}

bool ZipExtractor::Finish() {
  Impl& m = *m_Impl;
  std::error_code ec;
  // An entry that would replace a folder by a file, or go under a file, refuses the archive before anything
  // moves.
  for (const Impl::Planned& p : m.plan) {
    // Walks down from the target one path part at a time and compares what exists with what the
    // entry needs there.
    fs::path at = m.target;
    for (auto part = p.relative.begin(); part != p.relative.end(); ++part) {
      at /= *part;
      const bool last = std::next(part) == p.relative.end();
      const fs::file_status st = fs::status(at, ec);
      // Below a path that does not exist there is nothing to clash with.
      if (!fs::exists(st)) break;
      // For "a/b.txt", an existing file "a" gives false == false and is refused, as a folder is
      // needed there. An existing folder "a/b.txt" gives true == true and is refused too. An
      // existing file "a/b.txt" gives true == false and will be replaced.
      const bool wantsFile = last && !p.directory;
      if (wantsFile == fs::is_directory(st)) return Fail("entry '" + p.name + "' clashes with " + at.string());
    }
  }

  fs::create_directories(m.target, ec);
  if (ec) return Fail("cannot create " + m.target.string() + ": " + ec.message());
  for (const Impl::Planned& p : m.plan) {
    const fs::path dest = m.target / p.relative;
    const fs::path staged = m.staging / p.relative;
    // Folder entries end with this call; for a file it prepares the parent, since an archive need
    // not list its folders.
    fs::create_directories(p.directory ? dest : dest.parent_path(), ec);
    // A name that the archive holds twice was moved already, with the content of its last entry.
    if (!ec && !p.directory && fs::exists(staged)) {
      fs::rename(staged, dest, ec);
      // A target on another file system than its parent (a mount point) cannot take a rename.
      if (ec == std::errc::cross_device_link) {
        ec.clear();
        if (fs::copy_file(staged, dest, fs::copy_options::overwrite_existing, ec)) fs::remove(staged, ec);
      }
    }
    if (ec) return Fail("entry '" + p.name + "' cannot be moved into place: " + ec.message());
  }
  // The count covers file entries only, and a name the archive holds twice counts twice. Resetting
  // Impl removes the staging folder.
  m_Result = {};
  m_Result.ok = true;
  m_Result.count = m_FilesDone;
  m_Done = true;
  m_Impl.reset();
  return true;
}

// The archive is closed before this returns, so it can read straight from the caller's bytes
// without a copy.
std::optional<std::string> Zip::ReadEntry(std::string_view bytes, std::string_view name, std::string* error) {
  std::string why;
  Archive archive = OpenFromMemory(bytes, why);
  if (!archive) {
    if (error) *error = why;
    return std::nullopt;
  }
  return ReadNamed(archive.get(), bytes.size(), name, error);
}

std::optional<std::string> Zip::ReadEntryFromFile(const fs::path& path, std::string_view name, std::string* error) {
  int code = 0;
  zip_t* raw = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (raw == nullptr) {
    zip_error_t ze;
    zip_error_init_with_code(&ze, code);
    if (error) *error = "cannot open archive " + path.string() + ": " + ZipErrorText(&ze);
    zip_error_fini(&ze);
    return std::nullopt;
  }
  Archive archive(raw);
  std::error_code ec;
  // The size only limits how much memory is reserved up front. If it cannot be read, 0 is passed
  // and the string grows as data arrives.
  const std::uintmax_t size = fs::file_size(path, ec);
  return ReadNamed(archive.get(), ec ? 0 : static_cast<std::uint64_t>(size), name, error);
}

}  // namespace framework
