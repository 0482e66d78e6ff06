#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "home/sky_search/sky_region_search_task.h"
#include "home/sky_search/sky_search_service.h"
#include "planning/alignment/core/align_options.h"
#include "planning/alignment/ports.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"

namespace orvane::root {
namespace {

class SkySearchDeepSkyPathTest : public orvane::testing::AppStartTest {
 protected:
  void TearDown() override {
    home::SkySearchService::instance().clearSkySearch();
    AppStartTest::TearDown();
  }
};

// The alignment page's date search for deep-sky objects runs the sky search
// over the packaged catalogue's searchable objects.
TEST_F(SkySearchDeepSkyPathTest, TheAlignmentDateSearchFindsDeepSkyObjects) {
  const auto& start = planning::alignmentServicesPort.get().startDatesSearch;
  ASSERT_TRUE(start) << "start-up gives the alignment page its date search";
  // The whole sky above the horizon: every object is reported once, and the
  // search ends at 80 of them.
  start(planning::AlignDatesBody::deepSky, common::GeoPoint{47.37, 8.54}, 180, 45, 180, 45);
  const home::SkySearchService& search = home::SkySearchService::instance();
  ASSERT_TRUE(orvane::testing::runLoopUntil(
      [&] { return search.errorText() || (search.results() && search.progress() >= 1.0); }, std::chrono::seconds(120)));
  ASSERT_FALSE(search.errorText()) << *search.errorText();
  ASSERT_FALSE(search.results()->empty());

  std::set<std::string> deepSky;
  for (const home::NamedStar& object : orvane::testing::runTask(home::searchableDeepSkyObjects())) {
    deepSky.insert(object.name);
  }
  for (const home::SkySearchResult& result : *search.results()) {
    EXPECT_TRUE(deepSky.contains(result.label)) << result.label << " is no searchable deep-sky object";
  }
}

}  // namespace
}  // namespace orvane::root
