#include "user_data/home_map/location_dot_tap.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/context/location_service.h"
#include "support/log_capture.h"
#include "support/scoped_port_fill.h"
#include "user_data/home_map/ports.h"

namespace orvane::user_data {
namespace {

struct Selection {
  common::GeoPoint point;
  std::optional<std::string> name;
  bool isDevice = false;
  bool followsDevice = false;
};

TEST(LocationDotTap, SelectsTheDevicePositionWithItsPlaceName) {
  std::vector<Selection> selections;
  testing::ScopedPortFill<HomeMapSelectionPort> port{homeMapSelectionPort, [&](HomeMapSelectionPort& p) {
    p.selectMapLocation = [&](const common::GeoPoint& point, const std::optional<std::string>& name, bool isDevice,
                              bool followsDevice) { selections.push_back({point, name, isDevice, followsDevice}); };
  }};
  common::LocationService::instance().devicePlaceName = "Zermatt";
  selectDeviceLocationAtDot({46.02, 7.75});
  common::LocationService::instance().devicePlaceName.reset();
  ASSERT_EQ(selections.size(), 1u);
  EXPECT_EQ(selections[0].point, (common::GeoPoint{46.02, 7.75}));
  EXPECT_EQ(selections[0].name, "Zermatt");
  EXPECT_TRUE(selections[0].isDevice);
  EXPECT_TRUE(selections[0].followsDevice);
}

TEST(LocationDotTap, WithoutTheHomeMapItIsLoggedAsNotAvailable) {
  testing::LogCapture logs;
  selectDeviceLocationAtDot({46.02, 7.75});
  ASSERT_EQ(logs.lines().size(), 1u);
  EXPECT_NE(logs.lines()[0].find("not available"), std::string::npos);
}

}  // namespace
}  // namespace orvane::user_data
