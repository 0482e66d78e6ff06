/*
 * Tests the decisions behind the solar-wind card: how newly read records change the series on
 * show, which parts of the card appear, and what state the feed is in. Updates are merged into the
 * series already held, so an empty answer does not wipe a chart, with the field direction as the
 * exception. The visibility and feed-state checks then work from such a series alone or together
 * with the mode and the last plasma record.
 */
#include "weather/space_weather/core/solar_wind_card_series.h"

#include <gtest/gtest.h>

namespace orvane::weather {
namespace {

using base::DateTime;

// Samples differ only in the minute within one fixed hour, so a later minute means a newer sample.
TimedValue at(int minute, double value) { return {DateTime::utc(2024, 3, 1, 12, minute), value}; }

TEST(SolarWindCardSeries, EmptyListsKeepWhatIsShownButTheDirectionFollowsTheFieldRecord) {
  // Each list starts with a sample, so a list that gets emptied or replaced by an update shows up
  // in the comparison.
  const SolarWindCardSeries shown{.bz = {at(0, -1)},
                                  .bt = {at(0, 4)},
                                  .speed = {at(0, 400)},
                                  .density = {at(0, 5)},
                                  .temperature = {at(0, 90000)},
                                  .lon = {at(0, 120)},
                                  .lat = {at(0, -20)}};
  // A missing record changes nothing. A field record that is present always replaces lon and lat,
  // even with empty lists: in the third case the new lon arrives without a lat, so the old lat
  // must go and not be paired with it. The other lists are replaced only when the new list has
  // samples.
  const struct {
    const char* name;
    std::optional<SolarWindMag> mag;
    std::optional<SolarWindPlasma> plasma;
    SolarWindCardSeries expected;
  } cases[] = {
      {"no records", std::nullopt, std::nullopt, shown},
      {"empty records", SolarWindMag{}, SolarWindPlasma{},
       SolarWindCardSeries{.bz = shown.bz, .bt = shown.bt, .speed = shown.speed, .density = shown.density,
                           .temperature = shown.temperature}},
      {"new field, no plasma", SolarWindMag{.bz = {at(1, -2)}, .lon = {at(1, 90)}}, std::nullopt,
       SolarWindCardSeries{.bz = {at(1, -2)}, .bt = shown.bt, .speed = shown.speed, .density = shown.density,
                           .temperature = shown.temperature, .lon = {at(1, 90)}}},
      {"new plasma, part of it", std::nullopt, SolarWindPlasma{.speed = {at(2, 500)}},
       SolarWindCardSeries{.bz = shown.bz, .bt = shown.bt, .speed = {at(2, 500)}, .density = shown.density,
                           .temperature = shown.temperature, .lon = shown.lon, .lat = shown.lat}},
  };
  for (const auto& c : cases) {
    // A fresh copy for each case, because the update changes the series in place.
    SolarWindCardSeries series = shown;
    applySolarWindRecords(series, c.mag, c.plasma);
    EXPECT_EQ(series, c.expected) << c.name;
  }
}

TEST(SolarWindCardSeries, MoreDetailsAndCharts) {
  // Bt and direction do not bring up the charts by themselves, while density or temperature does.
  // Temperature counts as a further detail even in propagated mode; direction counts only in
  // observed mode.
  const struct {
    const char* name;
    SolarWindCardSeries series;
    SolarWindMode mode;
    bool charts;
    bool more;
  } cases[] = {
      {"nothing", {}, SolarWindMode::observed, false, false},
      {"temperature", {.temperature = {at(0, 1)}}, SolarWindMode::propagated, true, true},
      {"direction, observed", {.bz = {at(0, 1)}, .lat = {at(0, 1)}}, SolarWindMode::observed, true, true},
      {"direction, propagated", {.bz = {at(0, 1)}, .lon = {at(0, 1)}}, SolarWindMode::propagated, true, false},
      {"direction alone", {.lon = {at(0, 1)}}, SolarWindMode::observed, false, true},
      {"Bt alone", {.bt = {at(0, 1)}}, SolarWindMode::observed, false, false},
      {"density", {.density = {at(0, 1)}}, SolarWindMode::observed, true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(showsSolarWindCharts(c.series), c.charts) << c.name;
    EXPECT_EQ(hasMoreSolarWindDetails(c.series, c.mode), c.more) << c.name;
  }
}

TEST(SolarWindCardSeries, FeedStateAndTheTimeItsAgeIsMeasuredFrom) {
  // Has a record but no samples, and is treated like no record at all when the state is chosen.
  const SolarWindPlasma noPlasma{};
  // Holds density only. That is enough to keep the feed from being called empty although the shown
  // series has nothing to measure an age from.
  const SolarWindPlasma somePlasma{.density = {at(0, 5)}};
  // Without Bz or speed in the series the state is empty only if the mode is observed, nothing
  // failed and the plasma has no samples; otherwise it is fine. With either of them the age is to
  // be checked, and the last case shows that this holds even after a failure.
  const struct {
    const char* name;
    SolarWindMode mode;
    bool failed;
    SolarWindCardSeries series;
    std::optional<SolarWindPlasma> plasma;
    SolarWindFeedState state;
    std::optional<DateTime> newest;
  } cases[] = {
      {"nothing answered", SolarWindMode::observed, false, {}, noPlasma, SolarWindFeedState::empty, std::nullopt},
      {"no plasma record", SolarWindMode::observed, false, {}, std::nullopt, SolarWindFeedState::empty, std::nullopt},
      {"a failure", SolarWindMode::observed, true, {}, noPlasma, SolarWindFeedState::fine, std::nullopt},
      {"propagated", SolarWindMode::propagated, false, {}, noPlasma, SolarWindFeedState::fine, std::nullopt},
      {"plasma without speed", SolarWindMode::observed, false, {}, somePlasma, SolarWindFeedState::fine,
       std::nullopt},
      {"Bz later", SolarWindMode::observed, false, {.bz = {at(5, 1)}, .speed = {at(3, 400)}}, noPlasma,
       SolarWindFeedState::checkAge, DateTime::utc(2024, 3, 1, 12, 5)},
      {"speed later", SolarWindMode::observed, false, {.bz = {at(3, 1)}, .speed = {at(4, 400)}}, noPlasma,
       SolarWindFeedState::checkAge, DateTime::utc(2024, 3, 1, 12, 4)},
      {"speed alone", SolarWindMode::observed, true, {.speed = {at(2, 400)}}, somePlasma,
       SolarWindFeedState::checkAge, DateTime::utc(2024, 3, 1, 12, 2)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(solarWindFeedState(c.mode, c.failed, c.series, c.plasma), c.state) << c.name;
    // The newest time is the later of the last Bz and the last speed sample: minutes 5 and 3 give
    // 12:05, minutes 3 and 4 give 12:04. With neither there is no time.
    EXPECT_EQ(solarWindNewestTime(c.series), c.newest) << c.name;
  }
}

}  // namespace
}  // namespace orvane::weather
