// The started application draws a visible track on the home map; a click on
// its line opens the track sheet, whose trim action opens the trim sheet; the
// drawing of a track by hand shows its crosshair and panel and saves a trail.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QSlider>
#include <QTest>

#include <cmath>
#include <numbers>

#include "common/context/planning_context.h"
#include "common/widgets/sheets/action_sheet.h"
#include "home/menu/list_pages.h"
#include "home/page/home_page.h"
#include "home/page/map_presentation.h"
#include "home/shell/ui/home_side_split.h"
#include "map/regions/core/kml_region_text.h"
#include "map/regions/ui/action_text_button.h"
#include "map/regions/ui/region_fill_dialog.h"
#include "map/selection/home_selection.h"
#include "map/selection/tracks/track_overlay.h"
#include "map/selection/tracks/track_sketcher.h"
#include "map/selection/ui/sheet_action_bar.h"
#include "map/selection/ui/tracks/track_draw_panel.h"
#include "map/selection/ui/tracks/track_list_row.h"
#include "map/selection/ui/tracks/track_sheet.h"
#include "map/selection/ui/tracks/track_trim_sheet.h"
#include "map/selection/ui/tracks/user_track_list_page.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_items.h"
#include "map/surface/home_map.h"
#include "map/surface/raster_map_view.h"
#include "platform/core/preferences.h"
#include "platform/ui/gesture_tracker.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_gate.h"
#include "root/splash/splash_host.h"
#include "root/splash/splash_overlay.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "user_data/tracks/track_index.h"

