/*
 * Tests the ratings of sunsets, sunrises, visible hours and sky clarity that look at clouds along
 * a sight line. Each pass turns events or hours into points on the ground, asks for their cloud
 * profiles in one request and rates each event from the section it gets. Where no usable profile
 * exists, the rating falls back to the event's own hour. A local server answers with the same
 * column for every point, so differences come from geometry and time alone. Profiles and terrain
 * tiles are kept between calls, which is why tests clear them before expecting a new request.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/local_http_server.h"
#include "support/scoped_time_zone.h"
#include "support/task_runner.h"
#include "weather/forecast/afterglow_outlook.h"
#include "weather/forecast/cloud_profile_service.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/forecast_service_settings.h"
#include "weather/forecast/sight_line_passes.h"
#include "weather/forecast/horizon_bodies_load.h"
#include "root/locales/message_classes.h"
#include "common/l10n/message_lookup.h"
#include "common/terrain/ports.h"
#include "weather/forecast/visibility_outlook.h"
#include "weather/forecast/weather_model_choice.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using testing::LocalHttpServer;
using testing::RecordedRequest;
using Response = LocalHttpServer::Response;

DateTime at(int hour, int minute = 0) { return DateTime::utc(2026, 6, 10, hour, minute); }

// Rows from 17:00 with the Sun's altitudes given.
PointForecast forecastWithSun(const std::vector<double>& sun) {
  // The Moon stays at -20 degrees and so never crosses the horizon. Crossings come only from the
  // altitudes passed in, one per hour, with the moment between two rows found by interpolation.
  PointForecast forecast;
  for (std::size_t i = 0; i < sun.size(); ++i) {
    ForecastHour row;
    row.localTime = at(17 + static_cast<int>(i));
    row.time = row.localTime;
    row.sunAltitude = sun[i];
    row.moonAltitude = -20;
    row.cloudLow = 10;
    row.cloudMid = 40;
    row.cloudHigh = 60;
    forecast.hours.push_back(row);
  }
  return forecast;
}

// Every point of the request gets the same column over a site at 300 m, for
// 17:00 to 21:00: a deck at 1.5 km, clear at 1.7 km, thin upper cloud at 5.6 km.
std::string profileAnswer(std::size_t points) {
  // The lowest level lies at 120 m, below the site at 300 m. The last hour is 21:00, so a later
  // event has no profile hour of its own.
  std::string location =
      R"({"elevation": 300, "hourly": {"time": ["2026-06-10T17:00","2026-06-10T18:00","2026-06-10T19:00",)"
      R"("2026-06-10T20:00","2026-06-10T21:00"],)"
      R"("cloud_cover_1000hPa": [0,0,0,0,0], "geopotential_height_1000hPa": [120,120,120,120,120],)"
      R"("cloud_cover_850hPa": [80,80,80,80,80], "geopotential_height_850hPa": [1500,1500,1500,1500,1500],)"
      R"("cloud_cover_700hPa": [0,0,0,0,0], "geopotential_height_700hPa": [1700,1700,1700,1700,1700],)"
      R"("cloud_cover_500hPa": [10,10,10,10,10], "geopotential_height_500hPa": [5600,5600,5600,5600,5600]}})";
  std::string body = "[";
  // The answer is a JSON array with one location per requested point, even when there is only one.
  for (std::size_t i = 0; i < points; ++i) body += (i ? "," : "") + location;
  return body + "]";
}

std::size_t pointsOf(const RecordedRequest& r) {
  // 9 is the length of "latitude=". The number of points is one more than the commas in the list,
  // which must arrive unescaped.
  const auto start = r.query.find("latitude=") + 9;
  const std::string list = r.query.substr(start, r.query.find('&', start) - start);
  return static_cast<std::size_t>(std::count(list.begin(), list.end(), ',')) + 1;
}

class SightLineOutlookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetProfileRequestCacheForTesting();
    resetTerrainAreasForTesting();
    // No elevation tiles unless a test gives them, whatever an app started
    // earlier in this process installed.
    savedTerrain = common::terrainLoadersPort.exchange(std::nullopt);
    resetForecastRequestsForTesting();
    weatherModelChoice().setValue(std::nullopt);
    const std::string base = server.baseUrl();
    ForecastServiceSettings settings;
    // Every host is the local server, so no request can leave the machine, whichever endpoint a
    // pass uses.
    settings.hosts = {base, base, base, base, base, base, base, base};
    forecastServiceSettings() = settings;
    setForecastClockForTesting([] { return at(12); });
    server.route("GET", "/v1/forecast", [this](const RecordedRequest& r) {
      // The switches are read per request, so a test can turn failures on after a successful pass.
      // The failure is looked at first and wins over an empty time list.
      if (failing) return Response{.status = 500, .body = "{}"};
      if (noHours) {
        return Response{.status = 200, .headers = {{"Content-Type", "application/json"}},
                        .body = R"({"elevation": 300, "hourly": {"time": []}})"};
      }
      return Response{.status = 200, .headers = {{"Content-Type", "application/json"}}, .body = profileAnswer(pointsOf(r))};
    });
  }
  void TearDown() override {
    setForecastClockForTesting(nullptr);
    forecastServiceSettings() = ForecastServiceSettings{};
    resetProfileRequestCacheForTesting();
    resetTerrainAreasForTesting();
    resetForecastRequestsForTesting();
    // Gives back the loaders found at the start, so tests that run later in this process see what
    // was installed before.
    common::terrainLoadersPort.exchange(std::move(savedTerrain));
  }
  std::optional<common::TerrainLoaders> savedTerrain;

  // Local times equal UTC times here, which lets the rows use one value for both.
  orvane::testing::ScopedTimeZone utc{"UTC"};
  LocalHttpServer server;
  bool failing = false;
  bool noHours = false;
};

// Ground that rises 1 m per 100 m of latitude north of 47°, known only up to
// 47.5°: the tiles around a place at 47° have nothing further north.
class RampGrid : public common::ElevationGrid {
 public:
  std::optional<double> elevationAt(double latitude, double) const override {
    if (latitude > 47.5) return std::nullopt;
    // One degree of latitude is about 111 km, so 1 m per 100 m makes 1110 m per degree.
    return 500 + (latitude - 47) * 1110;
  }
};

// Installs the ramp as the source of elevation for one scope and puts the previous loaders back at
// its end. The counter is held by pointer and has to outlive the scope.
struct ScopedTerrain {
  explicit ScopedTerrain(int* loads) {
    common::TerrainLoaders loaders;
    loaders.elevationCells = [loads](common::GeoBox) -> QCoro::Task<std::shared_ptr<const common::ElevationGrid>> {
      ++*loads;
      co_return std::make_shared<const RampGrid>();
    };
    previous = common::terrainLoadersPort.exchange(std::move(loaders));
  }
  ~ScopedTerrain() { common::terrainLoadersPort.exchange(std::move(previous)); }
  std::optional<common::TerrainLoaders> previous;
};

// An event with its rating hour attached. The low cloud given here decides the verdict whenever no
// profile is available.
HorizonEvent eventAt(DateTime time, double azimuth, double low = 10) {
  ForecastHour hour;
  hour.localTime = time;
  hour.time = time;
  hour.cloudLow = low;
  return {SkyBody::sun, RiseSet::set, time, azimuth, hour};
}

// The altitudes 6, 2, -2, -5, 1, -1 stand for 17:00 to 22:00. From 2 to -2 the zero lies halfway,
// at 18:30; from -5 to 1 it lies five sixths into the hour, at 20:50; from 1 to -1 it is at 21:30.
TEST_F(SightLineOutlookTest, AfterglowRowsFromProfilesTowardsEachSunset) {
  // A set at 18:30, a rise at 20:50 and a set at 21:30: one request of 1 + 3 × 3 points.
  const auto rows = testing::runTask(
      buildAfterglowRows(forecastWithSun({6, 2, -2, -5, 1, -1}), at(12), 47, 8, false));
  ASSERT_EQ(rows.size(), 3u);
  ASSERT_EQ(server.requests().size(), 1u);
  // The site is shared by all three events and sent once; each event adds the points at 60, 120
  // and 190 km.
  EXPECT_EQ(pointsOf(server.requests()[0]), 10u);
  const AfterglowRow& first = rows[0];
  EXPECT_EQ(first.event.localTime, at(18, 30));
  EXPECT_EQ(first.section.mode, SectionMode::burn);
  EXPECT_EQ(first.section.distances, (std::vector<double>{0, 60000, 120000, 190000}));
  EXPECT_EQ(first.section.siteElevation, 300);
  ASSERT_EQ(first.section.columns.size(), 4u);
  ASSERT_TRUE(first.section.columns[0]);
  // The thin cloud at 5600 m is the layer that can catch the light, not the thicker deck at 1500
  // m.
  EXPECT_EQ(first.section.peakHeight, 5600);
  EXPECT_EQ(first.section.pathClear, first.assessment.pathClear);
  EXPECT_EQ(rows[1].event.localTime, at(20, 50));
  EXPECT_TRUE(rows[1].section.columns[0]);
  // The profile's hours end at 21:00: the set at 21:30 is rated from its hour.
  const AfterglowRow& late = rows[2];
  EXPECT_EQ(late.event.localTime, at(21, 30));
  EXPECT_EQ(late.section.columns.size(), 4u);
  EXPECT_EQ(late.section.siteElevation, 0) << "the section made from the hour";
  // Its hour still carries cloud values, so the chance has to match a rating made from that hour
  // directly.
  EXPECT_EQ(late.assessment.chance, assessAfterglowFromHour(late.event.nearestHour).chance);
}

TEST_F(SightLineOutlookTest, WithoutProfilesEveryEventIsRatedFromItsHour) {
  failing = true;
  const auto rows = testing::runTask(buildAfterglowRows(forecastWithSun({6, 2, -2}), at(12), 47, 8, false));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].section.siteElevation, 0);
  ASSERT_EQ(rows[0].section.columns.size(), 4u);
  EXPECT_EQ(rows[0].section.columns[0], rows[0].section.columns[3]) << "one synthetic column repeated";
  // The Sun stays below the horizon in all three rows, so there is no event to rate.
  EXPECT_TRUE(testing::runTask(buildAfterglowRows(forecastWithSun({-6, -2, -2}), at(12), 47, 8, false)).empty());
}

TEST_F(SightLineOutlookTest, VisibleHoursAreRatedAlongTheirSightLines) {
  const PointForecast forecast = forecastWithSun({12, 6, 2, -3});
  std::vector<VisibilitySample> samples =
      visibleHourSamples(forecast, SkyBody::sun, at(16, 10), at(19, 40), at(22), 47, 8);
  // The rows at 17:00, 18:00 and 19:00 have the Sun at 12, 6 and 2 degrees. 20:00 is outside the
  // span and has the Sun at -3.
  ASSERT_EQ(samples.size(), 3u) << "the hours with the Sun above 0 in the span";
  EXPECT_EQ(samples[0].verdict, Verdict::good) << "rated from the hour first";
  EXPECT_EQ(samples[0].cloud, 10);
  // Without a rise and set time there is no span, so no hour qualifies.
  EXPECT_TRUE(visibleHourSamples(forecast, SkyBody::sun, std::nullopt, std::nullopt, at(22), 47, 8).empty());
  // The span would take in more, but the horizon ends at 18:00 and that hour itself is already
  // excluded, which leaves 17:00.
  EXPECT_EQ(visibleHourSamples(forecast, SkyBody::sun, at(16), at(23), at(18), 47, 8).size(), 1u)
      << "hours from the horizon end on are left out";

  const auto rated = testing::runTask(assessVisibleHours(samples, false, 47, 8, std::string("icon_seamless")));
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_NE(server.requests()[0].query.find("models=icon_seamless"), std::string::npos);
  ASSERT_EQ(rated.size(), 3u);
  for (const VisibilitySample& s : rated) {
    ASSERT_TRUE(s.section);
    EXPECT_EQ(s.section->mode, SectionMode::horizon);
    EXPECT_EQ(s.section->rayStartAngle, s.altitude);
    EXPECT_EQ(s.section->distances, (std::vector<double>{0, 20000, 55000, 100000}));
  }
  // 2 degrees up, the 1.5 km deck 20 km out is in the way; 12 degrees clear it.
  EXPECT_EQ(rated[0].verdict, Verdict::good);
  // The deck is 1200 m above the site. At 20 km a ray of 2 degrees has climbed about 700 m and is
  // still under it, while one of 12 degrees is at about 4250 m.
  EXPECT_GT(rated[2].cloud, 15);
  EXPECT_GT(rated[2].section->clearAngle, rated[2].altitude);

  failing = true;
  // Without this the profiles kept from the pass above would answer, and the failing server would
  // not be asked.
  resetProfileRequestCacheForTesting();
  EXPECT_EQ(testing::runTask(assessVisibleHours(samples, true, 47, 8)).size(), 3u) << "unchanged without profiles";
  // The last argument marks a comparison model. Returning the hour ratings for it would show the
  // forecast's own values under another model's name.
  EXPECT_TRUE(testing::runTask(assessVisibleHours(samples, true, 47, 8, std::string("gfs_seamless"), true)).empty())
      << "a comparison model without profiles has no samples of its own";
}

TEST_F(SightLineOutlookTest, HorizonPassJudgesEachEventThroughOneProfileRequest) {
  // 18:30 lies midway between 18:00 and 19:00: the earlier hour; 21:30 is after
  // the last profile hour and is judged from its hour alone.
  const std::vector<HorizonEvent> events{eventAt(at(18, 30), 270), eventAt(at(20), 90), eventAt(at(21, 30), 270, 50)};
  // The first two events fall within the profile hours and the third after them, so one pass
  // covers both ways of rating.
  const auto outlook = testing::runTask(assessHorizonEvents(events, false, 47, 8));
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(pointsOf(server.requests()[0]), 10u) << "the observer and 3 points per event";
  ASSERT_EQ(outlook.size(), 3u);
  // The column is the same in every direction, so the set at 270 and the event at 90 degrees have
  // to pass the same checks.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(outlook[i].section) << i;
    const CloudCrossSection& section = *outlook[i].section;
    EXPECT_EQ(section.distances, (std::vector<double>{0, 25000, 60000, 110000}));
    EXPECT_EQ(section.mode, SectionMode::horizon);
    EXPECT_TRUE(section.pathClear);
    EXPECT_FALSE(section.peakHeight);
    EXPECT_EQ(section.rayStartAngle, 0);
    EXPECT_EQ(section.clearAngle, outlook[i].clearAngle);
    EXPECT_FALSE(section.terrain) << "no elevation tiles";
    // The 1.5 km deck at 80 % sits above a 300 m site: the flat ray passes under
    // it near the site and meets it further out.
    EXPECT_GE(outlook[i].cover, 15);
  }
  EXPECT_FALSE(outlook[2].section);
  EXPECT_EQ(outlook[2].cover, 50) << "the hour's low cloud";
  EXPECT_EQ(outlook[2].clearAngle, 0);
  // 50 % of low cloud lies between the 10 % rated good and the 80 % rated poor in the next test.
  EXPECT_EQ(outlook[2].verdict, Verdict::fair);

  EXPECT_TRUE(testing::runTask(assessHorizonEvents({}, false, 47, 8)).empty());
  EXPECT_EQ(server.requests().size(), 1u) << "no events, no request";
}

TEST_F(SightLineOutlookTest, AProfileWithoutHoursOrAFailedRequestRatesEveryPassFromTheHour) {
  // 80 % and 10 % of low cloud sit at the two ends of the scale, so the verdicts show that each
  // event used its own hour.
  const std::vector<HorizonEvent> events{eventAt(at(18), 270, 80), eventAt(at(19), 270, 10)};
  // An empty time list comes with status 200 and parses, so it takes another path than a refused
  // request. Both have to end in the same ratings.
  for (const bool failed : {false, true}) {
    SCOPED_TRACE(failed ? "failed request" : "empty time list");
    failing = failed;
    noHours = !failed;
    // Makes the second round ask again instead of meeting what the first one left behind.
    resetProfileRequestCacheForTesting();
    const auto horizon = testing::runTask(assessHorizonEvents(events, true, 47, 8));
    ASSERT_EQ(horizon.size(), 2u);
    EXPECT_EQ(horizon[0].verdict, Verdict::poor);
    EXPECT_EQ(horizon[1].verdict, Verdict::good);
    EXPECT_FALSE(horizon[0].section);
    const auto sight = testing::runTask(assessSightEvents(events, true, 47, 8));
    ASSERT_EQ(sight.size(), 2u);
    EXPECT_EQ(sight[0].score, 0.15);
    EXPECT_EQ(sight[1].score, 1);
    EXPECT_FALSE(sight[1].section);
    const auto afterglow = testing::runTask(buildAfterglowRows(forecastWithSun({6, 2, -2}), at(12), 47, 8, true));
    ASSERT_EQ(afterglow.size(), 1u);
    EXPECT_EQ(afterglow[0].section.siteElevation, 0) << "the synthetic section";
  }
}

TEST_F(SightLineOutlookTest, SkyClarityRowsAreTheNextTwoSunCrossingsAlongTheirSightLines) {
  // A set at 18:30 and a rise at 20:50; the set at 21:30 is the third.
  const auto rows = testing::runTask(listSkyClarityEvents(forecastWithSun({6, 2, -2, -5, 1, -1}), at(12), 47, 8, false));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].event.localTime, at(18, 30));
  EXPECT_EQ(rows[1].event.direction, RiseSet::rise);
  // Judging the first event alone must give the verdict it had in the list, which ties the two
  // entry points to the same rating.
  const auto judged = testing::runTask(assessSightEvents({rows[0].event}, false, 47, 8));
  ASSERT_EQ(judged.size(), 1u);
  EXPECT_EQ(judged[0].verdict, rows[0].verdict);
  EXPECT_EQ(judged[0].score, verdictScore(judged[0].verdict));
  ASSERT_TRUE(judged[0].section);
  // The second pass has fewer points and so another request, which the kept profiles of the first
  // cannot answer.
  EXPECT_EQ(server.requests().size(), 2u) << "one request per pass";
  EXPECT_EQ(verdictScore(Verdict::good), 1);
  EXPECT_EQ(verdictScore(Verdict::fair), 0.6);
  EXPECT_EQ(verdictScore(Verdict::poor), 0.15);
}

TEST_F(SightLineOutlookTest, TerrainAlongTheSightLineComesFromTheTilesAroundThePlace) {
  int loads = 0;
  {
    // The block ends the terrain scope before the last check, which needs the loaders gone.
    ScopedTerrain terrain(&loads);
    // Due north: 0 km at 47°, 25 km at about 47.22°, 60 km beyond the tiles.
    const auto heights = testing::runTask(terrainAlongSightLine({0, 25000, 60000}, 47, 8, 0));
    ASSERT_TRUE(heights);
    ASSERT_EQ(heights->size(), 3u);
    EXPECT_NEAR(*(*heights)[0], 500, 1e-6);
    // 25 km is 25000 / 111195 = 0.225 degrees, which adds about 250 m to the 500 m at the start.
    EXPECT_NEAR(*(*heights)[1], 500 + 25000 / 111195.0 * 1110, 2);
    // 60 km north is about 47.54 degrees, past the 47.5 where the ramp ends. The entry stays in
    // the list without a height, so heights and distances keep the same index.
    EXPECT_FALSE((*heights)[2]) << "a point beyond the loaded tiles has no height";
    const auto outlook = testing::runTask(assessHorizonEvents({eventAt(at(18), 0), eventAt(at(19), 0)}, false, 47, 8));
    ASSERT_TRUE(outlook[0].section && outlook[0].section->terrain);
    EXPECT_EQ(outlook[0].section->terrain->size(), 4u);
    ASSERT_TRUE(outlook[1].section && outlook[1].section->terrain) << "the kept tiles serve every later pass";
    EXPECT_EQ(outlook[1].section->terrain->size(), 4u);
    // One load serves the direct call and both events, as they all start from the same place.
    EXPECT_EQ(loads, 1) << "the tiles of one area are loaded once";
  }
  // Another place, so the tiles kept for 47, 8 cannot answer either.
  const auto none = testing::runTask(terrainAlongSightLine({0, 25000}, 10, 10, 0));
  EXPECT_FALSE(none) << "without elevation tiles";
}

TEST_F(SightLineOutlookTest, TheHorizonCardLoadJudgesTheNextSixSunAndMoonCrossings) {
  PointForecast forecast = forecastWithSun({6, 2, -2, -5, 1, -1});
  // The Moon goes from -3 at 18:00 to 4 at 19:00. The zero lies 3/7 into the hour, about 18:26,
  // just ahead of the sunset at 18:30, so the rows must be ordered by time across both bodies.
  for (std::size_t i = 0; i < forecast.hours.size(); ++i) forecast.hours[i].moonAltitude = i < 2 ? -3 : 4;
  ForecastCardServices services;
  services.currentPlace = [] { return std::optional(common::GeoPoint{47, 8}); };
  services.nowInDisplayZone = [] { return at(12); };
  services.planningTimeInDisplayZone = [] { return at(12); };  // the time the card reads the forecast at
  bool forced = false;
  // Records the force flag to show that the card passes it on. The flag is captured by reference
  // and lives as long as the services in this test.
  services.fetchLive = [forecast, &forced](double, double, bool force) -> QCoro::Task<PointForecast> {
    forced = force;
    co_return forecast;
  };
  const auto messages = root::lookupCardMessages(common::parseLocaleName("en"));
  services.messages = [messages] { return messages; };
  HorizonBodiesCardState state;
  testing::runTask(loadHorizonBodies(state, services, true));
  EXPECT_TRUE(forced);
  EXPECT_FALSE(state.loading);
  // The rows hold only four crossings, so the list is shorter than its limit of six.
  ASSERT_EQ(state.rows.size(), 4u) << "three Sun crossings and the moonrise";
  EXPECT_EQ(state.rows[0].event.body, SkyBody::moon) << "the moonrise at 18:26 comes before the sunset";
  EXPECT_EQ(state.rows[1].event.localTime, at(18, 30));
  // Sun and Moon events share one profile request.
  EXPECT_EQ(server.requests().size(), 1u);
  EXPECT_TRUE(state.issueLog.issueLogEntries().empty());

  HorizonBodiesCardState placeless;
  // Without a place the load still has to end: loading goes off, and the absence is not logged as
  // an issue.
  services.currentPlace = [] { return std::optional<common::GeoPoint>(); };
  testing::runTask(loadHorizonBodies(placeless, services));
  EXPECT_FALSE(placeless.loading);
  EXPECT_TRUE(placeless.issueLog.issueLogEntries().empty());
}

}  // namespace
}  // namespace orvane::weather
