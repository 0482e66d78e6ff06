/*
 * Checks drawing a track by hand: points are set at the map's centre, shown as numbered markers
 * joined by a line, and saved as a track. The sketcher reads the centre from the camera state, so
 * addAt moves the camera first and then adds the point. Markers and line are read back from the
 * shared map items after settle has let the queued drawing run. A sketch must be started before
 * points are taken, and cancelling it or saving it with enough points ends it.
 */
#include "map/selection/tracks/track_sketcher.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "map/selection/home_selection.h"
#include "map/state/home_map_controller.h"
#include "platform/core/microtask_queue.h"
#include "support/task_runner.h"
#include "user_data/tracks/track_index.h"

namespace orvane::map {
namespace {

using orvane::testing::runTask;

HomeMapItems& items() { return homeMapItems(); }

std::vector<std::string> pointMarkers() {
  std::vector<std::string> ids;
  // Collects by id prefix, so a marker that belongs to no point of the present sketch is found as
  // well.
  for (const auto& [id, marker] : items().markers()) {
    if (id.starts_with(TrackSketcher::kPointPrefix)) ids.push_back(id);
  }
  return ids;
}

class TrackSketcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HomeMapController::instance().resetForTesting();
    TrackSketcher::instance().resetForTesting();
    homeMapCamera().setCameraTarget(common::GeoPoint{46, 7});
  }
  void TearDown() override {
    TrackSketcher::instance().resetForTesting();
    user_data::TrackIndex& index = user_data::trackIndex();
    // Saving writes to the shared track index, so its tracks are removed here. The loop uses a
    // copy because each deletion changes the index's list.
    for (const auto& track : std::vector<user_data::Track>(index.tracks())) runTask(index.deleteTrack(track.id));
    HomeMapController::instance().resetForTesting();
  }
  void settle() {
    for (int i = 0; i < 5; ++i) {
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
    }
  }
  void addAt(double lat, double lon) {
    homeMapCamera().setCameraTarget(common::GeoPoint{lat, lon});
    // A failed assertion ends this helper but not the test that called it.
    ASSERT_TRUE(TrackSketcher::instance().addPointAtMapCentre());
    settle();
  }
};

// Marker ids count from 0 and titles from 1, so track_draw_point0 is titled "1". The newest point
// is selected and drawn at 91, the others at 90, and the line lies below them at 80. The line
// appears with the second point.
TEST_F(TrackSketcherTest, OnePointIsAMarkerAndASecondAddsTheLine) {
  TrackSketcher& sketcher = TrackSketcher::instance();
  EXPECT_FALSE(sketcher.addPointAtMapCentre());  // no sketch yet
  selectedTrackId().setValue("other");
  sketcher.start();
  EXPECT_EQ(selectedTrackId().value(), std::nullopt);
  addAt(46, 7);
  EXPECT_EQ(pointMarkers(), (std::vector<std::string>{"track_draw_point0"}));
  EXPECT_FALSE(items().overlayShapes().contains(TrackSketcher::kOwner));
  const MapMarker& first = items().markers().at("track_draw_point0");
  EXPECT_EQ(first.title, "1");
  EXPECT_TRUE(first.draggable);
  EXPECT_EQ(first.width, 30);
  EXPECT_EQ(first.drawingOrder, 91);  // selected
  addAt(46.1, 7.1);
  ASSERT_TRUE(items().overlayShapes().contains(TrackSketcher::kOwner));
  const auto& line = items().overlayShapes().at(TrackSketcher::kOwner).polylines.at(0);
  EXPECT_EQ(line.id, TrackSketcher::kLineId);
  EXPECT_EQ(line.width, 4);
  EXPECT_EQ(line.drawingOrder, 80);
  EXPECT_EQ(line.points.size(), 2u);
  EXPECT_EQ(items().markers().at("track_draw_point0").drawingOrder, 90);

  // The markers' own tap and drag reach the sketch.
  items().markers().at("track_draw_point0").onTap();
  EXPECT_EQ(sketcher.sketch()->selectedIndex, 0);
  // Ending a drag moves the point and also selects it, although point 0 was selected by the tap
  // just before.
  items().markers().at("track_draw_point1").onDragEnd(common::GeoPoint{47, 8});
  EXPECT_EQ(sketcher.sketch()->points[1].position, (common::GeoPoint{47, 8}));
  EXPECT_EQ(sketcher.sketch()->selectedIndex, 1);
}