namespace orvane::root {
namespace {

using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

// Starts each test past the privacy question and the splash with an empty track index, and
// afterwards clears the sketch, the selection and the tracks that the process shares. Tests put
// tracks into the index or draw them by hand, then wait until the home map's shared items show the
// result. Clicks on the map go through onMap, which turns a place into a pixel of the raster view.
class TrackOverlayPathTest : public orvane::testing::AppStartTest {
 protected:
  void SetUp() override {
    // Comes before the base SetUp, so that the app finds the consent already given when it starts.
    platform::Preferences::instance().setBool(kPrivacyAcceptedKey, true);
    orvane::testing::AppStartTest::SetUp();
    settle();
    // The map is seen once the splash has gone.
    clock.advance(SplashOverlay::kDuration + SplashOverlay::kFinishDelay + SplashHost::kFinishDelay);
    settle();
    // Later checks count list rows and stored tracks, so leftovers from other tests must go first.
    clearTracks();
  }
  void TearDown() override {
    // The clean-up runs before the base TearDown, while the started app is still there to follow
    // the changes.
    map::TrackSketcher::instance().cancel();
    map::clearTrackSelection();
    clearTracks();
    orvane::testing::AppStartTest::TearDown();
  }
  static void clearTracks() {
    user_data::TrackIndex& index = user_data::trackIndex();
    // Loads first, so that tracks which are stored but not yet in memory are deleted too.
    runTask(index.load());
    // Iterates over a copy, because each deletion changes the index's own list and would
    // invalidate a loop over it.
    for (const user_data::Track& track : std::vector<user_data::Track>(index.tracks())) {
      runTask(index.deleteTrack(track.id));
    }
  }
  // Goes from the route's page through the side split and the privacy gate to the gate's content.
  // Null means that no route holds such a split, or that the gate holds something other than the
  // home page, as it may while consent is still open.
  home::HomePage* homePage() const {
    for (platform::ui::Route* route : root->navigator().routes()) {
      auto* split = dynamic_cast<home::HomeSideSplit*>(route->page());
      if (split == nullptr) continue;
      if (auto* gate = dynamic_cast<PrivacyGate*>(split->map())) return dynamic_cast<home::HomePage*>(gate->content());
    }
    return nullptr;
  }
  template <typename T>
  T* shown() const {
    // Hidden widgets are passed over, so null can also mean that the view exists but does not show
    // yet.
    for (QWidget* widget : view->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<T*>(widget); found != nullptr && found->isVisible()) return found;
    }
    return nullptr;
  }
  map::RasterMapView* rasterMap() const { return shown<map::RasterMapView>(); }
  // Where `point` shows on the raster map, in its own coordinates.
  std::optional<QPoint> onMap(const common::GeoPoint& point) const {
    // The raster map must be showing, as its size goes into the projection; the tests assert that
    // before they call this.
    map::RasterMapView* raster = rasterMap();
    const auto at = map::homeMapCamera().projectLatLngOnCamera(point, raster->width(),
                                                                                       raster->height());
    if (!at) return std::nullopt;
    // Rounds to the nearest pixel instead of cutting off: 120.7 becomes 121, not 120, which keeps
    // a click on a thin line.
    return QPoint(static_cast<int>(std::lround(at->x)), static_cast<int>(std::lround(at->y)));
  }
};

TEST_F(TrackOverlayPathTest, AClickOnATrackLineOpensItsSheetAndTheTrimSheet) {
  ASSERT_NE(homePage(), nullptr);
  ASSERT_NE(rasterMap(), nullptr) << "the home map runs on the raster engine here";
  snapshot("track_overlay_empty");
  map::HomeMapCamera& camera = map::homeMapCamera();
  // The target is empty until the map has a camera position, and the next line dereferences it.
  ASSERT_TRUE(runLoopUntil([&] { return camera.currentCameraTarget().has_value(); }));
  const common::GeoPoint centre = *camera.currentCameraTarget();
  user_data::ParsedTrack walk{.title = "Ridge walk", .kind = user_data::TrackKind::trail};
  // The factor i - 2 runs from -2 to 2, so the line goes from 0.02 degrees south of the map's
  // centre to 0.02 north of it, with sample 2 on the centre itself.
  for (int i = 0; i < 5; ++i) {
    walk.samples.push_back({.latitude = centre.latitude + 0.01 * (i - 2), .longitude = centre.longitude + 0.005 * (i - 2)});
  }
  const std::string id = runTask(user_data::trackIndex().addTrack(walk, 1'700'000'000'000, "walk.kml"));
  // A track is stored hidden; shown, the overlay draws it.
  runTask(user_data::trackIndex().setTrackVisible(id, true));
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    return map::homeMapItems().overlayShapes().contains(map::TrackOverlay::kOwner);
  })) << "the track overlay draws the visible track";
  snapshot("track_overlay_normal");

  // A click on the line, between its middle samples.
  const auto at = onMap({centre.latitude + 0.005, centre.longitude + 0.0025});
  // The clicked place is half-way from sample 2, at the centre, to sample 3, which is 0.01 and
  // 0.005 degrees on. It therefore tests a hit on the line between two points and not on a point.
  ASSERT_TRUE(at);
  QTest::mouseClick(rasterMap(), Qt::LeftButton, {}, *at);
  // A single tap counts once no second one can follow.
  clock.advance(platform::ui::kDoubleTapTimeout + std::chrono::milliseconds(50));
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    return map::selectedTrackId().value() == id;
  })) << "the click selects the track";
  map::TrackSheet* sheet = nullptr;
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    sheet = shown<map::TrackSheet>();
    // A sheet that is still computing does not count yet, so the snapshot and the trim click meet
    // its finished state.
    return sheet != nullptr && !sheet->computing();
  })) << "the track sheet opens";
  EXPECT_EQ(sheet->trackId(), id);
  EXPECT_TRUE(map::homeMapItems().markers().contains(map::TrackOverlay::kSelectionMarkerId));
  snapshot("track_overlay_sheet");

  // The sheet's trim action opens the trim sheet.
  const auto trim = sheet->actionBar()->slotRect("trim");
  // The bar is clicked as one widget at the middle of the slot, so the slot must have a rectangle
  // before the click can be aimed.
  ASSERT_TRUE(trim) << "the sheet offers trim";
  QTest::mouseClick(sheet->actionBar(), Qt::LeftButton, {}, trim->center().toPoint());
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    return shown<map::TrackTrimSheet>() != nullptr;
  })) << "the trim sheet opens";
  snapshot("track_overlay_trim_sheet");
}

