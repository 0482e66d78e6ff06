/*
 * Checks how the viewfinder settles on a place: the camera pin, then the home map's target, then
 * the device position, and at last a city derived from the device's zone and locales. After the
 * pin, a position close to 0, 0 counts as missing. These sources are shared global state, so a
 * test sets those it needs and the fixture's TearDown clears them for the next test.
 */
#include "viewfinder/scene_loading/viewfinder_camera_location.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/context/location_service.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera.h"
#include "map/surface/map_region_context.h"

namespace orvane::viewfinder {
namespace {

using common::GeoPoint;
using Place = std::optional<GeoPoint>;

constexpr GeoPoint kBeijing{39.9042, 116.4074};
constexpr GeoPoint kZurich{47.3769, 8.5417};

class ViewfinderCameraLocationTest : public ::testing::Test {
 protected:
  void TearDown() override {
    map::setDeviceRegionForTesting(std::nullopt, std::nullopt);
    map::cameraPinLocation().setValue(std::nullopt);
    map::homeMapCamera().setCameraTarget(std::nullopt);
    setDevicePosition({0, 0});
  }

  static void setDevice(std::optional<std::string> zone, std::vector<std::string> locales) {
    // The outer optional is filled even when zone is nullopt, so the override then says that the
    // device has no zone. The bare nullopt in TearDown leaves the outer one empty instead.
    map::setDeviceRegionForTesting(std::optional<std::optional<std::string>>(std::move(zone)), std::move(locales));
  }
  static void setDevicePosition(GeoPoint point) {
    common::LocationService::instance().deviceLatitude = point.latitude;
    common::LocationService::instance().deviceLongitude = point.longitude;
  }
};

TEST_F(ViewfinderCameraLocationTest, PlacesNearNullIslandGiveWayToTheCityOfTheZone) {
  setDevice("Europe/Zurich", {"en-US"});
  // Target and device position are both present but near 0, 0, so both are passed over and the
  // zone decides.
  map::homeMapCamera().setCameraTarget(GeoPoint{0.5, 0.5});
  setDevicePosition({0.3, -0.2});
  EXPECT_EQ(viewfinderCameraLocation({}), Place(kZurich));
  EXPECT_EQ(sceneLocation(), Place(kZurich));
}

TEST_F(ViewfinderCameraLocationTest, WithoutAnAttachedMapViewThereIsNoLocation) {
  setDevice("Europe/Zurich", {"en-US"});
  setDevicePosition({46.9, 7.4});
  // No camera target is set, so the valid device position goes unused too: the fallback needs a
  // target to be present before it turns to the device.
  EXPECT_EQ(fallbackLocation(), std::nullopt);
  EXPECT_EQ(viewfinderCameraLocation({}), std::nullopt);
  // The camera pin needs no map view.
  map::cameraPinLocation().setValue(GeoPoint{46.5, 6.6});
  EXPECT_EQ(viewfinderCameraLocation({}), Place(GeoPoint{46.5, 6.6}));
}

TEST_F(ViewfinderCameraLocationTest, TheMapTargetThenTheDevicePositionStandInForAMissingPin) {
  setDevice("Europe/Zurich", {"en-US"});
  map::homeMapCamera().setCameraTarget(GeoPoint{45.8, 6.9});
  setDevicePosition({46.9, 7.4});
  EXPECT_EQ(sceneLocation(), Place(GeoPoint{45.8, 6.9}));
  // Unlike nullopt, a target of 0, 0 is present but unusable, so the search goes on to the device
  // position.
  map::homeMapCamera().setCameraTarget(GeoPoint{0, 0});
  EXPECT_EQ(sceneLocation(), Place(GeoPoint{46.9, 7.4}));
}

TEST_F(ViewfinderCameraLocationTest, TheAerialFlightFollowsTheCameraPinAndADragItsPoint) {
  map::cameraPinLocation().setValue(GeoPoint{46.5, 6.6});
  const CameraLocationInputs aerial{.aerialMode = true, .cameraPoint = GeoPoint{46.0, 7.0}};
  EXPECT_EQ(viewfinderCameraLocation(aerial), Place(GeoPoint{46.5, 6.6}));
  // An invalid drag position falls through to the scene location, the pin.
  EXPECT_EQ(viewfinderCameraLocation({.dragCameraPoint = GeoPoint{95, 7}, .cameraPoint = GeoPoint{46.0, 7.0}}),
            Place(GeoPoint{46.5, 6.6}));
}

TEST_F(ViewfinderCameraLocationTest, TheDefaultCityComesFromTheZoneThenTheFirstPreferredLocale) {
  struct Case {
    std::optional<std::string> zone;
    std::vector<std::string> locales;
    std::string_view city;
  };
  // A zone with a known city beats the locale, and an unlisted zone such as America/Cordoba falls
  // through to it. Of the locales only the first counts; its region can decide (eu-ES gives
  // Madrid), while the bare eu matches nothing and ends at London, as an empty list does.
  const Case cases[] = {
      {"America/Argentina/Buenos_Aires", {"de-AT"}, "Buenos Aires"},
      {"America/Cordoba", {"de-AT"}, "Wien"},
      {std::nullopt, {"de-AT", "en-US"}, "Wien"},
      {std::nullopt, {"pt"}, "Lisboa"},
      {std::nullopt, {"eu-ES"}, "Madrid"},
      {std::nullopt, {"eu"}, "London"},
      {"", {"ja-JP"}, "東京"},
      {std::nullopt, {}, "London"},
  };
  for (const Case& c : cases) {
    setDevice(c.zone, c.locales);
    EXPECT_EQ(defaultCity().name, c.city) << c.zone.value_or("(none)");
  }
}

TEST_F(ViewfinderCameraLocationTest, ADeviceInMainlandChinaGetsBeijingWhateverItsZoneNames) {
  // A mainland-China zone that no table lists: without the flag the locale would give Berlin.
  setDevice("Asia/Kashgar", {"de-DE"});
  EXPECT_EQ(defaultCity().name, "Berlin");
  EXPECT_EQ(deviceLatLngOrDemo(), kBeijing);
  map::homeMapCamera().setCameraTarget(GeoPoint{0.1, 0.1});
  EXPECT_EQ(viewfinderCameraLocation({}), Place(kBeijing));
  // A Chinese locale alone does not bring Beijing: the zone still gives Berlin's coordinates.
  setDevice("Europe/Berlin", {"zh-CN"});
  EXPECT_EQ(deviceLatLngOrDemo(), (GeoPoint{52.52, 13.405}));
}

}  // namespace
}  // namespace orvane::viewfinder
