/*
 * Checks how a recording snapshot becomes a GPS grade with a colour, and how that status becomes
 * text. gpsFixStatusOf grades the snapshot against a time passed in, so the age limits can be
 * tested to the microsecond without waiting. The label, suffix and sampling functions then combine
 * the status with a locale's messages. Distances and speeds also depend on the shared display
 * settings, which a test must set before it compares text.
 */
#include "user_data/tracks/recording/gps_fix_quality.h"

#include <gtest/gtest.h>

#include "common/settings/display_settings.h"
#include "l10n/generated/viviz_locales.h"
#include "user_data/tracks/recording/record_activity_text.h"

namespace orvane::user_data {
namespace {

const base::DateTime kNow = base::DateTime::utc(2024, 5, 3, 7, 5, 12);

// The age is counted back from kNow, so the default is a fix made at this very moment.
// Microseconds allow a step just past the 30 s limit.
RecordingSnapshot fixed(std::optional<double> accuracy, std::int64_t ageMicroseconds = 0, bool paused = false) {
  RecordingSnapshot snapshot;
  snapshot.startedAt = kNow - base::Duration::minutes(10);
  snapshot.lastFixAt = kNow - base::Duration::microseconds(ageMicroseconds);
  snapshot.lastAccuracyMeters = accuracy;
  snapshot.paused = paused;
  return snapshot;
}

TEST(GpsFixQualityTest, GradesFollowTheAccuracyAndTheAgeOfTheLastFix) {
  struct Case {
    const char* name;
    RecordingSnapshot snapshot;
    GpsFixQuality quality;
  };
  RecordingSnapshot neverFixed = fixed(std::nullopt);
  neverFixed.lastFixAt.reset();
  // Copied after the reset, so it lacks a fix as well and differs only in the pause.
  RecordingSnapshot pausedNeverFixed = neverFixed;
  pausedNeverFixed.paused = true;
  // Limits are inclusive: 10 m is still good, 25 m still fair and 30 s still fresh. Age is judged
  // before accuracy, so a 4 m fix that is too old is waiting. A pause switches the waiting grade
  // off, both for an old fix and for none at all. NaN compares false with either limit and so ends
  // as poor.
  const Case cases[] = {
      {"no fix yet", neverFixed, GpsFixQuality::waiting},
      {"paused without accuracy", pausedNeverFixed, GpsFixQuality::unknown},
      {"fresh fix without accuracy", fixed(std::nullopt), GpsFixQuality::unknown},
      {"10 m", fixed(10.0), GpsFixQuality::good},
      {"10.01 m", fixed(10.01), GpsFixQuality::fair},
      {"25 m", fixed(25.0), GpsFixQuality::fair},
      {"25.01 m", fixed(25.01), GpsFixQuality::poor},
      {"not a number", fixed(std::nan("")), GpsFixQuality::poor},
      {"exactly 30 s old", fixed(4.0, 30'000'000), GpsFixQuality::good},
      {"30 s and 1 µs old", fixed(4.0, 30'000'001), GpsFixQuality::waiting},
      {"old but paused", fixed(4.0, 600'000'000, true), GpsFixQuality::good},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const GpsFixStatus status = gpsFixStatusOf(c.snapshot, kNow);
    EXPECT_EQ(status.quality, c.quality);
    EXPECT_EQ(status.colour, gpsFixColour(c.quality));
    // NaN is left out because it never equals itself, so the comparison would fail even if the
    // value were kept.
    if (c.snapshot.lastAccuracyMeters && !std::isnan(*c.snapshot.lastAccuracyMeters)) {
      EXPECT_EQ(status.accuracyMeters, c.snapshot.lastAccuracyMeters);  // kept, even while waiting
    }
  }
}

TEST(GpsFixQualityTest, EveryGradeHasItsColourAndBuiltInLabels) {
  struct Row {
    GpsFixQuality quality;
    std::uint32_t colour;
    const char* shortEnglish;
    const char* shortChinese;
    const char* longEnglish;
    const char* longChinese;
  };
  // Fair and waiting share one colour, so only the label tells them apart. Short and long forms
  // differ only in the English of the last two rows.
  const Row rows[] = {
      {GpsFixQuality::good, 0xFF3DD68C, "GPS good", "GPS 良好", "GPS good", "GPS 良好"},
      {GpsFixQuality::fair, 0xFFF6A62B, "GPS fair", "GPS 一般", "GPS fair", "GPS 一般"},
      {GpsFixQuality::poor, 0xFFFF5C5C, "GPS poor", "GPS 较差", "GPS poor", "GPS 较差"},
      {GpsFixQuality::waiting, 0xFFF6A62B, "GPS wait", "等待 GPS", "Waiting GPS", "等待 GPS"},
      {GpsFixQuality::unknown, 0xFF8B93A7, "GPS", "GPS", "GPS connected", "GPS 已连接"},
  };
  const auto english = l10n::viviz::makeLocaleMessages("en");
  const auto german = l10n::viviz::makeLocaleMessages("de");
  const auto chinese = l10n::viviz::makeLocaleMessages("zh");
  const auto traditional = l10n::viviz::makeLocaleMessages("zh_Hant");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.longEnglish);
    // Built by hand without an accuracy, since the labels depend on the grade alone.
    const GpsFixStatus status{row.quality, gpsFixColour(row.quality), std::nullopt};
    EXPECT_EQ(status.colour, row.colour);
    EXPECT_EQ(gpsShortLabel(*english, status), row.shortEnglish);
    // German is expected to show the English wording: these labels have no German form of their
    // own.
    EXPECT_EQ(gpsLongLabel(*german, status), row.longEnglish);
    EXPECT_EQ(gpsShortLabel(*chinese, status), row.shortChinese);
    EXPECT_EQ(gpsLongLabel(*chinese, status), row.longChinese);
    EXPECT_EQ(gpsLongLabel(*traditional, status), row.longChinese);  // the simplified form
  }
}

