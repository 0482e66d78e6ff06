/*
 * Follows a transit search from station entries through the built request to its cache-style key,
 * its time limit and the job that runs it. Building turns parsed element sets back into text, and
 * the job parses that text again, so malformed text only surfaces when the job runs. A job answers
 * with pass groups or with common windows, depending on simultaneous mode, and a stop token makes
 * it throw instead. The same two element sets serve throughout, which lets results from different
 * sources be compared exactly.
 */
#include "aerospace/station_transits/core/transit_search_request.h"

#include <gtest/gtest.h>

#include <functional>
#include <stop_token>

#include <nlohmann/json.hpp>

#include "aerospace/satellites/core/tle_text.h"
#include "aerospace/station_transits/core/common_window_search.h"
#include "aerospace/station_transits/core/station_transit_passes.h"
#include "aerospace/station_transits/core/station_transit_search.h"

namespace orvane::aerospace {
namespace {

// There is no newline after the last line: the request's rebuilt text is compared with this string
// character for character.
const char* kIss =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   24122.50000000  .00016717  00000-0  30170-3 0  9990\n"
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.50377579 45671";
const char* kCss =
    "CSS (TIANHE)\n"
    "1 48274U 21035A   24122.50000000  .00020000  00000-0  23000-3 0  9991\n"
    "2 48274  41.4700 100.0000 0005000  90.0000 270.0000 15.60000000 12345";

// Leaving out the sets gives a station that has only its single element set; passing them adds a
// series, which the tests use for OEM stations.
StationEntry entry(const std::string& name, const char* text, double size,
                   std::optional<std::vector<TleRecord>> sets = std::nullopt) {
  return StationEntry{.name = name, .elements = parseTle(text), .fetchedAt = {}, .sizeKm = size, .elementSets = sets};
}

TransitSearchRequest request(bool simultaneous, bool unlimited, double distanceKm) {
  // The start carries 999 microseconds beyond a whole millisecond, so the key shows whether they
  // are cut off: 1714564800123999 becomes 1714564800123.
  return buildTransitSearchRequest({entry("ISS", kIss, 0.109), entry("CSS", kCss, 0.055)}, 3, 2, simultaneous, 30,
                                   base::DateTime::fromMicrosecondsSinceEpoch(1'714'564'800'123'999, true), 35.5,
                                   139.25, distanceKm, {TransitTarget::sun, TransitTarget::neptune}, unlimited);
}

TEST(TransitSearchRequestTest, TheRequestCarriesEachSetAsThreeLinesAndTheStartInWholeMilliseconds) {
  const TransitSearchRequest plain =
      buildTransitSearchRequest({entry("ISS (OEM)", kIss, 0.109, std::vector<TleRecord>{parseTle(kIss)})}, 2, 1, false,
                                -1, base::DateTime::fromMicrosecondsSinceEpoch(1'999, true), 1, 2, 50, {}, false);
  ASSERT_EQ(plain.stations.size(), 1u);
  EXPECT_EQ(plain.stations[0].elementSetText, kIss);
  // The series is kept beside the single set, in the same three-line form, rather than replacing
  // it.
  EXPECT_EQ(plain.stations[0].elementSetTexts, std::vector<std::string>{kIss});
  EXPECT_EQ(plain.rangeStartMs, 1) << "rounded down";
  // A negative window passes through unchanged; building the request does not clamp it.
  EXPECT_EQ(plain.windowMinutes, -1);
}

TEST(TransitSearchRequestTest, TheKeyListsTheRequestInItsOrder) {
  const auto key = nlohmann::json::parse(transitSearchKey(request(false, true, 80)));
  // The order is part of the key, so the comparison is against a whole array. A station without a
  // series holds null in its fourth place, and the targets appear as numbers, sun as 0 and neptune
  // as 8.
  const nlohmann::json expected = {
      {{"ISS", kIss, 0.109, nullptr}, {"CSS", kCss, 0.055, nullptr}},
      1'714'564'800'123LL, 3, {0, 8}, false, false, 2, {35.5, 139.25, 80.0}};
  EXPECT_EQ(key, expected) << "outside simultaneous mode the unlimited flag is false and the place counts";

  const auto simultaneous = nlohmann::json::parse(transitSearchKey(request(true, false, 80)));
  // Simultaneous mode puts a tagged pair in front that includes the window of 30 minutes, so these
  // keys differ from the plain ones from their first element on.
  EXPECT_EQ(simultaneous[0], nlohmann::json({"common-location-window-v2", 30}));
  EXPECT_EQ(simultaneous.back(), nlohmann::json({35.5, 139.25, 80.0}));
}

TEST(TransitSearchRequestTest, WithUnlimitedDistanceTheDistanceLeavesTheKey) {
  // Distances of 80 and 250 give one key only when both flags are set. With either flag off the
  // distance still separates the keys.
  EXPECT_EQ(transitSearchKey(request(true, true, 80)), transitSearchKey(request(true, true, 250)));
  EXPECT_NE(transitSearchKey(request(true, false, 80)), transitSearchKey(request(true, false, 250)));
  EXPECT_NE(transitSearchKey(request(false, true, 80)), transitSearchKey(request(false, true, 250)));
  EXPECT_NE(transitSearchKey(request(true, true, 80)), transitSearchKey(request(false, true, 80)));
}

TEST(TransitSearchRequestTest, TimeLimitsAndSimultaneousMode) {
  // The unlimited flag gives 300 seconds whether or not the search is simultaneous; without it,
  // simultaneous mode decides between 90 and 12.
  EXPECT_EQ(transitSearchTimeLimitSeconds(request(true, true, 80)), 300);
  EXPECT_EQ(transitSearchTimeLimitSeconds(request(false, true, 80)), 300);
  EXPECT_EQ(transitSearchTimeLimitSeconds(request(true, false, 80)), 90);
  EXPECT_EQ(transitSearchTimeLimitSeconds(request(false, false, 80)), 12);
  EXPECT_TRUE(simultaneousModeActive(true, 2));
  // The flag alone is not enough: with a count of 1 the mode stays off.
  EXPECT_FALSE(simultaneousModeActive(true, 1));
  EXPECT_FALSE(simultaneousModeActive(false, 3));
}

TEST(TransitSearchRequestTest, StationsSharingACatalogueNumberLeaveTheSimultaneousJobEmpty) {
  // Both entries carry catalogue number 25544, so under different names they still count as one
  // object and cannot fill a group of two.
  TransitSearchRequest twins = buildTransitSearchRequest({entry("ISS", kIss, 0.109), entry("ISS again", kIss, 0.109)},
                                                         1, 2, true, 30, base::DateTime::utc(2024, 5, 1), 35, 139,
                                                         50, {TransitTarget::sun}, false);
  const TransitSearchResult result = runTransitSearchJob(twins);
  EXPECT_TRUE(result.passGroups.empty());
  EXPECT_TRUE(result.commonWindows.empty());
  // Changing the text after building shows that the job works from the text. One unreadable
  // station fails the whole job instead of being skipped.
  twins.stations[1].elementSetText = "not an element set";
  EXPECT_THROW(runTransitSearchJob(twins), TleFormatError);
}

// A stopped search throws instead of answering, through each of its ways in:
// the job, the per-station passes, the searches of one set and of a series
// of sets and both common-window searches (with a window and for one
// instant), each of which checks the stop itself.
TEST(TransitSearchRequestTest, AStoppedSearchEndsWithoutAResult) {
  std::stop_source stop;
  // The stop is requested before anything starts, so a search that never looked at its token would
  // return normally and fail the expectation.
  stop.request_stop();
  const std::vector<TransitTarget> sun{TransitTarget::sun};
  // Only the window length varies between the two calls. The default duration is zero, which
  // selects the search for a single instant.
  const auto windowsOver = [&](base::Duration window) {
    std::vector<StationSearchContext> stations;
    stations.push_back(makeStationSearchContext("ISS", parseTle(kIss), 0.109, std::nullopt));
    stations.push_back(makeStationSearchContext("CSS", parseTle(kCss), 0.055, std::nullopt));
    return findCommonTransitWindows(1, window, std::nullopt, stations, "TLE", base::DateTime::utc(2024, 5, 1, 12), 35,
                                    139, sun, stop.get_token());
  };
  const struct {
    const char* way;
    std::function<void()> run;
  } ways[] = {
      {"passes job", [&] { runTransitSearchJob(request(false, false, 80), stop.get_token()); }},
      {"common windows job", [&] { runTransitSearchJob(request(true, true, 80), stop.get_token()); }},
      {"station passes", [&] { predictStationPasses(request(false, true, 80), stop.get_token()); }},
      {"one set",
       [&] {
         predictStationTransits(1, {{"ISS", parseTle(kIss), 0.109}}, base::DateTime::utc(2024, 5, 1, 12), 35, 139, 50,
                                sun, 8, stop.get_token());
       }},
      {"a series of sets",
       [&] {
         predictOverElementSets(1, {parseTle(kIss)}, base::DateTime::utc(2024, 5, 1, 12), "ISS (OEM)", sun, 35, 139,
                                0.109, 50, stop.get_token());
       }},
      {"windows of an hour", [&] { windowsOver(base::Duration::minutes(60)); }},
      {"one instant", [&] { windowsOver(base::Duration()); }},
  };
  for (const auto& way : ways) EXPECT_THROW(way.run(), TransitSearchStopped) << way.way;
}

TEST(TransitSearchRequestTest, AStationWithBothSourcesIsListedInTwinGroups) {
  // The same set as TLE and as a one-set OEM series: every transit comes
  // twice at the same time and pairs.
  const TransitSearchRequest both = buildTransitSearchRequest(
      {entry("ISS (TLE)", kIss, 0.109), entry("ISS (OEM)", kIss, 0.109, std::vector<TleRecord>{parseTle(kIss)})}, 3,
      1, false, 30, base::DateTime::utc(2024, 5, 1, 12), 35.68, 139.77, 200, {TransitTarget::sun, TransitTarget::moon},
      false);
  const TransitSearchResult result = runTransitSearchJob(both);
  EXPECT_TRUE(result.commonWindows.empty());
  // Without this check the loop below would pass on an empty result.
  ASSERT_FALSE(result.passGroups.empty());
  for (const auto& group : result.passGroups) {
    // This has to stop the test on failure, because the lines below index both members.
    ASSERT_EQ(group.size(), 2u);
    // Within a group the stations keep the order of the request, TLE before OEM.
    EXPECT_EQ(group[0].name, "ISS (TLE)");
    EXPECT_EQ(group[1].name, "ISS (OEM)");
    // Exact equality holds because both stations are computed from the same element set.
    EXPECT_EQ(group[0].time, group[1].time);
  }
}

TEST(TransitSearchRequestTest, EphemerisStationsForSomeNumbersMakeAMixedSecondGroup) {
  // Station 25544 comes from both sources and 48274 only as TLE. The first group is therefore all
  // TLE, while the second takes the OEM station where there is one and fills the gap with the CSS
  // TLE.
  TransitSearchRequest mixed = buildTransitSearchRequest(
      {entry("ISS (TLE)", kIss, 0.109), entry("CSS (TLE)", kCss, 0.055),
       entry("ISS (OEM)", kIss, 0.109, std::vector<TleRecord>{parseTle(kIss)})},
      1, 2, true, 60, base::DateTime::utc(2024, 5, 1, 12), 35, 139, 50, {TransitTarget::sun}, true);
  const TransitSearchResult result = runTransitSearchJob(mixed);
  EXPECT_TRUE(result.passGroups.empty());
  std::size_t tle = 0;
  std::size_t mixedLabel = 0;
  for (std::size_t i = 0; i < result.commonWindows.size(); ++i) {
    const CommonTransitWindow& window = result.commonWindows[i];
    // Windows from both groups are merged in order of base time; equal times are allowed, and
    // occur here since the two groups find the same windows.
    if (i > 0) EXPECT_FALSE(window.baseTime.isBefore(result.commonWindows[i - 1].baseTime));
    // The comparison adds 1 or 0, so each label is counted without a branch.
    tle += window.sourceLabel == "TLE";
    mixedLabel += window.sourceLabel == "OEM/TLE";
    ASSERT_EQ(window.predictions.size(), 2u);
    EXPECT_EQ(window.predictions[0].name, window.sourceLabel == "TLE" ? "ISS (TLE)" : "ISS (OEM)");
    EXPECT_EQ(window.predictions[1].name, "CSS (TLE)");
  }
  // Rules out the case where the equality below would hold as 0 = 0.
  EXPECT_GT(tle, 0u);
  EXPECT_EQ(mixedLabel, tle) << "the same sets give the same windows under both labels";
  // The two counts add up to the total, so no window carries a third label.
  EXPECT_EQ(tle + mixedLabel, result.commonWindows.size());
}

}  // namespace
}  // namespace orvane::aerospace
