/*
 * Checks the readers of solar activity products: active regions, flare odds, the combined summary
 * and the flare events. Each test routes small JSON answers on a local server, runs a fetch to its
 * end and compares the typed result or the kind of failure. Many then break an answer or take the
 * server away and fetch again, to see the stored answer step in, marked as coming from the cache.
 * The order of good answer first and broken one second matters, since the first fetch is what
 * fills the store.
 */
#include "weather/sun_imagery/solar_activity_source.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/net/card_cache_test_support.h"
#include "common/net/card_response_cache.h"
#include "sun_data_test_server.h"
#include "sun_data_times.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;
using common::FetchOutcome;
using orvane::testing::runTask;
using testing::swpcTimeText;
using testing::wholeSecondsBeforeNow;
using Response = orvane::testing::LocalHttpServer::Response;

// Two observation days as the regions product lists them.
constexpr const char* kRegionsBody = R"([
  {"observed_date": "2024-05-09", "region": 3663, "location": "N26W05", "number_spots": 12, "spot_class": "Eai",
   "c_flare_probability": 90, "m_flare_probability": 90, "x_flare_probability": 90},
  {"observed_date": "2024-05-10", "region": 3664, "location": "S18W10", "number_spots": 41, "spot_class": "Fkc",
   "c_flare_probability": 98, "m_flare_probability": 20, "x_flare_probability": 10},
  {"observed_date": "2024-05-10", "region": 3666, "location": "S05E12", "number_spots": 0, "spot_class": null,
   "c_flare_probability": 50, "m_flare_probability": 10, "x_flare_probability": 1}
])";

class SolarActivitySourceTest : public ::testing::Test {
 protected:
  // Optional, so that a test can drop the server to go offline or swap it for a new one between
  // cases.
  std::optional<testing::SunDataTestServer> server_{std::in_place};
};

TEST_F(SolarActivitySourceTest, RegionsAndOddsOfTheLatestDayAndTheirStoredAnswer) {
  server_->route("/swpc/json/solar_regions.json", Response{.body = kRegionsBody});
  const auto regions = runTask(fetchActiveRegions());
  ASSERT_TRUE(regions.ok()) << regions.error().text();
  // Two of the three rows: the one of 9 May belongs to an older day and is left out.
  ASSERT_EQ(regions->value.size(), 2u);
  // S18W10 becomes -18 and 10, S05E12 becomes -5 and -12: south and east are negative. The date
  // without a time is set to noon UTC.
  EXPECT_EQ(regions->value.at(0), (ActiveRegion{3664, -18, 10, DateTime::utc(2024, 5, 10, 12), true, 41}));
  EXPECT_EQ(regions->value.at(1), (ActiveRegion{3666, -5, -12, DateTime::utc(2024, 5, 10, 12), false, 0}));
  const auto odds = runTask(fetchRegionFlareOdds());
  ASSERT_TRUE(odds.ok());
  // The chances of the two regions are joined as the chance of at least one flare. For C that is 1
  // - 0.02 x 0.50 = 0.99, for M 1 - 0.80 x 0.90 = 0.28, and for X 1 - 0.90 x 0.99 = 0.109, rounded
  // to 11.
  EXPECT_EQ(odds->value, (RegionFlareOdds{99, 28, 11}));
  EXPECT_EQ(server_->requestCount("/swpc/json/solar_regions.json"), 2u) << "each reader asks on its own";

  server_.reset();
  const auto storedRegions = runTask(fetchActiveRegions());
  ASSERT_TRUE(storedRegions.ok());
  EXPECT_TRUE(storedRegions->fromCache);
  EXPECT_EQ(storedRegions->value, regions->value);
  ASSERT_TRUE(storedRegions->fetchedAt);
  EXPECT_EQ(storedRegions->fetchedAt->millisecondsSinceEpoch(), odds->fetchedAt->millisecondsSinceEpoch())
      << "the age of the last good answer of the address, which the odds request stored";
  const auto storedOdds = runTask(fetchRegionFlareOdds());
  ASSERT_TRUE(storedOdds.ok());
  EXPECT_TRUE(storedOdds->fromCache);
  EXPECT_EQ(storedOdds->value, odds->value);
}

