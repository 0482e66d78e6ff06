#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "common/settings/display_settings.h"
#include "common/widgets/painters/rise_set_glyph.h"
#include "common/sky/sky_gradient.h"
#include "common/format/small_values.h"

namespace orvane::common {
namespace {

TEST(SmallValues, CompassPointAbbreviations) {
  struct Case {
    double azimuth;
    const char* expected;
  };
  for (const Case c : {Case{22.4, "N"}, {22.5, "NE"}, {359, "N"}, {-10, "N"}, {720 + 90, "E"}, {200, "S"}, {-100, "W"}}) {
    EXPECT_EQ(compassPointAbbrev(c.azimuth), c.expected) << c.azimuth;
  }
}

TEST(SmallValues, KmOrMilesByUnitSystem) {
  EXPECT_EQ(formatKmOrMiles(9.96), "10.0 km") << "one decimal below 10";
  EXPECT_EQ(formatKmOrMiles(10), "10 km");
  EXPECT_EQ(formatKmOrMiles(12345.4, false), "12345 km");
  DisplaySettings::instance().setUnitSystem(UnitSystem::us);
  EXPECT_EQ(formatKmOrMiles(10), "6.2 mi");
  DisplaySettings::instance().resetForTesting();
}

TEST(SmallValues, HaversineKmOnTheMeanSphere) {
  EXPECT_NEAR(haversineKm(0, 0, 0, 1), 111.19, 0.01);
  EXPECT_DOUBLE_EQ(haversineKm(10, 20, 10, 20), 0.0);
}

TEST(SmallValues, EnumByName) {
  enum class Kind { a, b };
  constexpr std::pair<Kind, std::string_view> kMembers[] = {{Kind::a, "a"}, {Kind::b, "b"}};
  EXPECT_EQ(enumByName<Kind>(kMembers, "b"), Kind::b);
  EXPECT_EQ(enumByName<Kind>(kMembers, "c"), std::nullopt);
  EXPECT_EQ(enumByName<Kind>(kMembers, std::nullopt), std::nullopt);
  EXPECT_EQ(enumByNameOrDefault<Kind>(Kind::b, "a", kMembers), Kind::a);
  EXPECT_EQ(enumByNameOrDefault<Kind>(Kind::b, "A", kMembers), Kind::b) << "names match exactly";
  EXPECT_EQ(enumByNameOrDefault<Kind>(Kind::a, std::nullopt, kMembers), Kind::a);
}

TEST(SkyGradient, LerpRoundsHalfAwayFromZero) {
  EXPECT_EQ(lerpColorLinear(0xFF000000u, 0xFFFFFFFFu, 0.5), 0xFF808080u);
  EXPECT_EQ(lerpColorLinear(0x12345678u, 0xFFFFFFFFu, 0.0), 0x12345678u);
  EXPECT_EQ(lerpColorLinear(0x12345678u, 0xFFFFFFFFu, 1.0), 0xFFFFFFFFu);
}

TEST(SkyGradient, SkyColourByRoundedAltitude) {
  EXPECT_EQ(skyColorForSunAltitude(-0.4), 0xFFB9722Au);
  EXPECT_EQ(skyColorForSunAltitude(-0.6), lerpColorLinear(0xFFB9722Au, 0xFF13345Eu, 1.0 / 6));
  EXPECT_EQ(skyColorForSunAltitude(30), 0xFF2C5A8Fu);
  EXPECT_EQ(skyColorForSunAltitude(-17.6), 0xFF0C1430u) << "rounds to -18";
  EXPECT_EQ(skyColorForSunAltitude(-17.4), lerpColorLinear(0xFF101A3Du, 0xFF0C1430u, 5.0 / 6)) << "rounds to -17";
  EXPECT_EQ(skyColorForSunAltitude(5.6), 0xFF2C5A8Fu) << "rounds to 6";
  EXPECT_EQ(skyColorForSunAltitude(-12), 0xFF101A3Du);
}

TEST(SkyGradient, DaylightGradientOverADay) {
  const auto start = base::DateTime::fromMillisecondsSinceEpoch(1718409600000, true);  // 2024-06-15 00:00 UTC
  const auto end = base::DateTime::fromMillisecondsSinceEpoch(1718409600000 + 86400000, true);
  EXPECT_EQ(daylightGradient(start, end, 48, 11), std::nullopt) << "end before start";
  EXPECT_EQ(daylightGradient(end, start, 48, 11, 0), std::nullopt);
  const auto gradient = daylightGradient(end, start, 40, 11, 24);
  ASSERT_TRUE(gradient);
  ASSERT_EQ(gradient->colors.size(), 25u);
  EXPECT_DOUBLE_EQ(gradient->stops.back(), 1.0);
  EXPECT_EQ(gradient->colors[12], 0xFF2C5A8Fu) << "noon at 40° N is day";
  EXPECT_EQ(gradient->colors[0], 0xFF0C1430u) << "midnight in June at 40° N is night";
  EXPECT_EQ(daylightGradient(end, start, 40, 11, 24), gradient) << "memo answers the same";
  // At 78° N in June the Sun stays above 6°: day blue all round.
  const auto polarDay = daylightGradient(end, start, 78, 15, 24);
  ASSERT_TRUE(polarDay);
  for (const std::uint32_t colour : polarDay->colors) EXPECT_EQ(colour, 0xFF2C5A8Fu);
}

// The glyph's arrow head sits at the top for a rise, at the bottom for a set;
// in a wide canvas it keeps to the left square.
TEST(RiseSetGlyph, ArrowPointsDownExactlyForASet) {
  for (const bool setting : {false, true}) {
    QImage image(100, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    RiseSetGlyphPainter{.body = RiseSetGlyphBody::moon, .setting = setting, .color = Qt::white}.paint(painter,
                                                                                                      QSizeF(100, 60));
    painter.end();
    const int x = static_cast<int>(0.87 * 60 - 0.10 * 60);  // on a wing of the head
    const bool topWing = image.pixelColor(x, static_cast<int>(0.285 * 60)).alpha() > 0;
    const bool bottomWing = image.pixelColor(x, static_cast<int>(0.715 * 60)).alpha() > 0;
    EXPECT_EQ(topWing, !setting);
    EXPECT_EQ(bottomWing, setting);
    for (int px = 63; px < 100; ++px) {
      for (int py = 0; py < 60; ++py) ASSERT_EQ(image.pixelColor(px, py).alpha(), 0) << px << "," << py;
    }
  }
}

}  // namespace
}  // namespace orvane::common
