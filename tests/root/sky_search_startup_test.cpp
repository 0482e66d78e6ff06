/*
 * Checks that start-up gives the sky search the deep-sky objects of the packaged catalogue. The
 * port's list is compared with candidates picked directly from the catalogue: same count, same
 * first position, and fewer than the whole catalogue.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "home/sky_search/ports.h"
#include "planning/deep_sky/core/sky_search_candidates.h"
#include "planning/deep_sky/deep_sky_catalogue_loader.h"
#include "support/app_start_fixture.h"
#include "support/task_runner.h"

namespace orvane::root {
namespace {

class SkySearchStartupTest : public orvane::testing::AppStartTest {};

TEST_F(SkySearchStartupTest, TheSkySearchSamplesTheSearchableDeepSkyObjectsOfThePackagedCatalogue) {
  const auto& load = home::skySearchPort.get().searchableDeepSkyObjects;
  ASSERT_TRUE(load) << "start-up gives the sky search its deep-sky objects";
  const std::vector<home::NamedStar> objects = orvane::testing::runTask(load());
  const auto catalogue = orvane::testing::runTask(planning::loadDeepSkyCatalogue());
  const std::vector<common::DeepSkyObject> candidates = planning::skySearchDeepSkyCandidates(*catalogue);
  ASSERT_EQ(objects.size(), candidates.size());
  ASSERT_GT(objects.size(), 100u);
  EXPECT_LT(objects.size(), catalogue->objects.size());
  EXPECT_EQ(objects.front().rightAscension, candidates.front().raDeg) << "degrees, as the catalogue holds them";
  EXPECT_EQ(objects.front().declination, candidates.front().decDeg);
  // The separator in the prefix keeps longer designations that begin with M42 from matching.
  const auto orion = std::find_if(objects.begin(), objects.end(),
                                  [](const home::NamedStar& o) { return o.name.starts_with("M42 - "); });
  ASSERT_NE(orion, objects.end()) << "named by designation and common name";
  // M42 lies near 5 h 35 min, and 5.59 h x 15 = 83.8 degrees; a value left in hours would fail
  // here.
  EXPECT_NEAR(orion->rightAscension, 83.8, 0.2);
}

}  // namespace
}  // namespace orvane::root
