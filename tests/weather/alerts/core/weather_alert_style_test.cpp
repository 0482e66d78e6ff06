/*
 * Pins down how an alert's event and severity turn into an icon, a colour and a time text. Icon
 * and colour rules are tried in order and the first match wins, so the tables hold events that fit
 * more than one rule; moving a rule changes their results. Event words match in any letter case,
 * while severity has to match exactly.
 */
#include "weather/alerts/core/weather_alert_style.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::weather {
namespace {

// The icon test passes no severity, since the icon follows from the event alone.
WeatherAlert alertOf(std::string event, std::string severity = "Unknown") {
  WeatherAlert alert;
  alert.event = std::move(event);
  alert.severity = std::move(severity);
  return alert;
}

// The values are laid out as 0xAARRGGBB, as QColor::fromRgba() takes them. The leading FF is the
// alpha, so a value written without it would draw as fully transparent.
TEST(WeatherAlertStyleTest, FixedColoursAreTheOpaqueRgbValues) {
  EXPECT_EQ(kAlertRed, 0xFFFF3B30u);
  EXPECT_EQ(kWatchYellow, 0xFFFFCC00u);
  EXPECT_EQ(kAlertOrange, 0xFFFF9500u);
  EXPECT_EQ(kAlertYellow, 0xFFFFD60Au);
  EXPECT_EQ(kAlertGreen, 0xFF34C759u);
  EXPECT_EQ(kAlertBlue, 0xFF64B5F6u);
  EXPECT_EQ(kAllClearGreen, 0xFF3FB950u);
}

TEST(WeatherAlertStyleTest, IconsFollowTheEventWordsInOrder) {
  const struct {
    const char* event;
    AlertIcon icon;
  } cases[] = {
      {"Tornado Warning", AlertIcon::tornado},
      // Tornado comes before thunderstorm.
      {"Severe Thunderstorm and Tornado Watch", AlertIcon::tornado},
      {"Severe Thunderstorm Warning", AlertIcon::thunderstorm},
      {"Flash Flood Warning", AlertIcon::water},
      {"Coastal Flood Advisory", AlertIcon::water},
      {"High Wind Warning", AlertIcon::movingAir},
      {"WIND CHILL ADVISORY", AlertIcon::movingAir},
      {"Lake Effect Snow Warning", AlertIcon::snowflake},
      {"Blizzard Warning", AlertIcon::snowflake},
      {"Winter Storm Warning", AlertIcon::snowflake},
      {"Heat Advisory", AlertIcon::sun},
      {"Dense Fog Advisory", AlertIcon::cloud},
      {"Special Weather Statement", AlertIcon::warning},
      {"", AlertIcon::warning},
  };
  // An event without a known word, the empty one included, ends at the general warning icon.
  for (const auto& c : cases) EXPECT_EQ(alertIcon(alertOf(c.event)), c.icon) << c.event;
  EXPECT_STREQ(alertIconName(AlertIcon::tornado), "tornado");
  EXPECT_STREQ(alertIconName(AlertIcon::warning), "warning_amber");
}

// Event rules come before severity: a tornado warning is red even when Minor, and a tornado watch
// is yellow even when Extreme. An event that no rule fits takes its colour from the severity, as
// the winter storm does with red for Extreme and orange for Severe, and blue is what remains for
// Minor, Unknown or an unrecognized severity.
TEST(WeatherAlertStyleTest, ColoursFollowTheRulesInOrder) {
  const struct {
    const char* event;
    const char* severity;
    std::uint32_t colour;
  } cases[] = {
      {"Tornado Warning", "Minor", kAlertRed},
      {"tornado watch", "Extreme", kWatchYellow},
      {"Severe Thunderstorm Warning", "Minor", kAlertOrange},
      {"Severe Thunderstorm Watch", "Extreme", kAlertYellow},
      {"Flash Flood Warning", "Extreme", kAlertGreen},
      // Not the flash flood rule: a watch.
      {"Flash Flood Watch", "Severe", kAlertOrange},
      {"Tornado Emergency", "Minor", kAlertRed},
      {"Winter Storm Warning", "Extreme", kAlertRed},
      {"Winter Storm Warning", "Severe", kAlertOrange},
      {"Heat Advisory", "Moderate", kAlertYellow},
      {"Special Weather Statement", "Moderate", kAlertYellow},
      {"Dense Fog Advisory", "Minor", kAlertBlue},
      {"Dense Fog Advisory", "Unknown", kAlertBlue},
      // Severity compares exactly.
      {"Red Flag Warning", "severe", kAlertBlue},
      // "Thunderstorm" alone is not the severe thunderstorm rule.
      {"Thunderstorm Warning", "Minor", kAlertBlue},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(alertColour(alertOf(c.event, c.severity)), c.colour) << c.event << " / " << c.severity;
  }
}

// The times are built in the local zone, so the expected texts hold wherever the test runs. Month
// and day have no leading zero but hour and minute do, as in "7/4 09:05", and the year is not
// shown.
TEST(WeatherAlertStyleTest, TimesAreMonthDayAndClockInTheLocalZone) {
  EXPECT_EQ(formatAlertTime(std::nullopt), "—");
  const struct {
    base::DateTime time;
    const char* text;
  } cases[] = {
      {base::DateTime::local(2026, 7, 4, 9, 5), "7/4 09:05"},
      {base::DateTime::local(2026, 12, 31, 23, 59), "12/31 23:59"},
      {base::DateTime::local(2027, 1, 1, 0, 0), "1/1 00:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatAlertTime(c.time), c.text);
    // The same instant given in UTC shows in local time too.
    EXPECT_EQ(formatAlertTime(c.time.toUtc()), c.text);
  }
}

}  // namespace
}  // namespace orvane::weather
