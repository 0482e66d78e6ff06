#include "common/geo/map_app_links.h"

#include <gtest/gtest.h>

namespace orvane::common {
namespace {

TEST(MapAppLinks, LatLngCommaUsesDefaultNumberTexts) {
  EXPECT_EQ(formatLatLngComma({45, 7}), "45.0,7.0");
  EXPECT_EQ(formatLatLngComma({-33.8688, 151.2093}), "-33.8688,151.2093");
}

TEST(MapAppLinks, DestinationLink) {
  EXPECT_EQ(rideLinkWithDestination("https://ride.example/m?x=1&", {31.2, 121.5}, std::string(" Bund ")),
            "https://ride.example/m?x=1&tolat=31.2&tolng=121.5&toname=Bund&maptype=soso");
  EXPECT_EQ(rideLinkWithDestination("app://ride?x=1", {31.0, 121.0}, std::nullopt),
            "app://ride?x=1?tolat=31.0&tolng=121.0&toname=%E4%BD%8D%E7%BD%AE&maptype=soso");
  EXPECT_EQ(rideLinkWithDestination("app://ride", {31.0, 121.0}, std::string("  ")),
            "app://ride?tolat=31.0&tolng=121.0&toname=%E4%BD%8D%E7%BD%AE&maptype=soso");
}

TEST(MapAppLinks, PickupLinkEncodesNames) {
  EXPECT_EQ(ridePickupLink("https://m.ride.example/ul/", {40.7, -74.0}, std::string("Café & Bar")),
            "https://m.ride.example/ul/?action=setPickup&dropoff%5Blatitude%5D=40.7&dropoff%5Blongitude%5D=-74.0"
            "&dropoff%5Bnickname%5D=Caf%C3%A9%20%26%20Bar");
  EXPECT_EQ(ridePickupLink("x", {1, 2}, std::string("\u3000")),
            "x?action=setPickup&dropoff%5Blatitude%5D=1.0&dropoff%5Blongitude%5D=2.0&dropoff%5Bnickname%5D=Location");
  EXPECT_EQ(encodeUriComponent("a-b_c.d!e~f*g'h(i)j k/l"), "a-b_c.d!e~f*g'h(i)j%20k%2Fl");
}

TEST(MapAppLinks, Regions) {
  struct Case {
    GeoPoint point;
    MapAppRegion region;
  };
  const Case cases[] = {
      {{37.5, 127.0}, MapAppRegion::korea},   {{35.0, 135.0}, MapAppRegion::japan},
      {{26.2, 127.7}, MapAppRegion::japan},   {{39.9042, 116.4074}, MapAppRegion::china},
      {{55.75, 37.6}, MapAppRegion::russia},  {{59.9, 30.3}, MapAppRegion::europe},
      {{48.8, 2.3}, MapAppRegion::europe},    {{40.7, -74.0}, MapAppRegion::other},
      {{66, -170}, MapAppRegion::russia},     {{22.30, 114.17}, MapAppRegion::other},
      {{30.0, 130.0}, MapAppRegion::japan},   {{34.0, 125.8}, MapAppRegion::korea},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mapAppRegionOf(c.point), c.region) << c.point.latitude << "," << c.point.longitude;
  }
}

}  // namespace
}  // namespace orvane::common