TEST_F(TrackOverlayPathTest, AShownRegionTrackIsDrawnAndTheMapMovesToIt) {
  ASSERT_NE(rasterMap(), nullptr);
  map::HomeMapCamera& camera = map::homeMapCamera();
  ASSERT_TRUE(runLoopUntil([&] { return camera.currentCameraTarget().has_value(); }));
  const common::GeoPoint centre = *camera.currentCameraTarget();
  // A lake-shaped region some way off the map's centre.
  map::MapPolygon lake{.id = "kml_region_0", .strokeColour = 0xFF1D4ED8u, .strokeWidth = 2, .fillColour = 0x553B82F6u};
  // Steps of 15 degrees round an ellipse, 0.05 degrees high and 0.09 wide to each side, centred
  // one degree north and one east of the present view.
  for (int i = 0; i < 24; ++i) {
    const double angle = i * std::numbers::pi / 12;
    lake.outerRing.push_back({centre.latitude + 1 + 0.05 * std::sin(angle), centre.longitude + 1 + 0.09 * std::cos(angle)});
  }
  // A KML ring ends on the point it began with.
  lake.outerRing.push_back(lake.outerRing.front());
  const user_data::ParsedTrack region{.regionModel = map::encodeKmlRegionSet({"Lake", {lake}}), .title = "Lake"};
  const std::string id = runTask(user_data::trackIndex().addTrack(region, 1'700'000'100'000, "lake.kml"));
  runTask(user_data::trackIndex().setTrackVisible(id, true));
  runTask(map::TrackOverlay::instance().selectTrack(id));
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    const auto target = camera.currentCameraTarget();
    // The ring is symmetrical about its centre, so the camera should come to rest one degree north
    // of where it was. The tolerance of 0.001 degrees is about 110 m, small beside the 0.05 of the
    // ring's half-height.
    return target && std::abs(target->latitude - centre.latitude - 1) < 1e-3;
  })) << "the map moves to the region";
  bool drawn = false;
  for (const map::MapPolygon& shape : map::homeMapItems().shapes()) {
    // The overlay builds a shape's id from the track's id and the polygon's position in the
    // region; 0 is the only one here.
    drawn = drawn || shape.id == "tracks_" + id + "_kml_polygon_0";
  }
  EXPECT_TRUE(drawn) << "the region's outline is on the map";
  snapshot("track_overlay_region");
}