TEST_F(SolarActivitySourceTest, ProductsOfTheWrongShapeAreBadData) {
  const struct {
    Response answer;
    FetchOutcome regions;
    FetchOutcome odds;
  } cases[] = {
      {Response{.body = R"({"regions": []})"}, FetchOutcome::badData, FetchOutcome::badData},
      {Response{.body = R"([{"region": 1, "location": "N1W1"}])"}, FetchOutcome::badData, FetchOutcome::badData},
      {Response{.body = "[1,"}, FetchOutcome::badData, FetchOutcome::badData},
      {Response{.status = 404}, FetchOutcome::notFound, FetchOutcome::notFound},
      {Response{.status = 500}, FetchOutcome::server, FetchOutcome::server},
  };
  for (const auto& c : cases) {
    // A new server for each case, so that an answer stored in one case does not stand in for a
    // failure in the next.
    server_.emplace();
    server_->route("/swpc/json/solar_regions.json", c.answer);
    const auto regions = runTask(fetchActiveRegions());
    const auto odds = runTask(fetchRegionFlareOdds());
    if (c.answer.body == R"([{"region": 1, "location": "N1W1"}])") {
      // Without dates the regions read as an empty list; only the odds need a latest day.
      ASSERT_TRUE(regions.ok());
      EXPECT_TRUE(regions->value.empty());
    } else {
      ASSERT_FALSE(regions.ok()) << c.answer.body;
      EXPECT_EQ(regions.error().outcome(), c.regions) << c.answer.body;
    }
    ASSERT_FALSE(odds.ok()) << c.answer.body;
    EXPECT_EQ(odds.error().outcome(), c.odds) << c.answer.body;
  }
}

TEST_F(SolarActivitySourceTest, TheSummaryTakesWhatAnswered) {
  const char* flaresPath = "/swpc/json/goes/primary/xray-flares-latest.json";
  const char* kpPath = "/swpc/products/noaa-planetary-k-index.json";
  const char* fluxPath = "/swpc/products/summary/10cm-flux.json";
  const Response classes{.body = R"({"current_class": "C2.3", "max_class": "M1.0", "max_time": "x"})"};
  // The last entry is the one that counts, and its value comes as text: "3.67" must read the same
  // as a number would.
  const Response kp{.body = R"([{"time_tag": "a", "Kp": 2.33}, {"time_tag": "b", "Kp": "3.67"}])"};
  // The summary holds whole units, so 187.6 is expected as 188.
  const Response flux{.body = R"({"time_tag": "c", "flux": 187.6})"};
  // Each case fills either the summary or the outcome. One readable product is enough for a
  // summary; a failure is reported when none gave anything.
  const struct {
    const char* name;
    Response classes;
    Response kp;
    Response flux;
    std::optional<SolarSummary> summary;
    std::optional<FetchOutcome> outcome;
  } cases[] = {
      {"all three", classes, kp, flux, SolarSummary{"C2.3", "M1.0", 3.67, 188}, std::nullopt},
      {"only the flux", Response{.status = 404}, Response{.status = 500}, flux,
       SolarSummary{std::nullopt, std::nullopt, std::nullopt, 188}, std::nullopt},
      // The flare product fails at once, the K-index one after a while, and
      // the empty K-index list gives nothing: the first failure counts.
      {"nothing", Response{.status = 404}, Response{.body = "[]"},
       Response{.status = 500, .delay = std::chrono::milliseconds(200)}, std::nullopt, FetchOutcome::notFound},
      {"first failure by time", Response{.status = 404, .delay = std::chrono::milliseconds(300)},
       Response{.body = "[{\"Kp\": 1}, [\"a\"]]"}, Response{.status = 503}, std::nullopt, FetchOutcome::server},
      {"unreadable", Response{.body = "{"}, Response{.body = "[]"}, Response{.body = "[]"}, std::nullopt,
       FetchOutcome::badData},
      {"nothing failed, nothing read", Response{.body = "[]"}, Response{.body = "[]"}, Response{.body = "{}"},
       std::nullopt, FetchOutcome::unknown},
  };
  for (const auto& c : cases) {
    // Drops the server of the case before, whose stored products could otherwise fill in for the
    // failures of this one.
    server_.emplace();
    server_->route(flaresPath, c.classes);
    server_->route(kpPath, c.kp);
    server_->route(fluxPath, c.flux);
    orvane::testing::LogCapture log;
    const auto summary = runTask(fetchSolarSummary());
    // Success and failure are both turned into optionals, so one pair of checks covers every case:
    // a summary where an error was expected fails here, and the reverse as well.
    EXPECT_EQ(summary.ok() ? std::optional(summary->value) : std::nullopt, c.summary) << c.name;
    EXPECT_EQ(summary.ok() ? std::nullopt : std::optional(summary.error().outcome()), c.outcome) << c.name;
    if (summary.ok()) EXPECT_FALSE(summary->fromCache) << c.name;
    if (c.outcome == FetchOutcome::badData) EXPECT_TRUE(log.contains("SWPC parse failed ("));
  }
}

