// The home map's pass overlay: the focused pass's labelled marker and its
// place as the map's selection.
#include "aerospace/station_transits/station_pass_overlay.h"

#include <gtest/gtest.h>

#include <QImage>

#include "aerospace/station_transits/station_pass_map_focus.h"
#include "map/selection/home_selection.h"
#include "map/state/home_map_controller.h"

namespace orvane::aerospace {
namespace {

// The overlay, the focused pass, the map's items and its selection talk through process-wide
// objects. The fixture clears them before and after each test, and the tests then drive the
// overlay only by setting the focus and the shown flag, and read back the marker and the
// selection.
class StationPassOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override {
    reset();
    // `reset` does not touch the hosted flag, which constructing an overlay sets, so it is lowered
    // separately here.
    stationPassesMapHosted() = false;
  }
  static void reset() {
    clearStationPassOnMap();
    map::HomeMapController::instance().resetForTesting();
    map::resetHomeSelectionForTesting();
  }
  // Both values have to be present before a marker is drawn; the pass is set first so that it is
  // already there when the flag rises. `minute` varies the pass time, which makes two focuses with
  // the same name different.
  static void focus(const std::string& name, int minute, double latitude, double longitude) {
    focusedStationPass().setValue(
        FocusedStationPass{name, base::DateTime::utc(2024, 5, 1, 20, minute), latitude, longitude});
    stationPassShownOnMap().setValue(true);
  }
  // The pointer leads into the map's own marker container, so it has to be fetched again after a
  // change that may replace or remove the marker.
  static const map::MapMarker* marker() {
    const auto& markers = map::homeMapItems().markers();
    return markers.contains(kStationPassMarkerId) ? &markers.at(kStationPassMarkerId) : nullptr;
  }
  static bool locationSelected() { return map::selectedMapLocation().value().has_value(); }
};

TEST_F(StationPassOverlayTest, DrawsReplacesAndClearsTheFocusedPass) {
  stationPassesMapHosted() = false;
  StationPassOverlay overlay(map::HomeMapController::instance().items());
  EXPECT_TRUE(stationPassesMapHosted()) << "the overlay makes the passes page map-hosted";
  EXPECT_EQ(marker(), nullptr);

  // A focused pass while the map does not show one draws nothing.
  focusedStationPass().setValue(FocusedStationPass{"ISS", base::DateTime::utc(2024, 5, 1, 20), 48.2, 11.5});
  EXPECT_EQ(marker(), nullptr);

  map::selectMapLocation({47, 8}, "Somewhere");
  ASSERT_TRUE(locationSelected());
  stationPassShownOnMap().setValue(true);
  const map::MapMarker* drawn = marker();
  ASSERT_NE(drawn, nullptr);
  EXPECT_DOUBLE_EQ(drawn->position.latitude, 48.2);
  EXPECT_DOUBLE_EQ(drawn->position.longitude, 11.5);
  EXPECT_EQ(drawn->title, "ISS");
  const QImage image = QImage::fromData(QByteArray::fromStdString(drawn->bitmap), "PNG");
  ASSERT_FALSE(image.isNull()) << "the marker carries its painted label";
  EXPECT_GT(drawn->width, drawn->height) << "the name stands beside the ring";
  EXPECT_DOUBLE_EQ(drawn->anchorY, 0.5) << "the ring's centre sits on the point";
  EXPECT_FALSE(locationSelected()) << "the pass is the map's selection now";

  // The same pass again leaves a selection made after it alone.
  map::selectMapLocation({47, 8}, "Somewhere");
  // The flag has to go down and up again, because setting it to the value it already has would
  // change nothing.
  stationPassShownOnMap().setValue(false);
  stationPassShownOnMap().setValue(true);
  EXPECT_FALSE(locationSelected()) << "leaving and re-entering the map makes it the selection again";
  map::selectMapLocation({47, 8}, "Somewhere");
  focusedStationPass().setValue(FocusedStationPass{"ISS", base::DateTime::utc(2024, 5, 1, 20), 48.2, 11.5});
  EXPECT_TRUE(locationSelected()) << "an unchanged pass is no new selection";

  // Another pass takes the one marker's place.
  focus("CSS", 40, -10.5, 120.25);
  drawn = marker();
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->title, "CSS");
  EXPECT_DOUBLE_EQ(drawn->position.latitude, -10.5);
  EXPECT_DOUBLE_EQ(drawn->position.longitude, 120.25);
  EXPECT_FALSE(locationSelected());
  EXPECT_EQ(map::homeMapItems().markers().size(), 1u) << "one marker, moved";

  // Clearing removes it; the map's own state outlives the overlay's record.
  clearStationPassOnMap();
  EXPECT_EQ(marker(), nullptr);
  focus("ISS", 10, 1, 2);
  ASSERT_NE(marker(), nullptr);
  // This empties the map without the overlay hearing of it. The overlay still regards the pass as
  // drawn, and repeating an equal focus causes no redraw, so only the explicit refresh restores
  // the marker.
  map::HomeMapController::instance().resetForTesting();
  focus("ISS", 10, 1, 2);
  EXPECT_EQ(marker(), nullptr) << "nothing changed: no notification";
  overlay.refreshStationPassOverlay();
  EXPECT_NE(marker(), nullptr) << "a refresh puts back a marker the map lost";

  // Only the focus going away also clears it.
  focusedStationPass().setValue(std::nullopt);
  EXPECT_EQ(marker(), nullptr);
}

}  // namespace
}  // namespace orvane::aerospace
