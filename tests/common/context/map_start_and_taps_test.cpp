/*
 * Checks where a map opens, when its device marker is drawn again, and who receives a tap on it.
 * Both fixtures put lambdas in a process-wide port, let the tests steer them through fields, and
 * restore the earlier services afterwards. In the tap tests each fake taker writes its name to one
 * list, so the list shows who was offered the tap and in which order. A tap goes from taker to
 * taker until one claims it, and in some views it moves the planning place instead.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThreadPool>
#include <string>
#include <vector>

#include "common/context/map_start_centre.h"
#include "common/context/ports.h"
#include "common/markers/map_tap_routing.h"
#include "common/context/planning_context.h"
#include "common/markers/ports.h"
#include "common/context/planning_place.h"
#include "platform/core/microtask_queue.h"
#include "astronomy/time_zones/services/selected_time_zone.h"
#include "support/scoped_time_zone.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using base::DateTime;

class MapStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlanningContext::instance().place().setValue(std::nullopt);
    MapStartServices services;
    services.defaultPlaces = [] { return std::vector<GeoPoint>{{51.5074, -0.1278}}; };
    services.deviceLatLngOrDemo = [] { return GeoPoint{51.5074, -0.1278}; };
    // Read when called, so a test can set a pending camera target after set-up.
    services.pendingCameraTarget = [this] { return pendingCamera; };
    previous = mapStartServicesPort.exchange(services);
  }
  void TearDown() override {
    // The services capture this fixture, so they must leave the port before it is destroyed.
    mapStartServicesPort.exchange(std::move(previous));
    PlanningContext::instance().place().setValue(std::nullopt);
  }

  std::optional<MapStartServices> previous;
  std::optional<GeoPoint> pendingCamera;
  LocationService service;
};

// Each block adds a source that outranks the one before: the fixed point, the device, the planning
// place, then the pending camera target.
TEST_F(MapStartTest, TheFallbackCentreTakesTheFirstUsablePoint) {
  MapViewStartState state;
  // The new service still has no usable position, so the fixed point is returned. The default
  // place from the services plays no part in this function.
  EXPECT_EQ(mapFallbackCentre(state, service), (GeoPoint{39.9042, 116.4074})) << "nothing known";
  EXPECT_FALSE(state.centreFromPendingCamera);

  service.deviceLatitude = 47.0;
  service.deviceLongitude = 8.0;
  EXPECT_EQ(mapFallbackCentre(state, service), (GeoPoint{47.0, 8.0}));
  PlanningContext::instance().place().setValue(GeoPoint{45.0, 7.0});
  EXPECT_EQ(mapFallbackCentre(state, service), (GeoPoint{45.0, 7.0}));
  pendingCamera = GeoPoint{0, 0};
  EXPECT_EQ(mapFallbackCentre(state, service), (GeoPoint{45.0, 7.0})) << "(0, 0) is not usable";
  // Latitude ends at 90, so 91 is refused and the planning place is still used.
  pendingCamera = GeoPoint{91, 0};
  EXPECT_EQ(mapFallbackCentre(state, service), (GeoPoint{45.0, 7.0})) << "nor is an invalid point";
  EXPECT_FALSE(state.centreFromPendingCamera);
  pendingCamera = GeoPoint{43.0, 5.0};
  EXPECT_EQ(mapFallbackCentre(state, service), (GeoPoint{43.0, 5.0}));
  // The flag is set once the pending target is really used; the two refused targets left it false.
  EXPECT_TRUE(state.centreFromPendingCamera);
}

TEST_F(MapStartTest, APlaceholderPlanningPlaceGivesWayToTheDevice) {
  EXPECT_EQ(initialMapCentre(service), (GeoPoint{51.5074, -0.1278})) << "the default place";
  service.deviceLatitude = 47.0;
  service.deviceLongitude = 8.0;
  struct Case {
    GeoPoint place;
    bool placeholder;
  };
  // Within one degree of (0, 0) is a placeholder, with 1.0 itself outside. So is a point very near
  // the default place: (51.5080, -0.1270) is off by 0.0006 and 0.0008 degrees and counts, while
  // 51.5090 is off by 0.0014 and does not.
  const Case cases[] = {
      {{0.5, -0.9}, true},          {{1.0, 0.5}, false},           {{51.5080, -0.1270}, true},
      {{51.5090, -0.1278}, false},  {{35.0, 139.0}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isPlaceholderPoint(c.place), c.placeholder) << c.place.latitude << "," << c.place.longitude;
    PlanningContext::instance().place().setValue(c.place);
    // A placeholder gives way to the device at (47, 8); a place the user could have meant is kept
    // even though the device is known.
    EXPECT_EQ(initialMapCentre(service), (c.placeholder ? GeoPoint{47.0, 8.0} : c.place));
  }
}

TEST_F(MapStartTest, TheDeviceMarkerMovesOnlyWhenTheDeviceDoes) {
  bool ready = false;
  std::vector<GeoPoint> shown;
  // Takes a readiness check, a callback that draws the point, and an empty optional, as nothing
  // has been shown yet.
  MapDeviceMarker marker{[&] { return ready; }, [&](const GeoPoint& p) { shown.push_back(p); }, std::nullopt};
  service.deviceLatitude = 47.0;
  service.deviceLongitude = 8.0;
  syncDeviceMarker(marker, service);
  // A sync that comes too early must not record the point as shown, or the next one would see no
  // movement and draw nothing.
  EXPECT_TRUE(shown.empty()) << "the view is not ready";
  ready = true;
  syncDeviceMarker(marker, service);
  // The second sync finds the device where it was and must not draw again.
  syncDeviceMarker(marker, service);
  EXPECT_EQ(shown, std::vector<GeoPoint>{(GeoPoint{47.0, 8.0})});
  service.deviceLongitude = 8.5;
  syncDeviceMarker(marker, service);
  EXPECT_EQ(shown.size(), 2u);
  // (0, 0) means the position is unknown, so the marker stays at its last place and is not moved
  // there.
  service.deviceLatitude = 0;
  service.deviceLongitude = 0;
  syncDeviceMarker(marker, service);
  EXPECT_EQ(shown.size(), 2u) << "no position known";
}

class MapTapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlanningContext::instance().place().setValue(std::nullopt);
    MapTapServices services;
    services.corridorPlacePickingActive = [this] { return corridorPicking; };
    services.corridorTakePlace = [this](const GeoPoint&, const std::optional<std::string>&) {
      offered.push_back("corridor");
    };
    services.stationTransitViewActive = [this] { return stationView; };
    services.rocketLaunchViewActive = [this] { return rocketView; };
    services.rocketPassTimeAt = [this](const GeoPoint&) { return passTime; };
    services.hasSelectedPin = [this] { return pinSelected; };
    // Clears the flag as well as noting the call, so later picks in the same test are treated as
    // having no selected pin.
    services.clearSelectedPin = [this] {
      pinSelected = false;
      offered.push_back("clear pin");
    };
    // A fixed point that no test taps, so a planning place of (46, 7) can only have come from the
    // pin.
    services.activePinLocation = [] { return std::optional<GeoPoint>(GeoPoint{46.0, 7.0}); };
    services.trackTap = [this](GeoPoint) { return claim("tracks", trackClaims); };
    // Answers directly and not through a task, and declines, so the tap goes on to the home map.
    services.buildingAreaTap = [this](const GeoPoint&) {
      offered.push_back("building areas");
      return false;
    };
    services.homeMapTap = [this](GeoPoint) { return claim("home map", false); };
    previous = mapTapServicesPort.exchange(services);
  }
  void TearDown() override {
    mapTapServicesPort.exchange(std::move(previous));
    // Moving the planning place can start background work. It is finished and its events and
    // microtasks delivered before the place and zone are reset.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    platform::drainMicrotasks();
    PlanningContext::instance().place().setValue(std::nullopt);
    platform::SelectedTimeZone::instance().resetDisplayZoneToDevice();
  }

  // The name is taken by value, so it lives in the coroutine's own frame. It is recorded whether
  // or not the tap is claimed.
  QCoro::Task<bool> claim(std::string who, bool claims) {
    offered.push_back(std::move(who));
    co_return claims;
  }
  QCoro::Task<> tap(GeoPoint point) {
    return routeMapTap([this](const GeoPoint&) { offered.push_back("default"); }, point);
  }

  orvane::testing::ScopedTimeZone zone{"UTC"};
  std::optional<MapTapServices> previous;
  std::vector<std::string> offered;
  bool corridorPicking = false;
  bool stationView = false;
  bool rocketView = false;
  bool pinSelected = false;
  bool trackClaims = false;
  // Empty means that the ascent gives no time for the tapped point.
  std::optional<DateTime> passTime;
};

TEST_F(MapTapTest, WithNoSpecialViewTheTapFallsThroughEveryTaker) {
  orvane::testing::runTask(tap(GeoPoint{45, 7}));
  // The full order when nobody claims the tap; the default handler comes last.
  EXPECT_EQ(offered, (std::vector<std::string>{"tracks", "building areas", "home map", "default"}));
  EXPECT_EQ(PlanningContext::instance().place().value(), std::nullopt);
  offered.clear();
  trackClaims = true;
  orvane::testing::runTask(tap(GeoPoint{45, 7}));
  // A claim ends the round, so the later takers and the default handler hear nothing.
  EXPECT_EQ(offered, std::vector<std::string>{"tracks"});
}

TEST_F(MapTapTest, APlacePickingCorridorPageTakesTheTapAlone) {
  corridorPicking = true;
  // Also switched on to show that place picking comes before the transit view, which would
  // otherwise have moved the planning place.
  stationView = true;
  orvane::testing::runTask(tap(GeoPoint{45, 7}));
  EXPECT_EQ(offered, std::vector<std::string>{"corridor"});
  EXPECT_EQ(PlanningContext::instance().place().value(), std::nullopt);
}

TEST_F(MapTapTest, InTheTransitAndLaunchViewsTheTapMovesThePlanningPlace) {
  stationView = true;
  // Called directly and not through the tap routing; true means that the tap has been used up.
  EXPECT_TRUE(handleMapPlacePick(GeoPoint{45, 7}));
  EXPECT_EQ(PlanningContext::instance().place().value(), (GeoPoint{45, 7}));

  pinSelected = true;
  // The tapped point (44, 6) is not used: the pin is cleared and the planning place goes to the
  // active pin.
  EXPECT_TRUE(handleMapPlacePick(GeoPoint{44, 6}));
  EXPECT_EQ(PlanningContext::instance().place().value(), (GeoPoint{46, 7}))
      << "a selected pin moves it to the active pin";
  EXPECT_EQ(offered, std::vector<std::string>{"clear pin"});

  stationView = false;
  rocketView = true;
  passTime = DateTime::utc(2024, 7, 1, 3, 14);
  // With the pin already cleared above, the tapped point itself becomes the planning place again.
  EXPECT_TRUE(handleMapPlacePick(GeoPoint{28.5, -80.6}));
  EXPECT_EQ(PlanningContext::instance().place().value(), (GeoPoint{28.5, -80.6}));
  // Besides moving the place, a launch view pick pins the clock to the pass time when there is
  // one.
  EXPECT_EQ(PlanningContext::instance().clock().pinnedTime(), passTime) << "the time the ascent passes there";
}

}  // namespace
}  // namespace orvane::common
