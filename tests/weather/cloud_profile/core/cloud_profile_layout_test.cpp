/*
 * Feeds hand-made chart data to the layout and compares the distance range, margins and drawing
 * direction with worked figures. Event data takes its range from the sample points, while data
 * with a subject takes it from the sight line to that subject. The geometry of the ray that grazes
 * the Earth is checked next, because its angle is what the time search looks for. That search runs
 * first on a straight-line Sun with known answers, then on the computed Sun around a real sunrise.
 */
#include "weather/cloud_profile/core/cloud_profile_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "weather/cloud_profile/core/cloud_profile_selection.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;

// Leaves the subject unset, so the range comes from the distances. The bearing lies above 180
// degrees, which mirrors the chart.
CloudProfileChartData eventData(std::vector<double> distances) {
  CloudProfileChartData data;
  data.distancesKm = std::move(distances);
  data.bearing = 292;
  return data;
}

// The distances reach from -500 to 1500 km, yet the expected ranges for a subject are far shorter,
// which shows that the sample points don't set them.
CloudProfileChartData timeSubjectData(std::optional<double> loadedAltitude, double ground) {
  CloudProfileChartData data = eventData({-500, 0, 1, 1500});
  data.subject = CloudProfileSubject::moon;
  data.subjectAzimuth = 118;
  data.loadedSubjectAltitude = loadedAltitude;
  data.observerElevation = ground;
  return data;
}

TEST(CloudProfileLayoutTest, DistanceRangeFollowsTheSamplePointsOrTheSubjectsSightLine) {
  struct Case {
    std::string name;
    CloudProfileChartData data;
    bool zoomed;
    double minKm, maxKm;
  };
  // Zooming halves both ends, so -500 and 1500 become -250 and 750. For a subject, the side behind
  // the observer is a quarter of the side ahead: 450 / 4 = 112.5. At 45 degrees the side ahead is
  // 20 km / tan(45°) × 1.25 = 25 km, and overhead the quotient shrinks to nearly 0, so the 5 km
  // minimum holds.
  const std::vector<Case> cases{
      {"sunset line", eventData({-500, -300, -150, 0, 10, 1500}), false, -500, 1500},
      {"sunset line zoomed", eventData({-500, -300, -150, 0, 10, 1500}), true, -250, 750},
      {"ends rounded out to 50 km", eventData({-130, 0, 420}), false, -150, 450},
      {"no sample points", eventData({}), false, 0, 100},
      {"no sample points zoomed", eventData({}), true, 0, 50},
      {"one point widens to 50 km", eventData({0}), false, 0, 50},
      {"subject on the horizon", timeSubjectData(0, 0), false, -112.5, 450},
      {"subject below the horizon", timeSubjectData(-12, 0), false, -112.5, 450},
      {"subject altitude unknown", timeSubjectData(std::nullopt, 0), false, -112.5, 450},
      // 20 km climbed within 20 km at 45 degrees over sea-level ground.
      {"subject at 45 degrees", timeSubjectData(45, 0), false, -6.25, 25},
      {"subject at 45 degrees zoomed", timeSubjectData(45, 0), true, -3.125, 12.5},
      // The climb is at least 1000 m, so a summit still gets 1 km × 1.25, held at 5 km.
      {"subject over a high summit", timeSubjectData(45, 19500), false, -1.25, 5},
      {"subject overhead", timeSubjectData(90, 0), false, -1.25, 5},
      // tan(10°) = 0.176327: 20 km / 0.176327 = 113.426 km, × 1.25 = 141.782 km.
      {"subject at 10 degrees", timeSubjectData(10, 0), false, -141.782 / 4, 141.782},
      {"low subject reaches the 450 km limit", timeSubjectData(2, 0), false, -112.5, 450},
  };
  for (const Case& c : cases) {
    const CloudProfileLayout g = buildCloudProfileLayout(c.data, 900, 520, 12, true, c.zoomed);
    // The tolerance of one metre covers the expected values that are rounded to three decimals.
    EXPECT_NEAR(g.minDistanceKm, c.minKm, 1e-3) << c.name;
    EXPECT_NEAR(g.maxDistanceKm, c.maxKm, 1e-3) << c.name;
  }
}

TEST(CloudProfileLayoutTest, MarginsFollowTheFormAndTheDirectionAbove180DegreesIsMirrored) {
  CloudProfileChartData data = eventData({0, 100});
  const CloudProfileLayout full = buildCloudProfileLayout(data, 900, 520, 12, true, false);
  // Margins are multiples of the font size passed in, and the form picks the factors: 28.8 and
  // 45.6 for the full form at size 12, 17.1 and 29.7 for the compact one at size 9.
  EXPECT_DOUBLE_EQ(full.pad, 2.4 * 12);
  EXPECT_DOUBLE_EQ(full.bottomBand, 3.8 * 12);
  EXPECT_TRUE(full.distanceRunsLeft) << "bearing 292";
  const CloudProfileLayout compact = buildCloudProfileLayout(data, 300, 222, 9, false, false);
  EXPECT_DOUBLE_EQ(compact.pad, 1.9 * 9);
  EXPECT_DOUBLE_EQ(compact.bottomBand, 3.3 * 9);

  // Exactly 180 degrees is still drawn unmirrored; only a larger bearing turns the chart round.
  for (const auto& [bearing, reversed] : std::vector<std::pair<double, bool>>{{180, false}, {180.5, true}, {90, false}}) {
    data.bearing = bearing;
    EXPECT_EQ(buildCloudProfileLayout(data, 900, 520, 12, true, false).distanceRunsLeft, reversed) << bearing;
  }
  // A time subject is drawn toward the subject, not along the loaded bearing.
  CloudProfileChartData moon = timeSubjectData(20, 0);
  // A bearing of 250 alone would mirror the chart, but the subject's azimuth of 118 decides.
  moon.bearing = 250;
  EXPECT_FALSE(buildCloudProfileLayout(moon, 900, 520, 12, true, false).distanceRunsLeft);
}

