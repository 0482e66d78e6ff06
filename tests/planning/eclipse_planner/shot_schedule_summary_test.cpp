/*
 * Compares whole summary strings for a shot schedule: a count, the time from first to last shot,
 * and a clip length when a playback rate is given. Made-up shot times go through the real message
 * tables of each locale, so wording, plural forms and number format are tested together. The last
 * test follows the bracketing settings from the stored preferences through the shared exposure
 * settings; both outlive a test, so it clears them before and after.
 */
#include "planning/eclipse_planner/shot_schedule_summary.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/l10n/message_lookup.h"
#include "common/settings/exposure_settings.h"
#include "platform/core/preferences.h"
#include "root/locales/message_classes.h"

namespace orvane::planning {
namespace {

using base::DateTime;
using base::Duration;

std::shared_ptr<const common::AppLocalizations> cards(std::string_view locale) {
  return root::lookupCardMessages(common::parseLocaleName(locale));
}

// `count` shots `step` apart from a fixed start (the last 0.6 s more, which the span drops).
ShotScheduleFacts shots(int count, Duration step, bool bracketing, std::optional<double> fps) {
  ShotScheduleFacts facts{.allowsBracketing = bracketing, .playbackFps = fps};
  const DateTime start = DateTime::utc(2026, 8, 12, 17, 30);
  for (int i = 0; i < count; ++i) facts.shotTimes.push_back(start.add(step * i));
  // A single shot gets no extra time, so its span stays 0s. For 120 shots 30 s apart the span is
  // 119 × 30 = 3570 s, and the added 0.6 s must still read 59m 30s.
  if (count > 1) facts.shotTimes.back() = facts.shotTimes.back().add(Duration::milliseconds(600));
  return facts;
}

TEST(ShotScheduleSummaryTest, FormsByRateAndBracketing) {
  const auto en = cards("en");
  const BracketingSettings off{};
  const BracketingSettings fives{.on = true, .shotsPerBracket = 5};
  const BracketingSettings ones{.on = true, .shotsPerBracket = 1};
  const struct {
    ShotScheduleFacts facts;
    BracketingSettings bracketing;
    const char* text;
  } cases[] = {
      {shots(120, Duration::seconds(30), false, std::nullopt), off, "120 frames · 59m 30s"},
      {shots(120, Duration::seconds(30), false, 30.0), off, "120 frames · 59m 30s · 4s clip @ 30 fps"},
      {shots(120, Duration::seconds(30), false, 29.97), off, "120 frames · 59m 30s · 4s clip @ 29.97 fps"},
      {shots(120, Duration::seconds(30), false, 0.0), off, "120 frames · 59m 30s"},
      {shots(1, Duration::seconds(30), false, 25.0), off, "1 frames · 0s · 0s clip @ 25 fps"},
      {shots(0, Duration::seconds(30), false, std::nullopt), off, "0 frames · 0s"},
      // Bracketing counts only where the planner offers it and a bracket has more than one shot.
      {shots(120, Duration::seconds(30), true, std::nullopt), fives,
       "120 time points · up to 600 originals · 59m 30s"},
      {shots(120, Duration::seconds(30), true, 24.0), fives,
       "120 time points · up to 600 originals · 59m 30s · 5s clip @ 24 fps"},
      {shots(120, Duration::seconds(30), true, 24.0), ones, "120 frames · 59m 30s · 5s clip @ 24 fps"},
      {shots(120, Duration::seconds(30), false, 24.0), fives, "120 frames · 59m 30s · 5s clip @ 24 fps"},
      {shots(120, Duration::seconds(30), true, std::nan("")), fives,
       "120 time points · up to 600 originals · 59m 30s"},
      {shots(120, Duration::seconds(30), false, std::nan("")), off, "120 frames · 59m 30s · — clip @ NaN fps"},
  };
  // The clip length is time points over rate: 120 / 24 = 5s, while 1 / 25 = 0.04 s reads 0s.
  // Bracketing raises the originals to 120 × 5 = 600 but leaves the clip at 5s. A rate of 0 drops
  // the clip part.
  for (const auto& c : cases) EXPECT_EQ(shotScheduleSummary(*en, c.facts, c.bracketing), c.text);
}

TEST(ShotScheduleSummaryTest, CountsPickTheLanguagesPluralForms) {
  const auto facts = shots(2, Duration::hours(1), true, std::nullopt);
  const BracketingSettings fives{.on = true, .shotsPerBracket = 5};
  // Five shots have four gaps of one minute, hence 4m 00s, and 5 needs the Russian form used for
  // many.
  EXPECT_EQ(shotScheduleSummary(*cards("ru"), shots(5, Duration::minutes(1), false, std::nullopt), {}),
            "5 кадров · 4m 00s");
  // Two time points of five shots give at most 10 originals.
  EXPECT_EQ(shotScheduleSummary(*cards("de"), facts, fives), "2 Zeitpunkte · bis zu 10 Originale · 1h 00m 00s");
  EXPECT_EQ(shotScheduleSummary(*cards("zh"), facts, fives), "2 个时间点 · 最多 10 张原片 · 1时00分00秒");
}

TEST(ShotScheduleSummaryTest, BracketingSettingsComeFromTheSharedExposureSettings) {
  auto& preferences = platform::Preferences::instance();
  auto& shared = common::exposureSettings();
  shared.resetForTesting();
  preferences.remove("exp.brackets_on");
  preferences.remove("exp.bracket_shots");
  // With neither key stored, bracketing is off and the count falls back to 5.
  EXPECT_FALSE(currentBracketingSettings().on);
  EXPECT_EQ(currentBracketingSettings().shotsPerBracket, 5);

  // A stored count off the 1, 3, 5, 7 steps reaches the summary snapped.
  shared.resetForTesting();
  preferences.setBool("exp.brackets_on", true);
  // 4 lies midway between the steps 3 and 5 and goes down to 3.
  preferences.setInt("exp.bracket_shots", 4);
  EXPECT_TRUE(currentBracketingSettings().on);
  EXPECT_EQ(currentBracketingSettings().shotsPerBracket, 3);

  // Later edits come through the shared values, without another read of the store.
  common::setBracketShots(7);
  EXPECT_EQ(currentBracketingSettings().shotsPerBracket, 7);
  // Removing the keys and then resetting keeps these values from reaching later tests in the same
  // process.
  preferences.remove("exp.brackets_on");
  preferences.remove("exp.bracket_shots");
  shared.resetForTesting();
}

}  // namespace
}  // namespace orvane::planning
