#include <gmock/gmock.h>

#include "FrameworkFixture.h"
#include "ZipFixture.h"
#include "platform/framework/Files.h"
#include "platform/framework/Zip.h"

namespace {

using framework::Zip;
using fwtest::MakeZip;
using ::testing::HasSubstr;

class ZipTest : public fwtest::FrameworkTest {};

TEST_F(ZipTest, ExtractsEveryEntryUnderTheFolder) {
  const std::string zip = MakeZip({{"Configs/", ""}, {"Configs/a.txt", "A"}, {"猎/b.bin", std::string("\0\1", 2)}},
                                  stepper.dir().path() / "scratch");
  const framework::ZipExtractResult r = Zip::ExtractAll(zip, Data() / "out");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.count, 2);
  EXPECT_EQ(stepper.dir().Read("data/out/Configs/a.txt"), "A");
  EXPECT_EQ(stepper.dir().Read("data/out/猎/b.bin"), std::string("\0\1", 2));
}

TEST_F(ZipTest, AnEntryOutsideTheFolderRefusesTheArchiveBeforeAnythingIsWritten) {
  const fwtest::ZipEntry bad[] = {
      {"../evil.txt", "x"}, {"/abs.txt", "x"}, {"a/../../x.txt", "x"}, {"C:/x.txt", "x"}, {"link", "/etc", true}};
  for (const fwtest::ZipEntry& entry : bad) {
    SCOPED_TRACE(entry.name);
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
  EXPECT_FALSE(Zip::ExtractAll("", Data() / "out").ok);
}

}  // namespace
