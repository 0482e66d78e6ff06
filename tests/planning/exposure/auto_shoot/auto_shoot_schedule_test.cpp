/*
 * Checks the functions behind the auto shoot schedule: which subject a row shows, the progress
 * text, the shots already fired with their exposure curve, and the chip texts. The subject tests
 * do not rely on fixed clock times. They search one day minute by minute with the astronomy engine
 * for a sky that fits, then ask for the subject at that moment.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "astronomy/engine/sky_point.h"
#include "astronomy/engine/sun_shortcuts.h"
#include "base/zoned_date_time.h"
#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_messages.h"
#include "planning/exposure/auto_shoot/auto_shoot_schedule.h"
#include "root/locales/message_classes.h"

namespace orvane::planning {
namespace {

using S = common::ExposureSubject;

const l10n::cards::Messages& englishTexts() {
  // Both objects are static and messages comes first, because texts is built from it and is handed
  // out by reference.
  static const auto messages = root::lookupCardMessages(common::parseLocaleName("en"));
  static const l10n::cards::Messages texts(*messages);
  return texts;
}

// A southern winter evening, when the galactic centre rises high after dusk.
constexpr double kLatitude = -30.0;
constexpr double kLongitude = 20.0;
// Midnight UTC is about 01:20 solar time at 20° E (20 / 15 hours ahead), so the evening dusk falls
// within the same UTC day.
const std::int64_t kDayStartMs = base::ZonedDateTime::utc(2026, 6, 15).millisecondsSinceEpoch();

double coreAltitude(std::int64_t ms) {
  astro::SkyPoint centre = astro::galacticCenterPoint();
  return astro::skyPointAltAzAtDateTime(centre, base::ZonedDateTime::fromMillisecondsSinceEpoch(ms), kLatitude,
                                        kLongitude)
      .altitude;
}

// The first minute of the day at which `wanted` holds; fails when none does.
std::int64_t firstMinute(const std::function<bool(std::int64_t)>& wanted) {
  for (std::int64_t minute = 0; minute < 24 * 60; ++minute) {
    const std::int64_t ms = kDayStartMs + minute * 60'000;
    if (wanted(ms)) return ms;
  }
  ADD_FAILURE() << "no minute of the day fits";
  // ADD_FAILURE() does not stop the test, so a valid time is still returned for the caller to go
  // on with.
  return kDayStartMs;
}

TEST(VisibleRowSubject, TheMoonWinsOverTheSunWhenBothAreUp) {
  // The 5° margin keeps both bodies well clear of the horizon, so small differences in altitude
  // cannot decide the result.
  const std::int64_t both = firstMinute([](std::int64_t ms) {
    return astro::sunAltitudeAt(ms, kLatitude, kLongitude) > 5 && astro::moonAltitudeAt(ms, kLatitude, kLongitude) > 5;
  });
  EXPECT_EQ(visibleRowSubject(both, {S::sun, S::moon}, kLatitude, kLongitude), S::moon);
  // The Moon is up here too, but it was not asked for and so does not hide the Sun.
  EXPECT_EQ(visibleRowSubject(both, {S::sun}, kLatitude, kLongitude), S::sun);
  EXPECT_EQ(visibleRowSubject(both, {S::background}, kLatitude, kLongitude), std::nullopt);
  EXPECT_EQ(visibleRowSubject(both, {S::milkyWay}, kLatitude, kLongitude), std::nullopt) << "daylight";
}

TEST(VisibleRowSubject, TheMilkyWayNeedsTheSunTwelveDegreesDownAndTheCoreUp) {
  // Builds a condition for a band of solar altitude, open below and closed above. The search
  // starts before dawn, so without the check that the Sun is sinking the morning would match
  // first. The core must be up, which leaves the Sun's depth as the deciding factor.
  auto sunBetween = [](double low, double high) {
    return [low, high](std::int64_t ms) {
      const double sun = astro::sunAltitudeAt(ms, kLatitude, kLongitude);
      // Dusk: the Sun going down.
      return sun > low && sun <= high && astro::sunAltitudeAt(ms + 60'000, kLatitude, kLongitude) < sun &&
             coreAltitude(ms) > 0;
    };
  };
  const std::int64_t civil = firstMinute(sunBetween(-8.3, -7.7));
  EXPECT_EQ(visibleRowSubject(civil, {S::milkyWay}, kLatitude, kLongitude), std::nullopt);
  // The Sun's altitude changes by at most 0.25° a minute (360° / 1440), so a band 0.3° wide cannot
  // be skipped between two samples.
  const std::int64_t dark = firstMinute(sunBetween(-12.3, -12.0));
  EXPECT_EQ(visibleRowSubject(dark, {S::milkyWay}, kLatitude, kLongitude), S::milkyWay);
  // Just above −12°: not yet.
  const std::int64_t almost = firstMinute(sunBetween(-11.99, -11.6));
  EXPECT_EQ(visibleRowSubject(almost, {S::milkyWay}, kLatitude, kLongitude), std::nullopt);
}

TEST(ShootProgress, FiredOverTotalAndTheWholeSecondsToTheNextShot) {
  EXPECT_EQ(formatShootProgress(englishTexts(), std::nullopt, 0), std::nullopt);
  ShootRunProgress run{.firedCount = 3, .totalCount = 10, .nextPlannedMs = std::nullopt, .photos = {}};
  EXPECT_EQ(formatShootProgress(englishTexts(), run, 0), "3/10");
  run.nextPlannedMs = 10'000;
  // The whole seconds decide whether the second part appears: -500 ms cuts to 0 and keeps it,
  // -1000 ms gives -1 and drops it.
  const std::pair<std::int64_t, const char*> cases[] = {
      {7'500, "3/10 · next in 2s"},  // 2.5 s ahead, cut toward zero
      {10'000, "3/10 · next in 0s"},
      {10'500, "3/10 · next in 0s"},  // less than a second past
      {11'000, "3/10"},               // a whole second past
  };
  for (const auto& [now, text] : cases) EXPECT_EQ(formatShootProgress(englishTexts(), run, now), text) << now;
}

TEST(FiredShots, TheFirstExposureSentForATimeStaysAndFeedsTheCurve) {
  EXPECT_TRUE(firedShotsByTime(std::nullopt).empty());
  const CameraExposure first{.iso = 100, .fNumber = 8, .shutterSeconds = 1.0 / 125};
  const CameraExposure retry{.iso = 800, .fNumber = 2.8, .shutterSeconds = 2};
  const CameraExposure later{.iso = 200, .fNumber = 1, .shutterSeconds = 1};
  ShootRunProgress run;
  // Out of order, with one time sent twice and one photo without an exposure: four photos leave
  // two entries, sorted by time.
  run.photos = {{2'000, later}, {1'000, first}, {1'000, retry}, {3'000, std::nullopt}};
  const auto fired = firedShotsByTime(run);
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_EQ(fired.at(1'000), first);
  const auto curve = firedExposureCurve(run);
  ASSERT_EQ(curve.size(), 2u);
  EXPECT_EQ(curve[0].first, 1'000);
  // EV is log2(N² / t), here 8² × 125 = 8000, or about 12.97. ISO 100 adds no shift.
  EXPECT_NEAR(curve[0].second, std::log2(64.0 * 125.0), 1e-12);
  EXPECT_EQ(curve[1].first, 2'000);
  // f/1 at 1 s is EV 0, and ISO 200 takes off one stop.
  EXPECT_NEAR(curve[1].second, -1.0, 1e-12);
}

TEST(ScheduleChips, IntervalAndBracketTexts) {
  // Below 60 the seconds keep their fraction. From 60 on, whole seconds are split into minutes and
  // two-digit seconds, while a fraction switches to decimal minutes: 90.5 / 60 = 1.508, shown as
  // 1.5.
  const std::pair<double, const char*> intervals[] = {
      {45.5, "Every 45.5s"}, {5, "Every 5s"}, {59, "Every 59s"}, {60, "Every 1m 00s"}, {90, "Every 1m 30s"},
      {90.5, "Every 1.5 min"}};
  for (const auto& [seconds, text] : intervals)
    EXPECT_EQ(scheduleIntervalChipText(englishTexts(), "en", seconds), text) << seconds;
  EXPECT_EQ(scheduleBracketChipText(englishTexts(), true, 5), "Brackets: max 5");
  // When bracketing is off, the count of 5 is ignored.
  EXPECT_EQ(scheduleBracketChipText(englishTexts(), false, 5), "Brackets: off");
}

}  // namespace
}  // namespace orvane::planning
