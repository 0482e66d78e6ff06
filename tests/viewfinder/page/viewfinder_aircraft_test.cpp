/*
 * Runs a whole viewfinder page against a scripted aircraft feed and checks how aircraft reach the
 * sky overlay, the view's direction and the 3D scene. The fixture fills the feed port, places the
 * camera on flat ground and moves a test clock past the page's refresh. Painting the sky is what
 * makes the overlay take the feed, so tests call paintSky() for that effect as well. Scene models
 * arrive asynchronously and are waited for while microtasks are drained. Pins, preferences,
 * planning context and tile caches are shared by the process, so they are set before a page opens
 * and put back afterwards.
 */
#include "viewfinder/page/ui/viewfinder_aircraft.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>
#include <chrono>
#include <cmath>
#include <numbers>

#include "common/context/planning_context.h"
#include "common/geo/geodesy.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/async.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "support/viewfinder_page_fixture.h"
#include "user_data/tracks/track_index.h"
#include "viewfinder/overlays/aircraft_overlay_feed.h"
#include "viewfinder/overlays/ar_overlay_painter.h"
#include "viewfinder/overlays/overlay_preferences.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/painter/ui/scene_preview_page.h"

namespace orvane::viewfinder {
namespace {

using namespace std::chrono_literals;

// Degrees per radian, for reading the pose's angles, which are in radians, against bearings given
// in degrees.
constexpr double kDegrees = 180 / std::numbers::pi;
const common::GeoPoint kCamera{46.5, 8.45};

// Gentle ground around the camera, 900 m high.
void rememberFlatTile() {
  // A tile with 240 intervals needs 241 samples a side, because both edges are stored: 58,081 in
  // all. Equal heights keep hills from hiding an aircraft and make the eye's altitude predictable.
  auto tile = std::make_shared<geodata::HgtTile>();
  tile->latitude = 46;
  tile->longitude = 8;
  tile->intervals = 240;
  tile->samples.assign(241 * 241, 900);
  geodata::rememberHgtTile(geodata::formatHgtTileName(46, 8), tile);
}

// An aircraft `metres` from the camera along `bearing`, `feet` high.
common::LiveAircraft aircraftAt(double bearing, double metres, double feet) {
  const common::GeoPoint at = common::destinationOnSphere(kCamera.latitude, kCamera.longitude, bearing, metres);
  common::LiveAircraft aircraft;
  // The id is the one the tests put into selected; the two have to match for the view to turn to
  // this aircraft.
  aircraft.id = "icao-3c6444";
  aircraft.icao = "3c6444";
  aircraft.callsign = "DLH4AB";
  aircraft.latitude = at.latitude;
  aircraft.longitude = at.longitude;
  // In feet, whereas the scene works in metres: 12,000 here is 3657.6 m there.
  aircraft.geometricAltitudeMsl = feet;
  aircraft.track = 180;
  // Standing still, the aircraft keeps its bearing and distance however far the clock moves. The
  // track still gives it a direction.
  aircraft.groundSpeed = 0;
  return aircraft;
}

common::context::PlanningContext& planning() { return common::context::PlanningContext::instance(); }

// A viewfinder page at the camera pin in a window, with a scripted live feed.
class ViewfinderAircraftTest : public common::testing::MessengerViewTest {
 protected:
  void SetUp() override {
    // The preferences are a process-wide object, so the mode found here is put back in TearDown.
    savedMode = preferences.aircraftMode;
    // The sky is seen from the planning place, here the camera's.
    planning().place().setValue(kCamera);
    planning().skyBodyPositions().setLocation(kCamera.latitude, kCamera.longitude);
    map::scenePinLocation().setValue(std::nullopt);
    // Emptied before the flat tile goes in; the other way round the tile would be lost and the
    // scene would have no ground to load.
    geodata::clearHgtMemoryCaches();
    rememberFlatTile();
    map::cameraPinLocation().setValue(kCamera);
    // The sky overlay's observer stands on the same ground as the scene's eye.
    map::cameraGroundElevationOverride().setValue(900);
    map::homeMapCameraState().cameraDirectionDeg.setValue(0);
    map::homeMapCameraState().cameraPitchDeg.setValue(0);
    openMessengerWindow({800, 500}, new common::testing::SizedPage({800, 500}));
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    new QVBoxLayout(home);
    home->layout()->setContentsMargins(0, 0, 0, 0);
  }
  void TearDown() override {
    // The page goes first, while the window, the feed and the port callbacks are all still there.
    // The pointer may be null, which delete accepts. The overlay feed is stopped next, before the
    // base class takes the window down.
    delete page;
    aircraftOverlayFeed().stop();
    MessengerViewTest::TearDown();
    preferences.aircraftMode = savedMode;
    planning().place().setValue(std::nullopt);
    planning().skyBodyPositions().setLocation(0, 0);
    map::cameraPinLocation().setValue(std::nullopt);
    map::cameraGroundElevationOverride().setValue(std::nullopt);
    map::homeMapCameraState().cameraDirectionDeg.setValue(0);
    map::homeMapCameraState().cameraPitchDeg.setValue(0);
    geodata::clearHgtMemoryCaches();
  }

