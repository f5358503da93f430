/*
 * Drives the asset pack copier against a scripted asset delivery SDK and a temporary data folder,
 * then checks three records: the requests in the SDK journal, the files on disk and the
 * error-level log. A test builds the component with its settings in place, lets it open its reads,
 * answers them by address and steps frames so the answers are handled. Several tests loop over
 * table rows inside one fixture, so the target folder and log are reset at the start of each row.
 * The log comparisons are mostly exact, so an additional line fails a test just as a missing one
 * does.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "sim/SetAssetDelivery.h"
#include "support/SdkStandInScope.h"
#include "support/SimFixture.h"

namespace {

using engine::ELogLevel;
using HuntSim::SetAssetDelivery;
namespace fs = std::filesystem;

class AssetPackCopyTest : public testsupport::SimTest {
 protected:
  // The object is inactive while the component is added, so Awake waits until SetActive(true) and
  // finds both fields already filled. Adding the component to an active object would run Awake
  // with the default names instead of the ones given here.
  SetAssetDelivery* Make(std::vector<std::string> names, bool need = true) {
    engine::GameObject* go = engine::GameObject::Create("AssetDelivery");
    go->SetActive(false);
    auto* copy = go->AddComponent<SetAssetDelivery>();
    copy->isNeedAssetPack = need;
    copy->assetPackNames = std::move(names);
    go->SetActive(true);  // Awake
    return copy;
  }
  static std::string Address(const std::string& name) { return SetAssetDelivery::SourceAddress(name); }
  fs::path Target(const std::string& file) const { return SetAssetDelivery::TargetFolder() / file; }
  // Gives nullopt when the path is absent or is not a regular file, which keeps a missing pack
  // distinct from an empty one. The path is made relative because the stepper's directory reads by
  // paths below its own root.
  std::optional<std::string> ReadTarget(const std::string& file) {
    if (!fs::is_regular_file(Target(file))) return std::nullopt;
    return stepper.dir().Read(fs::relative(Target(file), stepper.dir().path()).string());
  }
  std::vector<std::string> ErrorTexts() const {
    std::vector<std::string> out;
    for (const auto& e : log.Entries(ELogLevel::Error)) out.push_back(e.text);
    return out;
  }
  // A target folder that is absent, or is not a directory, counts as having no temporaries. The
  // error_code overload keeps that check from throwing. Only direct entries are examined, and
  // Animals.dat.tmp matches because its last extension is .tmp.
  bool NoTemporaries() const {
    std::error_code ec;
    if (!fs::is_directory(SetAssetDelivery::TargetFolder(), ec)) return true;
    for (const auto& entry : fs::directory_iterator(SetAssetDelivery::TargetFolder()))
      if (entry.path().extension() == ".tmp") return false;
    return true;
  }

  testsupport::SdkStandInScope sdks;
};

TEST_F(AssetPackCopyTest, AddressAndTargetFollowThePackageAndDataFolders) {
  EXPECT_EQ(Address("Animals.5569c2d1.dat"),
            "jar:file://" + engine::Application::dataPath() + "!/assets/assetpack/Prefabs/Animals.5569c2d1.dat");
  EXPECT_EQ(SetAssetDelivery::TargetFolder(), fs::path(engine::Application::persistentDataPath() + "/Update/Prefabs"));
  struct Row {
    const char* name;
    const char* target;
  };
  // The target name joins the first and third dot-separated parts, so Animals.5569c2d1.dat loses
  // its tag and a.b.c.d becomes a.c with the fourth part ignored. In a..b.c the tag is empty and
  // the third part is b, giving a.b. An empty result means refusal: too few parts, an empty base
  // name, or a slash or backslash that could lead out of the target folder.
  const Row rows[] = {
      {"Animals.5569c2d1.dat", "Animals.dat"}, {"Other.94def200.dat", "Other.dat"}, {"a.b.c.d", "a.c"},
      {"a..b.c", "a.b"},                       {"Animals.dat", ""},                {"../x.y.dat", ""},
      {"x/y.t.dat", ""},                       {"x.t.d\\e", ""},                   {"..dat", ""},
      {"", ""},
  };
  for (const Row& row : rows) EXPECT_EQ(SetAssetDelivery::TargetName(row.name), row.target) << row.name;
}

// Each answer to one pack, with and without an old copy (and a temporary a killed run left behind).
TEST_F(AssetPackCopyTest, OnlyAWholeSuccessfulReadReplacesThePack) {
  enum class Answer { Success, Failure, Empty, Short, HeldThenDestroyed };
  struct Row {
    const char* label;
    Answer answer;
    bool copied;
    const char* reason;  // of the not-copied line
  };
  // A null reason marks the row where no line at all may be logged, unlike the empty string of the
  // success row, whose reason is never read.
  const Row rows[] = {
      {"success", Answer::Success, true, ""},
      {"failure", Answer::Failure, false, "the read failed: no such pack"},
      {"empty", Answer::Empty, false, "the read was empty"},
      {"short", Answer::Short, false, "the read was short: 3 of 8 bytes"},
      {"held then destroyed", Answer::HeldThenDestroyed, false, nullptr},
  };
  const std::string name = "Animals.5569c2d1.dat";
  for (const Row& row : rows) {
    // Running each answer with and without an old copy separates "the old pack is kept" from "no
    // file is created".
    for (const bool oldTarget : {true, false}) {
      SCOPED_TRACE(std::string(row.label) + (oldTarget ? ", old target" : ", no target"));
      std::error_code ec;
      fs::remove_all(SetAssetDelivery::TargetFolder(), ec);
      if (oldTarget) {
        fs::create_directories(SetAssetDelivery::TargetFolder());
        stepper.dir().Write(fs::relative(Target("Animals.dat"), stepper.dir().path()).string(), "old pack");
        stepper.dir().Write(fs::relative(Target("Animals.dat.tmp"), stepper.dir().path()).string(), "torn");
      }
      // The journal and log belong to the fixture and would otherwise still hold the previous
      // pass's request and messages, breaking the exact comparisons below.
      sdks.journal().Clear();
      log.Clear();
      SetAssetDelivery* copy = Make({name});
      stepper.Step();
      EXPECT_EQ(sdks.assetDelivery().OpenReads(), 1);
      switch (row.answer) {
        // The explicit length of 8 keeps the zero byte and the four letters after it. Building the
        // string from the bare literal would stop at "new", and a copy that cut the data at a zero
        // byte would go unnoticed.
        case Answer::Success: sdks.assetDelivery().Answer(Address(name), std::string("new\0pack", 8)); break;
        case Answer::Failure: sdks.assetDelivery().Fail(Address(name), "no such pack"); break;
        case Answer::Empty: sdks.assetDelivery().Answer(Address(name), ""); break;
        case Answer::Short: sdks.assetDelivery().AnswerShort(Address(name), "new", 8); break;
        case Answer::HeldThenDestroyed: engine::DestroyImmediate(copy->gameObject()); break;
      }
      // This holds for the destroyed component too: nobody answers its read, so destruction itself
      // has to close it.
      EXPECT_EQ(sdks.assetDelivery().OpenReads(), 0);
      stepper.StepFrames(2);
      // Exactly one request is allowed even after the additional frames, so a failed, empty or
      // short read is not retried.
      EXPECT_THAT(sdks.Lines(), ::testing::ElementsAre("AssetDelivery.Read(\"" + Address(name) + "\")"));

      // Three outcomes are possible: the new bytes after a copy, the untouched old pack when the
      // copy did not happen, or no file when there was nothing before.
      const std::optional<std::string> expected = row.copied ? std::string("new\0pack", 8)
                                                  : oldTarget ? std::optional<std::string>("old pack")
                                                              : std::nullopt;
      EXPECT_EQ(ReadTarget("Animals.dat"), expected);
      // The component is inspected only in this branch and the next. In the remaining case its
      // object has been destroyed, so copy must not be dereferenced there.
      if (row.copied) {
        EXPECT_TRUE(NoTemporaries());
        EXPECT_EQ(copy->loadCount, 1);
        EXPECT_THAT(ErrorTexts(), ::testing::ElementsAre("下载进度 : 100%"));
      } else if (row.reason != nullptr) {
        EXPECT_EQ(copy->loadCount, 0);
        EXPECT_THAT(ErrorTexts(),
                    ::testing::ElementsAre("SetAssetDelivery: pack " + name + " not copied: " + row.reason));
      } else {
        EXPECT_TRUE(ErrorTexts().empty());
      }
    }
  }
}

TEST_F(AssetPackCopyTest, ProgressCountsCopiedPacksAndTheDurationComesAtTheSecond) {
  struct Row {
    const char* label;
    std::vector<std::string> names;
    std::vector<std::string> copied;      // target files
    std::vector<std::string> progress;    // in order, without the duration line
    std::vector<std::string> notCopied;   // names refused before any request
  };
  // Progress is copied packs over all listed names, including refused ones. With Animals.dat
  // refused and A.1.dat copied, the result is 1 of 2, so it stops at 50%. With three good names
  // the steps are 1/3, 2/3 and 3/3, printed with single-precision rounding.
  const Row rows[] = {
      {"defaults", SetAssetDelivery().assetPackNames, {"Animals.dat", "Other.dat"}, {"50%", "100%"}, {}},
      {"three", {"A.1.dat", "B.2.dat", "C.3.dat"}, {"A.dat", "B.dat", "C.dat"}, {"33.33334%", "66.66667%", "100%"}, {}},
      {"one", {"A.1.dat"}, {"A.dat"}, {"100%"}, {}},
      {"no tag", {"Animals.dat", "A.1.dat"}, {"A.dat"}, {"50%"}, {"Animals.dat"}},
      {"climbing", {"../x.y.dat", "A.1.dat"}, {"A.dat"}, {"50%"}, {"../x.y.dat"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    std::error_code ec;
    fs::remove_all(SetAssetDelivery::TargetFolder(), ec);
    sdks.journal().Clear();
    log.Clear();
    SetAssetDelivery* copy = Make(row.names);
    // The expected requests follow list order without the refused names. They are compared before
    // any frame is stepped, so the reads must already have been opened during Awake.
    std::vector<std::string> requested;
    for (const std::string& n : row.names)
      if (std::find(row.notCopied.begin(), row.notCopied.end(), n) == row.notCopied.end())
        requested.push_back("AssetDelivery.Read(\"" + Address(n) + "\")");
    EXPECT_EQ(sdks.Lines(), requested);
    // One answer a frame, so the duration shows which pack brought it.
    int frame = 0;
    for (const std::string& n : row.names) {
      stepper.Step();
      ++frame;
      // A refused name has no open read, so Answer reports false and that name uses one frame
      // instead of two. An accepted name takes one frame before its answer and one after it.
      if (sdks.assetDelivery().Answer(Address(n), "pack " + n)) stepper.Step();
    }
    // Refusals come first because names are checked in Awake, before any read can be answered.
    std::vector<std::string> expected;
    for (const std::string& n : row.notCopied)
      expected.push_back("SetAssetDelivery: pack " + n + " not copied: the name has no base name, tag and extension");
    for (std::size_t i = 0; i < row.progress.size(); ++i) {
      expected.push_back("下载进度 : " + row.progress[i]);
      // The second copy lands on the fourth frame after Awake.
      if (i == 1) expected.push_back("下载耗时 : 0.5");
    }
    EXPECT_EQ(ErrorTexts(), expected);
    EXPECT_EQ(copy->loadCount, static_cast<int>(row.progress.size()));
    for (const std::string& file : row.copied) EXPECT_TRUE(ReadTarget(file).has_value()) << file;
    EXPECT_TRUE(NoTemporaries());
    engine::DestroyImmediate(copy->gameObject());
  }
}

TEST_F(AssetPackCopyTest, AWriteThatFailsLeavesNoTemporaryAndIsNotCounted) {
  struct Row {
    const char* label;
    bool folderIsFile;
  };
  for (const Row row : {Row{"the folder path is a file", true}, Row{"the target is a non-empty folder", false}}) {
    SCOPED_TRACE(row.label);
    std::error_code ec;
    fs::remove_all(engine::Application::persistentDataPath() + "/Update", ec);
    const auto rel = [&](const fs::path& p) { return fs::relative(p, stepper.dir().path()).string(); };
    // Each setup blocks a different stage: a plain file where the folder belongs prevents creating
    // the folder, while a non-empty folder at the target path prevents putting the finished pack
    // there.
    if (row.folderIsFile) stepper.dir().Write(rel(SetAssetDelivery::TargetFolder()), "a file");
    else stepper.dir().Write(rel(Target("Animals.dat") / "inside"), "kept");
    log.Clear();
    SetAssetDelivery* copy = Make({"Animals.5569c2d1.dat"});
    // No frame is needed before answering, since the read is open as soon as Make returns.
    sdks.assetDelivery().Answer(Address("Animals.5569c2d1.dat"), "pack");
    stepper.StepFrames(2);
    EXPECT_EQ(copy->loadCount, 0);
    const auto errors = ErrorTexts();
    ASSERT_EQ(errors.size(), 1u);
    // Only the prefix is compared, so the test does not depend on the wording of the reason.
    EXPECT_THAT(errors[0], ::testing::StartsWith("SetAssetDelivery: pack Animals.5569c2d1.dat not copied: "));
    // The obstacle must survive with its content, so a failed copy may not clear the way by
    // deleting what it finds.
    if (row.folderIsFile) EXPECT_EQ(stepper.dir().Read(rel(SetAssetDelivery::TargetFolder())), "a file");
    else EXPECT_EQ(stepper.dir().Read(rel(Target("Animals.dat") / "inside")), "kept");
    EXPECT_TRUE(row.folderIsFile || NoTemporaries());
    engine::DestroyImmediate(copy->gameObject());
  }
}

TEST_F(AssetPackCopyTest, SwitchedOffRequestsNothing) {
  // The default names are valid packs, so the absence of requests can only come from the switch
  // being off.
  SetAssetDelivery* copy = Make(SetAssetDelivery().assetPackNames, false);
  stepper.StepFrames(2);
  EXPECT_TRUE(sdks.Lines().empty());
  EXPECT_EQ(copy->loadCount, 0);
  log.ExpectNoErrors();
}

}  // namespace
