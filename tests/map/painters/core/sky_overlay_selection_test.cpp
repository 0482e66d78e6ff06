// The selected sky objects as markers of the home map's sky dome.
#include <gtest/gtest.h>

#include "astronomy/engine/horizontal_frame.h"
#include "map/painters/core/sky_overlay_selection.h"

namespace orvane::map {
namespace {

// Munich, 1 January 2026 at 22:00 UTC: Sirius (RA 6.752 h, Dec −16.72°) is up
// in the south, Crux (RA 12.45 h, Dec −60°) never rises there.
const base::ZonedDateTime kAt(base::DateTime::utc(2026, 1, 1, 22).microsecondsSinceEpoch(), 3600);
constexpr double kLat = 48.14;
constexpr double kLon = 11.58;

TEST(SelectedStarAndConstellation, MarkWhatIsUpInItsColour) {
  const SelectedStar sirius{6.752, -16.72, 0xFFCAD8FF};
  const SelectedConstellationLabel orion{5.58, 5.0};
  const auto markers = selectedStarAndConstellation(sirius, orion, kAt, kLat, kLon, 0xFF65F14A);
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_EQ(markers[0].id, "star:selected");
  EXPECT_EQ(markers[0].starKind, SkyStarKind::star);
  EXPECT_EQ(markers[0].colour, 0xFFCAD8FFu);
  const auto [azimuth, altitude] = astro::horizontalFromEquatorial(kAt, -16.72, kLat, kLon, 6.752 * 15);
  EXPECT_DOUBLE_EQ(markers[0].azimuth, azimuth);
  EXPECT_DOUBLE_EQ(markers[0].altitude, altitude);
  EXPECT_GT(altitude, 10);
  EXPECT_NEAR(azimuth, 180, 30);
  EXPECT_EQ(markers[1].id, "constellation:selected");
  EXPECT_EQ(markers[1].starKind, SkyStarKind::constellation);
  EXPECT_EQ(markers[1].colour, 0xFF65F14Au);
}

TEST(SelectedStarAndConstellation, NothingBelowTheHorizonOrUnselected) {
  const SelectedStar acrux{12.45, -63.1, 0xFFFFFFFF};
  EXPECT_TRUE(selectedStarAndConstellation(acrux, SelectedConstellationLabel{12.45, -60}, kAt, kLat, kLon, 0).empty());
  EXPECT_TRUE(selectedStarAndConstellation(std::nullopt, std::nullopt, kAt, kLat, kLon, 0).empty());
}

TEST(SelectedDeepSkyAndAsteroid, MarkTheObjectAndTheAsteroidWhileUp) {
  // M42 (RA 83.82°, Dec −5.39°) is up; the asteroid is given in horizontal terms.
  const auto markers = selectedDeepSkyAndAsteroid(SelectedDeepSky{83.82, -5.39}, std::pair{120.0, 0.0}, kAt, kLat, kLon);
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_EQ(markers[0].id, "deepSky:selected");
  EXPECT_FALSE(markers[0].isAsteroid);
  EXPECT_EQ(markers[1].id, "asteroid:selected");
  EXPECT_TRUE(markers[1].isAsteroid);
  EXPECT_DOUBLE_EQ(markers[1].azimuth, 120);
  // Just below the horizon: no asteroid; a far-southern object: none.
  EXPECT_TRUE(selectedDeepSkyAndAsteroid(SelectedDeepSky{190, -70}, std::pair{120.0, -0.01}, kAt, kLat, kLon).empty());
}

}  // namespace
}  // namespace orvane::map
