/*
 * Checks how finished exposure rows are chosen and marked for display, along with a few
 * calculations beside the table. Visibility depends on the bracket settings and on the body's
 * altitude, passed in as a function of time; the change flags use such a function too and compare
 * a row with the last one above the horizon. Other tests cover the row for the current time, the
 * longest shutter without a tracker, the EV range of a bracket and the sky conditions. row(), at()
 * and upFrom() share one time grid, so tests speak of row numbers instead of timestamps.
 */
#include "planning/eclipse_planner/core/eclipse_exposure_table_rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "planning/eclipse_planner/core/eclipse_sky_condition.h"

namespace orvane::planning {
namespace {

constexpr std::int64_t kT0 = 1741900000000;
constexpr std::int64_t kStep = 60000;

// The defaults f/8, ISO 100 and no label let a test vary one value at a time. No label and an
// empty label are different cases, and the visibility tests rely on that.
EclipseExposureRow row(int i, double shutter, double fNumber = 8, int iso = 100, std::optional<std::string> label = {},
                       bool contact = false) {
  EclipseExposureRow r;
  r.time = base::DateTime::fromMillisecondsSinceEpoch(kT0 + i * kStep, true);
  r.exposure = {iso, fNumber, shutter, 0};
  r.label = std::move(label);
  r.contact = contact;
  return r;
}

std::int64_t at(int i) { return kT0 + i * kStep; }

// Up from row `firstUp` on, down before.
AltitudeAt upFrom(int firstUp) {
  return [firstUp](std::int64_t t) { return t >= at(firstUp) ? 20.0 : -3.0; };
}

std::vector<std::int64_t> times(const std::vector<EclipseExposureRow>& rows) {
  std::vector<std::int64_t> out;
  for (const auto& r : rows) out.push_back(r.time.millisecondsSinceEpoch());
  return out;
}

TEST(EclipseExposureTableRowsTest, ChangeNeedsTwoPercentAndAnAbsoluteStep) {
  struct Case {
    double previous;
    double current;
    bool changed;
  };
  // The limit itself counts: 1.02 is a change of 2 %, 1.0199 one of 1.99 %. From a previous value
  // of 0 no ratio can be formed, so even 0 to 0 is a change. 1e-10 to 2e-10 doubles the value, but
  // the absolute step is too small.
  for (const Case c : {Case{1.0, 1.02, true}, Case{1.0, 1.0199, false}, Case{1.0, 0.98, true}, Case{1.0, 0.981, false},
                       Case{0, 0, true}, Case{0, 1, true}, Case{1e-10, 2e-10, false}, Case{8, 8, false}}) {
    EXPECT_EQ(exposureValueChanged(c.previous, c.current), c.changed) << c.previous << " → " << c.current;
  }
}

TEST(EclipseExposureTableRowsTest, BracketsOffShowLabelsContactsAndExposureChanges) {
  const std::vector<EclipseExposureRow> rows = {
      row(0, 1.0 / 125),                    // first with the body up: shown
      row(1, 1.0 / 125 * 1.01),             // 1 % longer: hidden
      row(2, 1.0 / 100),                    // 25 % longer: shown
      row(3, 1.0 / 100, 8, 100, ""),        // an empty label still counts
      row(4, 1.0 / 100, 8, 100, {}, true),  // a contact
      row(5, 1.0 / 100, 8.2),               // f-number 2.5 % wider
      row(6, 1.0 / 100, 8.2, 200),          // ISO
      row(7, 1.0 / 100, 8.2, 200),          // nothing new
  };
  const VisibleRowRules rules;  // brackets off
  EXPECT_EQ(times(visibleExposureRows(rows, rules, upFrom(0))),
            (std::vector<std::int64_t>{at(0), at(2), at(3), at(4), at(5), at(6)}));
  // Rows with the body down are left out, and the first one up is always shown.
  EXPECT_EQ(times(visibleExposureRows(rows, rules, upFrom(7))), (std::vector<std::int64_t>{at(7)}));
}

TEST(EclipseExposureTableRowsTest, BracketModesPickTheirRows) {
  const std::vector<EclipseExposureRow> rows = {row(0, 0.01, 8, 100, "C1"), row(1, 0.01), row(2, 0.01, 8, 100, ""),
                                                row(3, 0.01, 8, 100, "Max")};
  VisibleRowRules precision;
  precision.bracketsOn = true;
  // The exposures are all equal, so with brackets on and coverage mode off no change is asked for:
  // rows 1 to 3 show because the body is up, and row 0 is left out because it is down.
  EXPECT_EQ(visibleExposureRows(rows, precision, upFrom(1)).size(), 3u);
  VisibleRowRules coverage;
  coverage.bracketsOn = true;
  coverage.coverageMode = true;
  // Coverage mode wants a label with text, so the empty label of row 2, which would show it with
  // brackets off, is not enough here.
  EXPECT_EQ(times(visibleExposureRows(rows, coverage, upFrom(0))), (std::vector<std::int64_t>{at(0), at(3)}));
}

TEST(EclipseExposureTableRowsTest, LunarCoverageModeShowsUmbralContactsAndMoonRiseOrSet) {
  const std::vector<EclipseExposureRow> rows = {row(0, 0.01, 8, 100, "Moonrise"), row(1, 0.01, 8, 100, "P1"),
                                                row(2, 0.01, 8, 100, "U1"), row(3, 0.01, 8, 100, "30%"),
                                                row(4, 0.01, 8, 100, "Moonset")};
  VisibleRowRules rules;
  rules.lunar = true;
  rules.bracketsOn = true;
  rules.coverageMode = true;
  rules.moonriseLabel = "Moonrise";
  rules.moonsetLabel = "Moonset";
  // Penumbral only: no umbral contacts.
  EXPECT_EQ(times(visibleExposureRows(rows, rules, upFrom(0))), (std::vector<std::int64_t>{at(0), at(4)}));
  // Contacts are given as times, so the text "U1" plays no part in the match, while moonrise and
  // moonset are found by their label text. "P1" and "30%" fit neither rule.
  rules.umbralContactsMs = {at(2)};
  EXPECT_EQ(times(visibleExposureRows(rows, rules, upFrom(0))), (std::vector<std::int64_t>{at(0), at(2), at(4)}));
  // The Moon still down at its "rise" row leaves it out.
  EXPECT_EQ(times(visibleExposureRows(rows, rules, upFrom(1))), (std::vector<std::int64_t>{at(2), at(4)}));
}

TEST(EclipseExposureTableRowsTest, ChangeFlagsCompareWithThePreviousRowAboveTheHorizon) {
  const std::vector<EclipseExposureRow> rows = {row(0, 0.01), row(1, 0.01), row(2, 0.02, 8, 200), row(3, 0.02, 8, 200),
                                                row(4, 0.02, 11, 200)};
  // Row 3 is below the horizon in the middle of the run.
  const AltitudeAt altitude = [](std::int64_t t) { return t == at(0) || t == at(3) ? -1.0 : 10.0; };
  const auto flags = exposureRowChangeFlags(rows, altitude);
  // The flags are, in order, below the horizon, aperture, ISO and shutter. Row 4 is compared with
  // row 2, since row 3 is down: f/8 to f/11 counts as a change, while ISO and shutter are equal.
  const std::vector<RowChangeFlags> expected = {
      {true, false, false, false},  // down
      {false, false, false, false},  // first up: nothing to compare
      {false, false, true, true},    // ISO and shutter
      {true, false, false, false},   // down, not a reference
      {false, true, false, false},   // aperture against row 2
  };
  EXPECT_EQ(flags, expected);
  // A previous shutter of 0 counts as changed.
  const std::vector<EclipseExposureRow> zero = {row(0, 0), row(1, 0)};
  EXPECT_TRUE(exposureRowChangeFlags(zero, upFrom(0))[1].shutterChanged);
}

TEST(EclipseExposureTableRowsTest, CurrentRowIndex) {
  // The index is that of the last row at or before the given time, and -1 when there is none, so a
  // caller must test for it before using it as an index. After the last row the index stays there.
  const std::vector<EclipseExposureRow> rows = {row(0, 0.01), row(1, 0.01), row(2, 0.01)};
  EXPECT_EQ(currentRowIndex(at(0) - 1, rows), -1);
  EXPECT_EQ(currentRowIndex(at(0), rows), 0);
  EXPECT_EQ(currentRowIndex(at(1) + 5, rows), 1);
  EXPECT_EQ(currentRowIndex(at(2) + kStep * 100, rows), 2);
  EXPECT_EQ(currentRowIndex(at(0), std::vector<EclipseExposureRow>{}), -1);
}

TEST(EclipseExposureTableRowsTest, NoTrackerShutterLimit) {
  const double fullFrameCoc = std::hypot(36.0, 24.0) / 1500;  // 0.0288 mm
  const auto equatorial = noTrackerShutterLimitSeconds(50, 36, fullFrameCoc, 0);
  ASSERT_TRUE(equatorial);
  // This agrees with the angle of view: 36 mm behind a 50 mm lens spans 2·atan(18/50), about
  // 39.6°, so 0.0288 mm covers about 0.0317°, which the sky crosses in 7.6 s at 15° an hour.
  EXPECT_NEAR(*equatorial, 7.6, 0.05);
  EXPECT_NEAR(*noTrackerShutterLimitSeconds(50, 36, fullFrameCoc, 60), *equatorial * 2, 1e-9);
  // Near the pole |cos δ| is held at 0.05: 20 times, not more.
  EXPECT_NEAR(*noTrackerShutterLimitSeconds(50, 36, fullFrameCoc, 89.5), *equatorial * 20, 1e-9);
  EXPECT_NEAR(*noTrackerShutterLimitSeconds(50, 36, fullFrameCoc, -89.9), *equatorial * 20, 1e-9);
  for (const double focal : {0.0, -50.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    EXPECT_FALSE(noTrackerShutterLimitSeconds(focal, 36, fullFrameCoc, 0)) << focal;
  }
}

TEST(EclipseExposureTableRowsTest, BracketEvRangeAroundTheCentre) {
  EclipseExposureRow r = row(0, 1.0 / 125);
  r.ev = 12;
  // No centre and no ends: around the row's EV; 5 frames 1 EV apart span ±2.
  auto range = bracketEvRange(r, {5, 1.0, 4.0, true});
  // The half width is (frames − 1) × step / 2, here (5 − 1) × 1 / 2 = 2 around 12. The same row
  // gains more fields below, so the order of these checks matters.
  EXPECT_DOUBLE_EQ(range.high, 14);
  EXPECT_DOUBLE_EQ(range.low, 10);
  // Only a dark end: the middle of the row's EV and the dark end.
  r.darkEv = 6;
  range = bracketEvRange(r, {3, 2.0, 4.0, true});
  EXPECT_DOUBLE_EQ(range.high, 11);
  EXPECT_DOUBLE_EQ(range.low, 7);
  // Both ends: their middle.
  r.brightEv = 14;
  range = bracketEvRange(r, {7, 1.0 / 3, 2.0, true});
  // (14 + 6) / 2 = 10 and (7 − 1) × 1/3 / 2 = 1; the row's own EV of 12 no longer counts.
  EXPECT_DOUBLE_EQ(range.high, 11);
  EXPECT_DOUBLE_EQ(range.low, 9);
  // The centre wins over the ends.
  r.bracketCentreEv = 8.5;
  range = bracketEvRange(r, {3, 1.5, 3.0, true});
  EXPECT_DOUBLE_EQ(range.high, 10);
  EXPECT_DOUBLE_EQ(range.low, 7);
  // One frame or no step: no width.
  for (const EclipseBracketSpec plan : {EclipseBracketSpec{1, 1.0, 0, true}, EclipseBracketSpec{5, 0, 0, true}}) {
    range = bracketEvRange(r, plan);
    EXPECT_DOUBLE_EQ(range.high, 8.5);
    EXPECT_DOUBLE_EQ(range.low, 8.5);
  }
}

TEST(EclipseSkyConditionTest, DimmingTableAndHeavyCloud) {
  struct Case {
    SkyCondition condition;
    double dimming;
    bool heavy;
  };
  const std::vector<Case> table = {{SkyCondition::clear, 0, false},    {SkyCondition::lightHaze, 0.7, false},
                                   {SkyCondition::haze, 1.5, false},    {SkyCondition::thinCloud, 2.5, false},
                                   {SkyCondition::cloudy, 4.0, false},  {SkyCondition::overcast, 6.0, true}};
  ASSERT_EQ(table.size(), kSkyConditions.size());
  for (const Case& c : table) {
    EXPECT_DOUBLE_EQ(skyConditionDimmingEv(c.condition), c.dimming);
    // A chosen condition replaces the estimate completely: 0.9, 8 and true all give way to 0.2 and
    // the table's values.
    EXPECT_EQ(effectiveAtmosphere(c.condition, AtmosphereEstimate{0.9, 8, true}),
              (AtmosphereEstimate{0.2, c.dimming, c.heavy}));
  }
  // Overcast is the one condition in the table with heavy cloud, so it cannot be among the
  // pickable ones.
  for (const SkyCondition offered : kPickableSkyConditions) EXPECT_FALSE(effectiveAtmosphere(offered, {}).heavyCloud);
  EXPECT_EQ(effectiveAtmosphere(std::nullopt, AtmosphereEstimate{0.5, 3, false}), (AtmosphereEstimate{0.5, 3, false}));
  EXPECT_EQ(effectiveAtmosphere(std::nullopt, std::nullopt), kClearSkyAtmosphere);
}

}  // namespace
}  // namespace orvane::planning
