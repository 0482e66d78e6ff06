#include "home/sky_search/sky_region_search_task.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "planning/deep_sky/core/sky_search_candidates.h"
#include "planning/deep_sky/deep_sky_catalogue_loader.h"
#include "support/task_runner.h"

namespace orvane::home {
namespace {

using orvane::testing::runTask;

TEST(SkyRegionSearchTaskTest, TheDeepSkyCandidatesOfThePackagedCatalogueInDegrees) {
  const std::vector<NamedStar> objects = runTask(searchableDeepSkyObjects());
  const auto catalogue = runTask(planning::loadDeepSkyCatalogue());
  const std::vector<common::DeepSkyObject> candidates = planning::skySearchDeepSkyCandidates(*catalogue);
  ASSERT_EQ(objects.size(), candidates.size());
  ASSERT_GT(objects.size(), 100u);
  EXPECT_LT(objects.size(), catalogue->objects.size()) << "faint objects and other types are left out";
  EXPECT_EQ(objects.front().rightAscension, candidates.front().raDeg) << "degrees, as the catalogue holds them";
  EXPECT_EQ(objects.front().declination, candidates.front().decDeg);
  const auto orion = std::find_if(objects.begin(), objects.end(),
                                  [](const NamedStar& o) { return o.name.starts_with("M42 - "); });
  ASSERT_NE(orion, objects.end()) << "named by designation and common name";
  EXPECT_NEAR(orion->rightAscension, 83.8, 0.2);
}

TEST(SkyRegionSearchTaskTest, ADeepSkySearchFindsTheOrionNebulaAtItsTransit) {
  // From Zurich the nebula crosses the meridian at about 37 degrees near
  // 21:25 UTC on 14 January 2026, well inside the astronomical night.
  SkyRegionSearchRequest request;
  request.target = SkySearchTarget::sky;
  request.framing = common::SkyFraming{180, 37.2, true, 3, 3, false};
  request.latitude = 47.37;
  request.longitude = 8.54;
  request.start = base::ZonedDateTime::fromWallClock({2026, 1, 14, 16}, 0);
  request.span = base::Duration::days(1);
  request.kinds = {SkySearchSkyKind::deepSky};
  const std::vector<SkySearchResult> results = runTask(searchSkyRegion(request));
  const auto orion = std::find_if(results.begin(), results.end(),
                                  [](const SkySearchResult& r) { return r.label.starts_with("M42"); });
  ASSERT_NE(orion, results.end()) << results.size() << " results";
  EXPECT_EQ(orion->bestTime.hour(), 21);
  EXPECT_NEAR(orion->bestAzimuth, 180, 1.5);
  EXPECT_NEAR(orion->bestAltitude, 37.2, 1.5);
  EXPECT_TRUE(std::none_of(results.begin(), results.end(),
                           [](const SkySearchResult& r) { return r.label == "Betelgeuse" || r.label == "Mars"; }))
      << "only the deep sky was asked for";
}

}  // namespace
}  // namespace orvane::home
