/*
 * Checks LumRandom in two ways. ScriptedRandom hands out queued draws in order and records each
 * requested range as text, which fixes both the results and the bounds; SeededRandom runs many
 * draws to check which values can appear. Since queued values are used first in, first out, the
 * order of draws inside a LumRandom method is part of what these tests hold fixed.
 */
#include "util/LumRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/ScriptedRandom.h"
#include "support/SeededRandom.h"
#include "util/SignChoiceTable.h"

namespace HuntGame {
namespace {

using engine::Vector2;
using engine::Vector3;
using Draws = std::vector<std::string>;

TEST(LumRandom, WeightedRoll) {
  struct Case {
    float draw;
    int index;
  };
  // Entry 1 has no width; a draw on the total (4 - epsilon rounds to 4) goes to the last entry with weight.
  const std::vector<Case> cases = {{0.0f, 0}, {0.999f, 0}, {1.0f, 2}, {3.999f, 2}, {4.0f, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.draw);
    testsupport::ScriptedRandom random;
    random.QueueFloat(c.draw);
    // With weights 1, 0 and 3, draws below 1 pick entry 0 and draws from 1 up to 4 pick entry 2.
    // GetRoll also hands back the draw and leaves the weights as they were.
    std::vector<float> chances = {1, 0, 3};
    float result = -1;
    EXPECT_EQ(LumRandom::GetRoll(chances, result), c.index);
    EXPECT_EQ(result, c.draw);
    EXPECT_EQ(chances, (std::vector<float>{1, 0, 3}));
    EXPECT_EQ(random.Draws(), Draws{"Range(0,4)"});
  }
}

TEST(LumRandom, RollTakeAwayAndNothingToChoose) {
  testsupport::ScriptedRandom random;
  random.QueueFloat(0.5f);
  random.QueueFloat(3.0f);
  std::vector<float> chances = {1, 0, 3};
  // The draw 0.5 hits entry 0, whose weight is then set to 0. The total falls to 3, so the next
  // draw of 3.0 lies on the total and goes to entry 2.
  EXPECT_EQ(LumRandom::Roll(chances, true), 0);
  EXPECT_EQ(chances, (std::vector<float>{0, 0, 3}));
  EXPECT_EQ(LumRandom::Roll(chances, true), 2);
  EXPECT_EQ(chances, (std::vector<float>{0, 0, 0}));
  random.QueueFloat(0.0f);
  // With no weight left, or no entries, the result is -1, which callers must not use as an index.
  EXPECT_EQ(LumRandom::Roll(chances), -1);
  std::vector<float> none;
  EXPECT_EQ(LumRandom::Roll(none), -1);
}

TEST(LumRandom, PermWithScriptedComparisons) {
  testsupport::ScriptedRandom random;
  for (int v : {2, 2, 0}) random.QueueInt(v);
  // The result depends on the order in which the sort asks for comparisons, so another sorting
  // method could change it.
  EXPECT_EQ(LumRandom::Perm(0, 3), (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(random.Draws(), (Draws{"Range(0,3)", "Range(0,3)", "Range(0,3)"}));
}

TEST(LumRandom, PermRanges) {
  testsupport::SeededRandom seeded(7);
  for (int round = 0; round < 50; ++round) {
    // The upper bound is excluded: 3 to 7 gives 3, 4, 5 and 6. Sorting removes the random order
    // before the comparison.
    auto p = LumRandom::Perm(3, 7);
    std::sort(p.begin(), p.end());
    EXPECT_EQ(p, (std::vector<int>{3, 4, 5, 6}));
  }
  EXPECT_TRUE(LumRandom::Perm(5, 5).empty());
  EXPECT_THROW(LumRandom::Perm(5, 4), std::length_error);
}

TEST(LumRandom, SignChoiceTableAnswersEachSign) {
  testsupport::ScriptedRandom random;
  const SignChoiceTable<std::string> table;
  std::vector<int> answers;
  // The draws 0, 1 and 2 become -1, 0 and 1, whatever the two operands are.
  for (int v : {0, 1, 2}) {
    random.QueueInt(v);
    answers.push_back(table.Compare("a", "b"));
  }
  EXPECT_EQ(answers, (std::vector<int>{-1, 0, 1}));
}

TEST(LumRandom, PickAndSelect) {
  testsupport::ScriptedRandom random;
  std::vector<std::string> list = {"a", "b", "c"};
  random.QueueInt(1);
  EXPECT_EQ(LumRandom::Pick(list), "b");
  EXPECT_EQ(list, (std::vector<std::string>{"a", "c"}));
  // Pick removed "b", so index 1 is now "c". Select leaves the list as it is.
  random.QueueInt(1);
  EXPECT_EQ(LumRandom::Select(list), "c");
  EXPECT_EQ(list.size(), 2u);

  std::vector<std::string> empty;
  random.ClearDraws();
  // Pick on an empty list returns a default value without drawing, whereas Select throws.
  EXPECT_EQ(LumRandom::Pick(empty), "");
  EXPECT_TRUE(random.Draws().empty());
  EXPECT_THROW(LumRandom::Select(empty), engine::IndexError);
}

TEST(LumRandom, PositionsDrawAxesInOrder) {
  testsupport::ScriptedRandom random;
  for (float v : {1.0f, 2.0f, 3.0f}) random.QueueFloat(v);
  EXPECT_TRUE(Vector3::ExactlyEquals(LumRandom::Position(Vector3(0, 0, 0), Vector3(5, 6, 7)), Vector3(1, 2, 3)));
  EXPECT_EQ(random.Draws(), (Draws{"Range(0,5)", "Range(0,6)", "Range(0,7)"}));

  random.ClearDraws();
  random.QueueInt(3);
  random.QueueInt(1);
  // Counts are cells per axis: x is 0 + 3 * (8 / 4) = 6 and y is 10 + 1 * (2 / 2) = 11.
  const Vector2 grid = LumRandom::Position(Vector2(0, 10), Vector2(8, 12), 4, 2);
  EXPECT_TRUE(Vector2::ExactlyEquals(grid, Vector2(6, 11)));
  EXPECT_EQ(random.Draws(), (Draws{"Range(0,4)", "Range(0,2)"}));

  random.ClearDraws();
  for (int v : {1, 2, 3}) random.QueueInt(v);
  const Vector3 cube = LumRandom::Position(Vector3(0, 0, 0), Vector3(4, 4, 4), 2, 4, 8);
  // The cell sizes are 2, 1 and 0.5, so cells 1, 2 and 3 start at 2, 2 and 1.5.
  EXPECT_TRUE(Vector3::ExactlyEquals(cube, Vector3(2, 2, 1.5f)));
  EXPECT_EQ(random.Draws(), (Draws{"Range(0,2)", "Range(0,4)", "Range(0,8)"}));
}

TEST(LumRandom, GridNeverReachesTheFarEdge) {
  testsupport::SeededRandom seeded(3);
  std::set<float> xs;
  for (int i = 0; i < 200; ++i) xs.insert(LumRandom::Position(Vector2(0, 0), Vector2(8, 1), 4, 1).x);
  // Four cells of width 2 start at 0, 2, 4 and 6; the edge at 8 is left out.
  EXPECT_EQ(xs, (std::set<float>{0, 2, 4, 6}));
}

TEST(LumRandom, NearReachesBothEnds) {
  testsupport::SeededRandom seeded(11);
  std::set<int> ints;
  for (int i = 0; i < 500; ++i) ints.insert(LumRandom::Near(2));
  EXPECT_EQ(ints, (std::set<int>{-2, -1, 0, 1, 2}));
  for (int i = 0; i < 500; ++i) {
    const float f = LumRandom::Near(2.0f);
    EXPECT_GE(f, -2.0f);
    EXPECT_LE(f, 2.0f);
  }
  testsupport::ScriptedRandom random;
  // The spread comes first, then the centre. Integers ask for 8 to 13 because the upper bound is
  // excluded and 12 must be reachable; floats need no such extra step, so 1 ± 1.5 gives -0.5 to
  // 2.5.
  LumRandom::Near(2, 10);
  LumRandom::Near(1.5f, 1.0f);
  EXPECT_EQ(random.Draws(), (Draws{"Range(8,13)", "Range(-0.5,2.5)"}));
}

TEST(LumRandom, SignAndWhether) {
  testsupport::ScriptedRandom random;
  // Both methods draw 0 or 1: sign maps them to -1 and 1, whether to false and true.
  for (int v : {0, 1, 0, 1}) random.QueueInt(v);
  EXPECT_EQ(LumRandom::sign(), -1.0f);
  EXPECT_EQ(LumRandom::sign(), 1.0f);
  EXPECT_FALSE(LumRandom::whether());
  EXPECT_TRUE(LumRandom::whether());
  EXPECT_EQ(random.Draws(), (Draws{"Range(0,2)", "Range(0,2)", "Range(0,2)", "Range(0,2)"}));
}

}  // namespace
}  // namespace HuntGame
