/*
 * Runs the night light source against the fixture's local HTTP server, from decoding a PNG to
 * searching for recent dates and taking the median tile over them. The nightLights callback
 * decides what the server answers for a day, counted as in candidateDate, and nightLightsAsked
 * records the requests. Several tests check that record as well as the result, because the number
 * of requests is part of the behaviour.
 */
#include "planning/skyglow/night_light_source.h"

#include "skyglow_test_fixture.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class NightLightSourceTest : public SkyglowServiceTest {};

TEST_F(NightLightSourceTest, RedChannelOfAnImageRowByRow) {
  // The value 10 * x + y differs for every pixel, so a column-by-column result would start 0, 1,
  // 10 and fail.
  const auto red = testing::runTask(decodeRedChannel(pngOf(3, 2, [](int x, int y) { return 10 * x + y; }), "t"));
  ASSERT_TRUE(red);
  EXPECT_EQ(*red, (std::vector<std::uint8_t>{0, 10, 20, 1, 11, 21}));
  // The first 40 bytes still hold the PNG signature and the whole header chunk, so the failure
  // comes from the missing image data.
  const std::string cutPng = pngOf(4, 4, [](int, int) { return 1; }).substr(0, 40);
  for (const std::string& bad : {std::string(), std::string("<html>"), cutPng}) {
    EXPECT_EQ(testing::runTask(decodeRedChannel(bad, "t")), std::nullopt);
  }
}

TEST_F(NightLightSourceTest, DateSearchStopsAtFiveDatesOrEighteenTries) {
  // London: tile column 63, row 42.
  serveNightLights({63}, {42});
  struct Case {
    const char* name;
    std::function<bool(int)> available;
    std::vector<int> dates;
    std::size_t asked;
  };
  // The search walks the days in order and stops at the fifth hit: with only odd days available
  // that is day 9, after 10 requests. With fewer than five hits it goes on to the 18th day and
  // returns what it found.
  const Case cases[] = {
      {"every day", [](int) { return true; }, {0, 1, 2, 3, 4}, 5},
      {"every other day", [](int d) { return d % 2 == 1; }, {1, 3, 5, 7, 9}, 10},
      {"only old days", [](int d) { return d >= 16; }, {16, 17}, 18},
      {"service down", [](int) { return false; }, {}, 18},
  };
  const std::string png = pngOf(256, 256, [](int, int) { return 0; });
  for (const Case& c : cases) {
    // Memory and disk must both be emptied between cases, or tiles kept from an earlier case would
    // answer in place of the server and the count would be off.
    forgetSkyglowMemories();
    std::filesystem::remove_all(cacheFolder());
    nightLightsAsked.clear();
    nightLights = [&](int d, int, int) { return c.available(d) ? std::optional(png) : std::nullopt; };
    const common::SourceResult<std::vector<base::CalendarDate>> dates =
        testing::runTask(listRecentNightLightDates(51.5, -0.13));
    std::vector<base::CalendarDate> expected;
    for (const int d : c.dates) expected.push_back(candidateDate(d));
    if (expected.empty()) {
      ASSERT_FALSE(dates.ok()) << c.name;
      EXPECT_EQ(dates.error().status, 404) << "every date answered that it has no tile";
    } else {
      ASSERT_TRUE(dates.ok()) << c.name;
      EXPECT_EQ(*dates, expected) << c.name;
    }
    EXPECT_EQ(nightLightsAsked.size(), c.asked) << c.name;
  }
}

// A date without its tile answers 404; a server fault among them is what the
// search reports, since it, not the missing dates, is why there is no dome.
TEST_F(NightLightSourceTest, ASearchWithoutADateKeepsTheFailureThatTellsMost) {
  for (int d = 0; d < 18; ++d) {
    server.route("GET", nightLightTilePath(candidateDate(d), 63, 42), [d](const testing::RecordedRequest&) {
      // The 503 sits in the middle of the 404s, so keeping simply the first or the last failure
      // would not pass.
      return testing::LocalHttpServer::Response{.status = d == 5 ? 503 : 404};
    });
  }
  const common::SourceResult<std::vector<base::CalendarDate>> dates =
      testing::runTask(listRecentNightLightDates(51.5, -0.13));
  ASSERT_FALSE(dates.ok());
  EXPECT_EQ(dates.error().kind, common::SourceErrorKind::httpStatus);
  EXPECT_EQ(dates.error().status, 503);
  EXPECT_EQ(dates.error().source, kNightLightSource);
  EXPECT_EQ(dates.error().outcome(), common::FetchOutcome::server);

  // Nothing listening: the connection failure.
  std::string deadBase;
  {
    // The server lives only inside this block; its address is kept after it has gone, so that
    // connecting there fails.
    testing::LocalHttpServer gone;
    deadBase = gone.baseUrl();
  }
  platform::Preferences::instance().setString(kGibsBaseUrlKey, deadBase);
  // The same place is asked again, so this also shows that the earlier 503 is not handed out a
  // second time.
  const common::SourceResult<std::vector<base::CalendarDate>> refused =
      testing::runTask(listRecentNightLightDates(51.5, -0.13));
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().outcome(), common::FetchOutcome::unreachable);
}

TEST_F(NightLightSourceTest, MedianOverTheDatesDropsCloudsAndFlashes) {
  serveNightLights({63}, {42});
  const int values[] = {10, 200, 12};
  nightLights = [&](int d, int, int) -> std::optional<std::string> {
    // The checks on d must come before values[d] is read, as values has entries for days 0 to 2
    // only.
    if (d == 3) return "not a png";
    if (d > 3) return std::nullopt;
    return pngOf(256, 256, [&](int x, int y) { return x == 5 && y == 7 ? values[d] : 30 + d; });
  };
  std::vector<base::CalendarDate> dates;
  for (int d = 0; d < 5; ++d) dates.push_back(candidateDate(d));
  const auto median = testing::runTask(medianNightLightTile(dates, 63, 42));
  ASSERT_TRUE(median);
  ASSERT_EQ(median->size(), 256u * 256u);
  // Only days 0 to 2 count, since day 3 cannot be decoded and day 4 has no tile: the median of 10,
  // 200 and 12 is 12. Elsewhere 30, 31 and 32 give 31.
  EXPECT_EQ((*median)[7 * 256 + 5], 12);
  EXPECT_EQ((*median)[0], 31);
  // Each date was asked once; the tiles of the cut-off dates too.
  EXPECT_EQ(nightLightsAsked.size(), 5u);
  EXPECT_EQ(testing::runTask(medianNightLightTile({candidateDate(4)}, 63, 42)), std::nullopt);
  const auto one = testing::runTask(medianNightLightTile({candidateDate(1)}, 63, 42));
  ASSERT_TRUE(one);
  // With a single date there is nothing to outvote the flash, so its 200 stays.
  EXPECT_EQ((*one)[7 * 256 + 5], 200);
}

TEST_F(NightLightSourceTest, NoServiceAddressAsksNothing) {
  platform::Preferences::instance().remove(kGibsBaseUrlKey);
  const common::SourceResult<std::string> tile = testing::runTask(fetchNightLightTile(candidateDate(0), 63, 42));
  ASSERT_FALSE(tile.ok());
  EXPECT_EQ(tile.error().kind, common::SourceErrorKind::notConfigured);
  // The missing address is noticed before any request goes out, not reported as a failed
  // connection.
  EXPECT_TRUE(server.requests().empty());
}

}  // namespace
}  // namespace orvane::planning