TEST_F(TrackOverlayPathTest, ATimedFlightShowsItsAircraftWhereItIsAtThePlanningTime) {
  ASSERT_NE(rasterMap(), nullptr);
  map::HomeMapCamera& camera = map::homeMapCamera();
  ASSERT_TRUE(runLoopUntil([&] { return camera.currentCameraTarget().has_value(); }));
  const common::GeoPoint centre = *camera.currentCameraTarget();
  // The sample times are laid around the planning time, as that is the clock the marker's place is
  // read from.
  const std::int64_t now = common::context::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch();
  // A climb across the map that started ten minutes before the planning time.
  user_data::ParsedTrack flight{.title = "Morning hop", .kind = user_data::TrackKind::flight,
                                .timeMode = user_data::TrackTimeMode::absolute};
  // One sample a minute, from ten minutes before the planning time to ten after. Sample 10 falls
  // on the planning time and on the map's centre, as -0.02 + 0.002 * 10 is 0. One minute moves the
  // aircraft 0.002 degrees of latitude, which is the tolerance used below.
  for (int i = 0; i < 21; ++i) {
    flight.samples.push_back({.latitude = centre.latitude - 0.02 + 0.002 * i,
                              .longitude = centre.longitude - 0.03 + 0.003 * i,
                              .altitudeMode = user_data::KmlAltitudeMode::absolute,
                              .altitude = 300.0 + 150 * i,
                              .time = now - 600'000 + i * 60'000});
  }
  const std::string id = runTask(user_data::trackIndex().addTrack(flight, 1'700'000'200'000, "hop.kml"));
  runTask(user_data::trackIndex().setTrackVisible(id, true));
  const std::string marker = std::string(map::TrackOverlay::kPositionPrefix) + id;
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    const auto& markers = map::homeMapItems().markers();
    // Waits for the picture as well as the marker, so that an entry without its bitmap does not
    // pass as a drawn aircraft.
    return markers.contains(marker) && !markers.at(marker).bitmap.empty();
  })) << "the aircraft stands on its track at the planning time";
  const map::MapMarker& shown = map::homeMapItems().markers().at(marker);
  // The planning time runs on while the test waits: within a minute of half-way.
  EXPECT_NEAR(shown.position.latitude, centre.latitude, 0.002) << "half-way along, where it is now";
  EXPECT_EQ(shown.title, "Morning hop");
  snapshot("track_overlay_position_marker");
}

// A region far larger than the view is cut around what the map shows, and
// cut again around the new view after the map moves.
TEST_F(TrackOverlayPathTest, ALargeRegionFollowsTheMapsView) {
  ASSERT_NE(rasterMap(), nullptr);
  map::HomeMapCamera& camera = map::homeMapCamera();
  ASSERT_TRUE(runLoopUntil([&] { return camera.currentCameraTarget().has_value(); }));
  const common::GeoPoint c = *camera.currentCameraTarget();
  map::MapPolygon plain{.id = "kml_region_0", .strokeColour = 0xFF15803Du, .strokeWidth = 2, .fillColour = 0x3322C55Eu};
  // A square of 8 degrees a side about the view, so its true east edge lies 4 degrees from the
  // centre.
  plain.outerRing = {{c.latitude - 4, c.longitude - 4}, {c.latitude - 4, c.longitude + 4},
                     {c.latitude + 4, c.longitude + 4}, {c.latitude + 4, c.longitude - 4},
                     {c.latitude - 4, c.longitude - 4}};
  const user_data::ParsedTrack region{.regionModel = map::encodeKmlRegionSet({"Plain", {plain}}), .title = "Plain"};
  const std::string id = runTask(user_data::trackIndex().addTrack(region, 1'700'000'400'000, "plain.kml"));
  runTask(user_data::trackIndex().setTrackVisible(id, true));
  // Moves without animation, so the view to cut around is fixed at once and no steps in between
  // are drawn.
  camera.moveCamera({.target = c, .zoom = 14, .animate = false});
  const map::TrackOverlay& overlay = map::TrackOverlay::instance();
  // The east edge of the drawn outline.
  const auto eastEdge = [&]() -> std::optional<double> {
    // Looked up afresh on each call, because the outline is replaced when the view changes.
    // Nothing drawn yet gives nullopt, which the waits treat as not ready.
    const auto found = overlay.regionOverlays().find(id);
    if (found == overlay.regionOverlays().end() || found->second.empty()) return std::nullopt;
    // Starts at the lowest longitude there is, so the first point of the ring already replaces it.
    double east = -180;
    for (const common::GeoPoint& point : found->second.front().outerRing) east = std::max(east, point.longitude);
    return east;
  };
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    const auto edge = eastEdge();
    // The uncut outline reaches 4 degrees east, so an edge within 1 degree can only come from a
    // cut one.
    return edge && *edge < c.longitude + 1;
  })) << "at zoom 14 only the part around the view is drawn";
  const double before = *eastEdge();
  camera.moveCamera({.target = common::GeoPoint{c.latitude, c.longitude + 0.5}, .zoom = 14, .animate = false});
  EXPECT_TRUE(runLoopUntil([&] {
    settle();
    const auto edge = eastEdge();
    // The view moved 0.5 degrees east and its edge should move about as far; asking for more than
    // 0.4 leaves room for a cut that does not keep exactly the same margin.
    return edge && *edge > before + 0.4;
  })) << "after the move the outline is cut around the new view";
}