  // Opens the page in the window and returns it once its work has settled. Pass withScene as false
  // for a page that is not active, since waiting for its scene would only run into the timeout.
  ViewfinderPage* open(ViewfinderConfiguration params, bool withScene = true) {
    params.key = "vr";
    page = new ViewfinderPage(std::move(params), home);
    home->layout()->addWidget(page);
    settle();
    if (withScene)
      EXPECT_TRUE(QTest::qWaitFor([&] { return !page->sceneLoading() && page->state().scene; },
                                  orvane::testing::kSceneLoadWaitMs));
    for (int i = 0; i < 4; ++i) {
      // Several rounds, because a microtask can post an event and an event can queue a microtask.
      platform::drainMicrotasks();
      QApplication::processEvents();
    }
    return page;
  }
  // The feed copied by the overlay as the page's sky paints it.
  QImage paintSky() {
    // Paints the sky overlay alone, over a plain dark colour. Most callers drop the image and want
    // only the side effect: with aircraft wanted, this paint acquires the feed and fills its
    // entries.
    QImage image(page->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(20, 30, 50));
    QPainter canvas(&image);
    page->skyOverlay()->paintArOverlay(canvas, QSizeF(page->size()));
    return image;
  }

  OverlayPreferences& preferences = OverlayPreferences::instance();
  AirplaneOverlayMode savedMode{};
  ViewfinderPage* page = nullptr;
  OverlayAircraftSnapshot snapshot{.aircraft = {}, .time = base::DateTime::now()};
  // Holds whoever follows the feed. The page adds itself when aircraft are wanted, so its size
  // shows whether the page has let go.
  platform::ListenerList<> feedListeners;
  // Acquisitions minus releases; back at 0, the overlay has returned what it took.
  int holders = 0;
  std::optional<std::string> selected;
  // A member, so it outlives TearDown, and releases made while the page and the feed shut down are
  // still counted.
  testing::ScopedPortFill<AircraftOverlayFeedPort> fill{
      aircraftOverlayFeedPort, [this](AircraftOverlayFeedPort& port) {
        port.acquireFeed = [this] { ++holders; };
        port.releaseFeed = [this] { --holders; };
        port.snapshot = [this] { return snapshot; };
        port.listenToFeed = [this](std::function<void()> changed) { return feedListeners.add(std::move(changed)); };
        port.selectedAircraftId = [this] { return selected; };
        // Extrapolation is off and the function below returns its input, so aircraft stay exactly
        // where a test put them.
        port.extrapolationOn = [] { return false; };
        port.extrapolateAircraft = [](const common::LiveAircraft& aircraft, double) { return aircraft; };
      }};
};

TEST_F(ViewfinderAircraftTest, APageWithoutLiveOverlaysShowsNoAircraft) {
  // The mode and the snapshot would both allow an aircraft, which leaves liveOverlays as the one
  // reason for showing none.
  preferences.aircraftMode = AirplaneOverlayMode::all;
  snapshot.aircraft = {aircraftAt(0, 12000, 9000)};
  open({.liveOverlays = false});
  EXPECT_FALSE(liveAircraftOverlayWanted(*page));
  EXPECT_FALSE(page->skyOverlay()->aircraftShown());
  // Painting would take the feed if aircraft were wanted, so the zero counts below mean something
  // only after a paint.
  paintSky();
  EXPECT_EQ(holders, 0);
  EXPECT_EQ(feedListeners.size(), 0u);
  EXPECT_TRUE(aircraftOverlayFeed().entries().empty());
}

TEST_F(ViewfinderAircraftTest, TheSelectedAircraftIsAimedAtOnTheRefreshAndItsSkyShowsIt) {
  preferences.aircraftMode = AirplaneOverlayMode::all;
  snapshot.aircraft = {aircraftAt(60, 15000, 12000)};
  open({.liveOverlays = true});
  ASSERT_TRUE(liveAircraftOverlayWanted(*page));
  EXPECT_TRUE(page->skyOverlay()->aircraftShown());
  const double yawBefore = page->state().pose.yaw;

  // The sky's paint takes the feed and copies it.
  paintSky();
  EXPECT_EQ(holders, 1);
  ASSERT_EQ(aircraftOverlayFeed().entries().size(), 1u);
  EXPECT_NEAR(aircraftOverlayFeed().entries()[0].azimuth, 60, 0.05);

  // Nothing is selected: the refresh leaves the view.
  clock.advance(2100ms);
  EXPECT_DOUBLE_EQ(page->state().pose.yaw, yawBefore);

  // Nobody is notified of this; the refresh asks the port for the selection when it runs.
  selected = "icao-3c6444";
  clock.advance(2100ms);
  const double eye = page->state().scene->eyeAltitude;
  // 12,000 ft seen 15 km away over the curved ground with a little refraction.
  const double drop = 15000.0 * 15000 / (2 * 6371000) * (1 - 0.13);
  // With an eye near 900 m this is about 2742 m of height over 15,000 m, or roughly 0.18 radians.
  // A view aimed without converting feet to metres would miss by far more than the tolerance
  // below.
  const double pitch = std::atan2(12000 * 0.3048 - eye - drop, 15000);
  EXPECT_NEAR(page->state().pose.yaw * kDegrees, 60, 0.3);
  EXPECT_NEAR(page->state().pose.pitch, pitch, 0.003);
  EXPECT_NEAR(map::homeMapCameraState().cameraDirectionDeg.value(), 60, 0.3) << "the camera pin turns along";

  // The view is on the aircraft: the page's sky draws it at the centre.
  page->update([](ViewfinderPageState&) {});
  // Rendering takes real time, which the test clock does not govern, hence the generous limit.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !page->sceneCanvas()->renderPending(); }, 60000));
  const QImage grabbed = window->grab().toImage();
  EXPECT_TRUE(grabbed.save(common::testing::snapshotDir() + "/viewfinder_aircraft_aimed.png"));
  int light = 0;
  // The picture covers the whole window, so the page's centre is converted to window coordinates.
  const QPoint centre = page->mapTo(window.get(), page->rect().center());
  for (int y = centre.y() - 20; y <= centre.y() + 20; ++y) {
    for (int x = centre.x() - 20; x <= centre.x() + 20; ++x) {
      const QColor pixel = grabbed.pixelColor(x, y);
      // Counts bright pixels with little red in a square of 41 by 41 around the centre. More than
      // 20 of the 1681 are asked for, so a few stray ones do not pass for the glyph.
      light += pixel.green() > 180 && pixel.red() < 160;
    }
  }
  EXPECT_GT(light, 20) << "the aircraft's glyph at the centre of the view";
}

TEST_F(ViewfinderAircraftTest, AFixedViewOrAPhotoBackgroundIsNotTurned) {
  preferences.aircraftMode = AirplaneOverlayMode::all;
  snapshot.aircraft = {aircraftAt(120, 9000, 8000)};
  selected = "icao-3c6444";
  struct Case {
    const char* name;
    ViewfinderConfiguration params;
    bool photo;
  };
  // The number of followers before any page exists, which has to be reached again after each case.
  const std::size_t unfollowed = feedListeners.size();
  // Each case is copied out of the list because its elements are const and the parameters are
  // moved into the page.
  for (Case c : {Case{"fixed view", {.liveOverlays = true, .initialHeading = 10, .initialPitch = 2}, false},
                 Case{"flat photo", {.liveOverlays = true}, true}}) {
    open(std::move(c.params));
    // Set after opening, as the background belongs to the page's state and not to its
    // configuration.
    if (c.photo) page->update([](ViewfinderPageState& state) { state.background = ViewfinderBackground::picture; });
    paintSky();
    const std::size_t followed = feedListeners.size();
    const double yaw = page->state().pose.yaw;
    const double pitch = page->state().pose.pitch;
    // Aimed once directly and once through the refresh below, so both ways have to respect the
    // fixed view.
    aimAtSelectedAircraft(*page);
    clock.advance(2100ms);
    EXPECT_DOUBLE_EQ(page->state().pose.yaw, yaw) << c.name;
    EXPECT_DOUBLE_EQ(page->state().pose.pitch, pitch) << c.name;
    delete page;
    // Cleared so that neither the next case nor TearDown deletes the same page again.
    page = nullptr;
    // Only the page's own listener goes with it. What the overlay feed still holds is let go by
    // stop(), which brings the count back to the starting number.
    EXPECT_EQ(feedListeners.size(), followed - 1) << c.name << ": a closed page stops following";
    aircraftOverlayFeed().stop();
    EXPECT_EQ(feedListeners.size(), unfollowed) << c.name;
  }
}

TEST_F(ViewfinderAircraftTest, TheOverlayFollowsTheActivityAndTheAircraftMode) {
  preferences.aircraftMode = AirplaneOverlayMode::transits;
  platform::ValueNotifier<std::optional<bool>> active{false};
  // Opened inactive, so no scene is waited for.
  open({.liveOverlays = true, .activeNotifier = &active}, false);
  EXPECT_FALSE(liveAircraftOverlayWanted(*page));
  EXPECT_EQ(feedListeners.size(), 0u);

  active.setValue(true);
  EXPECT_TRUE(liveAircraftOverlayWanted(*page));
  // One listener before any paint: the page itself. The feed is acquired only by the paint that
  // follows.
  EXPECT_EQ(feedListeners.size(), 1u);
  paintSky();
  EXPECT_EQ(holders, 1);

  // Hidden again: the page stops following and the overlay gives the feed back.
  active.setValue(false);
  EXPECT_EQ(feedListeners.size(), 0u);
  EXPECT_EQ(holders, 0);
  EXPECT_FALSE(page->skyOverlay()->aircraftShown());

  active.setValue(true);
  preferences.aircraftMode = AirplaneOverlayMode::off;
  // The mode was written straight into the preferences, so the page is told to look at it again.
  refreshAircraftOverlay(*page);
  EXPECT_FALSE(liveAircraftOverlayWanted(*page));
  EXPECT_EQ(feedListeners.size(), 0u);
}

TEST_F(ViewfinderAircraftTest, TheLiveAircraftStandInTheSceneAsModelsWithLabels) {
  preferences.aircraftMode = AirplaneOverlayMode::all;
  snapshot.aircraft = {aircraftAt(60, 15000, 12000)};
  open({.liveOverlays = true});
  paintSky();
  clock.advance(2100ms);
  // Moving the clock starts the refresh, but the models are made in later microtasks, which have
  // to be drained on each pass of the wait.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        platform::drainMicrotasks();
        return !page->state().aircraftInstances.empty();
      },
      10000));
  ASSERT_EQ(page->state().aircraftLabels.size(), 1u);
  EXPECT_EQ(page->state().aircraftLabels[0].label, "DLH4AB");
  // The painter gets the aircraft among the scene's models, labelled towards
  // the point ahead along its track.
  const std::optional<TerrainSceneInputs> inputs = page->sceneCanvas()->sceneInputs();
  ASSERT_TRUE(inputs);
  // Looks for the very instance the page holds, not an equal one, so the painter draws the same
  // object.
  EXPECT_NE(std::find(inputs->models.begin(), inputs->models.end(), page->state().aircraftInstances[0]),
            inputs->models.end());
  const auto label = std::find_if(inputs->modelLabels.begin(), inputs->modelLabels.end(),
                                  [](const ModelLabel& l) { return l.text == "DLH4AB"; });
  ASSERT_NE(label, inputs->modelLabels.end());
  EXPECT_TRUE(label->direction);
  // 15 km out along 60 degrees (on the sphere the fixture places it on, a
  // few tens of metres from the ellipsoid's distance).
  EXPECT_NEAR(std::atan2(label->anchor.east, label->anchor.north) * kDegrees, 60, 0.1);
  EXPECT_NEAR(std::hypot(label->anchor.east, label->anchor.north), 15000, 75);
  // Through a long lens turned to it: the airliner's model under its label.
  const VehicleLabel seen = page->state().aircraftLabels[0];
  page->update([&](ViewfinderPageState& state) {
    state.pose.yaw = std::atan2(seen.east, seen.north);
    state.pose.pitch = std::atan2(seen.up - page->state().scene->eyeAltitude, std::hypot(seen.east, seen.north));
    // 0.008 radians at 15 km is a view about 120 m wide, narrow enough for an airliner to be
    // recognisable.
    state.pose.fieldOfView = 0.008;
  });
  EXPECT_TRUE(QTest::qWaitFor([&] { return !page->sceneCanvas()->renderPending(); }, 60000));
  EXPECT_TRUE(page->sceneCanvas()->grab().save(common::testing::snapshotDir() + "/viewfinder_scene_aircraft.png"));

  // The planning time two minutes away from now: the aircraft leave the scene.
  common::context::setPlanningTime(base::DateTime::now() + base::Duration::seconds(120), false);
  clock.advance(2100ms);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        platform::drainMicrotasks();
        return page->state().aircraftInstances.empty();
      },
      10000));
  EXPECT_TRUE(page->state().aircraftLabels.empty());
}

