/*
 * Checks the file names of eclipse exports, which join family, calendar date and kind of export,
 * plus a raw mark or a card number where one applies. The date is read in the zone carried by the
 * time passed in, not in UTC.
 */
#include "planning/eclipse_planner/exports/core/eclipse_export_file_names.h"

#include <gtest/gtest.h>

namespace orvane::planning {
namespace {

using astro::EclipseFamily;

TEST(EclipseExportFileNamesTest, EveryExportIsNamedAfterFamilyAndDate) {
  const base::ZonedDateTime date = base::ZonedDateTime::utc(2026, 8, 12, 18, 27, 5);
  // A one-digit month and day, to show that both are padded to two digits.
  const base::ZonedDateTime early = base::ZonedDateTime::utc(1901, 5, 3);
  EXPECT_EQ(exposureCsvFileName(EclipseFamily::solar, date, false), "solar_eclipse_2026_08_12_exposure.csv");
  EXPECT_EQ(exposureCsvFileName(EclipseFamily::lunar, date, true), "lunar_eclipse_2026_08_12_exposure_raw.csv");
  EXPECT_EQ(scheduleCsvFileName(EclipseFamily::solar, early), "solar_eclipse_1901_05_03_schedule.csv");
  // A single card has no card number; several are numbered from 1.
  EXPECT_EQ(exposureImageFileName(EclipseFamily::lunar, date, 0, 1), "lunar_eclipse_2026_08_12_exposure.png");
  EXPECT_EQ(exposureImageFileName(EclipseFamily::lunar, date, 0, 2), "lunar_eclipse_2026_08_12_exposure_1of2.png");
  EXPECT_EQ(exposureImageFileName(EclipseFamily::solar, date, 1, 2), "solar_eclipse_2026_08_12_exposure_2of2.png");
}

TEST(EclipseExportFileNamesTest, TheDateIsTheDisplayZonesDate) {
  // 23:30 UTC on the 12th is already the 13th nine hours east.
  const base::ZonedDateTime east(base::DateTime::utc(2026, 8, 12, 23, 30).microsecondsSinceEpoch(), 9 * 3600);
  EXPECT_EQ(scheduleCsvFileName(EclipseFamily::solar, east), "solar_eclipse_2026_08_13_schedule.csv");
}

}  // namespace
}  // namespace orvane::planning
