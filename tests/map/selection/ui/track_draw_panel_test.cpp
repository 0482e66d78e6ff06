/*
 * Checks that the drawing overlay follows the shared TrackSketcher: nothing shows without a
 * sketch, a panel appears when one starts, and the overlay hides again once the track is saved. A
 * pressed button changes the sketch and the overlay catches up afterwards, so the tests call
 * settle() before they read the widgets. The sketcher, the map controller and the track index
 * outlive a test, so the fixture cleans them up. The last two tests build a panel straight from a
 * TrackSketch.
 */
#include "map/selection/ui/tracks/track_draw_panel.h"

#include <QCoreApplication>
#include <QLabel>

#include "map/selection/tracks/track_sketcher.h"
#include "map/state/home_map_controller.h"
#include "platform/core/microtask_queue.h"
#include "selection_ui_fixture.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "user_data/tracks/track_index.h"

namespace orvane::map {
namespace {

class TrackDrawPanelTest : public testing::SelectionUiTest {
 protected:
  void SetUp() override {
    SelectionUiTest::SetUp();
    HomeMapController::instance().resetForTesting();
    TrackSketcher::instance().resetForTesting();
    homeMapCamera().setCameraTarget(common::GeoPoint{46, 7});
    overlay = new TrackDrawOverlay(&window);
    overlay->setGeometry(window.rect());
    window.show();
    settle();
  }
  void TearDown() override {
    // Deleted before the shared objects are reset, so the overlay does not have to react to the
    // resets.
    delete overlay;
    TrackSketcher::instance().resetForTesting();
    user_data::TrackIndex& index = user_data::trackIndex();
    // Loops over a copy, because deleteTrack changes the list that tracks() refers to.
    for (const auto& track : std::vector<user_data::Track>(index.tracks())) {
      orvane::testing::runTask(index.deleteTrack(track.id));
    }
    HomeMapController::instance().resetForTesting();
  }
  void settle() {
    for (int i = 0; i < 10; ++i) {
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // The enabled flags of add, move here, undo, delete, cancel and done.
  std::vector<bool> enabled() const {
    std::vector<bool> flags;
    for (DrawPanelButton* button : overlay->panel()->grid()->buttons()) flags.push_back(button->options().enabled);
    return flags;
  }
  // The numbers follow the order given above, from 0 for add to 5 for done; at() throws for an
  // index outside the grid.
  DrawPanelButton* button(int i) const { return overlay->panel()->grid()->buttons().at(static_cast<std::size_t>(i)); }

  TrackDrawOverlay* overlay = nullptr;
};

TEST_F(TrackDrawPanelTest, EmptyWithoutASketchAndButtonsFollowTheSketch) {
  EXPECT_FALSE(overlay->isVisible());
  EXPECT_EQ(overlay->panel(), nullptr);
  TrackSketcher& sketcher = TrackSketcher::instance();
  sketcher.start();
  settle();
  ASSERT_NE(overlay->panel(), nullptr);
  EXPECT_TRUE(overlay->crosshair()->isVisible());
  EXPECT_EQ(overlay->panel()->count()->text(), "0 points");
  EXPECT_EQ(overlay->panel()->hint()->text(), "Move the map so the crosshair is on the next point, then add it.");
  EXPECT_EQ(enabled(), (std::vector<bool>{true, false, false, false, true, false}));
  grabTo(&window, "track_draw_panel_empty");

  button(0)->press();
  settle();
  EXPECT_EQ(overlay->panel()->count()->text(), "1 point");
  EXPECT_EQ(overlay->panel()->hint()->text(),
            "Point 1 selected. Move the map and use Move here, or drag the point on the map.");
  // The new point is selected at once, which turns on move, undo and delete. Done stays off until
  // there are two points.
  EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true, true, false}));
  homeMapCamera().setCameraTarget(common::GeoPoint{46.1, 7.1});
  button(0)->press();
  settle();
  EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true, true, true}));
  EXPECT_TRUE(button(5)->options().primary);
  EXPECT_TRUE(button(3)->options().destructive);
  grabTo(&window, "track_draw_panel_normal");

  // Without a map centre the add and move buttons are off.
  homeMapCamera().setCameraTarget(std::nullopt);
  // The marker has no part in the sketch; it changes the map items so that the panel is refreshed
  // after the camera target was set.
  homeMapItems().putMarker(MapMarker{.id = "poke"});
  settle();
  EXPECT_EQ(enabled(), (std::vector<bool>{false, false, true, true, true, true}));
  // This centre is not a point of the sketch, so the check at the end can tell a move to the last
  // point from a camera left where it was.
  homeMapCamera().setCameraTarget(common::GeoPoint{46.2, 7.2});
  homeMapItems().removeMarker("poke");
  settle();

  button(5)->press();
  // Saving runs on after the press, and the sketch goes away when it is done.
  EXPECT_TRUE(orvane::testing::runLoopUntil([] { return !TrackSketcher::instance().sketch(); }));
  settle();
  EXPECT_FALSE(overlay->isVisible());
  const auto& tracks = user_data::trackIndex().tracks();
  ASSERT_EQ(tracks.size(), 1u);
  EXPECT_EQ(tracks.front().title, "Drawn track");
  EXPECT_EQ(tracks.front().source, "Drawn");
  // The camera goes to the last point.
  const auto& move = homeMapCamera().pendingCameraMove();
  ASSERT_TRUE(move && move->target);
  EXPECT_EQ(*move->target, (common::GeoPoint{46.1, 7.1}));
}

TEST_F(TrackDrawPanelTest, WhileSavingEveryButtonIsOffAndDoneSpins) {
  // Two points would allow done, so it is the saving flag that turns the button off here.
  TrackSketch saving{.points = {{{46, 7}}, {{46.1, 7}}}, .selectedIndex = 1, .saving = true};
  TrackDrawPanel panel(saving, &window);
  for (DrawPanelButton* b : panel.grid()->buttons()) EXPECT_FALSE(b->options().enabled) << b->objectName().toStdString();
  EXPECT_TRUE(panel.grid()->buttons().back()->options().busy);
}

TEST_F(TrackDrawPanelTest, TheGridHasSixColumnsFrom560Units) {
  TrackDrawPanel panel(TrackSketch{}, &window);
  panel.show();
  DrawPanelButtonGrid* grid = panel.grid();
  grid->resize(559, grid->heightForWidth(559));
  // Two rows of 52 with a gap of 8 make 112, and the second row starts at 52 + 8 = 60.
  EXPECT_EQ(grid->heightForWidth(559), 2 * 52 + 8);
  EXPECT_EQ(grid->buttons()[3]->y(), 60);
  EXPECT_EQ(grid->buttons()[3]->x(), 0);
  grid->resize(560, grid->heightForWidth(560));
  EXPECT_EQ(grid->heightForWidth(560), 52);
  EXPECT_EQ(grid->buttons()[5]->y(), 0);
  // The 40 are five gaps of 8 between six columns: 520 / 6 is 86.67, and one more gap gives 94.67.
  EXPECT_EQ(grid->buttons()[1]->x(), 95);  // (560 - 40) / 6 + 8, rounded
}

}  // namespace
}  // namespace orvane::map