TEST_F(ViewfinderAircraftTest, TheTrackVehiclesOfThePageReachThePainter) {
  open({});
  // Put straight into the state, so this covers only the way from the state to the painter and
  // needs no track or feed.
  auto vehicle = std::make_shared<ModelInstance>();
  page->update([&](ViewfinderPageState& state) {
    state.trackVehicleInstances = {vehicle};
    state.trackVehicleLabels = {{.east = 100, .north = 2000, .up = 3000, .label = "Track 7"}};
  });
  std::optional<TerrainSceneInputs> inputs = page->sceneCanvas()->sceneInputs();
  ASSERT_TRUE(inputs);
  EXPECT_NE(std::find(inputs->models.begin(), inputs->models.end(), vehicle), inputs->models.end());
  ASSERT_FALSE(inputs->modelLabels.empty());
  // The track's label comes last in the painter's list, so it can be read from the back whatever
  // stands before it.
  EXPECT_EQ(inputs->modelLabels.back().text, "Track 7");
  EXPECT_EQ(inputs->modelLabels.back().anchor, (ScenePoint{100, 2000, 3000}));
  // No direction was given for this vehicle, unlike a live aircraft, whose track supplies one.
  EXPECT_FALSE(inputs->modelLabels.back().direction);
  // Cleared, they are gone from the painter's inputs as well.
  page->update([&](ViewfinderPageState& state) {
    state.trackVehicleInstances.clear();
    state.trackVehicleLabels.clear();
  });
  // Fetched again, because the first result is a snapshot that the update does not touch.
  inputs = page->sceneCanvas()->sceneInputs();
  EXPECT_EQ(std::find(inputs->models.begin(), inputs->models.end(), vehicle), inputs->models.end());
}

