/*
 * Checks how pin operations turn a drop, a tap or a location fix into requests to the map, and how
 * they measure distances. The fixture fills a shared service port with callbacks that append a
 * short text to one list, so a test compares the exact requests and their order. Messages and
 * distance rows need real widgets and test texts instead, and are checked by their wording.
 */
#include "common/markers/pin_operations.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "common/geo/geodesy.h"
#include "common/context/sky_body_positions.h"
#include "common/widgets/messages/body_size_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/geo/web_mercator.h"
#include "common/markers/ports.h"
#include "common/widgets/test_messages.h"

namespace orvane::common {
namespace {

const GeoPoint kScene{46.56, 8.0};

// Records what the operations asked of the map and the pins.
class PinOperationsTest : public ::testing::Test {
 protected:
  // The callbacks capture this fixture and the port outlives it, so TearDown must clear the port
  // before the fixture is destroyed. The distance formatter is left out here, and the body size
  // test relies on that.
  void SetUp() override {
    pinMapServicesPort.fill({
        .placePin = [this](HomeMapPin pin, const GeoPoint& p) { calls.push_back(name(pin) + " placed"); last = p; },
        .selectPin = [this](HomeMapPin pin) { calls.push_back(name(pin) + " selected"); },
        .selectMapLocation = [this](const GeoPoint& p) { calls.push_back("location selected"); last = p; },
        .moveCameraTo = [this](const GeoPoint& p) { calls.push_back("map moved"); last = p; },
        .currentZoom = [this] { return zoom; },
        .publishLiveLocation = [this](const GeoPoint&) { calls.push_back("live published"); },
    });
  }
  void TearDown() override { pinMapServicesPort.clear(); }
  static std::string name(HomeMapPin pin) { return pin == HomeMapPin::camera ? "camera" : "scene"; }

  // The point `pixels` east of the scene pin at the current zoom.
  GeoPoint eastOfScene(double pixels) const {
    // Shifts the world pixel and then inverts the linear longitude scale. At zoom 15 the world is
    // 8388608 pixels wide, so 27 pixels come to about 0.00116 degrees. The zoom is dereferenced,
    // so it must hold a value when this is called.
    const double x = lngToWorldPixelX(kScene.longitude, *zoom) + pixels;
    const double worldWidth = 256.0 * std::pow(2.0, *zoom);
    return {kScene.latitude, x / worldWidth * 360.0 - 180.0};
  }

