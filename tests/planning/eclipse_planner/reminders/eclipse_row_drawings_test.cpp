#include "planning/eclipse_planner/reminders/eclipse_row_drawings.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "astronomy/engine/sun_shortcuts.h"
#include "planning/eclipse_catalogue/player/core/eclipse_player_geometry.h"

namespace orvane::planning {
namespace {

// 2026-08-12 18:27:05 UTC, during the total solar eclipse over northern Spain.
constexpr std::int64_t kSolarMs = 1'786'559'225'000;
// 2025-09-07 18:11 UTC, the middle of that night's total lunar eclipse.
constexpr std::int64_t kLunarMs = 1'757'268'660'000;

TEST(EclipseRowDrawingsTest, EachInstantIsComputedOnce) {
  EclipseRowDrawings solar(astro::EclipseFamily::solar, 43.0, -5.0);
  const RowBodyDirection sun = solar.bodyAt(kSolarMs);
  EXPECT_NEAR(sun.altitude, astro::sunAltitudeAt(kSolarMs, 43.0, -5.0), 0.05);
  EXPECT_GT(sun.azimuth, 180);  // the evening Sun stands in the west
  solar.bodyAt(kSolarMs);
  solar.solarDiscsAt(kSolarMs);
  EXPECT_EQ(solar.cachedCount(), 1U);
  solar.bodyAt(kSolarMs + 1);
  EXPECT_EQ(solar.cachedCount(), 2U);
  // The Sun and the Moon nearly coincide at totality.
  EXPECT_LT(solar.solarDiscsAt(kSolarMs).separation, 0.3);
}

TEST(EclipseRowDrawingsTest, LunarRowsCarryTheShadow) {
  EclipseRowDrawings lunar(astro::EclipseFamily::lunar, 28.6, 77.2);  // New Delhi
  const LunarRowFrame& frame = lunar.lunarFrameAt(kLunarMs);
  EXPECT_NEAR(frame.moon.altitude, astro::moonAltitudeAt(kLunarMs, 28.6, 77.2), 0.05);
  ASSERT_TRUE(frame.shadow);
  EXPECT_LT(frame.shadow->axisDistance, frame.shadow->umbraRadius);  // deep in the umbra
  EXPECT_FALSE(lunar.lunarFrameAt(kLunarMs + 86'400'000LL * 14).shadow);  // two weeks later: none
  // The row shows the Moon the eclipse player shows at the same instant.
  const auto time = base::ZonedDateTime::fromMillisecondsSinceEpoch(kLunarMs);
  const LunarEclipseFrame player = lunarEclipseFrameAt(time, 28.6, 77.2);
  EXPECT_DOUBLE_EQ(frame.moon.altitude, player.moonAltitude);
  EXPECT_DOUBLE_EQ(frame.moon.azimuth, player.moonAzimuth);
  const auto direct = vivizShadowOnMoonAt(time, player.moonAltitude, player.moonAzimuth, 28.6, 77.2);
  ASSERT_TRUE(direct);
  EXPECT_NEAR(frame.shadow->axisDistance, direct->axisDistance, 1e-9);
  EXPECT_NEAR(frame.shadow->umbraRadius, direct->umbraRadius, 1e-9);
  EXPECT_NEAR(frame.shadow->shadowAngle, direct->shadowAngle, 1e-9);
}

TEST(EclipseRowDrawingsTest, DrawingsStayInsideTheirBox) {
  for (const auto& [family, ms] : {std::pair{astro::EclipseFamily::solar, kSolarMs},
                                   std::pair{astro::EclipseFamily::lunar, kLunarMs}}) {
    EclipseRowDrawings drawings(family, family == astro::EclipseFamily::solar ? 43.0 : 28.6,
                                family == astro::EclipseFamily::solar ? -5.0 : 77.2);
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawings.paint(painter, QRectF(20, 20, 43.2, 43.2), ms);
    painter.end();
    EXPECT_NE(image.pixelColor(41, 41).alpha(), 0);  // the disc's centre is painted
    EXPECT_EQ(image.pixelColor(5, 5).alpha(), 0);
    EXPECT_EQ(image.pixelColor(90, 90).alpha(), 0);
  }
}

}  // namespace
}  // namespace orvane::planning