TEST(CloudProfileLayoutTest, FontSizeScalesTwelveOrNine) {
  EXPECT_DOUBLE_EQ(chartFontSize(1.0, true), 12);
  EXPECT_DOUBLE_EQ(chartFontSize(1.0, false), 9);
  EXPECT_DOUBLE_EQ(chartFontSize(1.5, false), 13.5);
}

TEST(CloudProfileLayoutTest, SunbeamAngleIsTheGrazingRayOfTheDistance) {
  // 111 km of arc on a 6371 km sphere: 0.017423 rad = 0.99826 degrees.
  EXPECT_NEAR(sunbeamAngleAt(111), -0.99826, 1e-4);
  EXPECT_DOUBLE_EQ(sunbeamAngleAt(0), 0);
  // That ray stands d² / 2R above the observer: 111000² / 12742000 = 966.96 m.
  EXPECT_NEAR(grazingRayHeight(0, sunbeamAngleAt(111)), 966.96, 0.2);
  // The ray touches the ground at the distance its angle was made for, so its height there is
  // zero. Distances go in as kilometres and heights come out in metres.
  EXPECT_NEAR(grazingRayHeight(111, sunbeamAngleAt(111)), 0, 1e-6);
  // The horizon of 20 km: R acos(R / (R + h)) = 6371 × acos(6371 / 6391) = 504.16 km.
  EXPECT_NEAR(horizonDistance(20000) / 1000, 504.16, 0.01);
}

// A setting Sun falling 0.2 degrees a minute, at 0 degrees at the event.
double settingSun(const DateTime& event, const DateTime& t) {
  // Linear, so each answer can be worked out by hand: five minutes before the event gives +1
  // degree, 100 minutes after it gives -20.
  return -0.2 * static_cast<double>(t.difference(event).inMilliseconds()) / 60000.0;
}

TEST(SunbeamTimeTest, BisectsToTheMomentTheSunStandsAtTheAngle) {
  const DateTime event = DateTime::utc(2027, 3, 20, 18, 0);
  const auto altitude = [&](const DateTime& t) { return settingSun(event, t); };
  // The angles lie on both sides of the event. At 99.5 minutes after it, -19.9 sits just inside
  // the end of the search window.
  for (const double angle : {-1.0, -0.5, 3.7, -19.9}) {
    const DateTime found = findSunbeamTime(angle, event, altitude);
    // At 0.2 degrees a minute, 0.02 degrees allows an error of six seconds.
    EXPECT_NEAR(altitude(found), angle, 0.02) << angle;
  }
}

TEST(SunbeamTimeTest, WithoutACrossingTheWindowEndNearerTheAngle) {
  const DateTime event = DateTime::utc(2027, 3, 20, 18, 0);
  const auto altitude = [&](const DateTime& t) { return settingSun(event, t); };
  // The window runs from +20 to -20 degrees.
  EXPECT_EQ(findSunbeamTime(-30, event, altitude), event + Duration::minutes(100));
  EXPECT_EQ(findSunbeamTime(30, event, altitude), event - Duration::minutes(100));
}

TEST(SunbeamTimeTest, SunriseProfileDraggedTo111KmFindsTheSunAtMinusOneDegree) {
  // Sunrise at 47.37 N, 8.54 E on 20 March 2027 is near 05:20 UTC; the
  // search starts from a time that is close.
  const double lat = 47.37, lon = 8.54;
  const auto altitude = [&](const DateTime& t) { return subjectAltAz(CloudProfileSubject::sun, t, lat, lon).first; };
  // The start has to lie before sunrise, since the loop steps forward only while the Sun is below
  // the horizon and would stop at once in daylight.
  DateTime sunrise = DateTime::utc(2027, 3, 20, 4, 0);
  while (altitude(sunrise) < 0) sunrise = sunrise + Duration::minutes(1);
  const double angle = sunbeamAngleAt(111);
  EXPECT_NEAR(angle, -1.0, 0.01);
  const DateTime found = findSunbeamTime(angle, sunrise, altitude);
  EXPECT_NEAR(altitude(found), angle, 0.02);
  // Here the altitude grows with time, the reverse of the falling Sun above, so the search must
  // handle both directions.
  EXPECT_TRUE(found < sunrise) << "a lower Sun comes before sunrise";
  EXPECT_LE(sunrise.difference(found).inMinutes(), 100);
}

}  // namespace
}  // namespace orvane::weather
