
/*
 * Checks that the map and sky registrations fill their ports with working services. Each fixture
 * empties the ports it needs, runs the real registration and puts the former contents back
 * afterwards, so the tests call what that registration installed and not what an earlier one left.
 * Start positions are read through the common functions, and taps go in through the home map
 * surface port's offerTap. The results show in state of the whole process, namely the planning
 * place, the pin selection and the location service, so a test sets the values it compares before
 * it acts.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/alignment/alignment_targets.h"
#include "common/alignment/ports.h"
#include "common/backend/backend_test_support.h"
#include "common/context/location_service.h"
#include "common/context/map_start_centre.h"
#include "common/context/planning_context.h"
#include "common/context/ports.h"
#include "common/format/ports.h"
#include "common/markers/map_tap_routing.h"
#include "common/markers/ports.h"
#include "common/sky/ports.h"
#include "map/map_taps_registration.h"
#include "map/pins/home_map_pins.h"
#include "map/ports.h"
#include "map/state/home_map_controller.h"
#include "map/surface/ports.h"
#include "planning/sky_services_registration.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/markers/ports.h"

namespace orvane::root {
namespace {

// The default city to the last digit: tests compare a start position with it exactly, to tell the
// default from a place that is merely close to it.
constexpr common::GeoPoint kLondon{51.5074, -0.1278};
constexpr common::GeoPoint kDemonstrationPoint{39.9042, 116.4074};

// The installed map start services, with the location service, the home map
// camera and the ports put back after each test.
class MapStartInstallTest : public ::testing::Test {
 protected:
  // The exchange comes before the registration: it hands over the former services and leaves the
  // port empty. Registering first would save the new services as the old ones and then wipe them.
  // The zero coordinates and the cleared flag stand for a device without a position, which the
  // start tests count on.
  void SetUp() override {
    startBefore = common::mapStartServicesPort.exchange(std::nullopt);
    tapsBefore = common::mapTapServicesPort.exchange(std::nullopt);
    surfaceBefore = map::homeMapSurfacePort.exchange(std::nullopt);
    map::registerMapStart();
    map::registerMapTaps();
    map::HomeMapController::instance().resetForTesting();
    service.deviceLatitude = 0;
    service.deviceLongitude = 0;
    service.approximateFix = false;
  }
  void TearDown() override {
    service.approximateFix = false;
    map::HomeMapController::instance().resetForTesting();
    // The pins outlive the fixture, so a selection made by one test would still be there in the
    // next. The planning place is not put back here, which is why a test that reads it sets it
    // first.
    map::selectedPin().setValue(std::nullopt);
    map::cameraPinLocation().setValue(std::nullopt);
    // The saved optional goes back as it was, so a port that was empty before the test is empty
    // again after it.
    common::mapStartServicesPort.exchange(std::move(startBefore));
    common::mapTapServicesPort.exchange(std::move(tapsBefore));
    map::homeMapSurfacePort.exchange(std::move(surfaceBefore));
  }

  common::LocationService& service = common::LocationService::instance();
  std::optional<common::MapStartServices> startBefore;
  std::optional<common::MapTapServices> tapsBefore;
  std::optional<map::HomeMapSurfacePort> surfaceBefore;
};

TEST_F(MapStartInstallTest, TheDefaultCityIsAPlaceholderAndTheStartWhenNothingIsKnown) {
  // This point is off by 0.0006 degrees of latitude and 0.0008 of longitude, both under the limit;
  // the next one is 0.0016 off in latitude and is a real place.
  EXPECT_TRUE(common::isPlaceholderPoint({51.5080, -0.1270})) << "within 0.001 degrees of the default city";
  EXPECT_FALSE(common::isPlaceholderPoint({51.5090, -0.1278}));
  EXPECT_FALSE(common::isPlaceholderPoint(kDemonstrationPoint)) << "no demonstration position is in use";

  // The place is 0.0001 degrees beside the default on both axes. The exact comparison below
  // therefore fails if the placeholder itself is returned in place of the default.
  common::setPlanningLocation({51.5075, -0.1279});
  const common::GeoPoint start = common::initialMapCentre(service);
  EXPECT_EQ(start, kLondon) << "a placeholder place and no device position";
}

TEST_F(MapStartInstallTest, ADemonstrationPositionMakesTheDemonstrationPointTheDefault) {
  // The flag alone switches the second placeholder on: the test above has the same point refused
  // while it is off. London stays a placeholder as well, so the demonstration point is added and
  // does not replace it.
  service.approximateFix = true;
  EXPECT_TRUE(common::isPlaceholderPoint({39.9045, 116.4070}));
  EXPECT_TRUE(common::isPlaceholderPoint(kLondon));
  common::setPlanningLocation(kDemonstrationPoint);
  EXPECT_EQ(common::initialMapCentre(service), kDemonstrationPoint);
}

TEST_F(MapStartInstallTest, TheHomeMapsPendingCameraIsWhereAMapViewFallsBackTo) {
  common::setPlanningLocation({46.5, 7.9});
  common::MapViewStartState state;
  EXPECT_EQ(common::mapFallbackCentre(state, service), (common::GeoPoint{46.5, 7.9})) << "no pending camera yet";
  EXPECT_FALSE(state.centreFromPendingCamera);

  // The planning place is still 46.5, 7.9, so the new answer shows that a pending camera goes
  // before it. The same state object is passed again, and its flag turns true only with this
  // second call.
  map::homeMapCamera().setPendingCameraExactly({60.17, 24.94}, 0, 0, 12);
  EXPECT_EQ(common::mapFallbackCentre(state, service), (common::GeoPoint{60.17, 24.94}));
  EXPECT_TRUE(state.centreFromPendingCamera);
}

TEST_F(MapStartInstallTest, TheTapRoutingSeesAndClearsTheHomeMapsPinSelection) {
  const common::MapTapServices& taps = common::mapTapServicesPort.get();
  // The location is set first and alone, to show that a known pin location is not yet a selection:
  // hasSelectedPin turns true only once the kind is set too.
  map::cameraPinLocation().setValue(common::GeoPoint{47.37, 8.54});
  EXPECT_FALSE(taps.hasSelectedPin());
  map::selectedPin().setValue(common::HomeMapPinKind::camera);
  EXPECT_TRUE(taps.hasSelectedPin());
  EXPECT_EQ(taps.activePinLocation(), (common::GeoPoint{47.37, 8.54}));
  taps.clearSelectedPin();
  EXPECT_EQ(map::selectedPin().value(), std::nullopt);

  // No view of this build waits for a picked place: the tap goes on to the map.
  EXPECT_FALSE(common::handleMapPlacePick({47.0, 8.0}));
}

// The home map's tap reaches the place-picking views: a plain tap is left to
// the map; while the station-transit view waits for a place, the tap becomes
// the planning place.
TEST_F(MapStartInstallTest, TheHomeMapOffersItsTapsToThePlacePickingViews) {
  const auto& offerTap = map::homeMapSurfacePort.get().offerTap;
  ASSERT_TRUE(offerTap);
  const auto& place = common::PlanningContext::instance().place();
  common::setPlanningLocation({46.0, 7.0});
  EXPECT_FALSE(offerTap({47.0, 8.0}));
  EXPECT_EQ(place.value(), (common::GeoPoint{46.0, 7.0}));

  // A copy of the installed services with one answer changed keeps the other callbacks real.
  // offerTap was fetched before this fill and must still notice it, so the tap has to look the
  // services up when it arrives and not keep those it found at registration. TearDown puts the
  // former port contents back.
  common::MapTapServices transitView = common::mapTapServicesPort.get();
  transitView.stationTransitViewActive = [] { return true; };
  common::mapTapServicesPort.fill(std::move(transitView));
  EXPECT_TRUE(offerTap({47.0, 8.0}));
  EXPECT_EQ(place.value(), (common::GeoPoint{47.0, 8.0}));
}

// A drawn rocket ascent is offered the home map's tap first: a tap it takes
// goes no further, one it leaves goes on to the planning place.
TEST_F(MapStartInstallTest, ADrawnAscentTakesTheHomeMapTapsItHits) {
  // Declared before the scoped fill because the callback writes to it by reference: locals are
  // destroyed in reverse order, so the callback is gone before the list.
  std::vector<common::GeoPoint> offered;
  orvane::testing::ScopedPortFill<map::HomeMapTrackTapPort> ascent(map::homeMapTrackTapPort, [&](auto& port) {
    port.offerTrackTap = [&](const common::GeoPoint& point) {
      offered.push_back(point);
      // Only this exact point counts as a hit, so the tap at 47.0, 8.0 is left to the map.
      return point == common::GeoPoint{28.6, -80.2};
    };
  });
  const auto& offerTap = map::homeMapSurfacePort.get().offerTap;
  const auto& place = common::PlanningContext::instance().place();
  common::setPlanningLocation({46.0, 7.0});
  EXPECT_TRUE(offerTap({28.6, -80.2}));
  EXPECT_EQ(place.value(), (common::GeoPoint{46.0, 7.0})) << "the ascent took the tap";
  EXPECT_FALSE(offerTap({47.0, 8.0}));
  // Both taps were offered, the refused one included, so the ascent is asked each time and its
  // answer decides what follows.
  EXPECT_EQ(offered.size(), 2u);
}

// A tap beside the user's own marker, off its pin, finds the marker: the
// home map's tap goes to the markers under it before the planning place.
TEST_F(MapStartInstallTest, AHomeMapTapNearAnOwnMarkerFocusesIt) {
  // Taken by value before the scoped fill below puts test callbacks in, so these checks are about
  // what start-up installed.
  const user_data::MarkerTapMapPort installed = user_data::markerTapMapPort.get();
  ASSERT_TRUE(installed.currentCameraZoom);
  ASSERT_TRUE(installed.localMarkers);
  EXPECT_FALSE(installed.sharedMarkers) << "the home map has no shared-marker layer yet";
  std::vector<std::string> focused;
  orvane::testing::ScopedPortFill<user_data::MarkerTapMapPort> layers(user_data::markerTapMapPort, [&](auto& port) {
    port.currentCameraZoom = [] { return std::optional<double>(16); };
    port.localMarkers = [] {
      // The marker is 0.0001 degrees of longitude east of the first tap, about 8 metres at this
      // latitude. The last tap, at 8.01, is about 750 metres from it and misses at zoom 16.
      return std::optional<std::vector<user_data::LocalTapMarker>>({{.sid = "own1", .latitude = 47.0, .longitude = 8.0001}});
    };
    port.focusLocalMarker = [&](const std::string& sid) { focused.push_back(sid); };
  });
  const auto& offerTap = map::homeMapSurfacePort.get().offerTap;
  const auto& place = common::PlanningContext::instance().place();
  common::setPlanningLocation({46.0, 7.0});
  EXPECT_TRUE(offerTap({47.0, 8.0}));
  EXPECT_EQ(focused, std::vector<std::string>{"own1"});
  EXPECT_EQ(place.value(), (common::GeoPoint{46.0, 7.0})) << "the marker took the tap";
  EXPECT_FALSE(offerTap({47.0, 8.01})) << "far from the marker the tap goes on";
}

// The alignment target search reaches the backend's peaks through start-up.
class AlignmentPeakInstallTest : public common::testing_support::BackendFixture {
 protected:
  void SetUp() override {
    // The base fixture goes first here and last in TearDown, so the ports are changed and put back
    // while its backend is still set up.
    BackendFixture::SetUp();
    before = common::alignmentMapPort.exchange(std::nullopt);
    beforeCards = common::skyCardServicesPort.exchange(std::nullopt);
    beforeFormats = common::formatsSkyEventsPort.exchange(std::nullopt);
    planning::registerSkyServices();
  }
  void TearDown() override {
    common::alignmentMapPort.exchange(std::move(before));
    common::skyCardServicesPort.exchange(std::move(beforeCards));
    common::formatsSkyEventsPort.exchange(std::move(beforeFormats));
    BackendFixture::TearDown();
  }
  std::optional<common::AlignmentMapPort> before;
  std::optional<common::SkyCardServices> beforeCards;
  std::optional<common::FormatsSkyEventsPort> beforeFormats;
};

TEST_F(AlignmentPeakInstallTest, ThePeakTargetsComeFromTheBackend) {
  // The answer holds both peaks, and both lie inside the box searched below, so the distance has
  // to be applied to the answer on this side. Pilatus is about 9 km from the centre and Titlis
  // about 32 km, so a limit of 12000 keeps only the first.
  server.route("GET", "/parse/classes/Peak",
               {.body = R"({"results":[{"objectId":"near","name":"Pilatus","elevationMeters":2128,
                              "location":{"latitude":46.979,"longitude":8.255}},
                             {"objectId":"far","name":"Titlis","location":{"latitude":46.772,"longitude":8.438}}]})"});
  const common::GeoPoint lucerne{47.05, 8.31};
  const auto targets = orvane::testing::runTask(
      common::peakAlignTargets(lucerne, common::GeoBox{46.7, 8.1, 47.2, 8.5}, 12000));
  ASSERT_EQ(targets.size(), 1u) << "only the peak within the distance";
  EXPECT_EQ(targets[0].id, "near");
  EXPECT_EQ(targets[0].title, "Pilatus");
  EXPECT_EQ(targets[0].elevation, 2128);
  // One query serves the whole search; a repeated or additional request would fail here.
  ASSERT_EQ(server.requests().size(), 1u);
}

}  // namespace
}  // namespace orvane::root
