#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/geo/map_datum.h"
#include "user_data/store/item_position.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;

UserDataItem itemAt(std::optional<double> lat, std::optional<double> lng) {
  return {.kind = OrvaneUserDataKind::marker, .sid = "m", .lat = lat, .lng = lng};
}

TEST(ItemPositionTest, StoredWgsCoordinatesComeFirst) {
  const auto point = readItemPosition(itemAt(39.9, 116.4), json{{"latW", "39.5"}, {"lngW", 116.0}});
  ASSERT_TRUE(point);
  EXPECT_EQ(*point, (common::GeoPoint{39.5, 116.0}));
}

// Display coordinates of items in mainland China are GCJ-02.
TEST(ItemPositionTest, DisplayCoordinatesAreConvertedFromGcj02) {
  const common::GeoPoint beijing{39.9042, 116.4074};
  const auto point = readItemPosition(itemAt(beijing.latitude, beijing.longitude), json::object());
  ASSERT_TRUE(point);
  EXPECT_EQ(*point, common::gcj02ToWgs84(beijing));
  EXPECT_NE(*point, beijing);

  const auto zurich = readItemPosition(itemAt(47.37, 8.54), json::object());
  EXPECT_EQ(zurich, (common::GeoPoint{47.37, 8.54}));
}

TEST(ItemPositionTest, AnEmptyColumnIsTakenFromTheDocument) {
  EXPECT_EQ(readItemPosition(itemAt(47.37, std::nullopt), json{{"lat", 1.0}, {"lng", "8.54"}}),
            (common::GeoPoint{47.37, 8.54}));
}

TEST(ItemPositionTest, PairsThatGiveNoPoint) {
  EXPECT_FALSE(readItemPosition(itemAt(0.0, 0.0), json::object()));
  EXPECT_FALSE(readItemPosition(itemAt(std::nullopt, std::nullopt), json{{"lat", "north"}, {"lng", 8}}));
  EXPECT_FALSE(readItemPosition(itemAt(std::nullopt, std::nullopt), json{{"lat", "NaN"}, {"lng", 8}}));
  // WGS coordinates of 0, 0 fall through to the display ones.
  EXPECT_EQ(readItemPosition(itemAt(47.0, 8.0), json{{"latW", 0}, {"lngW", 0}}), (common::GeoPoint{47.0, 8.0}));
  EXPECT_FALSE(readItemPosition(itemAt(std::nullopt, std::nullopt), json::array()));
}

}  // namespace
}  // namespace orvane::user_data