// Home menu -> Tracks -> a region's menu -> Area Fill: the chosen fill is
// what the home map paints the region with.
TEST_F(TrackOverlayPathTest, ARegionsAreaFillFromTheTracksListRepaintsItOnTheMap) {
  map::HomeMapCamera& camera = map::homeMapCamera();
  ASSERT_TRUE(runLoopUntil([&] { return camera.currentCameraTarget().has_value(); }));
  // A field in the middle of the map's view.
  const common::GeoPoint c = *camera.currentCameraTarget();
  map::MapPolygon field{.id = "kml_region_0", .strokeColour = 0xFF15803Du, .strokeWidth = 2, .fillColour = 0x5522C55Eu};
  field.outerRing = {{c.latitude - 0.01, c.longitude - 0.015}, {c.latitude - 0.01, c.longitude + 0.015},
                     {c.latitude + 0.01, c.longitude + 0.015}, {c.latitude + 0.01, c.longitude - 0.015},
                     {c.latitude - 0.01, c.longitude - 0.015}};
  const user_data::ParsedTrack region{.regionModel = map::encodeKmlRegionSet({"Field", {field}}), .title = "Field"};
  const std::string id = runTask(user_data::trackIndex().addTrack(region, 1'700'000'300'000, "field.kml"));
  runTask(user_data::trackIndex().setTrackVisible(id, true));
  const std::string shapeId = "tracks_" + id + "_kml_polygon_0";
  // Gives nullopt while the shape is not on the map. Comparing that with a colour is false, so the
  // same wait covers both a missing region and one in another fill.
  const auto fillOnMap = [&]() -> std::optional<std::uint32_t> {
    for (const map::MapPolygon& shape : map::homeMapItems().shapes()) {
      if (shape.id == shapeId) return shape.fillColour;
    }
    return std::nullopt;
  };
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    return fillOnMap() == 0x5522C55Eu;
  })) << "the region is drawn with its own fill";

  home::openUserTrackList(currentPage());
  map::UserTrackListPage* page = nullptr;
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    page = shown<map::UserTrackListPage>();
    // The row is awaited together with the page, as the list may fill only after the page shows.
    return page != nullptr && page->rows().size() == 1u;
  })) << "the home menu's Tracks lists the region";
  page->rows()[0]->menuButton()->click();
  common::ActionSheet* sheet = nullptr;
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    sheet = shown<common::ActionSheet>();
    return sheet != nullptr;
  }));
  QAbstractButton* fill = nullptr;
  for (std::size_t i = 0; i < sheet->rowCount(); ++i) {
    if (sheet->row(i)->accessibleName() == "Area Fill") fill = static_cast<QAbstractButton*>(sheet->row(i));
  }
  ASSERT_NE(fill, nullptr) << "a region's actions offer its area fill";
  fill->click();
  map::RegionFillDialog* dialog = nullptr;
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    dialog = shown<map::RegionFillDialog>();
    return dialog != nullptr;
  })) << "Area Fill opens the fill dialog";
  dialog->opacitySlider()->setValue(dialog->opacitySlider()->maximum() / 2);
  settle();
  snapshot("track_region_fill_dialog");
  // Read from the dialog after the slider has moved, so the test need not work out the colour
  // itself, and before the save click, which may close the dialog.
  const std::uint32_t chosen = dialog->savedFill();
  dialog->saveButton()->click();
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    const auto held = user_data::trackIndex().findTrack(id);
    // The track holds the fill in a signed 64-bit field. Widening the unsigned 32-bit colour keeps
    // its value, so one with the top bit set, such as 0x80000000, stays positive and the two
    // compare equal.
    return held && held->regionFillColor == static_cast<std::int64_t>(chosen);
  })) << "the fill is stored with the track";
  // Storing and repainting are awaited one after the other, so a failure tells which of the two
  // did not happen.
  EXPECT_TRUE(runLoopUntil([&] {
    settle();
    return fillOnMap() == chosen;
  })) << "the map paints the region with the chosen fill";
  // Closes the track list, so that the snapshot shows the home map.
  root->navigator().pop();
  settle();
  snapshot("track_region_filled_on_map");
}