TEST_F(SolarActivitySourceTest, TheSummaryIsFromTheCacheWhenAnyProductWas) {
  const char* flaresPath = "/swpc/json/goes/primary/xray-flares-latest.json";
  server_->route(flaresPath, Response{.body = R"({"current_class": "B5.0", "max_class": "C1.0"})"});
  // A missing K-index alone does not make the summary fail.
  server_->route("/swpc/products/noaa-planetary-k-index.json", Response{.status = 404});
  server_->route("/swpc/products/summary/10cm-flux.json", Response{.body = R"({"flux": "150"})"});
  const auto fresh = runTask(fetchSolarSummary());
  ASSERT_TRUE(fresh.ok());
  EXPECT_FALSE(fresh->fromCache);
  // The flux is given as the text "150" here and as a number in the test above; both forms are
  // read.
  EXPECT_EQ(fresh->value.radioFlux, 150);

  // Just the flare product fails now. Its stored answer is joined with a flux that is still
  // served, and that one stored part marks the whole summary as cached.
  server_->route(flaresPath, Response{.status = 502});
  const auto stored = runTask(fetchSolarSummary());
  ASSERT_TRUE(stored.ok());
  EXPECT_TRUE(stored->fromCache);
  EXPECT_EQ(stored->value, fresh->value);
  // The parts come from two different fetches, so the summary names no time of its own.
  EXPECT_FALSE(stored->fetchedAt);
}

// A product the summary's reader gets nothing from never replaces the stored
// one: the stored products stand in, and stay stored as they were.
TEST_F(SolarActivitySourceTest, UnreadableProductsLeaveTheStoredSummaryInItsPlace) {
  const std::vector<std::pair<const char*, std::string>> products = {
      {"/swpc/json/goes/primary/xray-flares-latest.json", R"({"current_class": "C2.3", "max_class": "M1.0"})"},
      {"/swpc/products/noaa-planetary-k-index.json", R"([{"time_tag": "a", "Kp": 2.33}])"},
      {"/swpc/products/summary/10cm-flux.json", R"({"time_tag": "c", "flux": 187.6})"},
  };
  // Covers JSON cut off in the middle, a web page in place of data, and a list that parses well
  // but holds nothing to read.
  for (const std::string& broken : {std::string(R"({"current_class": "C2)"), std::string("<html>Bad gateway</html>"),
                                    std::string(), std::string("[]")}) {
    SCOPED_TRACE(broken);
    // The good answers are served again at the start of each pass, so each kind of broken answer
    // meets a freshly filled store.
    for (const auto& [path, good] : products) server_->route(path, Response{.body = good});
    const auto fresh = runTask(fetchSolarSummary());
    ASSERT_TRUE(fresh.ok()) << fresh.error().text();
    ASSERT_EQ(fresh->value, (SolarSummary{"C2.3", "M1.0", 2.33, 188}));
    std::vector<common::CardCacheEntry> kept;
    for (const auto& [path, good] : products) {
      // Stored entries are found by folder name and full address. They are copied now, to be
      // compared after the broken answers.
      const auto entry = orvane::testing::storedCardEntry("sun", server_->url(path));
      ASSERT_TRUE(entry) << path;
      kept.push_back(*entry);
    }

    for (const auto& [path, good] : products) server_->route(path, Response{.body = broken});
    const auto stored = runTask(fetchSolarSummary());
    ASSERT_TRUE(stored.ok()) << stored.error().text();
    EXPECT_EQ(stored->value, fresh->value);
    EXPECT_TRUE(stored->fromCache);
    // Body and time must both be unchanged: a broken answer may neither overwrite a stored product
    // nor make it look newer than it is.
    for (std::size_t i = 0; i < products.size(); ++i) {
      const auto after = orvane::testing::storedCardEntry("sun", server_->url(products[i].first));
      ASSERT_TRUE(after) << products[i].first;
      EXPECT_EQ(after->body, kept[i].body) << products[i].first;
      EXPECT_EQ(after->fetchedAt, kept[i].fetchedAt) << products[i].first;
    }
  }
}

