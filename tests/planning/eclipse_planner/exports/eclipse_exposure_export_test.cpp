/*
 * Covers the export of an eclipse plan: the text of the exposure CSV, the file names and the
 * writing of files to a folder. One sample plan feeds the tests, with a row while the sun is up
 * and a row after sunset, since the altitude decides whether a bracket is written out. Readable
 * times and file dates follow the selected display zone, which the fixture sets for each test and
 * resets afterwards.
 */
#include "planning/eclipse_planner/exports/eclipse_exposure_export.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "astronomy/engine/sun_shortcuts.h"
#include "astronomy/time_zones/services/selected_time_zone.h"

namespace orvane::planning {
namespace {

// A file that can't be opened reads as empty, so a missing file fails the comparison that follows
// instead of stopping the test.
QByteArray readAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

class EclipseExposureExportTest : public ::testing::Test {
 protected:
  // The zone belongs to a shared instance, so it is fixed at two hours east here and must be reset
  // in TearDown, or it would carry over into other tests.
  void SetUp() override { platform::SelectedTimeZone::instance().applyFixedOffsetZone(base::Duration::hours(2)); }
  void TearDown() override { platform::SelectedTimeZone::instance().resetDisplayZoneToDevice(); }

  // A solar eclipse seen from northern Spain in the evening of 2026-08-12.
  static EclipseExportPlan spainPlan() {
    EclipseExportPlan plan;
    plan.family = astro::EclipseFamily::solar;
    // Half an hour before midnight UTC makes the date depend on the zone: 01:30 on the 13th two
    // hours east, 21:30 on the 12th two hours west.
    plan.eclipseDateMs = base::DateTime::utc(2026, 8, 12, 23, 30).millisecondsSinceEpoch();
    plan.latitude = 43.0;
    plan.longitude = -5.0;
    plan.bracketsOn = true;
    plan.bracketShots = 5;
    EclipseExposureRow up;
    up.time = base::DateTime::utc(2026, 8, 12, 18, 27, 5);
    up.label = "Totality, C2";
    up.ev = -1;
    up.exposure = {400, 5.6, 1.0 / 250, 0};
    up.bracket = EclipseBracketSpec{3, 1, 2, true};
    up.bracketBaseExposure = ExposureTriple{400, 5.6, 1.0 / 250, 0};
    // The copy keeps the bracket on purpose: the CSV must still give this row a single line,
    // because the sun is down.
    EclipseExposureRow down = up;  // two hours after sunset
    down.time = base::DateTime::utc(2026, 8, 12, 22, 0, 0);
    down.label = "Late";
    down.exposure = {100, 8, 2, 0};
    plan.rows = {up, down};
    return plan;
  }
};

TEST_F(EclipseExposureExportTest, ReadableCsvUsesTheDisplayZoneAndTheAppsTexts) {
  const EclipseExportPlan plan = spainPlan();
  // The expected lines rest on these two altitudes, so they are checked first; otherwise a change
  // in the sun's position would look like a fault in the CSV.
  ASSERT_GT(astro::sunAltitudeAt(plan.rows[0].time.millisecondsSinceEpoch(), 43, -5), 0);
  ASSERT_LT(astro::sunAltitudeAt(plan.rows[1].time.millisecondsSinceEpoch(), 43, -5), 0);
  // The bracket row gives three lines. One stop less halves 1/250 s to 1/500 s and raises EV -1 to
  // 0; one stop more gives 1/125 s and EV -2. The name contains a comma, so it is quoted together
  // with the offset.
  EXPECT_EQ(buildExposureCsv(plan, false),
            "Name,Time,EV,Shutter,Aperture,ISO\n"
            "\"Totality, C2 -1.00 EV\",2026-08-12 20:27:05,EV 0.0,1/500 s,f/5.6,ISO 400\n"
            "\"Totality, C2 0 EV\",2026-08-12 20:27:05,EV -1.0,1/250 s,f/5.6,ISO 400\n"
            "\"Totality, C2 +1.00 EV\",2026-08-12 20:27:05,EV -2.0,1/125 s,f/5.6,ISO 400\n"
            "Late,2026-08-13 00:00:00,EV -1.0,2\",f/8,ISO 100\n");
  // Raw output has plain numbers: the time is in UTC milliseconds, untouched by the two-hour
  // offset, and the shutter is in seconds, 1/500 s becoming 0.002.
  EXPECT_EQ(buildExposureCsv(plan, true),
            "Name,Time,EV,Shutter,Aperture,ISO\n"
            "\"Totality, C2 -1.00 EV\",1786559225000,0.0,0.002,5.6,400\n"
            "\"Totality, C2 0 EV\",1786559225000,-1.0,0.004,5.6,400\n"
            "\"Totality, C2 +1.00 EV\",1786559225000,-2.0,0.008,5.6,400\n"
            "Late,1786572000000,-1.0,2.0,8.0,100\n");
}

TEST_F(EclipseExposureExportTest, FileNamesTakeTheDateInTheDisplayZone) {
  const EclipseExportPlan plan = spainPlan();  // 23:30 UTC is the 13th two hours east
  EXPECT_EQ(exposureCsvFileName(plan, false), "solar_eclipse_2026_08_13_exposure.csv");
  EXPECT_EQ(scheduleCsvFileName(plan), "solar_eclipse_2026_08_13_schedule.csv");
  // The page index counts from zero while the name counts from one, so index 2 of 3 becomes 3of3.
  EXPECT_EQ(exposureImageFileName(plan, 2, 3), "solar_eclipse_2026_08_13_exposure_3of3.png");
  platform::SelectedTimeZone::instance().applyFixedOffsetZone(base::Duration::hours(-2));
  EXPECT_EQ(exposureCsvFileName(plan, true), "solar_eclipse_2026_08_12_exposure_raw.csv");
}

TEST_F(EclipseExposureExportTest, WrittenFilesReadBackWhole) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The last argument puts the UTF-8 byte order mark in front, which is checked below on the file
  // read back.
  const std::string csv = csvBytes(buildExposureCsv(spainPlan(), false), true);
  const QByteArray bytes = QByteArray::fromStdString(csv);
  // An older file of the same name is replaced.
  QFile old(dir.filePath("a.csv"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old contents that are longer than nothing");
  // Closing flushes the old contents to disk, so the export really meets an existing file.
  old.close();
  const std::vector<std::string> paths = writeExportFiles(
      dir.path().toStdString(), {{"a.csv", "text/csv", bytes}, {"b.png", "image/png", QByteArray("\x89PNG", 4)}});
  ASSERT_EQ(paths.size(), 2U);
  EXPECT_EQ(readAll(dir.filePath("a.csv")), bytes);
  EXPECT_TRUE(readAll(dir.filePath("a.csv")).startsWith("\xEF\xBB\xBFName,"));
  EXPECT_EQ(readAll(dir.filePath("b.png")), QByteArray("\x89PNG", 4));
  // Hidden files are listed as well, so a leftover with a leading dot would be counted.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);  // no temporary files left
}

TEST_F(EclipseExposureExportTest, AFailedWriteNamesTheFileAndLeavesNothing) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // A folder that is a plain file, and a target name taken by a folder:
  // neither can be written, whoever runs the test.
  QFile plain(dir.filePath("plain"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  ASSERT_TRUE(QDir(dir.path()).mkdir("taken.csv"));
  const struct {
    std::string folder;
    QString name;
  } cases[] = {{dir.filePath("plain").toStdString(), "x.csv"},
               {dir.filePath("missing").toStdString(), "y.csv"},
               {dir.path().toStdString(), "taken.csv"}};
  for (const auto& c : cases) {
    try {
      writeExportFiles(c.folder, {{c.name, "text/csv", "Name\n"}});
      // Reached only when nothing was thrown. The failure doesn't end the test, so the remaining
      // cases still run.
      ADD_FAILURE() << "a failed write was reported as success: " << c.name.toStdString();
    } catch (const std::runtime_error& error) {
      // The message has to contain the file name, so that the user can be told which file failed.
      EXPECT_NE(std::string(error.what()).find(c.name.toStdString()), std::string::npos) << error.what();
    }
  }
  // Only what the test made is there: no part files.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList({"plain", "taken.csv"}));
  // The folder that took the target's name must stay as it was, with nothing written or moved into
  // it.
  EXPECT_TRUE(QDir(dir.filePath("taken.csv")).isEmpty());
}

}  // namespace
}  // namespace orvane::planning