TEST(GpsFixQualityTest, SamplingLineShowsTheActivitysLimits) {
  auto& settings = common::DisplaySettings::instance();
  settings.setUnitSystem(common::UnitSystem::metric);
  const auto english = l10n::viviz::makeLocaleMessages("en");
  struct Row {
    RecordActivity activity;
    const char* spacingAndInterval;
  };
  // Intervals below a second print with a decimal, as in 0.5 s. A spacing of zero is still written
  // out as "every 0 m".
  const Row rows[] = {
      {RecordActivity::walk, "every 5 m / max 1 s"},       {RecordActivity::hike, "every 5 m / max 1 s"},
      {RecordActivity::run, "every 8 m / max 1 s"},        {RecordActivity::cycle, "every 12 m / max 1 s"},
      {RecordActivity::drive, "every 40 m / max 0.5 s"},   {RecordActivity::fly, "every 300 m / max 0.5 s"},
      {RecordActivity::findCenter, "every 2 m / max 1 s"}, {RecordActivity::findAverage, "every 0 m / max 1 s"},
  };
  const GpsFixStatus good = gpsFixStatusOf(fixed(4.0), kNow);
  for (const auto& row : rows) {
    // The accuracy sits between label and limits: "GPS good", then " 4 m", then the separator and
    // the activity's spacing and interval.
    EXPECT_EQ(gpsSamplingText(*english, good, row.activity), std::string("GPS good 4 m · ") + row.spacingAndInterval);
  }
  const auto chinese = l10n::viviz::makeLocaleMessages("zh");
  EXPECT_EQ(gpsSamplingText(*chinese, good, RecordActivity::fly), "GPS 良好 4 m · 每 300 m / 最快 0.5 s");
  // No accuracy: no suffix.
  const GpsFixStatus connected = gpsFixStatusOf(fixed(std::nullopt), kNow);
  EXPECT_EQ(gpsAccuracySuffix(connected), "");
  // "GPS connected" shows that the line uses the long label; the short one would be just "GPS".
  // For a good fix the two are equal and could not show this.
  EXPECT_EQ(gpsSamplingText(*english, connected, RecordActivity::walk), "GPS connected · every 5 m / max 1 s");
  settings.setUnitSystem(common::UnitSystem::us);
  // The same status is formatted again, so the metres are converted only when text is made: 4 ×
  // 3.28 is about 13.1, shown as 13. The suffix brings its own leading space, and callers need not
  // add one.
  EXPECT_EQ(gpsAccuracySuffix(good), " 13 ft");
  // The settings are shared by the process, so metric is put back for the tests that follow.
  settings.setUnitSystem(common::UnitSystem::metric);
}

// Below one second the text has one rounded decimal, so 999 ms reads "1.0 s". From 1000 ms on, the
// fraction is cut off, not rounded: 2999 ms gives "2 s".
TEST(GpsFixQualityTest, FixIntervalTextSwitchesToWholeSecondsAtOneSecond) {
  EXPECT_EQ(formatFixInterval(base::Duration::milliseconds(500)), "0.5 s");
  EXPECT_EQ(formatFixInterval(base::Duration::milliseconds(999)), "1.0 s");
  EXPECT_EQ(formatFixInterval(base::Duration::milliseconds(1000)), "1 s");
  EXPECT_EQ(formatFixInterval(base::Duration::milliseconds(2999)), "2 s");
}

TEST(RecordActivityTextTest, LabelsAndHintsReadTheMessages) {
  // The walking hint contains both a speed and a distance, so both units are set here and do not
  // depend on which test ran before.
  common::DisplaySettings::instance().setUnitSystem(common::UnitSystem::metric);
  common::DisplaySettings::instance().setSpeedUnit(common::WindSpeedUnit::kmh);
  const auto english = l10n::viviz::makeLocaleMessages("en");
  EXPECT_EQ(recordActivityLabel(*english, RecordActivity::walk), "Walk");
  EXPECT_EQ(recordActivityLabel(*english, RecordActivity::findCenter), "Find center");
  EXPECT_EQ(recordActivityHint(*english, RecordActivity::walk), "about 5 km/h · a point every 5 m");
  // This hint carries no speed or spacing, so the unit settings do not affect it.
  EXPECT_EQ(recordActivityHint(*english, RecordActivity::findAverage),
            "Stand still for a few minutes — marks a better fix");
  const auto german = l10n::viviz::makeLocaleMessages("de");
  // Activity names are translated into German, unlike the GPS labels above.
  EXPECT_EQ(recordActivityLabel(*german, RecordActivity::cycle), "Radfahren");
}

}  // namespace
}  // namespace orvane::user_data
