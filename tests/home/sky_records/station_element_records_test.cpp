#include "home/sky_records/station_element_records.h"

#include <gtest/gtest.h>

#include "common/backend/backend_settings.h"
#include "platform/core/preferences.h"
#include "support/task_runner.h"

namespace orvane::home {
namespace {

TEST(StationElementRecords, WithoutABackendThereIsNoRow) {
  platform::Preferences::instance().setString(common::kBackendEndpointKey, "");
  EXPECT_FALSE(orvane::testing::runTask(fetchStationElementRowAt(base::DateTime::now())));
}

}  // namespace
}  // namespace orvane::home
