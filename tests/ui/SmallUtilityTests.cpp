/*
 * Checks a 32-bit word split into equal blocks, and two layout helpers that write to a
 * RectTransform. The bit field tests need no scene: they write blocks and read the raw word back
 * to see which bits moved. The layout tests run on the UI fixture and parent the child before
 * setting its anchors and size, so the rectangle they read is the one inside the parent.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/engine/Asset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "support/LogCapture.h"
#include "ui/UiFixture.h"
#include "ui/widgets/PackedBitField.h"
#include "ui/widgets/SmallUtilities.h"

namespace {

using namespace HuntGame;
using engine::ELogLevel;
using engine::RectTransform;
using engine::Vector2;

TEST(PackedBitFieldTest, BlocksOfThreeBits) {
  // 32 / 3 rounds down to ten blocks, which fill bits 0 to 29 and leave two bits over.
  PackedBitField f(0, 3);
  EXPECT_EQ(f.DataLength(), 10);
  // A value too wide for its block is cut to the low bits: 13 is 1101 in binary, and its last
  // three bits, 101, give 5. Block 2 starts at bit 2 * 3 = 6.
  EXPECT_TRUE(f.SetData(2, 13));
  EXPECT_EQ(f.GetData(2), 5);
  EXPECT_EQ(f.Data(), 5 << 6);
  EXPECT_TRUE(f.SetData(9, 7));
  EXPECT_FALSE(f.SetData(10, 1));
  EXPECT_EQ(f.GetData(10), 0);
  EXPECT_EQ(f.GetData(-1), 0);
  EXPECT_FALSE(f.SetData(-1, 1));
  EXPECT_EQ(f.Data(), (5 << 6) | (7 << 27)) << "bits 30 and 31 untouched";
  f.Clean();
  EXPECT_EQ(f.Data(), 0);
}

TEST(PackedBitFieldTest, HighBitsAndWholeWords) {
  // Bits 30 and 31 survive block writes below them.
  PackedBitField top(static_cast<std::int32_t>(0xC0000000u), 3);
  EXPECT_TRUE(top.SetData(9, 0));
  EXPECT_EQ(static_cast<std::uint32_t>(top.Data()), 0xC0000000u);
  EXPECT_EQ(PackedBitField(static_cast<std::int32_t>(0xE0000000u), 1).GetData(31), 1) << "no sign smear into the mask";

  // One block is the whole word here. A mask made as (1 << 32) - 1 can't serve this width, because
  // shifting a 32-bit value by 32 is undefined in C++.
  PackedBitField whole(-5, 32);
  EXPECT_EQ(whole.DataLength(), 1);
  EXPECT_EQ(whole.GetData(0), -5);
  EXPECT_TRUE(whole.SetData(0, -123456));
  EXPECT_EQ(whole.Data(), -123456);
}

TEST(PackedBitFieldTest, ARejectedWidthLogsOnceAndHoldsNothing) {
  for (int width : {0, 33, -1}) {
    SCOPED_TRACE(width);
    testsupport::LogCapture log;
    PackedBitField f(99, width);
    EXPECT_EQ(log.Count(ELogLevel::Error, "BitNumber > blockBits error ~ "), 1u);
    EXPECT_EQ(f.DataLength(), 0);
    EXPECT_EQ(f.GetData(0), 0);
    EXPECT_FALSE(f.SetData(0, 1));
    EXPECT_EQ(f.Data(), 99);
    // The failed read and write above report through their return values and add nothing to the
    // constructor's log line.
    EXPECT_EQ(log.Entries(ELogLevel::Error).size(), 1u);
  }
}

class SmallUtilityTest : public testsupport::UiFixture {};

TEST_F(SmallUtilityTest, MarginsOfAStretchedRectangle) {
  engine::GameObject* parent = engine::GameObject::CreateUI("Parent");
  auto* prt = RectTransform::Of(parent->transform());
  prt->SetSizeDelta({400, 300});
  engine::GameObject* child = engine::GameObject::CreateUI("Child");
  auto* rt = RectTransform::Of(child->transform());
  rt->SetParent(prt, false);
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetSizeDelta({0, 0});
  RectTransformExtensions::SetLeft(rt, 20);
  // The right margin is stored with its sign turned, as offsetMax.x = -30, so the width is 400 -
  // 20 - 30 = 350.
  RectTransformExtensions::SetRight(rt, 30);
  EXPECT_EQ(rt->offsetMin(), Vector2(20, 0));
  EXPECT_EQ(rt->offsetMax(), Vector2(-30, 0));
  EXPECT_FLOAT_EQ(rt->rect().width, 350);
  EXPECT_FLOAT_EQ(rt->rect().height, 300);
}

TEST_F(SmallUtilityTest, ImageMatchCoversItsParentAtTheTextureAspect) {
  struct Case {
    Vector2 parent;
    int tw, th;
    Vector2 size;
  };
  // The side that would fall short sets the scale. At full height 1920 a 200 x 100 texture is 3840
  // wide and covers 1080, but a 100 x 400 one would be just 480 wide, so it takes the width 1080
  // and grows to 4320 high.
  const Case cases[] = {
      {{1080, 1920}, 512, 512, {1920, 1920}},
      {{1920, 1080}, 512, 512, {1920, 1920}},
      {{1080, 1920}, 200, 100, {3840, 1920}},
      {{1080, 1920}, 100, 400, {1080, 4320}},
  };
  for (const Case& c : cases) {
    engine::GameObject* parent = engine::GameObject::CreateUI("Parent");
    RectTransform::Of(parent->transform())->SetSizeDelta(c.parent);
    engine::GameObject* go = engine::GameObject::CreateUI("Picture");
    auto* rt = RectTransform::Of(go->transform());
    rt->SetParent(parent->transform(), false);
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    auto* image = go->AddComponent<engine::Image>();
    image->SetSprite(std::make_shared<engine::Sprite>(c.tw, c.th));
    go->AddComponent<ImageMatch>()->Update();
    SCOPED_TRACE(testing::Message() << c.parent.x << "x" << c.parent.y << " " << c.tw << "x" << c.th);
    EXPECT_EQ(rt->anchorMin(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(rt->anchorMax(), Vector2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(rt->rect().width, c.size.x);
    EXPECT_FLOAT_EQ(rt->rect().height, c.size.y);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(0, 0)) << "centred";
  }
}

TEST_F(SmallUtilityTest, ImageMatchWithoutATextureChangesNothing) {
  engine::GameObject* parent = engine::GameObject::CreateUI("Parent");
  RectTransform::Of(parent->transform())->SetSizeDelta({100, 100});
  engine::GameObject* go = engine::GameObject::CreateUI("Picture");
  auto* rt = RectTransform::Of(go->transform());
  rt->SetParent(parent->transform(), false);
  rt->SetAnchorMin({0, 0});
  rt->SetSizeDelta({10, 20});
  auto* image = go->AddComponent<engine::Image>();
  auto* match = go->AddComponent<ImageMatch>();
  match->Update();
  // A sprite of width 0 has no usable aspect, so it must leave the rectangle as it was, like the
  // missing sprite before it.
  image->SetSprite(std::make_shared<engine::Sprite>(0, 64));
  match->Update();
  EXPECT_EQ(rt->anchorMin(), Vector2(0, 0));
  EXPECT_EQ(rt->sizeDelta(), Vector2(10, 20));
}

}  // namespace
