
/*
 * Tests what happens to a tapped point: it is selected at once, or offered in a chooser together
 * with the map centre when it lies within 56 pixels of it. offerTapPointSelection reads the camera
 * of the shared HomeMapController and either sets selectedMapLocation or calls the chooser port.
 * Selection and controller are process-wide, so the tests reset what they touch before and after
 * use.
 */
#include <gtest/gtest.h>

#include "map/engines/ports.h"
#include "map/selection/home_selection.h"
#include "map/selection/ports.h"
#include "map/selection/tap_point_offer.h"
#include "map/state/home_map_controller.h"
#include "map/surface/home_map_selection.h"
#include "support/scoped_port_fill.h"

namespace orvane::map {
namespace {

class TapPointOfferTest : public ::testing::Test {
 protected:
  // Resetting on both sides protects a test from what ran earlier and later tests from this one.
  void SetUp() override { resetHomeSelectionForTesting(); }
  void TearDown() override { resetHomeSelectionForTesting(); }
};

TEST_F(TapPointOfferTest, ATappedPointAwayFromTheCentreIsSelectedAtOnceUnderItsName) {
  struct Case {
    std::string name;
    std::optional<std::string> selectedName;
  };
  // An empty name becomes an absent title, not an empty string.
  const Case cases[] = {{"", std::nullopt}, {"Kleine Scheidegg", std::string("Kleine Scheidegg")}};
  for (const Case& c : cases) {
    // Clears the previous case's selection, so the check below cannot pass on an old value.
    resetHomeSelectionForTesting();
    const common::GeoPoint point{46.585, 7.961};
    offerTapPointSelection(point, c.name);
    const auto& selected = selectedMapLocation().value();
    ASSERT_TRUE(selected) << c.name;
    EXPECT_EQ(selected->point, point) << c.name;
    EXPECT_EQ(selected->title, c.selectedName) << c.name;
  }
}

// A map view whose camera stands still at zoom 10 over `centre`.
class StillView : public MapEngineView {
 public:
  explicit StillView(common::GeoPoint centre) : centre_(centre) {}
  std::optional<common::GeoPoint> cameraTarget() const override { return centre_; }
  std::optional<double> cameraZoom() const override { return 10; }
  void moveCamera(const HomeMapCamera::CameraMove&) override {}
  // Gives no screen position, so the distance from the centre has to be worked out from the
  // camera's target and zoom.
  QCoro::Task<std::optional<common::PlanePoint>> screenPointForLatLng(common::GeoPoint) override {
    co_return std::nullopt;
  }
  void resetCameraOrientation() override {}

 private:
  common::GeoPoint centre_;
};

TEST_F(TapPointOfferTest, APointWithin56PixelsOfTheCentreGoesToTheChooserUnderItsTitle) {
  std::vector<std::vector<std::string>> chooserTitles;
  testing::ScopedPortFill<SelectionChooserPort> services(
      selectionChooserPort, [&](SelectionChooserPort& port) {
        // Distinct texts show that the titles went through the lookup; a request for another key
        // would show up as an empty title.
        port.messageText = [](const std::string& key) -> std::string {
          if (key == "hmap_selected_point") return "Punkt";
          if (key == "hmap_map_center") return "Kartenmitte";
          return "";
        };
        // Records the titles of each showing as its own list, so the number of showings is checked
        // along with the order of the candidates.
        port.showCandidateChooser = [&](std::vector<SelectionCandidate> candidates, std::string) {
          std::vector<std::string> titles;
          for (const SelectionCandidate& candidate : candidates) titles.push_back(candidate.title);
          chooserTitles.push_back(titles);
        };
      });
  const common::GeoPoint centre{0.5, 10};
  StillView view(centre);
  HomeMapController& controller = HomeMapController::instance();
  // The controller outlives this test while the view is a local passed by reference, so it has to
  // be detached again before the end.
  controller.camera().attachMapView(view);
  // As a view reports its camera.
  controller.camera().setCameraTarget(centre);
  controller.camera().setCameraZoom(10);
  // At zoom 10 a degree of longitude is 262144 / 360 world pixels.
  const double degreesPerPixel = 360.0 / 262144;
  struct Case {
    double pixelsEast;
    std::string name;
    std::vector<std::vector<std::string>> chooser;  // what the chooser showed, when it showed
  };
  const Case cases[] = {
      {40, "", {{"Punkt", "Kartenmitte"}}},
      {40, "Hut", {{"Hut", "Kartenmitte"}}},
      {70, "", {}},  // beyond 56 px: the point is selected at once
  };
  for (const Case& c : cases) {
    chooserTitles.clear();
    resetHomeSelectionForTesting();
    offerTapPointSelection({centre.latitude, centre.longitude + c.pixelsEast * degreesPerPixel}, c.name);
    EXPECT_EQ(chooserTitles, c.chooser) << c.pixelsEast << " " << c.name;
    // The two outcomes exclude each other: while the chooser is being offered nothing is selected
    // yet, and a direct selection shows no chooser.
    EXPECT_EQ(selectedMapLocation().value().has_value(), c.chooser.empty()) << c.pixelsEast << " " << c.name;
  }
  controller.camera().detachMapView(view);
  // Clears the camera target and zoom set above from the shared controller, so later tests do not
  // start with them.
  controller.resetForTesting();
}

}  // namespace
}  // namespace orvane::map