  std::vector<std::string> calls;
  GeoPoint last{};
  // An empty value stands for a map that cannot tell its zoom.
  std::optional<double> zoom = 15;
};

TEST_F(PinOperationsTest, ADropOfAFewMillimetresKeepsThePin) {
  // A shift of 5 mm leaves the pin alone, while 3 m places it. A pin without an earlier position
  // is placed whatever the distance.
  dropPinAt(HomeMapPin::camera, kScene, destinationPoint(kScene, 0.005, 90));
  EXPECT_TRUE(calls.empty());
  dropPinAt(HomeMapPin::scene, kScene, destinationPoint(kScene, 3, 90));
  dropPinAt(HomeMapPin::camera, std::nullopt, kScene);
  EXPECT_EQ(calls, (std::vector<std::string>{"scene placed", "camera placed"}));
}

TEST_F(PinOperationsTest, ATapNearTheScenePinSelectsIt) {
  struct Case {
    double pixels;
    std::optional<double> zoom;
    bool scenePinSet;
    std::string selected;
  };
  // The tap radius lies between 27 and 29 pixels. Without a zoom pixels cannot be turned into a
  // distance, and without a scene pin there is nothing to hit, so both select the plain location.
  for (const Case& c : {Case{27, 15, true, "scene selected"}, Case{29, 15, true, "location selected"},
                        Case{5, std::nullopt, true, "location selected"}, Case{5, 15, false, "location selected"}}) {
    calls.clear();
    // The tap point needs a zoom to be computed, so the case's own zoom, possibly empty, is set
    // only afterwards.
    zoom = 15;
    const GeoPoint tap = eastOfScene(c.pixels);
    zoom = c.zoom;
    selectTappedPoint(tap, c.scenePinSet ? std::optional(kScene) : std::nullopt);
    EXPECT_EQ(calls, std::vector<std::string>{c.selected}) << c.pixels;
  }
}

TEST_F(PinOperationsTest, FollowingPublishesAndRecentresOnlyAfterTwoMetres) {
  FollowedLocation followed{.selected = true, .followsDevice = true};
  followSelectedLocation(kScene, followed);
  followSelectedLocation(destinationPoint(kScene, 1.5, 0), followed);
  // This fix is just 1 m from the one before but 2.5 m from the last recentring, so the distance
  // counts from where the map was last centred. Small steps therefore add up, and the same state
  // object has to be passed to each call.
  followSelectedLocation(destinationPoint(kScene, 2.5, 0), followed);
  EXPECT_EQ(calls, (std::vector<std::string>{"live published", "map moved", "live published", "live published",
                                             "map moved"}));
  calls.clear();
  // Without followsDevice the map still moves but nothing is published.
  FollowedLocation notFollowing{.selected = true};
  followSelectedLocation(kScene, notFollowing);
  EXPECT_EQ(calls, std::vector<std::string>{"map moved"});
}

TEST_F(PinOperationsTest, WithoutTheServicesTheOperationsSaySo) {
  pinMapServicesPort.clear();
  EXPECT_THROW(dropPinAt(HomeMapPin::camera, std::nullopt, kScene), PinServiceUnavailable);
  EXPECT_THROW(selectTappedPoint(kScene, std::nullopt), PinServiceUnavailable);
  FollowedLocation followed;
  EXPECT_THROW(followSelectedLocation(kScene, followed), PinServiceUnavailable);
}

TEST_F(PinOperationsTest, TheBodySizeMessageNamesEveryMeasure) {
  QWidget page;
  page.resize(800, 600);
  testing::provideTestMessages(&page, testing::MissingKey::kEchoKey);
  SnackBarMessenger messenger(&page);
  page.show();
  SkyBodyPositions positions(base::DateTime::utc(2024, 6, 1, 12), kScene.latitude, kScene.longitude);
  astro::sky::SkyBodyComputation computed;
  computed.numbers.sunAltitude = 30.04;
  computed.numbers.sunRadius = 0.25;
  applySkyBodyPositions(positions, computed, false);
  const GeoPoint camera = destinationPoint(kScene, 1000, 180);

  EXPECT_THROW(showBodySizeMessage(&page, camera, kScene, DiscBody::sun, positions), PinServiceUnavailable);
  // Adds the formatter to a copy of the services and fills the port again, which keeps the
  // callbacks from SetUp.
  PinMapServices services = pinMapServicesPort.get();
  services.formatPinDistance = [](double metres) { return QString::number(metres, 'f', 0) + " m away"; };
  pinMapServicesPort.fill(services);
  showBodySizeMessage(&page, camera, kScene, DiscBody::sun, positions);
  ASSERT_NE(messenger.current(), nullptr);
  const QString text = messenger.current()->text();
  // The horizontal size is the diameter, twice the radius of 0.25 degrees, and the altitude of
  // 30.04 is shown with one decimal. For the height only its presence is checked.
  for (const char* part : {"hmsel_body_size_detail", "body=body_sun", "distance=1000 m away", "horizontal=0.500°",
                           "elevation=30.0°", "height=", "width=10 m", "vertical=0.499°", "flattening=0.1%"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << " in " << text.toStdString();
  }
}

TEST(PinDistanceRows, RowsOnlyForThePlacesThatExist) {
  QWidget host;
  testing::provideTestMessages(&host);
  const GeoPoint from{46.5, 8.0};
  const PinPlaces all{.camera = GeoPoint{46.6, 8.1}, .scene = kScene, .device = GeoPoint{46.4, 7.9},
                      .mapCentre = GeoPoint{46.45, 8.05}};
  const auto rows = distanceRowsFrom(&host, from, all);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].label, "Camera");
  EXPECT_EQ(rows[1].label, "Scene");
  EXPECT_EQ(rows[2].label, "My location");
  EXPECT_EQ(rows[3].label, "Map centre");
  EXPECT_EQ(rows[1].icon, "landscape");
  EXPECT_EQ(rows[1].from, from);
  EXPECT_EQ(rows[1].to, kScene);
  // The final false drops the device row although a device position is given; the camera and map
  // centre are missing from the places, which leaves the scene.
  const auto some = distanceRowsFrom(&host, from, {.scene = kScene, .device = GeoPoint{46.4, 7.9}}, false);
  ASSERT_EQ(some.size(), 1u);
  EXPECT_EQ(some[0].label, "Scene");
}

}  // namespace
}  // namespace orvane::common
