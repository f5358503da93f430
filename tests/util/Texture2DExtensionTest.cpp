#include "util/Texture2DExtension.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

#include "platform/engine/Screen.h"
#include "platform/engine/render/Graphics.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"

namespace HuntGame {
namespace {

using engine::Color;
using engine::Color32;
using engine::Texture2D;
using engine::TextureFormat;

constexpr float kStep = 1.0f / 255.0f;

void ExpectNear(const Color& actual, const Color& expected) {
  EXPECT_NEAR(actual.r, expected.r, kStep);
  EXPECT_NEAR(actual.g, expected.g, kStep);
  EXPECT_NEAR(actual.b, expected.b, kStep);
  EXPECT_NEAR(actual.a, expected.a, kStep);
}

struct Texture2DExtensionTest : ::testing::Test {
  testsupport::FrameStepper stepper;
  void TearDown() override { engine::Screen::Reset(); }
};

TEST_F(Texture2DExtensionTest, SaveChoosesTheEncodingByTheExtensionInAnyCase) {
  Texture2D tex(4, 4);
  tex.SetPixel(1, 1, Color::red());
  struct Row {
    const char* name;
    bool jpeg;
  };
  const Row rows[] = {{"shot.PNG", false}, {"shot.JPEG", true}, {"shot.Jpg", true},
                      {"shot.jpeg.png", false}, {"shot", false}, {"shot.bmp", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::filesystem::path path = stepper.dir().path() / row.name;
    ASSERT_TRUE(Texture2DExtension::Save(tex, path));
    const std::string bytes = stepper.dir().Read(row.name);
    ASSERT_GE(bytes.size(), 4u);
    if (row.jpeg)
      EXPECT_EQ(bytes.substr(0, 3), "\xFF\xD8\xFF");
    else
      EXPECT_EQ(bytes.substr(0, 4), "\x89PNG");
  }
  // The JPEG of Save is the quality-75 one; an existing file is replaced.
  const std::filesystem::path jpg = stepper.dir().path() / "q.jpg";
  stepper.dir().Write("q.jpg", "old");
  ASSERT_TRUE(Texture2DExtension::SaveToJPG(tex, jpg));
  const std::vector<std::uint8_t> q75 = tex.EncodeToJPG(75);
  EXPECT_EQ(stepper.dir().Read("q.jpg"), std::string(q75.begin(), q75.end()));
}

TEST_F(Texture2DExtensionTest, AFailedSaveIsLoggedAndLeavesNoFile) {
  testsupport::LogCapture log;
  Texture2D tex(2, 2);
  const std::filesystem::path path = stepper.dir().path() / "missing" / "shot.png";
  EXPECT_FALSE(Texture2DExtension::Save(tex, path));
  EXPECT_EQ(log.Entries(engine::ELogLevel::Error).size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(path));
  // An empty texture has nothing to write.
  EXPECT_FALSE(Texture2DExtension::SaveToPNG(Texture2D(0, 0), stepper.dir().path() / "empty.png"));
  EXPECT_FALSE(std::filesystem::exists(stepper.dir().path() / "empty.png"));
}

TEST_F(Texture2DExtensionTest, CopiesAndResizes) {
  Texture2D tex(2, 1, TextureFormat::RGB24, false);
  tex.SetPixel(0, 0, Color(0, 0, 0, 1));
  tex.SetPixel(1, 0, Color(1, 1, 1, 1));

  // The same size is an independent RGBA32 copy.
  auto copy = Texture2DExtension::GetResized(tex, 2, 1);
  EXPECT_EQ(copy->format(), TextureFormat::RGBA32);
  EXPECT_EQ(copy->GetPixels32(), tex.GetPixels32());
  EXPECT_EQ(copy->applyCount(), 1);
  copy->SetPixel(0, 0, Color::red());
  EXPECT_EQ(tex.GetPixel(0, 0), Color(0, 0, 0, 1));

  // Sampled at the new pixels' lower-left corners: u = 0, 0.25, 0.5, 0.75.
  auto wide = Texture2DExtension::GetResized(tex, 4, 1);
  EXPECT_EQ(wide->format(), TextureFormat::RGB24);
  EXPECT_EQ(wide->mipmapCount(), 1);
  EXPECT_EQ(wide->applyCount(), 1);
  const float expected[] = {0.0f, 0.0f, 0.5f, 1.0f};
  for (int x = 0; x < 4; ++x) EXPECT_NEAR(wide->GetPixel(x, 0).r, expected[x], kStep) << x;

  struct Row {
    int w, h;
    float sx, sy;
    int expectW, expectH;
  };
  const Row rows[] = {{5, 3, 0.5f, 0.5f, 2, 2}, {5, 3, 1.0f, 1.0f, 5, 3}, {4, 4, 2.0f, 0.25f, 8, 1},
                      {3, 3, 0.5f, 0.5f, 2, 2}, {7, 1, 0.5f, 1.0f, 4, 1}};
  for (const Row& row : rows) {
    auto scaled = Texture2DExtension::GetScaled(Texture2D(row.w, row.h), row.sx, row.sy);
    EXPECT_EQ(scaled->width(), row.expectW) << row.w << "x" << row.h << " by " << row.sx;
    EXPECT_EQ(scaled->height(), row.expectH) << row.w << "x" << row.h << " by " << row.sy;
  }
}

TEST_F(Texture2DExtensionTest, OverlayBlendsByTheOverlaysAlphaAndClipsToTheSource) {
  const Color base(0.2f, 0.4f, 0.6f, 0.8f);
  Texture2D source(4, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) source.SetPixel(x, y, base);
  Texture2D over(2, 2);
  over.SetPixel(0, 0, Color(1, 0, 0, 0));     // transparent: no change
  over.SetPixel(1, 0, Color(0, 1, 0, 1));     // opaque: replaces, alpha included
  over.SetPixel(0, 1, Color(1, 1, 1, 0.5f));  // half
  over.SetPixel(1, 1, Color(0, 0, 0, 1));

  Texture2DExtension::Overlay(source, over, 1, 0);
  EXPECT_EQ(source.applyCount(), 1);
  ExpectNear(source.GetPixel(1, 0), base);
  ExpectNear(source.GetPixel(2, 0), Color(0, 1, 0, 1));
  ExpectNear(source.GetPixel(1, 1), base + (Color(1, 1, 1, 0.5f) - base) * 0.5f);
  ExpectNear(source.GetPixel(2, 1), Color(0, 0, 0, 1));
  ExpectNear(source.GetPixel(0, 0), base);
  ExpectNear(source.GetPixel(3, 2), base);

  // Decided: an overlay reaching past the source's edges writes only its inside part.
  Texture2D edge(2, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) edge.SetPixel(x, y, base);
  Texture2D opaque(2, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) opaque.SetPixel(x, y, Color(0, 0, 1, 1));
  const struct {
    int x, y;
    int changedX, changedY;  // the one source pixel under the overlay
  } corners[] = {{-1, -1, 0, 0}, {1, 1, 1, 1}, {-1, 1, 0, 1}, {1, -1, 1, 0}};
  for (const auto& c : corners) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x) edge.SetPixel(x, y, base);
    Texture2DExtension::Overlay(edge, opaque, c.x, c.y);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x)
        ExpectNear(edge.GetPixel(x, y), x == c.changedX && y == c.changedY ? Color(0, 0, 1, 1) : base);
  }
  // Entirely outside, or at extreme offsets: nothing is touched.
  Texture2DExtension::Overlay(edge, opaque, 5, 0);
  Texture2DExtension::Overlay(edge, opaque, INT_MIN, INT_MAX);

  // A different size resizes a copy of the overlay; the caller's texture keeps its size.
  Texture2D canvas(4, 4);
  Texture2DExtension::Overlay(canvas, opaque, 0, 0, 4, 4);
  EXPECT_EQ(opaque.width(), 2);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) ExpectNear(canvas.GetPixel(x, y), Color(0, 0, 1, 1));
}

TEST_F(Texture2DExtensionTest, CaptureScreenReadsTheFrameBufferAndApplies) {
  engine::Screen::SetResolution(4, 4);
  engine::PixelBuffer& screen = engine::Graphics::screenBuffer();
  screen.Fill(Color32(0, 0, 0, 255));
  screen.SetPixel(2, 3, Color32(255, 128, 0, 255));
  Texture2D shot(2, 2);
  Texture2DExtension::CaptureScreen(shot, engine::Rect(2, 2, 2, 2), 0, 0);
  EXPECT_EQ(shot.applyCount(), 1);
  EXPECT_EQ(Color32(shot.GetPixel(0, 1)), Color32(255, 128, 0, 255));
  EXPECT_EQ(Color32(shot.GetPixel(1, 1)), Color32(0, 0, 0, 255));
}

}  // namespace
}  // namespace HuntGame
