#include "util/StringExtension.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "support/LogCapture.h"

namespace HuntGame {
namespace {

enum class EWeather { Sunny = 1, Rainy = 2, Foggy = 4 };

}  // namespace

template <>
struct EnumTraits<EWeather> {
  static constexpr std::string_view Name = "EWeather";
  static constexpr std::array<std::pair<std::string_view, EWeather>, 3> Members{
      {{"Sunny", EWeather::Sunny}, {"Rainy", EWeather::Rainy}, {"Foggy", EWeather::Foggy}}};
};

namespace {

TEST(StringExtensionTest, NumbersAndTruthValues) {
  EXPECT_EQ(StringExtension::ToInt(" 42 "), 42);
  EXPECT_EQ(StringExtension::ToInt("4.2", -1), -1);
  EXPECT_EQ(StringExtension::ToInt("99999999999", -1), -1);
  EXPECT_EQ(StringExtension::ToLong("-9000000000"), -9000000000);
  EXPECT_EQ(StringExtension::ToFloat("1.5"), 1.5f);
  EXPECT_EQ(StringExtension::ToFloat("1,5"), 15.0f);  // invariant: the comma groups digits
  EXPECT_EQ(StringExtension::ToFloat("abc", 7), 7.0f);
  EXPECT_EQ(StringExtension::ToDouble("-2.5e-3"), -2.5e-3);
  EXPECT_TRUE(StringExtension::ToBool("TRUE"));
  EXPECT_TRUE(StringExtension::ToBool("  true\t"));
  EXPECT_FALSE(StringExtension::ToBool("False", true));
  EXPECT_TRUE(StringExtension::ToBool("yes", true));
  EXPECT_FALSE(StringExtension::ToBool("1"));

  int to = 5;
  EXPECT_FALSE(StringExtension::ConvertTo("x", to));
  EXPECT_EQ(to, 5);
}

TEST(StringExtensionTest, Vectors) {
  const std::pair<const char*, std::optional<engine::Vector3>> cases[] = {
      {"(1, 2, 3)", engine::Vector3(1, 2, 3)},
      {" ((1,2,3)) ", engine::Vector3(1, 2, 3)},
      {"-1.5,0,2e1", engine::Vector3(-1.5f, 0, 20)},
      {"1,2", std::nullopt},
      {"1,2,3,4", std::nullopt},
      {"(a, b, c)", std::nullopt},
      {"(1, 2, 3", engine::Vector3(1, 2, 3)},
      {"[1, 2, 3]", std::nullopt},
      {"", std::nullopt},
  };
  const engine::Vector3 fallback(9, 9, 9);
  for (const auto& [text, expected] : cases)
    EXPECT_TRUE(engine::Vector3::ExactlyEquals(StringExtension::ToVector3(text, fallback), expected.value_or(fallback)))
        << text;
  EXPECT_TRUE(engine::Vector2::ExactlyEquals(StringExtension::ToVector2("(0.5, -4)"), engine::Vector2(0.5f, -4)));
  EXPECT_TRUE(engine::Vector2::ExactlyEquals(StringExtension::ToVector2("1,2,3"), engine::Vector2()));
}

TEST(StringExtensionTest, ColoursReadOnlyTheRgbaForm) {
  EXPECT_EQ(StringExtension::ToColor("RGBA(1, 0.5, 0, 1)"), engine::Color(1, 0.5f, 0, 1));
  EXPECT_EQ(StringExtension::ToColor("RGBA1,1,1,0"), engine::Color(1, 1, 1, 0));
  const engine::Color fallback(0.1f, 0.2f, 0.3f, 0.4f);
  for (const char* text : {"RGBA(1, 0.5, 0)", "RGBA(1, x, 0, 1)", " RGBA(1,1,1,1)", "rgba(1,1,1,1)", "#FF0000",
                           "0xFF0000FF", "#0xFF0000"}) {
    EXPECT_EQ(StringExtension::ToColor(text, fallback), fallback) << text;
    engine::Color to = fallback;
    EXPECT_FALSE(StringExtension::HexConvertTo(text, to));
    EXPECT_EQ(to, fallback);
  }
}

TEST(StringExtensionTest, DatesAndSpans) {
  EXPECT_EQ(StringExtension::ToDateTime("2024-03-05 07:08").Ticks(), DateTime(2024, 3, 5, 7, 8, 0).Ticks());
  EXPECT_EQ(StringExtension::ToDateTime("2024-03-05T07:08:09.0000000Z").Kind(), EDateTimeKind::Utc);
  EXPECT_EQ(StringExtension::ToDateTime("someday").Ticks(), 0);
  EXPECT_EQ(StringExtension::ToTimeSpan("-1.02:03:04.5"), -TimeSpan(TimeSpan(1, 2, 3, 4, 500)));
  EXPECT_EQ(StringExtension::ToTimeSpan("later", TimeSpan(7)), TimeSpan(7));
}

TEST(StringExtensionTest, EnumsByNameOrDefinedNumber) {
  testsupport::LogCapture log;
  EWeather w = EWeather::Sunny;
  EXPECT_TRUE(StringExtension::ConvertToEnum("rainy", w));
  EXPECT_EQ(w, EWeather::Rainy);
  EXPECT_TRUE(StringExtension::ConvertToEnum(" 4 ", w));
  EXPECT_EQ(w, EWeather::Foggy);
  EXPECT_TRUE(StringExtension::ConvertToEnum("Sunny", w, false));
  EXPECT_EQ(w, EWeather::Sunny);
  log.ExpectNoErrors();

  EXPECT_FALSE(StringExtension::ConvertToEnum("rainy", w, false));
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "Cannot convert 'rainy' to EWeather"));
  EXPECT_FALSE(StringExtension::ConvertToEnum("3", w));
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "Cannot convert '3' to EWeather"));
  EXPECT_FALSE(StringExtension::ConvertToEnum("", w));
  EXPECT_EQ(w, EWeather::Sunny);
}

TEST(StringExtensionTest, CloneSuffixAndTags) {
  EXPECT_EQ(StringExtension::RemoveGameObjectCloneString("Deer(Clone)(Clone)"), "Deer");
  EXPECT_EQ(StringExtension::RemoveGameObjectCloneString("A(Clone)B(Clone)"), "AB");
  EXPECT_EQ(StringExtension::RemoveGameObjectCloneString("(Clone"), "(Clone");
  EXPECT_EQ(StringExtension::AddColorTag("鹿", "#FF0000"), "<color=#FF0000>鹿</color>");
}

}  // namespace
}  // namespace HuntGame