TEST_F(ViewfinderAircraftTest, AVisibleFlightTrackShowsItsAircraftAtThePlanningTime) {
  user_data::TrackIndex& index = user_data::trackIndex();
  testing::runTask(index.load());
  // Goes over a copy of the list, since deleting a track changes the index's own list and would
  // upset the loop. Tracks left by others would add vehicles to the count below.
  for (const auto& track : std::vector<user_data::Track>(index.tracks())) testing::runTask(index.deleteTrack(track.id));
  // A flight from 5 to 8 km north of the camera at 3000 m over ten minutes.
  const std::int64_t start = 1'790'000'000'000;
  user_data::ParsedTrack flight{
      .title = "Morning flight", .kind = user_data::TrackKind::flight, .timeMode = user_data::TrackTimeMode::absolute};
  // Eleven samples, 300 m and one minute apart: the first at 5000 m, the last at 5000 + 3000 =
  // 8000 m after ten minutes.
  for (int i = 0; i <= 10; ++i) {
    const common::GeoPoint at = common::destinationOnSphere(kCamera.latitude, kCamera.longitude, 0, 5000 + 300.0 * i);
    flight.samples.push_back({.latitude = at.latitude,
                              .longitude = at.longitude,
                              .altitudeMode = user_data::KmlAltitudeMode::absolute,
                              .altitude = 3000,
                              .time = start + i * 60'000});
  }
  const std::string id = testing::runTask(index.addTrack(flight, start, "flight.kml"));
  testing::runTask(index.setTrackVisible(id, true));
  // Five minutes in, exactly on the sixth sample: 5000 + 300 × 5 = 6500 m, the distance checked
  // below.
  common::context::setPlanningTime(base::DateTime::fromMillisecondsSinceEpoch(start + 300'000, true), false);
  open({});
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        platform::drainMicrotasks();
        return !page->state().trackVehicleInstances.empty();
      },
      10000));
  ASSERT_EQ(page->state().trackVehicleLabels.size(), 1u);
  EXPECT_EQ(page->state().trackVehicleLabels[0].label, "Morning flight");
  // 6.5 km north at the planning time, among the painter's models.
  EXPECT_NEAR(page->state().trackVehicleLabels[0].north, 6500, 40);
  const std::optional<TerrainSceneInputs> inputs = page->sceneCanvas()->sceneInputs();
  ASSERT_TRUE(inputs);
  EXPECT_NE(std::find(inputs->models.begin(), inputs->models.end(), page->state().trackVehicleInstances[0]),
            inputs->models.end());
  // Through a long lens turned to it the airliner fills much of the frame.
  const VehicleLabel seen = page->state().trackVehicleLabels[0];
  page->update([&](ViewfinderPageState& state) {
    state.pose.yaw = std::atan2(seen.east, seen.north);
    state.pose.pitch = std::atan2(seen.up - page->state().scene->eyeAltitude, std::hypot(seen.east, seen.north));
    // 0.012 radians at 6.5 km spans about 78 m.
    state.pose.fieldOfView = 0.012;
  });
  EXPECT_TRUE(QTest::qWaitFor([&] { return !page->sceneCanvas()->renderPending(); }, 60000));
  EXPECT_TRUE(page->sceneCanvas()->grab().save(common::testing::snapshotDir() + "/viewfinder_track_vehicle.png"));
  // The track hidden and the time moved on: the next pass shows nothing.
  testing::runTask(index.setTrackVisible(id, false));
  // Minute six is still within the ten-minute flight, so the vehicle can only be gone because its
  // track was hidden.
  common::context::setPlanningTime(base::DateTime::fromMillisecondsSinceEpoch(start + 360'000, true), false);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        platform::drainMicrotasks();
        return page->state().trackVehicleInstances.empty();
      },
      10000));
  // The index and the planning time outlive this test, and TearDown resets neither, so both are
  // tidied up here.
  testing::runTask(index.deleteTrack(id));
  common::context::PlanningContext::instance().clearPlanningTime();
}

}  // namespace
}  // namespace orvane::viewfinder