TEST_F(TrackSketcherTest, WithoutAMapCentreNothingIsAdded) {
  TrackSketcher& sketcher = TrackSketcher::instance();
  sketcher.start();
  addAt(46, 7);
  homeMapCamera().setCameraTarget(std::nullopt);
  EXPECT_FALSE(sketcher.addPointAtMapCentre());
  EXPECT_FALSE(sketcher.movePointToMapCentre());
  EXPECT_EQ(sketcher.sketch()->points.size(), 1u);
}

// Markers are cleared by prefix, not by counting the sketch's points. After three points and an
// undo two are left, so point 2 goes and so does the stray point 7; cancelling likewise takes the
// stray point 9, which no sketch ever held.
TEST_F(TrackSketcherTest, CancelRemovesEveryPointMarkerIncludingOldOnes) {
  TrackSketcher& sketcher = TrackSketcher::instance();
  sketcher.start();
  for (int i = 0; i < 3; ++i) addAt(46 + i * 0.01, 7);
  items().putMarker(MapMarker{.id = "track_draw_point7"});  // left from a larger sketch
  sketcher.undoLastPoint();
  settle();
  EXPECT_EQ(pointMarkers(), (std::vector<std::string>{"track_draw_point0", "track_draw_point1"}));
  items().putMarker(MapMarker{.id = "track_draw_point9"});
  sketcher.cancel();
  settle();
  EXPECT_TRUE(pointMarkers().empty());
  EXPECT_FALSE(items().overlayShapes().contains(TrackSketcher::kOwner));
  EXPECT_FALSE(sketcher.sketch());
}

TEST_F(TrackSketcherTest, IconsAreCachedByNumberStateAndRatio) {
  TrackSketcher& sketcher = TrackSketcher::instance();
  sketcher.start();
  addAt(46, 7);
  // The key is made of the number shown, the selected state and the screen's pixel ratio. The
  // single point is number 1 and selected.
  const std::string key = sketchPointIconKey(1, true, firstScreenPixelRatio());
  ASSERT_TRUE(sketcher.iconCache().contains(key));
  EXPECT_EQ(items().markers().at("track_draw_point0").bitmap, sketcher.iconCache().at(key));
}

TEST_F(TrackSketcherTest, SavingStoresAVisibleTrailOnTheGround) {
  TrackSketcher& sketcher = TrackSketcher::instance();
  sketcher.start();
  addAt(46, 7);
  // One point makes no track: the save returns nothing and the sketch stays open, so the user can
  // add another point and save again.
  EXPECT_EQ(runTask(sketcher.save("Drawn track", "Drawn")), std::nullopt);  // one point
  EXPECT_TRUE(sketcher.sketch());
  addAt(46.2, 7.2);
  const auto track = runTask(sketcher.save("Drawn track", "Drawn"));
  ASSERT_TRUE(track);
  EXPECT_EQ(track->title, "Drawn track");
  EXPECT_EQ(track->source, "Drawn");
  EXPECT_EQ(track->kind, user_data::TrackKind::trail);
  EXPECT_EQ(track->timeMode, user_data::TrackTimeMode::none);
  EXPECT_TRUE(track->visible);
  // The samples are read back through the index, which shows that they were stored and not just
  // returned. Points drawn by hand have no time and lie on the ground.
  const auto samples = runTask(user_data::trackIndex().loadTrackSamples(track->id));
  ASSERT_TRUE(samples);
  ASSERT_EQ(samples->size(), 2u);
  EXPECT_EQ(samples->at(1).latitude, 46.2);
  EXPECT_EQ(samples->at(1).altitudeMode, user_data::KmlAltitudeMode::clampToGround);
  EXPECT_FALSE(samples->at(1).time);
  EXPECT_FALSE(sketcher.sketch());
  settle();
  EXPECT_TRUE(pointMarkers().empty());
}

}  // namespace
}  // namespace orvane::map
