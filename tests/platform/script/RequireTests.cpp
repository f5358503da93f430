#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ScriptFixture.h"

namespace scripttest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class RequireTest : public ScriptFixture {
 protected:
  void SetUp() override {
    loader->files = {
        {"exact", "module.exports = 'exact';"},
        {"plain.js", "module.exports = 'plain.js';"},
        {"pkg/index.js", "module.exports = 'pkg/index.js';"},
        {"dir/x.js", "module.exports = 'dir/x.js';"},
        {"dir/rel.js", "module.exports = require('./x') + ' via ' + __filename;"},
        {"dir/up.js", "module.exports = require('../plain');"},
        {"dir/sub/deep.js", "module.exports = require('../x') + '|' + require('./../../pkg');"},
        {"dir/climb.js", "module.exports = require('../../plain');"},
    };
  }
  std::string Require(const std::string& id) {
    return env()
        .EvalAs<std::string>("(() => { try { return require('" + id +
                             "'); } catch (e) { return String(e.message); } })()")
        .value_or("<no value>");
  }
};

TEST_F(RequireTest, ResolvesIdsAgainstTheRootOrTheRequiringModule) {
  struct Case {
    const char* id;
    const char* result;
  } cases[] = {
      {"exact", "exact"},
      {"plain", "plain.js"},
      {"pkg", "pkg/index.js"},
      {"./plain", "plain.js"},
      {"dir/rel", "dir/x.js via /mem/dir/rel.js"},
      {"dir/up", "plain.js"},
      {"dir/sub/deep", "dir/x.js|pkg/index.js"},
      {"/plain.js", "Cannot find module '/plain.js'"},
      {"../plain", "Cannot find module '../plain'"},
      {"dir/climb", "Cannot find module '../../plain'"},
      {"missing", "Cannot find module 'missing'"},
  };
  for (const Case& c : cases) EXPECT_EQ(Require(c.id), c.result) << c.id;
}

TEST_F(RequireTest, AsksForTheIdThenDotJsThenIndexJs) {
  Require("missing");
  EXPECT_THAT(loader->asked, ElementsAre("missing", "missing.js", "missing/index.js"));
}

TEST_F(RequireTest, EvaluatesAModuleOnceAndGivesACycleThePartialExports) {
  loader->files = {
      {"count.js", "globalThis.runs = (globalThis.runs || 0) + 1; module.exports = {n: runs};"},
      {"a.js", "exports.early = 'a-early'; exports.seen = require('./b').seenA; exports.late = 'a-late';"},
      {"b.js", "const a = require('./a'); exports.seenA = JSON.stringify(a);"},
  };
  EXPECT_EQ(env().EvalAs<bool>("require('count') === require('./count.js')"), true);
  EXPECT_EQ(env().EvalAs<int>("runs"), 1);
  EXPECT_EQ(env().EvalAs<std::string>("require('a').seen"), "{\"early\":\"a-early\"}");
  EXPECT_EQ(env().EvalAs<std::string>("require('a').late"), "a-late");
}

TEST_F(RequireTest, ReadsUtf8TextAndSkipsAByteOrderMark) {
  loader->files = {{"text.js", "\xEF\xBB\xBFmodule.exports = '\xE7\x8C\x8E\xE5\x9C\xBA\xF0\x9F\x98\x80';"}};
  EXPECT_EQ(env().EvalAs<int>("require('text').length"), 4);
  EXPECT_EQ(env().EvalAs<std::string>("require('text')"), "\xE7\x8C\x8E\xE5\x9C\xBA\xF0\x9F\x98\x80");
  EXPECT_EQ(env().EvalAs<int>("'\xE7\x8C\x8E\xF0\x9F\x98\x80'.length"), 3);
}

TEST_F(RequireTest, ASyntaxErrorNamesTheDebugPathAndLine) {
  loader->files = {{"bad.js", "var fine = 1;\nvar = ;\n"}};
  EXPECT_FALSE(env().Eval("require('bad')", "chunk"));
  const auto errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], testing::StartsWith("Script error in chunk: SyntaxError: "));
  EXPECT_THAT(errors[0], HasSubstr("(/mem/bad.js:2)"));
  // Runtime errors in modules point at the module's own lines too.
  loader->files["thrower.js"] = "\n\nthrow new Error('at three');";
  EXPECT_FALSE(env().Eval("require('thrower')", "chunk"));
  EXPECT_THAT(Errors().back(), HasSubstr("/mem/thrower.js:3:"));
  // A failed module is not cached: fixing it makes the next require work.
  loader->files["bad.js"] = "module.exports = 'fixed';";
  EXPECT_EQ(env().EvalAs<std::string>("require('bad')"), "fixed");
}

TEST_F(RequireTest, ALoaderThatThrowsFailsTheRequireWithItsMessage) {
  struct Throwing : MemoryLoader {
    std::string ReadFile(const std::string&, std::string&) override { throw std::runtime_error("disk gone"); }
  };
  auto throwing = std::make_shared<Throwing>();
  throwing->files = {{"m.js", ""}};
  loader = throwing;
  EXPECT_EQ(Require("m"), "c# exception:disk gone,stack:require");
}

}  // namespace
}  // namespace scripttest
