/*
 * Checks which catalogue stars the sky search offers: none before the catalogue is loaded, then
 * the named stars up to magnitude 1.5 plus Polaris, in catalogue order. The test writes a small
 * sky.json, points the catalogue at it and waits for the load before asking. The catalogue is
 * process-wide, so the fixture resets it after each test.
 */
#include "planning/deep_sky/sky_search_star_candidates.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "map/overlays/sky_and_alignment/sky_catalogue.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

class SkySearchStarCandidatesTest : public ::testing::Test {
 protected:
  void TearDown() override { map::resetSkyCatalogueForTesting(); }
  QTemporaryDir dir;
};

TEST_F(SkySearchStarCandidatesTest, NamedBrightStarsAndPolarisInListOrder) {
  map::resetSkyCatalogueForTesting(":/no/such/sky.json");
  EXPECT_TRUE(skySearchStarCandidates().empty()) << "not loaded";

  const QString path = dir.filePath("sky.json");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Names are keyed by position in the star list, so star 2 has no name at all and star 5 an empty
  // one.
  file.write(R"({"names": {"0": "Polaris", "1": "Vega", "3": "Limit", "4": "Fainter", "5": ""},
                 "stars": [[37.95, 89.26, 1.6, 0.6], [279.2, 38.8, 0.03, 0], [10, 10, 0, 0],
                           [20, 20, 1.5, 0], [30, 30, 1.51, 0], [40, 40, -1, 0]]})");
  file.close();
  const std::string pathText = path.toStdString();
  map::resetSkyCatalogueForTesting(pathText.c_str());
  testing::runTask(map::ensureSkyCatalogueLoaded());

  std::vector<std::string> names;
  for (const map::CatalogStar& star : skySearchStarCandidates()) names.push_back(star.name.value_or("(none)"));
  EXPECT_EQ(names, (std::vector<std::string>{"Polaris", "Vega", "Limit"}))
      << "Polaris at 1.6 is taken; an unnamed star at 0, a star at 1.51 and an empty name are not";
}

}  // namespace
}  // namespace orvane::planning
