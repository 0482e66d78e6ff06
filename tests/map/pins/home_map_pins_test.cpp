/*
 * Follows what happens around a pin when it is placed, moved, replaced on the spot or cleared.
 * placeHomeMapPin is the centre: it checks the point, updates the pin location, the preferences
 * and the map marker, resets heights and labels that belonged to the former place, and starts
 * follow-up work through pinPlacementPort. The state is process-wide, so the fixture clears it
 * before and after a test and records the follow-up work instead of running it. Tests usually
 * place a pin first and set heights or elevations after that, because a placement that moves the
 * pin would wipe them.
 */
#include "map/pins/home_map_pins.h"
#include "map/pins/home_map_pin_settings.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "common/terrain/camera_pin_ground_state.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/pin_marker.h"
#include "map/pins/ports.h"
#include "map/state/home_map_camera_loading.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_controller.h"
#include "platform/core/preferences.h"
#include "support/scoped_port_fill.h"
#include "user_data/home_map_camera/stored_home_map_camera.h"

namespace orvane::map {
namespace {

using common::GeoPoint;

const GeoPoint kHere{47.0, 8.0};
const GeoPoint kThere{47.01, 8.02};

class HomeMapPins : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }

  // The camera state, the ground state, the map controller and the preferences are separate
  // stores, and a placement writes to several of them; one left out here would leak into the next
  // test.
  static void reset() {
    map::resetHomeMapCameraStateForTesting();
    auto& ground = common::CameraPinGroundState::instance();
    ground.cameraGroundElevationOverride.setValue(std::nullopt);
    ground.appliedCameraElevation.setValue(std::nullopt);
    ground.cameraMarkerLink.setValue(std::nullopt);
    ground.explicitGroundElevationSet = false;
    HomeMapController::instance().resetForTesting();
    auto& prefs = platform::Preferences::instance();
    for (const char* key : {user_data::kPrefCameraPinLat, user_data::kPrefCameraPinLng, user_data::kPrefScenePinLat,
                            user_data::kPrefScenePinLng, user_data::kPrefSceneHeightM}) {
      prefs.remove(key);
    }
  }

  static int groundGeneration() { return common::CameraPinGroundState::instance().groundCheckGeneration(); }

  // Camera placements here never start the ground lookup, which needs the user data.
  static constexpr PinPlacementOptions kNoLookup{.resolveGroundElevation = false};

  // Records what the placements start in the features above the pins.
  struct Started {
    std::vector<GeoPoint> rooftopProbes;
    std::vector<int> sceneLookups;
  };
  Started started;
  // Declared after started, which its functions write to, so it is undone before started is
  // destroyed. As a member it is filled before SetUp and still in place during TearDown.
  testing::ScopedPortFill<PinPlacementPort> port{pinPlacementPort, [this](PinPlacementPort& p) {
                                                   p.probeRooftop = [this](GeoPoint at, const QWidget*) {
                                                     started.rooftopProbes.push_back(at);
                                                   };
                                                   p.applySceneElevationNearby = [this](int g, GeoPoint,
                                                                                        const QWidget*) {
                                                     // The generation is what gets recorded, so a test
                                                     // can check that a lookup was started for the newest
                                                     // placement.
                                                     started.sceneLookups.push_back(g);
                                                   };
                                                 }};
};

TEST_F(HomeMapPins, AnInvalidPointChangesNothing) {
  placeHomeMapPin(HomeMapPinKind::camera, kHere, kNoLookup);
  const int generation = groundGeneration();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Latitude beyond 90, longitude beyond 180 and a NaN in either place are refused; the valid pin
  // stays where it was.
  for (const GeoPoint bad : {GeoPoint{91, 0}, GeoPoint{0, -180.5}, GeoPoint{nan, 0}, GeoPoint{0, nan}}) {
    placeHomeMapPin(HomeMapPinKind::camera, bad, kNoLookup);
    EXPECT_EQ(cameraPinLocation().value(), kHere);
  }
  // An unchanged generation shows that the refusal comes before a new ground check is begun.
  EXPECT_EQ(groundGeneration(), generation);
}

TEST_F(HomeMapPins, APlacedPinIsStoredAndItsMarkerShown) {
  placeHomeMapPin(HomeMapPinKind::scene, kThere);
  auto& prefs = platform::Preferences::instance();
  // The scene pin is saved as two separate keys, so both are checked.
  EXPECT_EQ(prefs.getDouble(user_data::kPrefScenePinLat), kThere.latitude);
  EXPECT_EQ(prefs.getDouble(user_data::kPrefScenePinLng), kThere.longitude);
  const auto& markers = homeMapItems().markers();
  ASSERT_TRUE(markers.contains("home_map_pin_scene"));
  const MapMarker& marker = markers.at("home_map_pin_scene");
  EXPECT_EQ(marker.position, kThere);
  EXPECT_EQ(marker.drawingOrder, 1001);
  EXPECT_TRUE(marker.draggable);
  EXPECT_DOUBLE_EQ(marker.anchorY, 1.0) << "without drawn artwork the default marker stands on its tip";
}

