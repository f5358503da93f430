/*
 * Covers unpacking and reading zip archives, both in one call through Zip and spread over frames
 * through ZipExtractor. Archives come from MakeZip when they should be well formed and from
 * CraftZip when a header must state a false size. Most checks look at the disk as well as the
 * result, because a refused or abandoned archive must leave the target folder as it was. Staging
 * happens beside the target, so several tests list the parent folder to see that nothing stays
 * there.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "FrameworkFixture.h"
#include "ZipFixture.h"
#include "platform/framework/Files.h"
#include "platform/framework/Zip.h"
#include "platform/framework/ZipExtractor.h"

namespace {

using framework::Zip;
using fwtest::MakeZip;
using ::testing::HasSubstr;

class ZipTest : public fwtest::FrameworkTest {};

TEST_F(ZipTest, ExtractsEveryEntryUnderTheFolder) {
  // The explicit length 2 matters: built from the literal alone, the string would stop at the
  // leading zero byte and be empty.
  const std::string zip = MakeZip({{"Configs/", ""}, {"Configs/a.txt", "A"}, {"猎/b.bin", std::string("\0\1", 2)}},
                                  stepper.dir().path() / "scratch");
  const framework::ZipExtractResult r = Zip::ExtractAll(zip, Data() / "out");
  ASSERT_TRUE(r.ok) << r.error;
  // Three entries give a count of 2, because the folder entry "Configs/" is not counted as a file.
  EXPECT_EQ(r.count, 2);
  EXPECT_EQ(stepper.dir().Read("data/out/Configs/a.txt"), "A");
  EXPECT_EQ(stepper.dir().Read("data/out/猎/b.bin"), std::string("\0\1", 2));
  // A folder named with a trailing separator is the same folder.
  ASSERT_TRUE(Zip::ExtractAll(zip, Data() / "slash" / "").ok);
  EXPECT_EQ(stepper.dir().Read("data/slash/Configs/a.txt"), "A");
}

TEST_F(ZipTest, AnEntryOutsideTheFolderRefusesTheArchiveBeforeAnythingIsWritten) {
  // A climb, an absolute path, a climb hidden behind a folder, a drive letter, and a symbolic link
  // whose name is harmless but which points outside.
  const fwtest::ZipEntry bad[] = {
      {"../evil.txt", "x"}, {"/abs.txt", "x"}, {"a/../../x.txt", "x"}, {"C:/x.txt", "x"}, {"link", "/etc", true}};
  for (const fwtest::ZipEntry& entry : bad) {
    SCOPED_TRACE(entry.name);
    // The harmless entry comes first, so an extractor that checked names while writing would
    // already have left first.txt behind.
    const std::string zip = MakeZip({{"first.txt", "written first?"}, entry}, stepper.dir().path() / "scratch");
    const framework::ZipExtractResult r = Zip::ExtractAll(zip, Data() / "out");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.count, 0);
    EXPECT_THAT(r.error, HasSubstr("'" + entry.name + "'"));
    EXPECT_TRUE(framework::Files::List(Data() / "out", true).empty());
    EXPECT_FALSE(std::filesystem::exists(Data() / "evil.txt"));
  }
}

TEST_F(ZipTest, ReadsOneEntryFromMemory) {
  const std::string zip = MakeZip({{"assets/assetpack/jichu.zip", "inner"}}, stepper.dir().path() / "scratch");
  EXPECT_EQ(Zip::ReadEntry(zip, "assets/assetpack/jichu.zip"), "inner");
  std::string error;
  EXPECT_EQ(Zip::ReadEntry(zip, "missing", &error), std::nullopt);
  EXPECT_THAT(error, HasSubstr("missing"));
  EXPECT_EQ(Zip::ReadEntry("not a zip", "x", &error), std::nullopt);
  EXPECT_FALSE(error.empty());
  // Zero bytes are not taken as an archive with no entries; extraction reports failure.
  EXPECT_FALSE(Zip::ExtractAll("", Data() / "out").ok);
}

}  // namespace

namespace {

using fwtest::CraftZip;
using fwtest::RawEntry;

// Headers that claim more or less than the entry's data: an error in the result, never an exception or an
// allocation of the claimed size.
TEST_F(ZipTest, AnEntryWhoseHeaderLiesAboutItsSizeIsAnErrorNotACrash) {
  struct Case {
    const char* label;
    std::uint64_t claimed;
  };
  // The data is "hello", five bytes, so 1000 claims too much and 2 too little; the two large
  // values also go through the zip64 extra field.
  const Case lies[] = {{"2^62 bytes", std::uint64_t{1} << 62}, {"2^32 bytes", std::uint64_t{1} << 32},
                       {"1000 bytes", 1000}, {"2 bytes", 2}};
  for (const Case& c : lies) {
    SCOPED_TRACE(c.label);
    // The second entry tells the truth and must stay readable, so one bad header does not spoil
    // the whole archive.
    const std::string zip = CraftZip({{"liar.txt", "hello", c.claimed}, {"honest.txt", "bye", 3}});
    if (c.claimed == std::uint64_t{1} << 62) {
      // With its zip64 fields this archive is 258 bytes: 63 and 43 for the local records, 74 and
      // 56 for the central ones, 22 for the end record. A 2^62 claim therefore comes from a tiny
      // input.
      EXPECT_LT(zip.size(), 260u);
    }
    std::string error;
    EXPECT_EQ(Zip::ReadEntry(zip, "liar.txt", &error), std::nullopt);
    EXPECT_THAT(error, HasSubstr("'liar.txt'"));
    EXPECT_THAT(error, HasSubstr(std::to_string(c.claimed)));
    EXPECT_EQ(Zip::ReadEntry(zip, "honest.txt"), "bye");

    const std::filesystem::path file = Write("archive.zip", zip);
    // Cleared so that the message checked next must come from the file reader and not be left over
    // from the memory reader.
    error.clear();
    EXPECT_EQ(Zip::ReadEntryFromFile(file, "liar.txt", &error), std::nullopt);
    EXPECT_THAT(error, HasSubstr("'liar.txt'"));
    EXPECT_EQ(Zip::ReadEntryFromFile(file, "honest.txt"), "bye");
  }
  // The control case: the same crafted format with a true size of 5 is read normally, so the
  // failures above come from the sizes and not from CraftZip.
  EXPECT_EQ(Zip::ReadEntry(CraftZip({{"a.txt", "hello", 5}}), "a.txt"), "hello");
}

// Extraction goes through a staging folder beside the target: a refused archive leaves the target as it was
// and nothing beside it; an accepted one replaces the files it holds and keeps the others.
TEST_F(ZipTest, ExtractionPlacesEntriesOnlyWhenTheWholeArchiveSucceeded) {
  const std::filesystem::path out = Data() / "out";
  Write("data/out/first.txt", "old first");
  Write("data/out/keep.txt", "kept");
  const auto besideTarget = [&] {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(Data())) names.push_back(e.path().filename().string());
    return names;
  };

  // "new first" really is 9 bytes, so the first entry is good and the second one fails. The old
  // first.txt surviving shows that good entries are held back until all have succeeded.
  const std::string lying = CraftZip({{"first.txt", "new first", 9}, {"dir/second.txt", "x", std::uint64_t{1} << 62}});
  const framework::ZipExtractResult refused = Zip::ExtractAll(lying, out);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.count, 0);
  EXPECT_THAT(refused.error, HasSubstr("'dir/second.txt'"));
  EXPECT_EQ(stepper.dir().Read("data/out/first.txt"), "old first");
  EXPECT_FALSE(std::filesystem::exists(out / "dir"));
  EXPECT_THAT(besideTarget(), ::testing::ElementsAre("out"));

  const std::string good = MakeZip({{"first.txt", "new first"}, {"dir/", ""}, {"dir/second.txt", "second"}},
                                   stepper.dir().path() / "scratch");
  const framework::ZipExtractResult placed = Zip::ExtractAll(good, out);
  ASSERT_TRUE(placed.ok) << placed.error;
  EXPECT_EQ(placed.count, 2);
  EXPECT_EQ(stepper.dir().Read("data/out/first.txt"), "new first");
  EXPECT_EQ(stepper.dir().Read("data/out/dir/second.txt"), "second");
  EXPECT_EQ(stepper.dir().Read("data/out/keep.txt"), "kept");
  EXPECT_THAT(besideTarget(), ::testing::ElementsAre("out"));

  // A file entry where the target holds a folder is refused before anything moves.
  std::filesystem::create_directories(out / "blocked.txt");
  // first.txt is a valid replacement listed before the clash; its content must still be "new
  // first" afterwards, not "newer".
  const std::string blocked = MakeZip({{"first.txt", "newer"}, {"blocked.txt", "x"}}, stepper.dir().path() / "scratch");
  const framework::ZipExtractResult clash = Zip::ExtractAll(blocked, out);
  EXPECT_FALSE(clash.ok);
  EXPECT_THAT(clash.error, HasSubstr("'blocked.txt'"));
  EXPECT_EQ(stepper.dir().Read("data/out/first.txt"), "new first");
  EXPECT_THAT(besideTarget(), ::testing::ElementsAre("out"));
}

// The unpack spread over frames: each Step keeps to its budget, the target sees nothing until the last entry,
// and an extractor given up half way leaves nothing behind.
TEST_F(ZipTest, TheExtractorKeepsToItsBudgetAndPlacesFilesOnlyAtTheEnd) {
  const std::filesystem::path out = Data() / "out";
  // Two files larger than one step's budget, so each must be carried over several steps.
  const std::string a(100'000, 'a'), b(150'000, 'b');
  const std::string zip = MakeZip({{"x/a.bin", a}, {"empty.txt", ""}, {"x/y/b.bin", b}}, stepper.dir().path() / "scratch");
  const auto besideTarget = [&] {
    std::vector<std::string> names;
    if (std::filesystem::exists(Data()))
      for (const auto& e : std::filesystem::directory_iterator(Data())) names.push_back(e.path().filename().string());
    // Directory iteration has no specified order, so the names are sorted before being compared
    // with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  };

  framework::ZipExtractor extractor;
  ASSERT_TRUE(extractor.Open(zip, out));
  EXPECT_EQ(extractor.filesTotal(), 3);
  EXPECT_EQ(extractor.bytesTotal(), a.size() + b.size());
  std::uint64_t last = 0;
  int steps = 0;
  // Step returns true once the work is finished, so the body runs after unfinished steps only.
  // There progress must be above zero and at most 40,000 bytes, and a.bin must not be visible in
  // the target even once all its bytes are unpacked.
  while (!extractor.Step(40'000)) {
    ++steps;
    EXPECT_LE(extractor.bytesDone() - last, 40'000u);
    EXPECT_GT(extractor.bytesDone(), last);
    last = extractor.bytesDone();
    EXPECT_FALSE(std::filesystem::exists(out / "x" / "a.bin"));
    // Stops the test if Step never reports the end.
    ASSERT_LT(steps, 100);
  }
  // Six steps cover at most 240,000 bytes, so at least a seventh is needed; that last one returns
  // true and is not counted here.
  EXPECT_GE(steps, 6);  // 250,000 bytes at 40,000 a step
  ASSERT_TRUE(extractor.result().ok) << extractor.result().error;
  EXPECT_EQ(extractor.result().count, 3);
  EXPECT_EQ(extractor.filesDone(), 3);
  EXPECT_EQ(extractor.bytesDone(), a.size() + b.size());
  EXPECT_EQ(stepper.dir().Read("data/out/x/y/b.bin"), b);
  EXPECT_TRUE(std::filesystem::exists(out / "empty.txt"));
  EXPECT_THAT(besideTarget(), ::testing::ElementsAre("out"));

  // Given up after one step: the target keeps its old file and no staging folder stays.
  Write("data/out/x/a.bin", "old");
  {
    // The inner block ends the extractor's life before the checks below, so its destructor is what
    // removes the staging folder.
    framework::ZipExtractor abandoned;
    ASSERT_TRUE(abandoned.Open(zip, out));
    EXPECT_FALSE(abandoned.Step(1000));
    EXPECT_EQ(abandoned.bytesDone(), 1000u);
    // The staging folder must be seen here, or its absence after the block would prove nothing.
    EXPECT_THAT(besideTarget(), ::testing::ElementsAre("out", "out.unzip-staging"));
  }
  EXPECT_EQ(stepper.dir().Read("data/out/x/a.bin"), "old");
  EXPECT_THAT(besideTarget(), ::testing::ElementsAre("out"));

  // From a file, in one unbounded step, as Zip::ExtractAll does from memory.
  const auto archive = Write("archive.zip", zip);
  framework::ZipExtractor fromFile;
  ASSERT_TRUE(fromFile.OpenFile(archive, out));
  EXPECT_TRUE(fromFile.Step(framework::ZipExtractor::kUnbounded));
  EXPECT_TRUE(fromFile.result().ok) << fromFile.result().error;
  EXPECT_EQ(stepper.dir().Read("data/out/x/a.bin"), a);

  // A refused archive is refused by Open, before a step.
  framework::ZipExtractor refused;
  EXPECT_FALSE(refused.Open(MakeZip({{"../up.txt", "x"}}, stepper.dir().path() / "scratch"), out));
  // Refusal counts as done, so a caller looping until done stops without ever calling Step and
  // finds the reason in result.
  EXPECT_TRUE(refused.done());
  EXPECT_THAT(refused.result().error, HasSubstr("'../up.txt'"));
  EXPECT_FALSE(framework::ZipExtractor().OpenFile(Data() / "missing.zip", out));
}

}  // namespace