TEST_F(SolarActivitySourceTest, FlareEventsOfTheWindow) {
  // Whole seconds, because the time passes through text in the answer and has to come back equal.
  const DateTime peak = wholeSecondsBeforeNow(Duration::hours(3));
  // 30 hours lie outside the window of one day and inside that of seven.
  const DateTime old = wholeSecondsBeforeNow(Duration::hours(30));
  // Four events: two X-ray flares of one region with the same peak, written without a zone and
  // with +00:00; an event of another type at the same time; and an older X-ray flare that has a
  // begin time but no peak.
  const std::string body = "[" + std::string(R"({"type": "XRA", "region": 3664, "particulars1": "M1.0", "max_datetime": ")") +
                           swpcTimeText(peak, "") + R"("},)" +
                           R"({"type": "XRA", "region": 3664, "particulars1": "M2.1", "max_datetime": ")" +
                           swpcTimeText(peak, "+00:00") + R"("},)" +
                           R"({"type": "FLA", "region": 3664, "particulars1": "2B", "max_datetime": ")" +
                           swpcTimeText(peak) + R"("},)" +
                           R"({"type": "XRA", "particulars1": "C1.0", "begin_datetime": ")" + swpcTimeText(old, "") +
                           R"("}])";
  server_->route("/swpc/json/edited_events.json", Response{.body = body});
  const auto day = runTask(fetchFlareEvents(Duration::days(1)));
  ASSERT_TRUE(day.ok()) << day.error().text();
  // The two X-ray rows count as one flare, kept as M2.1, which also shows that both spellings of
  // the time mean the same moment. The FLA row is no X-ray flare, and the old one is out of the
  // window.
  ASSERT_EQ(day->value.size(), 1u);
  EXPECT_EQ(day->value.at(0).flareClass, "M2.1");
  EXPECT_EQ(day->value.at(0).peakTime, peak);
  EXPECT_EQ(day->value.at(0).region, 3664);
  const auto week = runTask(fetchFlareEvents(Duration::days(7)));
  ASSERT_TRUE(week.ok());
  // The second event is the C1.0 flare; lacking a peak, it is placed by its begin time.
  EXPECT_EQ(week->value.size(), 2u);

  // An answer that does not read leaves the last list, marked as saved; with
  // no list saved it is bad data.
  server_->route("/swpc/json/edited_events.json", Response{.body = "{}"});
  orvane::testing::LogCapture log;
  const auto saved = runTask(fetchFlareEvents(Duration::days(1)));
  ASSERT_TRUE(saved.ok());
  EXPECT_TRUE(saved->fromCache);
  // The stored answer is cut to the window asked for: one event for a day, although the last good
  // call, for seven days, gave two.
  EXPECT_EQ(saved->value.size(), 1u);
  EXPECT_TRUE(log.contains("sunFetchJson parse failed ("));
  // Takes away the stored file, so the next unreadable answer has nothing to fall back on and must
  // come out as a failure.
  std::filesystem::remove(*common::cardCacheDirectory("sun") /
                          common::cardCacheFileName(server_->url("/swpc/json/edited_events.json")));
  const auto broken = runTask(fetchFlareEvents(Duration::days(1)));
  ASSERT_FALSE(broken.ok());
  EXPECT_EQ(broken.error().outcome(), FetchOutcome::badData);
}

}  // namespace
}  // namespace orvane::weather