TEST_F(HomeMapPins, MovingTheCameraKeepsItsHeightAboveTheSurfaceAndForgetsThePlace) {
  placeHomeMapPin(HomeMapPinKind::camera, kHere, kNoLookup);
  // The camera stands at 12 on a surface of 10. After the move the 2 above the surface are kept,
  // and the surface starts again from 0 at the new place.
  cameraHeight().setValue(12);
  cameraSurfaceHeight().setValue(10);
  setCameraGroundElevation(800);
  appliedCameraElevation().setValue(CameraElevationMatch{.elevation = 800, .radius = 5});
  homeMapPinSettings().setCameraHostModelIds({"building-1"});
  // Drops whatever the first placement recorded, so the probe found below belongs to the move.
  started = {};
  placeHomeMapPin(HomeMapPinKind::camera, kThere, {.checkRooftop = true, .resolveGroundElevation = false});
  EXPECT_DOUBLE_EQ(cameraHeight().value(), 2);
  EXPECT_DOUBLE_EQ(cameraSurfaceHeight().value(), 0);
  // The ground, the remembered spot, the explicit flag and the host building all described the old
  // place, so none may survive the move.
  EXPECT_EQ(cameraGroundElevationOverride().value(), std::nullopt);
  EXPECT_EQ(appliedCameraElevation().value(), std::nullopt);
  EXPECT_FALSE(common::CameraPinGroundState::instance().explicitGroundElevationSet);
  EXPECT_TRUE(homeMapPinSettings().cameraHostModelIds().value().empty());
  EXPECT_EQ(started.rooftopProbes, std::vector<GeoPoint>{kThere});
}

TEST_F(HomeMapPins, PlacingTheCameraWhereItStandsKeepsItsHeightButStartsNewGenerations) {
  placeHomeMapPin(HomeMapPinKind::camera, kHere, kNoLookup);
  cameraHeight().setValue(12);
  cameraSurfaceHeight().setValue(10);
  setCameraGroundElevation(800);
  const int generation = groundGeneration();
  // A shift of 5e-10 degrees lies within the 1e-9 tolerance, so it does not count as a move.
  const GeoPoint almost{kHere.latitude + 5e-10, kHere.longitude};
  placeHomeMapPin(HomeMapPinKind::camera, almost, {.checkRooftop = true, .resolveGroundElevation = false});
  EXPECT_DOUBLE_EQ(cameraHeight().value(), 12);
  EXPECT_DOUBLE_EQ(cameraSurfaceHeight().value(), 10);
  EXPECT_EQ(cameraGroundElevationOverride().value(), 800);
  // The generation still advances, so ground checks begun before this placement can be recognised
  // as outdated although no height changed.
  EXPECT_GT(groundGeneration(), generation);
  // The rooftop check was asked for in the options but is skipped without a move.
  EXPECT_TRUE(started.rooftopProbes.empty());
}

TEST_F(HomeMapPins, KeepCameraHeightKeepsTheSurface) {
  placeHomeMapPin(HomeMapPinKind::camera, kHere, kNoLookup);
  cameraHeight().setValue(12);
  cameraSurfaceHeight().setValue(10);
  // With this option a real move subtracts nothing: 12 and 10 stay together, where the default
  // would leave 2 and 0.
  placeHomeMapPin(HomeMapPinKind::camera, kThere, {.keepCameraHeight = true, .resolveGroundElevation = false});
  EXPECT_DOUBLE_EQ(cameraHeight().value(), 12);
  EXPECT_DOUBLE_EQ(cameraSurfaceHeight().value(), 10);
}

TEST_F(HomeMapPins, ClearingTheSelectedPinRemovesItsKeysItsMarkerAndTheSelection) {
  placeHomeMapPin(HomeMapPinKind::camera, kHere, kNoLookup);
  selectedPin().setValue(HomeMapPinKind::camera);
  // With no camera point the ground lookup ends at once.
  placeHomeMapPin(HomeMapPinKind::camera, std::nullopt);
  EXPECT_EQ(cameraPinLocation().value(), std::nullopt);
  // The selection goes because it named the pin being cleared; the next test clears a pin that is
  // not selected and keeps it.
  EXPECT_EQ(selectedPin().value(), std::nullopt);
  EXPECT_FALSE(platform::Preferences::instance().containsKey(user_data::kPrefCameraPinLat));
  EXPECT_FALSE(platform::Preferences::instance().containsKey(user_data::kPrefCameraPinLng));
  EXPECT_FALSE(homeMapItems().markers().contains("home_map_pin_camera"));
}

