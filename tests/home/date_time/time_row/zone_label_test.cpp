/*
 * Checks the functions that turn the selected display zone and its status into words and colours:
 * the localised zone name, the abbreviation, the warning, the label colour and the diagnostic
 * line. They read the process-wide zone selection, so each test first applies the zone it needs,
 * or none, and passes the instant that decides between summer and winter time. The device zone is
 * fixed to Helsinki, which makes the phone's offset in the diagnostics predictable.
 */
#include "home/date_time/time_row/zone_label.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/theme.h"
#include "support/scoped_time_zone.h"

namespace orvane::home {
namespace {

using platform::EphemerisTimezoneStatus;

// The process's selection, back on the device's zone after each test.
class ZoneLabelTest : public ::testing::Test {
 protected:
  ZoneLabelTest() {
    common::LocalizationScope::provide(&host, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
  }
  // The selection outlives a test, and the test without a zone relies on finding none applied.
  void TearDown() override { zone().resetDisplayZoneToDevice(); }
  static platform::SelectedTimeZone& zone() { return platform::SelectedTimeZone::instance(); }
  // Declared before `host`, so it is in force first. In January this zone is EET, UTC+02:00.
  testing::ScopedTimeZone device_{"Europe/Helsinki"};
  QWidget host;
};

TEST_F(ZoneLabelTest, NamesTheSelectedZoneForTheSeasonOfTheInstant) {
  struct Case {
    const char* zoneId;
    base::DateTime at;
    const char* locale;
    const char* label;
  };
  // The New York rows vary one thing at a time: first the season, then the language. Tokyo and
  // Buenos Aires get names that mention neither standard nor summer time in a seasonal pair.
  const Case cases[] = {
      {"America/New_York", base::DateTime::utc(2024, 7, 1, 12), "en_US", "Eastern Daylight Time"},
      {"America/New_York", base::DateTime::utc(2024, 1, 15, 12), "en_US", "Eastern Standard Time"},
      {"America/New_York", base::DateTime::utc(2024, 7, 1, 12), "de_DE", "Nordamerikanische Ostküsten-Sommerzeit"},
      {"Europe/London", base::DateTime::utc(2024, 1, 15, 12), "en_GB", "Greenwich Mean Time"},
      {"Europe/London", base::DateTime::utc(2024, 7, 15, 12), "en_GB", "British Summer Time"},
      {"Asia/Tokyo", base::DateTime::utc(2024, 7, 1, 12), "zh_HK", "日本標準時間"},
      {"America/Argentina/Buenos_Aires", base::DateTime::utc(2024, 7, 1, 12), "fr_FR", "Heure de Buenos Aires"},
  };
  for (const Case& c : cases) {
    // The first three cases share one zone, so a false from applyDisplayZone is accepted as long
    // as the wanted zone is the one selected.
    ASSERT_TRUE(zone().applyDisplayZone(c.zoneId, EphemerisTimezoneStatus::networkConfirmed) ||
                zone().displayZoneName() == std::string_view(c.zoneId));
    EXPECT_EQ(zoneDisplayName(c.at, c.locale), c.label) << c.zoneId << " " << c.locale;
  }
}

TEST_F(ZoneLabelTest, WithoutAZoneShowsTheDeviceAbbreviationInAnyLanguage) {
  const base::DateTime winter = base::DateTime::utc(2024, 1, 15, 12);
  EXPECT_EQ(zoneDisplayName(winter, "en"), "EET");
  EXPECT_EQ(zoneDisplayName(winter, "ja"), "EET");
  EXPECT_EQ(selectedZoneAbbreviation(winter), "EET");
}

TEST_F(ZoneLabelTest, TheLongitudeEstimateIsNamedWarnedAndDiagnosed) {
  // Two hours is also the phone's winter offset, so the diagnostic shows the same offset twice,
  // and only its first words tell the estimate from a real zone.
  zone().applyFixedOffsetZone(base::Duration::hours(2));
  const base::DateTime at = base::DateTime::utc(2024, 1, 15, 12);
  EXPECT_EQ(zoneDisplayName(at, "en"), "Longitude Estimated Time");
  EXPECT_EQ(zoneDisplayName(at, "ru"), "Время по оценке долготы");
  EXPECT_EQ(selectedZoneAbbreviation(at), "UTC+02:00");
  const auto status = zone().displayZoneStatus();
  EXPECT_EQ(zoneLabelColour(status), platform::ui::Theme::application().colors().statusBad);
  // The next check dereferences the optional, so the test has to stop here when there is no
  // warning.
  ASSERT_TRUE(zoneStatusWarning(status, &host).has_value());
  EXPECT_EQ(*zoneStatusWarning(status, &host),
            "Timezone is estimated from longitude because the timezone map and network lookup were unavailable.");
  EXPECT_EQ(zoneDiagnosticText(at), "longitude estimate, UTC+02:00; phone UTC+02:00");
}

TEST_F(ZoneLabelTest, DiagnosticNamesZoneAndBothOffsets) {
  zone().applyDisplayZone("Europe/Paris", EphemerisTimezoneStatus::mapperConfirmed);
  EXPECT_EQ(zoneDiagnosticText(base::DateTime::utc(2024, 1, 15, 12)), "Europe/Paris, UTC+01:00; phone UTC+02:00");
}

TEST_F(ZoneLabelTest, ColourAndWarningFollowTheStatus) {
  const auto& colors = platform::ui::Theme::application().colors();
  struct Case {
    EphemerisTimezoneStatus status;
    bool warns;
    QColor colour;
  };
  // Taken from the device status and used as the reference for the confirmed ones: all three must
  // share one colour. The mix itself is measured after the loop.
  const QColor neutral = zoneLabelColour(EphemerisTimezoneStatus::device);
  const Case cases[] = {
      {EphemerisTimezoneStatus::mapperUnconfirmed, true, colors.statusCaution},
      {EphemerisTimezoneStatus::longitudeFallback, true, colors.statusBad},
      {EphemerisTimezoneStatus::device, false, neutral},
      {EphemerisTimezoneStatus::mapperConfirmed, false, neutral},
      {EphemerisTimezoneStatus::networkConfirmed, false, neutral},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zoneStatusWarning(c.status, &host).has_value(), c.warns);
    EXPECT_EQ(zoneLabelColour(c.status), c.colour);
  }
  // The neutral colour lies 30 % of the way from the dim text to the text.
  EXPECT_NEAR(neutral.redF(), colors.dimText.redF() + 0.3 * (colors.text.redF() - colors.dimText.redF()), 0.01);
  // The measurement above covers only the red channel; this compares the whole colour.
  EXPECT_NE(neutral, colors.dimText);
  EXPECT_EQ(*zoneStatusWarning(EphemerisTimezoneStatus::mapperUnconfirmed, &host),
            "Timezone is near a border. Network confirmation is unavailable or pending.");
}

}  // namespace
}  // namespace orvane::home
