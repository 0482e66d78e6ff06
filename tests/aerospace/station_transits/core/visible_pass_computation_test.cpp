/*
 * Checks how a satellite pass is reduced to its visible part, from single rules up to whole
 * predictions. A pass is sampled on a 5 s grid, the samples are split into visible runs, the edges
 * of a run are refined by bisection, and the best run becomes the summary. Synthetic samplers with
 * known visibility test those steps, and their exact times can be traced by hand. The fixture at
 * the end then runs a real element set through the full computation with its filters, window and
 * cap.
 */
#include "aerospace/station_transits/core/visible_pass_computation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

#include "aerospace/satellites/core/tle_text.h"

namespace orvane::aerospace {
namespace {

using base::DateTime;

const char* kIss =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   24122.50000000  .00016717  00000-0  30170-3 0  9990\n"
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.50377579 45671\n";

constexpr double kLatitude = 48.2, kLongitude = 16.37;

std::int64_t ms(const DateTime& t) { return t.millisecondsSinceEpoch(); }

// Builds one sample at a second of 2 May 2024. The default sun altitude of -30 keeps it at night
// unless a test says otherwise.
PassSample at(std::int64_t second, double elevation, bool visible, double sunAltitude = -30) {
  return {DateTime::utc(2024, 5, 2, 0, 0, second), {sunAltitude, 0}, {180, elevation, 800, 0}, visible};
}

TEST(PassAltitudeBands, BoundariesBelongToTheUpperBand) {
  const struct {
    double elevation;
    std::optional<PassAltitudeBand> band;
  } rows[] = {{0, PassAltitudeBand::low},         {14.99, PassAltitudeBand::low},
              {15, PassAltitudeBand::medium},     {29.9, PassAltitudeBand::medium},
              {30, PassAltitudeBand::high},       {59.99, PassAltitudeBand::high},
              {60, PassAltitudeBand::veryHigh},   {90, PassAltitudeBand::veryHigh},
              {std::nan(""), std::nullopt}};
  for (const auto& row : rows) {
    EXPECT_EQ(passAltitudeBandOf(row.elevation), row.band) << row.elevation;
    for (PassAltitudeBand band : kPassAltitudeBands) {
      EXPECT_EQ(passInAltitudeBand(band, row.elevation), row.band == band) << row.elevation;
    }
  }
  // These spellings are also what the stored filters are parsed from, so changing one would make
  // saved filters unreadable.
  const std::map<PassAltitudeBand, std::string> names{{PassAltitudeBand::low, "low"},
                                                      {PassAltitudeBand::medium, "medium"},
                                                      {PassAltitudeBand::high, "high"},
                                                      {PassAltitudeBand::veryHigh, "veryHigh"}};
  for (const auto& [band, name] : names) EXPECT_EQ(passAltitudeBandName(band), name);
}

TEST(PassFilters, StoredFiltersFallBackToAllMembers) {
  using Names = std::optional<std::vector<std::string>>;
  const auto all = allPassAltitudeBands();
  EXPECT_EQ(parsePassAltitudeFilter(Names{{"all"}}, std::nullopt), all);
  EXPECT_EQ(parsePassAltitudeFilter(Names{{"high", "all"}}, std::nullopt), all);
  // The vector is spelled out to get a list that is present but empty, as opposed to the absent
  // list of nullopt. Both fall back to the full set.
  EXPECT_EQ(parsePassAltitudeFilter(Names{std::vector<std::string>{}}, std::nullopt), all);
  // Matching is case-sensitive: "High" is as unknown as "tall", and with no known name left the
  // filter falls back to all bands rather than to none.
  EXPECT_EQ(parsePassAltitudeFilter(Names{{"tall", "High"}}, std::nullopt), all);
  EXPECT_EQ(parsePassAltitudeFilter(std::nullopt, std::nullopt), all);
  // The second argument is a single band name that counts only when the list is absent.
  EXPECT_EQ(parsePassAltitudeFilter(std::nullopt, "high"), std::set{PassAltitudeBand::high});
  // One known name is enough to keep the list in charge: "nope" is dropped and "medium" is
  // ignored.
  EXPECT_EQ(parsePassAltitudeFilter(Names{{"veryHigh", "nope", "low"}}, "medium"),
            (std::set{PassAltitudeBand::low, PassAltitudeBand::veryHigh}));
  // Names come out from low to high, whatever order the bands were given in.
  EXPECT_EQ(passAltitudeBandNames({PassAltitudeBand::veryHigh, PassAltitudeBand::low}),
            (std::vector<std::string>{"low", "veryHigh"}));

  const auto times = allPassTimesOfDay();
  EXPECT_EQ(parsePassTimeOfDayFilter(std::nullopt), times);
  EXPECT_EQ(parsePassTimeOfDayFilter(Names{std::vector<std::string>{}}), times);
  EXPECT_EQ(parsePassTimeOfDayFilter(Names{{"dusk"}}), times);
  EXPECT_EQ(parsePassTimeOfDayFilter(Names{{"nighttime", "daytime"}}),
            (std::set{PassTimeOfDay::daytime, PassTimeOfDay::nighttime}));
  EXPECT_EQ(passTimeOfDayNames(times), (std::vector<std::string>{"daytime", "twilight", "nighttime"}));
}

TEST(PassTimeOfDayRule, SunAltitudeSetsTheLight) {
  // Both limits are inclusive on their outer side: exactly 0 is already day and exactly -18 is
  // already night, with twilight strictly between them.
  EXPECT_EQ(passTimeOfDayOf(0), PassTimeOfDay::daytime);
  EXPECT_EQ(passTimeOfDayOf(12), PassTimeOfDay::daytime);
  EXPECT_EQ(passTimeOfDayOf(-0.01), PassTimeOfDay::twilight);
  EXPECT_EQ(passTimeOfDayOf(-17.99), PassTimeOfDay::twilight);
  EXPECT_EQ(passTimeOfDayOf(-18), PassTimeOfDay::nighttime);
  // An unknown sun altitude counts as night instead of leaving the pass without a light.
  EXPECT_EQ(passTimeOfDayOf(std::nan("")), PassTimeOfDay::nighttime);
}

TEST(PassSampling, RevolutionOffsetsAndSampleTimes) {
  const std::vector<int> offsets = passRevolutionOffsets(8);
  // From -1 to 136 there are 138 whole numbers, so size and ends together match a run without
  // gaps. The -1 reaches back to a revolution before the first one.
  ASSERT_EQ(offsets.size(), 138u);
  EXPECT_EQ(offsets.front(), -1);
  EXPECT_EQ(offsets.back(), 136);

  // The start is off the whole second on purpose: the grid counts from the rise, not from the
  // clock. Steps of 5 s give 0.3, 5.3 and 10.3; the next would be 15.3, past the set at 12.
  const SatellitePass pass{.start = DateTime::utc(2024, 5, 2, 0, 0, 0, 300),
                           .end = DateTime::utc(2024, 5, 2, 0, 0, 12),
                           .peakTime = DateTime::utc(2024, 5, 2, 0, 0, 5, 300)};
  std::vector<std::int64_t> got;
  for (const DateTime& t : passSampleTimes(pass)) got.push_back(ms(t) - ms(DateTime::utc(2024, 5, 2)));
  // The culmination falls on the grid and is kept once; the set closes it.
  EXPECT_EQ(got, (std::vector<std::int64_t>{300, 5300, 10300, 12000}));
}

TEST(PassSampling, MaxElevationFoldsAsANumericMaximum) {
  const auto at = [](double elevation) {
    PassSample sample;
    sample.lookAngles.elevationDeg = elevation;
    return sample;
  };
  // The fold is stricter than std::max, which would return 40 for (40, NaN) and -0.0 for (-0.0,
  // 0.0). Here NaN wins from either side and a positive zero beats a negative one.
  EXPECT_EQ(maxPassElevation(0, at(12.5)), 12.5);
  EXPECT_EQ(maxPassElevation(40, at(12.5)), 40);
  EXPECT_TRUE(std::isnan(maxPassElevation(40, at(NAN))));
  EXPECT_TRUE(std::isnan(maxPassElevation(NAN, at(40))));
  EXPECT_FALSE(std::signbit(maxPassElevation(-0.0, at(0.0))));
  EXPECT_FALSE(std::signbit(maxPassElevation(0.0, at(-0.0))));
  // A run of unknown elevations folds to NaN.
  double folded = 0;
  for (const double e : {NAN, NAN, NAN}) folded = maxPassElevation(folded, at(e));
  EXPECT_TRUE(std::isnan(folded));
}

TEST(VisibilityBoundary, BisectsToTheVisibleSideOnWholeMilliseconds) {
  // Visible from 3.4 s on: 5 s apart takes two halvings (2.5 s, 1.25 s).
  const std::int64_t base = ms(DateTime::utc(2024, 5, 2));
  std::vector<std::int64_t> asked;
  const auto sampler = [&](const DateTime& t) {
    asked.push_back(ms(t) - base);
    return PassSample{t, {-30, 0}, {180, 10, 800, 0}, ms(t) - base >= 3400};
  };
  PassSample a = at(0, 10, false), b = at(5, 10, true);
  const std::optional<PassSample> rising = refineVisibilityBoundary(sampler, a, b);
  ASSERT_TRUE(rising);
  // 2.5 s is still hidden, so the search moves to 2.5..5 s; 3.75 s is visible, which leaves a gap
  // of 1.25 s, under the 2 s limit. The result is thus up to 2 s later than the true edge at 3.4
  // s.
  EXPECT_EQ(asked, (std::vector<std::int64_t>{2500, 3750}));
  EXPECT_TRUE(rising->visible);
  EXPECT_EQ(ms(rising->time) - base, 3750);

  // Setting: visible until 1.2 s; the last visible sample is returned.
  asked.clear();
  const auto setting = [&](const DateTime& t) {
    asked.push_back(ms(t) - base);
    return PassSample{t, {-30, 0}, {180, 10, 800, 0}, ms(t) - base < 1200};
  };
  const std::optional<PassSample> last = refineVisibilityBoundary(setting, at(0, 10, true), at(5, 10, false));
  ASSERT_TRUE(last);
  // Both midpoints are hidden, so the visible side never moves from 0 s, even though the true edge
  // is at 1.2 s.
  EXPECT_EQ(asked, (std::vector<std::int64_t>{2500, 1250}));
  EXPECT_EQ(ms(last->time) - base, 0);
  EXPECT_TRUE(last->visible);
  // Under 2 s nothing is sampled.
  asked.clear();
  // The visible end is returned as it is, here the later one at 1 s.
  EXPECT_EQ(ms(refineVisibilityBoundary(setting, at(0, 10, false), at(1, 10, true))->time) - base, 1000);
  EXPECT_TRUE(asked.empty());
}

// A synthetic pass over 0..60 s whose visibility and elevation come from a table.
struct TablePass {
  std::function<bool(double)> visible;
  std::function<double(double)> elevation;
  double sunAltitude = -30;
  int calls = 0;
  SatellitePass pass{.start = DateTime::utc(2024, 5, 2), .end = DateTime::utc(2024, 5, 2, 0, 1),
                     .peakTime = DateTime::utc(2024, 5, 2, 0, 0, 30)};
  std::optional<VisiblePassSummary> summary() {
    return summarizeVisiblePass(
        pass,
        [this](const DateTime& t) {
          ++calls;
          // Dividing by 1000.0 keeps the fraction, which refined times such as 38.75 s depend on.
          const double s = (ms(t) - ms(pass.start)) / 1000.0;
          return PassSample{t, {sunAltitude, 90}, {s * 3, elevation(s), 700, 0}, visible(s)};
        },
        SpaceStation::iss);
  }
};

TEST(VisiblePassSummary, WholePassVisibleKeepsRiseAndSet) {
  // The elevation climbs from 10 at the rise to 40 at 30 s and falls back to 10, so the peak lies
  // on the grid.
  TablePass table{[](double) { return true; }, [](double s) { return 40 - std::abs(s - 30); }};
  const auto summary = table.summary();
  ASSERT_TRUE(summary);
  EXPECT_EQ(ms(summary->visibleStart), ms(table.pass.start));
  EXPECT_EQ(ms(summary->visibleEnd), ms(table.pass.end));
  EXPECT_EQ(ms(summary->peakTime), ms(table.pass.peakTime));
  EXPECT_DOUBLE_EQ(summary->peakElevation, 40);
  EXPECT_DOUBLE_EQ(summary->startElevation, 10);
  EXPECT_DOUBLE_EQ(summary->peakAzimuth, 90);
  // 0 to 60 s in steps of 5 s is 13 samples, with the culmination and the set already on the grid.
  // Edges that coincide with rise and set need no bisection.
  EXPECT_EQ(table.calls, 13) << "no refinement";
  EXPECT_EQ(summary->timeOfDay, PassTimeOfDay::nighttime);
}

TEST(VisiblePassSummary, TheHigherRunWinsThenTheLongerOne) {
  // Sunlit 0..12 s (low), shadowed, sunlit again from 38 s (higher).
  TablePass higher{[](double s) { return s <= 12 || s >= 38; }, [](double s) { return s < 30 ? 10 + s : 80 - s; }};
  auto summary = higher.summary();
  ASSERT_TRUE(summary);
  EXPECT_GE(ms(summary->visibleStart), ms(DateTime::utc(2024, 5, 2, 0, 0, 38)));
  EXPECT_LT(ms(summary->visibleStart), ms(DateTime::utc(2024, 5, 2, 0, 0, 40)));
  EXPECT_EQ(ms(summary->visibleEnd), ms(higher.pass.end));
  // 37.5 s is hidden and 38.75 s visible, after which the gap is 1.25 s.
  EXPECT_EQ(ms(summary->visibleStart) - ms(higher.pass.start), 38750) << "two halvings from 35..40 s";
  // Refined samples take part in the peak: the highest grid sample of this run would be 40
  // degrees, at 40 s, below the 41.25 found at the edge.
  EXPECT_DOUBLE_EQ(summary->peakElevation, 80 - 38.75) << "the refined start is the run's highest sample";

  // Equal heights: the run 0..15 s beats the run 50..60 s.
  TablePass longer{[](double s) { return s <= 15 || s >= 50; }, [](double) { return 20.0; }};
  summary = longer.summary();
  ASSERT_TRUE(summary);
  EXPECT_EQ(ms(summary->visibleStart), ms(longer.pass.start));
  EXPECT_LE(ms(summary->visibleEnd), ms(DateTime::utc(2024, 5, 2, 0, 0, 17)));
  EXPECT_EQ(ms(summary->peakTime), ms(longer.pass.start)) << "the earlier of equal peaks";

  // Equal heights with the longer run second: the run 35..60 s beats 0..5 s.
  TablePass longerLater{[](double s) { return s <= 5 || s >= 35; }, [](double) { return 20.0; }};
  summary = longerLater.summary();
  ASSERT_TRUE(summary);
  // The bounds leave room for the refinement: midpoints 32.5 and 33.75 s are hidden, so the start
  // stays at 35 s.
  EXPECT_GE(ms(summary->visibleStart), ms(DateTime::utc(2024, 5, 2, 0, 0, 33)));
  EXPECT_LE(ms(summary->visibleStart), ms(DateTime::utc(2024, 5, 2, 0, 0, 35)));
  EXPECT_EQ(ms(summary->visibleEnd), ms(longerLater.pass.end));

  // Equal heights and lengths: the first run stays.
  TablePass even{[](double s) { return s <= 10 || s >= 50; }, [](double) { return 20.0; }};
  summary = even.summary();
  ASSERT_TRUE(summary);
  EXPECT_EQ(ms(summary->visibleStart), ms(even.pass.start));

  TablePass none{[](double) { return false; }, [](double) { return 20.0; }};
  // A pass that is never visible has no summary at all, rather than an empty one.
  EXPECT_FALSE(none.summary());
}

TEST(VisiblePassSummary, LightComesFromTheSunAtThePeak) {
  for (const auto& [sun, light] : std::vector<std::pair<double, PassTimeOfDay>>{
           {5, PassTimeOfDay::daytime}, {-10, PassTimeOfDay::twilight}, {-20, PassTimeOfDay::nighttime}}) {
    // The sun stands still in this table, so its altitude is the same at the start and at the
    // peak.
    TablePass table{[](double) { return true; }, [](double) { return 45.0; }, sun};
    const auto summary = table.summary();
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->timeOfDay, light) << sun;
    EXPECT_DOUBLE_EQ(summary->sunAltitudeAtStart, sun);
  }
}

// A sample that cannot be taken (an orbit decaying within the pass) voids the
// summary, whether it falls on the 5 s grid or on a refined boundary, rather
// than leaving a gap in the run.
TEST(VisiblePassSummary, AFailedSampleGivesNoSummary) {
  const SatellitePass pass{.start = DateTime::utc(2024, 5, 2), .end = DateTime::utc(2024, 5, 2, 0, 1),
                           .peakTime = DateTime::utc(2024, 5, 2, 0, 0, 30)};
  // Visible from 38 s: the grid is sampled whole, then the start is refined.
  const auto summaryFailingWhere = [&](const std::function<bool(std::int64_t)>& fails) {
    return summarizeVisiblePass(
        pass,
        [&](const DateTime& t) -> std::optional<PassSample> {
          const std::int64_t msIn = ms(t) - ms(pass.start);
          if (fails(msIn)) return std::nullopt;
          return PassSample{t, {-30, 90}, {90, 40, 700, 0}, msIn >= 38000};
        },
        SpaceStation::iss);
  };
  // The control case: the same pass does give a summary when no sample fails.
  EXPECT_TRUE(summaryFailingWhere([](std::int64_t) { return false; }));
  EXPECT_FALSE(summaryFailingWhere([](std::int64_t msIn) { return msIn == 20000; })) << "on the grid, hidden";
  EXPECT_FALSE(summaryFailingWhere([](std::int64_t msIn) { return msIn == 50000; })) << "on the grid, visible";
  // Grid times are multiples of 5000 ms, so they all succeed; the first refined time, 37500 ms,
  // fails.
  EXPECT_FALSE(summaryFailingWhere([](std::int64_t msIn) { return msIn % 5000 != 0; })) << "while refining";
}

class IssPasses : public ::testing::Test {
 protected:
  PassObject iss{"ISS", parseTle(kIss), DateTime::utc(2024, 5, 1), SpaceStation::iss};
  // The window is one day longer than the plan, so request(3) covers four days. The magnitude
  // limit of 10 is generous, leaving the tests to tighten what they examine.
  VisiblePassRequest request(int planningDays) const {
    return {.windowStart = DateTime::utc(2024, 5, 1),
            .windowEnd = DateTime::utc(2024, 5, 1 + planningDays + 1),
            .windowDays = planningDays + 1,
            .latitude = kLatitude,
            .longitude = kLongitude,
            .planningDays = planningDays,
            .magnitudeLimit = 10};
  }
};

TEST_F(IssPasses, VisiblePartsLieOnTheirBoundaries) {
  const auto passes = computeVisiblePasses({iss}, request(3));
  ASSERT_FALSE(passes.empty());
  // A tracker of the test's own samples the passes again, so visibility at the reported times is
  // checked apart from the computation that chose them.
  SatelliteTracker tracker = initOrbitPropagator(iss.elementSet);
  const ObserverSite site{kLatitude, kLongitude, 0};
  for (const StationPass& pass : passes) {
    const VisiblePassSummary& s = pass.visibleSummary;
    EXPECT_EQ(pass.objectName, "ISS");
    EXPECT_DOUBLE_EQ(pass.siteLatitude, kLatitude);
    EXPECT_LE(ms(pass.predictedPass.start), ms(s.visibleStart));
    EXPECT_LE(ms(s.visibleStart), ms(s.peakTime));
    EXPECT_LE(ms(s.peakTime), ms(s.visibleEnd));
    EXPECT_LE(ms(s.visibleEnd), ms(pass.predictedPass.end));
    EXPECT_GE(s.peakElevation, s.startElevation);
    EXPECT_GT(s.peakRange, 300);
    // Both ends are inclusive: the satellite is still visible at the reported last instant.
    EXPECT_TRUE(samplePassAt(tracker, site, s.visibleStart)->visible);
    EXPECT_TRUE(samplePassAt(tracker, site, s.visibleEnd)->visible);
    // A refined start has a hidden instant under 2 s before it.
    if (ms(s.visibleStart) != ms(pass.predictedPass.start)) {
      EXPECT_FALSE(samplePassAt(tracker, site, DateTime::fromMillisecondsSinceEpoch(ms(s.visibleStart) - 2000, true))
                       ->visible);
    }
    EXPECT_TRUE(std::isfinite(s.brightestMagnitude));
  }
  for (std::size_t i = 1; i < passes.size(); ++i) {
    EXPECT_LE(ms(passes[i - 1].visibleSummary.visibleStart), ms(passes[i].visibleSummary.visibleStart));
  }
}

TEST_F(IssPasses, FiltersAndCap) {
  const auto all = computeVisiblePasses({iss}, request(3));
  EXPECT_EQ(all.size(), 18u) << "3 days and one object are capped at 18";
  // 14 days times 2 objects times 6 would be 168. Listing the same object twice counts as two.
  EXPECT_EQ(computeVisiblePasses({iss, iss}, request(14)).size(), 80u) << "the cap never exceeds 80";

  // No pass is as bright as -10, so the limit leaves exactly the daylight
  // passes, which it does not apply to.
  VisiblePassRequest bright = request(3);
  bright.magnitudeLimit = -10;
  VisiblePassRequest daylight = request(3);
  daylight.timesOfDay = {PassTimeOfDay::daytime};
  const auto brightPasses = computeVisiblePasses({iss}, bright);
  const auto daylightPasses = computeVisiblePasses({iss}, daylight);
  ASSERT_FALSE(daylightPasses.empty());
  ASSERT_EQ(brightPasses.size(), daylightPasses.size()) << "daylight passes are kept whatever their brightness";
  for (std::size_t i = 0; i < brightPasses.size(); ++i) {
    EXPECT_EQ(brightPasses[i].visibleSummary.timeOfDay, PassTimeOfDay::daytime);
    EXPECT_EQ(ms(brightPasses[i].visibleSummary.visibleStart), ms(daylightPasses[i].visibleSummary.visibleStart));
  }
  // An unknown limit filters nothing, so the count equals that of the generous limit.
  VisiblePassRequest nanLimit = request(3);
  nanLimit.magnitudeLimit = std::nan("");
  EXPECT_EQ(computeVisiblePasses({iss}, nanLimit).size(), all.size());

  // Bands are judged by the peak of the visible part, and the high band begins at 30 degrees. Both
  // filters have to accept a pass for it to be kept.
  VisiblePassRequest high = request(3);
  high.altitudeBands = {PassAltitudeBand::high, PassAltitudeBand::veryHigh};
  high.timesOfDay = {PassTimeOfDay::nighttime, PassTimeOfDay::twilight};
  const auto kept = computeVisiblePasses({iss}, high);
  EXPECT_LT(kept.size(), all.size());
  for (const StationPass& pass : kept) {
    EXPECT_GE(pass.visibleSummary.peakElevation, 30);
    EXPECT_NE(pass.visibleSummary.timeOfDay, PassTimeOfDay::daytime);
  }
}

// The cap is planning days x objects x 6 within 12..80: over one window of
// four days, short plans are held up at 12 and longer ones grow past it.
TEST_F(IssPasses, TheCapHasAFloorOfTwelve) {
  VisiblePassRequest wide = request(3);
  wide.planningDays = 13;  // a cap of 78, above what the four days hold
  // Serves as the yardstick: as long as this exceeds the expected counts below, it is the cap and
  // not a shortage of passes that sets them.
  const std::size_t uncapped = computeVisiblePasses({iss}, wide).size();
  const struct {
    int planningDays;
    std::size_t passes;
  } rows[] = {{0, 12}, {1, 12}, {2, 12}, {3, 18}};
  for (const auto& row : rows) {
    VisiblePassRequest plan = request(3);
    // Only the plan changes while the window stays at four days. The products 0, 6 and 12 all end
    // at 12, and 3 * 6 = 18 passes through.
    plan.planningDays = row.planningDays;
    ASSERT_GT(uncapped, row.passes);
    EXPECT_EQ(computeVisiblePasses({iss}, plan).size(), row.passes) << row.planningDays << " days";
  }
}

TEST_F(IssPasses, PassesOutsideTheWindowAreLeftOut) {
  VisiblePassRequest narrow = request(3);
  // The window is cut to its first twelve hours while the day count stays at four, so the end time
  // itself has to exclude later passes.
  narrow.windowEnd = DateTime::utc(2024, 5, 1, 12);
  for (const StationPass& pass : computeVisiblePasses({iss}, narrow)) {
    // The rule is overlap, not containment: a pass may rise before the window opens or set after
    // it closes, as long as part of it lies inside.
    EXPECT_LE(ms(pass.predictedPass.start), ms(narrow.windowEnd));
    EXPECT_GE(ms(pass.predictedPass.end), ms(narrow.windowStart));
  }
}

}  // namespace
}  // namespace orvane::aerospace