TEST_F(HomeMapPins, ClearingOnePinKeepsTheOtherSelected) {
  placeHomeMapPin(HomeMapPinKind::scene, kThere);
  selectedPin().setValue(HomeMapPinKind::camera);
  placeHomeMapPin(HomeMapPinKind::scene, std::nullopt);
  EXPECT_EQ(selectedPin().value(), HomeMapPinKind::camera);
}

TEST_F(HomeMapPins, MovingTheSceneResetsItsHeightsAndStartsTheNearbyLookup) {
  // The label is trimmed before it is kept. A freshly placed scene has the height 0, which is
  // different from no height at all.
  placeHomeMapPin(HomeMapPinKind::scene, kHere, {.sceneLabel = "  Peak  "});
  EXPECT_EQ(sceneLabel().value(), "Peak");
  EXPECT_EQ(sceneHeight().value(), 0);
  saveSceneHeight(40);
  setSceneGroundElevation(1200);
  sceneAppliedElevation().setValue(CameraElevationMatch{.elevation = 1200, .radius = 5});
  const int before = sceneGeneration();

  placeHomeMapPin(HomeMapPinKind::scene, kThere);
  // The move raises the generation by exactly one, and the lookup is handed the new number, not
  // the one before it.
  EXPECT_EQ(sceneGeneration(), before + 1);
  EXPECT_EQ(started.sceneLookups.back(), before + 1);
  EXPECT_EQ(sceneLabel().value(), std::nullopt);
  EXPECT_EQ(sceneHeight().value(), 0);
  EXPECT_EQ(sceneGroundElevation().value(), std::nullopt);
  // The explicit flag must fall together with the elevation, or the next value found for the new
  // place would look like the user's own.
  EXPECT_FALSE(map::homeMapCameraState().sceneGroundElevationExplicit);
}

TEST_F(HomeMapPins, ReplacingTheSceneWhereItIsChangesOnlyTheLabel) {
  placeHomeMapPin(HomeMapPinKind::scene, kHere, {.sceneLabel = "Old"});
  saveSceneHeight(40);
  storeSceneGroundElevation(1200);
  sceneAppliedElevation().setValue(CameraElevationMatch{.elevation = 1200, .radius = 5});
  // The first placement has already started a lookup, so the count is compared with this number
  // and not with zero.
  const std::size_t lookups = started.sceneLookups.size();

  placeHomeMapPin(HomeMapPinKind::scene, kHere, {.sceneLabel = "New"});
  EXPECT_EQ(sceneLabel().value(), "New");
  // Leaving out the label means no change when the pin stays put; in a move it would remove the
  // label.
  placeHomeMapPin(HomeMapPinKind::scene, kHere);
  EXPECT_EQ(sceneLabel().value(), "New") << "a placement without a label that does not move keeps it";
  EXPECT_EQ(sceneHeight().value(), 40);
  EXPECT_EQ(sceneGroundElevation().value(), 1200);
  EXPECT_TRUE(sceneAppliedElevation().value());
  EXPECT_EQ(started.sceneLookups.size(), lookups);
}

TEST_F(HomeMapPins, ClearingTheSceneEmptiesItsHeightLabelAndSpot) {
  placeHomeMapPin(HomeMapPinKind::scene, kHere, {.sceneLabel = "Peak"});
  sceneAppliedElevation().setValue(CameraElevationMatch{.elevation = 1200, .radius = 5});
  placeHomeMapPin(HomeMapPinKind::scene, std::nullopt);
  EXPECT_EQ(sceneLabel().value(), std::nullopt);
  // An absent height marks a cleared scene, whereas a placed one starts at 0; the stored key goes
  // as well, so the height can't return with a later pin.
  EXPECT_EQ(sceneHeight().value(), std::nullopt);
  EXPECT_EQ(sceneAppliedElevation().value(), std::nullopt);
  EXPECT_FALSE(platform::Preferences::instance().containsKey(user_data::kPrefSceneHeightM));
}

