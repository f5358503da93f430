/*
 * Checks where script modules are found and which paths are refused. The fixture lays out modules
 * whose exports tell which folder they came from, so a result shows at once which source answered.
 * Some tests go through require in a script environment and others ask the loader directly, since
 * each side applies the same limits but reports a refusal differently: an exception message in the
 * script, or false and a thrown error in C++.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "launch/Bindings.h"
#include "launch/TsLoader.h"
#include "platform/script/ScriptEnv.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"

namespace {

using HuntGame::TsLoader;
using ::testing::HasSubstr;

// Modules in the temporary cache folder (the loader's folder) and in the engine resource folder.
class TsLoaderTest : public ::testing::Test {
 protected:
  testsupport::FrameStepper stepper;
  testsupport::LogCapture log;

  void SetUp() override {
    Cache("bundle.js", "module.exports = 'cache:bundle';");
    Cache("exact.js", "module.exports = 'cache:exact';");
    Cache("lib/index.js", "module.exports = 'cache:lib/index';");
    Cache("lib/util.js", "module.exports = 'cache:lib/util via ' + require('./helper');");
    Cache("lib/helper.js", "module.exports = 'helper';");
    Cache("builtin/tool.js", "module.exports = 'cache:builtin/tool';");
    Resource("builtin/tool.js.txt", "module.exports = 'resource:builtin/tool';");
    Resource("builtin/broken.js.txt", "module.exports = 1;\nlet = = 2;\n");
    stepper.dir().Write("outside.js", "module.exports = 'outside';");
    // The link lies inside the cache folder but leads out of it, so nothing in its name gives it
    // away.
    std::filesystem::create_symlink(stepper.dir().path() / "outside.js", CacheDir() / "escape.js");
  }

  std::filesystem::path CacheDir() { return stepper.dir().path() / "cache"; }
  void Cache(const std::string& path, const std::string& text) { stepper.dir().Write("cache/" + path, text); }
  void Resource(const std::string& path, const std::string& text) {
    // Built-in modules are stored with .txt after their script name, as in builtin/tool.js.txt.
    stepper.dir().Write("package/BuiltinResources/" + path, text);
  }
  std::shared_ptr<TsLoader> Loader() { return std::make_shared<TsLoader>(CacheDir().string()); }
};

TEST_F(TsLoaderTest, RequireResolvesThroughTheLoader) {
  script::ScriptEnv env(Loader(), -1, launch::RegisterAllBindings());
  const std::string absolute = (CacheDir() / "bundle.js").string();
  // An id may leave out .js or name a folder that holds index.js. The absolute, climbing and
  // linked ids lead to files that do exist, so their failure comes from a refusal; only the last
  // id has no file behind it.
  struct Case {
    std::string id;
    std::string result;
  } cases[] = {
      {"bundle", "cache:bundle"},
      {"exact.js", "cache:exact"},
      {"lib", "cache:lib/index"},
      {"lib/util", "cache:lib/util via helper"},
      // The resource folder answers for the built-in prefix even though the cache holds the same name.
      {"builtin/tool", "resource:builtin/tool"},
      {"builtin/tool.js", "resource:builtin/tool"},
      {absolute, "Cannot find module '" + absolute + "'"},
      {"../outside", "Cannot find module '../outside'"},
      {"lib/../../outside", "Cannot find module 'lib/../../outside'"},
      {"escape", "Cannot find module 'escape'"},
      {"missing", "Cannot find module 'missing'"},
  };
  for (const Case& c : cases) {
    const auto result = env.EvalAs<std::string>("(() => { try { return String(require('" + c.id +
                                                "')); } catch (e) { return e.message; } })()");
    EXPECT_EQ(result.value_or("<no value>"), c.result) << c.id;
  }
  env.Dispose();
}

TEST_F(TsLoaderTest, RefusesAbsoluteAndClimbingPathsEvenWhenTheFileIsThere) {
  TsLoader loader(CacheDir().string());
  const std::string absolute = (CacheDir() / "bundle.js").string();
  std::string debugPath;
  // The third path climbs with a back slash, which has to be treated as a separator for the
  // refusal to hold.
  for (const std::string& path : {std::string("../outside.js"), std::string("lib/../../outside.js"),
                                  std::string("..\\outside.js"), absolute, std::string("")}) {
    EXPECT_FALSE(loader.FileExists(path)) << path;
    EXPECT_THROW(loader.ReadFile(path, debugPath), std::runtime_error) << path;
  }
  EXPECT_FALSE(loader.FileExists("escape.js")) << "a symlink out of the folder";
  // Collapsed, this would be the cache's bundle.js, which exists; it is refused all the same.
  EXPECT_FALSE(loader.FileExists("builtin/../bundle.js"));
  EXPECT_FALSE(loader.FileExists("builtin/missing.js"));
}

TEST_F(TsLoaderTest, ExistenceNormalisesBackSlashesAndDebugPathsNameTheSource) {
  TsLoader loader(CacheDir().string());
  EXPECT_TRUE(loader.FileExists("lib\\index.js"));
  std::string debugPath;
  EXPECT_EQ(loader.ReadFile("lib/index.js", debugPath), "module.exports = 'cache:lib/index';");
  // The second argument of ReadFile is filled with the path that script errors will show.
  EXPECT_EQ(debugPath, CacheDir().string() + "/lib/index.js");
  EXPECT_EQ(loader.GetScriptDebugPath("lib\\index.js"), CacheDir().string() + "/lib/index.js");
  EXPECT_EQ(loader.ReadFile("builtin/tool.js", debugPath), "module.exports = 'resource:builtin/tool';");
  const std::string package = (stepper.dir().path() / "package").string();
  // A built-in module is shown under ScriptBuiltins and without .txt, not at the place it is read
  // from.
  EXPECT_EQ(debugPath, package + "/ScriptBuiltins/builtin/tool.js");
}

TEST_F(TsLoaderTest, ABuiltinModuleSyntaxErrorNamesItsDebugPath) {
  script::ScriptEnv env(Loader(), -1, launch::RegisterAllBindings());
  EXPECT_FALSE(env.Eval("require('builtin/broken')"));
  const std::string package = (stepper.dir().path() / "package").string();
  const auto errors = log.Entries(engine::ELogLevel::Error);
  // Exactly one error: the failed require must not be reported a second time by the evaluation
  // around it.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0].text, HasSubstr("(" + package + "/ScriptBuiltins/builtin/broken.js:2)"));
  env.Dispose();
}

}  // namespace
