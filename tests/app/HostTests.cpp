#include <gtest/gtest.h>

#include <sstream>

#include "app/Host.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using hunt::app::HostOptions;

struct Parsed {
  std::optional<int> exit;
  HostOptions options;
  std::string err;
};

Parsed Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "hunthost");
  Parsed p;
  std::ostringstream out, err;
  p.exit = hunt::app::ParseHostOptions(static_cast<int>(args.size()), args.data(), p.options, out, err);
  p.err = err.str();
  return p;
}

TEST(HostOptions, DefaultsAndValidation) {
  Parsed defaults = Parse({});
  ASSERT_FALSE(defaults.exit);
  EXPECT_EQ(defaults.options.frames, 300);
  EXPECT_EQ(defaults.options.dt, 0.015625);
  EXPECT_FALSE(defaults.options.seed);
  EXPECT_EQ(defaults.options.data, ".hunthost/data");
  EXPECT_TRUE(defaults.options.package.string().ends_with("content/demo"));

  Parsed later = Parse({"--package", "a", "--package", "b", "--seed", "7", "--log-level", "off", "--dt", "1"});
  ASSERT_FALSE(later.exit);
  EXPECT_EQ(later.options.package, "b") << "the later option wins";
  EXPECT_EQ(later.options.seed, 7u);
  EXPECT_EQ(later.options.logLevel, engine::ELogThreshold::Off);

  for (auto bad : std::vector<std::vector<const char*>>{
           {"--dt", "0"}, {"--dt", "1.5"}, {"--dt", "x"}, {"--frames", "-1"}, {"--log-level", "loud"}, {"--nope"}}) {
    Parsed p = Parse(bad);
    EXPECT_EQ(p.exit, 2) << bad[0];
    EXPECT_TRUE(p.err.starts_with("hunthost: ")) << p.err;
  }
}

struct HostRun : ::testing::Test {
  testsupport::TempDir dir;
  HostOptions options;
  HostRun() {
    std::filesystem::create_directories(dir.path() / "package" / "engine");
    dir.Write("package/engine/layers.json", R"({"WorldUI": 8, "Targetable Object": 9})");
    options.package = dir.path() / "package";
    options.data = dir.path() / "data";
    options.cache = dir.path() / "cache";
    options.seed = 5;
    options.logLevel = engine::ELogThreshold::Off;
  }
  int Run(std::string& out, std::string& err) {
    std::ostringstream o, e;
    const int rc = hunt::app::Run(options, o, e);
    out = o.str();
    err = e.str();
    return rc;
  }
};

TEST_F(HostRun, RunsTheDemoAndCountsRuns) {
  testsupport::LogCapture log;
  std::string out, err;
  ASSERT_EQ(Run(out, err), 0) << err;
  EXPECT_EQ(out, "hunthost: 300 frames, game time 4.688 s, run 1\n");
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Info, "seed 5"));
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Info, "demo heartbeat 4"));
  EXPECT_FALSE(log.Contains(engine::ELogLevel::Info, "demo heartbeat 5"));
  log.ExpectNoErrors();

  options.frames = 64;
  ASSERT_EQ(Run(out, err), 0) << err;
  EXPECT_EQ(out, "hunthost: 64 frames, game time 1.000 s, run 2\n");
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "cache"));
}

TEST_F(HostRun, StartUpErrorsExitWithTwo) {
  std::string out, err;
  options.package = dir.path() / "missing";
  EXPECT_EQ(Run(out, err), 2);
  EXPECT_EQ(err, "hunthost: package folder not found: " + (dir.path() / "missing").string() + "\n");

  options.package = dir.path() / "package";
  dir.Write("package/engine/layers.json", "{broken");
  EXPECT_EQ(Run(out, err), 2);
  EXPECT_TRUE(err.starts_with("hunthost: cannot read layers: ")) << err;
  EXPECT_TRUE(out.empty());
}

}  // namespace