TEST_F(HomeMapPins, APendingLabelIsConsumedByTheNextScenePlacement) {
  setPendingSceneLabel("  Lighthouse ");
  // The given label wins, but the pending one is used up all the same, so the next placement finds
  // nothing to show.
  placeHomeMapPin(HomeMapPinKind::scene, kHere, {.sceneLabel = "Given"});
  EXPECT_EQ(sceneLabel().value(), "Given");
  placeHomeMapPin(HomeMapPinKind::scene, kThere);
  EXPECT_EQ(sceneLabel().value(), std::nullopt) << "the pending label went with the first placement";

  setPendingSceneLabel("Lighthouse ");
  // A label of spaces counts as none, so the pending one takes its place, trimmed to "Lighthouse".
  placeHomeMapPin(HomeMapPinKind::scene, kHere, {.sceneLabel = "   "});
  EXPECT_EQ(sceneLabel().value(), "Lighthouse");
}

TEST_F(HomeMapPins, TheMapCentreToggleNeedsAReadyMap) {
  QWidget window;
  common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
  // No camera target has been set yet, so there is no centre to place the pin at and the call
  // leaves the scene empty.
  togglePinAtMapCenter(&window, HomeMapPinKind::scene);
  EXPECT_EQ(scenePinLocation().value(), std::nullopt);

  homeMapCamera().setCameraTarget(kThere);
  togglePinAtMapCenter(&window, HomeMapPinKind::scene);
  EXPECT_EQ(scenePinLocation().value(), kThere);
  // The same call removes the pin now that one is placed, wherever the map centre is.
  togglePinAtMapCenter(&window, HomeMapPinKind::scene);
  EXPECT_EQ(scenePinLocation().value(), std::nullopt);
}

TEST_F(HomeMapPins, ASceneHeightFromAMarkerIsAnnouncedOnlyWhileCurrent) {
  std::vector<std::string> heard;
  // Fills the same port as the fixture for the length of this test; being a local, it is undone
  // before the fixture's own filling.
  testing::ScopedPortFill<PinPlacementPort> handler{pinPlacementPort, [&](PinPlacementPort& p) {
                                                      p.sceneHeightFromMarker = [&](double h, std::string name) {
                                                        heard.push_back(name + "@" + std::to_string(int(h)));
                                                      };
                                                    }};
  placeHomeMapPin(HomeMapPinKind::scene, kHere);
  const int generation = sceneGeneration();
  // Both the generation and the point must match the present scene. The first call has an outdated
  // generation, the second a wrong point, and the third alone passes.
  announceSceneHeightFromMarker(generation - 1, kHere, {.title = "Old tower", .height = 30}, nullptr);
  announceSceneHeightFromMarker(generation, kThere, {.title = "Elsewhere", .height = 30}, nullptr);
  announceSceneHeightFromMarker(generation, kHere, {.title = "Tower", .height = 30}, nullptr);
  EXPECT_EQ(heard, std::vector<std::string>{"Tower@30"});
}

TEST_F(HomeMapPins, PinMarkersToggleTheSelectionAndFollowADrag) {
  startPinMarkers();
  placeHomeMapPin(HomeMapPinKind::scene, kHere);
  // A copy, not a reference: it stays usable when the marker on the map is replaced.
  auto marker = homeMapItems().markers().at("home_map_pin_scene");
  marker.onTap();
  EXPECT_EQ(selectedPin().value(), HomeMapPinKind::scene);
  // The marker is looked up again, as the selection may have redrawn it; a second tap on the
  // selected pin clears the selection.
  homeMapItems().markers().at("home_map_pin_scene").onTap();
  EXPECT_EQ(selectedPin().value(), std::nullopt);
  // The drag ends on the copy taken before the taps, which shows that its callback acts on the pin
  // and not on one particular marker. The new position reaches both the location and the marker on
  // the map.
  marker.onDragEnd(kThere);
  EXPECT_EQ(scenePinLocation().value(), kThere);
  EXPECT_EQ(homeMapItems().markers().at("home_map_pin_scene").position, kThere);
}

TEST(PinColours, HuesOfThePinColours) {
  // Needs no fixture, since the colours and names are fixed. An id that belongs to neither pin
  // gives no kind.
  EXPECT_NEAR(pinMarkerHue(HomeMapPinKind::camera), 216.6, 0.05);
  EXPECT_NEAR(pinMarkerHue(HomeMapPinKind::scene), 346.2, 0.05);
  EXPECT_EQ(pinKindName(HomeMapPinKind::scene), "scene");
  EXPECT_EQ(pinKindOfMarkerId("home_map_pin_camera"), HomeMapPinKind::camera);
  EXPECT_EQ(pinKindOfMarkerId("pm_1"), std::nullopt);
}

}  // namespace
}  // namespace orvane::map
