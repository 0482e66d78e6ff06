/*
 * Checks the star list corrected for proper motion: none before the catalogue is loaded, then one
 * list per calendar year, computed for the middle of that year. A small catalogue is written and
 * loaded first, and the moved stars are compared with it and with applyProperMotion(). The
 * catalogue is process-wide and is reset after each test.
 */
#include "planning/deep_sky/stars_at_epoch.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <string>

#include "map/overlays/sky_and_alignment/sky_catalogue.h"
#include "planning/deep_sky/core/star_proper_motion.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

class StarsAtEpochTest : public ::testing::Test {
 protected:
  void TearDown() override { map::resetSkyCatalogueForTesting(); }
  QTemporaryDir dir;
};

TEST_F(StarsAtEpochTest, MovesTheListToTheMiddleOfTheYearOnceAYear) {
  map::resetSkyCatalogueForTesting(":/no/such/sky.json");
  EXPECT_EQ(starsAtEpoch(base::DateTime::utc(2030, 6, 1)), nullptr) << "not loaded";

  const QString path = dir.filePath("sky.json");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Barnard's Star with its large proper motion, then a star without one.
  file.write(R"({"names": {"0": "Barnard's Star"},
                 "stars": [[269.452, 4.6934, 9.5, 1.7, -802.8, 10362.5], [100, -20, 2, 0]]})");
  file.close();
  const std::string pathText = path.toStdString();
  map::resetSkyCatalogueForTesting(pathText.c_str());
  testing::runTask(map::ensureSkyCatalogueLoaded());
  const auto catalogue = map::loadedSkyStars();

  const auto january = starsAtEpoch(base::DateTime::utc(2030, 1, 2));
  ASSERT_NE(january, nullptr);
  // Both sides are pointers, so this proves that the list is reused and not merely equal.
  EXPECT_EQ(starsAtEpoch(base::DateTime::utc(2030, 12, 30, 23)), january) << "the same list within the year";
  ASSERT_EQ(january->size(), 2u);
  const map::CatalogStar& barnard = (*catalogue)[0];
  // 30.5 is the years from 2000 to the middle of 2030, whichever day of 2030 was asked for.
  const StarPosition expected = applyProperMotion({barnard.rightAscension, barnard.declination}, -802.8, 10362.5, 30.5);
  EXPECT_DOUBLE_EQ((*january)[0].rightAscension, expected.rightAscensionHours);
  EXPECT_DOUBLE_EQ((*january)[0].declination, expected.declinationDeg);
  // A check independent of applyProperMotion(): 10362.5 milliarcseconds a year over 30.5 years is
  // about 316 arcseconds, or 0.088 degrees.
  EXPECT_NEAR((*january)[0].declination - barnard.declination, 10.3625 * 30.5 / 3600, 1e-3);
  EXPECT_EQ((*january)[0].name, "Barnard's Star");
  EXPECT_EQ((*january)[1], (*catalogue)[1]) << "no proper motion: unchanged";

  const auto later = starsAtEpoch(base::DateTime::utc(2031, 1, 1));
  ASSERT_NE(later, nullptr);
  EXPECT_NE(later, january) << "another year is computed anew";
  EXPECT_GT((*later)[0].declination, (*january)[0].declination);
}

}  // namespace
}  // namespace orvane::planning