TEST_F(TrackOverlayPathTest, DrawingATrackShowsItsPanelAndSavesATrail) {
  home::HomePage* page = homePage();
  ASSERT_NE(page, nullptr);
  map::HomeMapCamera& camera = map::homeMapCamera();
  ASSERT_TRUE(runLoopUntil([&] { return camera.currentCameraTarget().has_value(); }));
  // The layer is part of the page from the start and only hidden, so it can be fetched before any
  // drawing begins.
  auto* overlay = dynamic_cast<map::TrackDrawOverlay*>(page->mapPresentation()->trackDrawOverlay());
  ASSERT_NE(overlay, nullptr) << "the home page stacks the drawing layer over the map";
  EXPECT_FALSE(overlay->isVisible());

  map::startTrackDrawing();
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    // Both are needed: the next step reaches into the panel, and a click means something only once
    // the layer shows.
    return overlay->panel() != nullptr && overlay->isVisible();
  }));
  // The buttons are found by their place in the grid, the first to add a point and the last to
  // finish, so a new order in the panel has to be followed here.
  map::DrawPanelButton* add = overlay->panel()->grid()->buttons().front();
  QTest::mouseClick(add, Qt::LeftButton, {}, add->rect().center());
  settle();
  // The map moves; the next point goes to its new centre.
  const common::GeoPoint first = *camera.currentCameraTarget();
  // A point is set at the map's centre, so without this move both would fall on the same spot and
  // make no line.
  camera.moveCamera({.target = common::GeoPoint{first.latitude + 0.01, first.longitude + 0.01}, .animate = false});
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    const auto target = camera.currentCameraTarget();
    // The camera must have arrived before the next click, or the point would land short of the new
    // centre; 0.000001 degrees is about 0.1 m.
    return target && std::abs(target->latitude - first.latitude - 0.01) < 1e-6;
  }));
  // Fetched again instead of reusing the earlier pointer, which holds only as long as the grid
  // keeps that very button.
  add = overlay->panel()->grid()->buttons().front();
  QTest::mouseClick(add, Qt::LeftButton, {}, add->rect().center());
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    return map::homeMapItems().markers().contains("track_draw_point1");
  }));
  snapshot("track_draw_panel");

  map::DrawPanelButton* done = overlay->panel()->grid()->buttons().back();
  QTest::mouseClick(done, Qt::LeftButton, {}, done->rect().center());
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    // SetUp left the index empty, so a count of one can only be the drawn track; the sketch must
    // have ended as well.
    return !map::TrackSketcher::instance().sketch() && user_data::trackIndex().tracks().size() == 1;
  })) << "Done stores the drawn track";
  EXPECT_EQ(user_data::trackIndex().tracks().front().kind, user_data::TrackKind::trail);
  // The test does not make this track visible itself, as it does for the added ones, so saving a
  // drawing has to show it.
  EXPECT_TRUE(runLoopUntil([&] {
    settle();
    return map::homeMapItems().overlayShapes().contains(map::TrackOverlay::kOwner);
  })) << "the saved trail is drawn";
  snapshot("track_draw_saved");
}

}  // namespace
}  // namespace orvane::root
