/*
 * Follows a tide selection to the markers on the home map: tideStationMarkersFor turns a group
 * into an ordered list, and updateTideStationMarkers places the markers, loads their pictures,
 * focuses the map and removes markers left from the run before. Between runs the overlay remembers
 * the placed ids, the focused point and the decoded pictures, so several tests call run repeatedly
 * and compare. Map controller and overlay state are shared by the process and are reset around
 * each test.
 */
#include "map/state/home_map_controller.h"
#include "planning/ephemeris/tides/tide_station_markers.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "planning/ephemeris/ports.h"
#include "planning/ephemeris/tides/tide_marker_overlay.h"
#include "support/log_capture.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

TideMapPoint station(const std::string& id, double lat = 47.6, double lng = -122.3) {
  return {id, "Station " + id, lat, lng};
}

// `chosen` becomes the focus whether or not `nearby` holds it. With `taps` null the group has no
// tap handler; otherwise the vector must outlive the group, since the handler keeps the pointer.
std::shared_ptr<const TideMapGroup> stations(const std::string& chosen, std::vector<std::string> nearby,
                                                 std::vector<std::string>* taps = nullptr) {
  auto selection = std::make_shared<TideMapGroup>();
  selection->kind = TideMapKind::station;
  selection->focus = station(chosen);
  for (const std::string& id : nearby) selection->points.push_back(station(id, 47 + nearby.size() * 0.01));
  if (taps) selection->onPointTap = [taps](const std::string& id) { taps->push_back(id); };
  return selection;
}

std::shared_ptr<const TideMapGroup> modelPoint() {
  auto selection = std::make_shared<TideMapGroup>();
  selection->kind = TideMapKind::model;
  selection->focus = {"model", "Marine model", 36.6, -121.9};
  return selection;
}

std::vector<std::string> mapIds() {
  std::vector<std::string> ids;
  for (const auto& [id, marker] : map::homeMapItems().markers()) ids.push_back(id);
  return ids;
}

// Points at the map's own marker and not at a copy, so look it up again after a run that may have
// replaced it. Null when no marker has the id.
const map::MapMarker* placedMarker(const std::string& id) {
  for (const auto& [key, marker] : map::homeMapItems().markers()) {
    if (key == id) return &marker;
  }
  return nullptr;
}

class TideStationMarkersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    map::HomeMapController::instance().resetForTesting();
    resetTideMarkerOverlayForTesting();
    tideMarkerOverlayState().focusPoint = [this](const TideMapPoint& point) { focused.push_back(point.key); };
  }
  void TearDown() override {
    resetTideMarkerOverlayForTesting();
    map::HomeMapController::instance().resetForTesting();
  }
  void run(std::shared_ptr<const TideMapGroup> selection) {
    testing::runTask(updateTideStationMarkers(std::move(selection)));
  }

  std::vector<std::string> focused;
  std::optional<double> ratio;
  // Supplies the pixel ratio for the pictures. The lambda reads `ratio` when it is called, so a
  // test can change it before a run; an empty one means the view has none to give.
  testing::ScopedPortFill<EphemerisPageHooks> hooks{ephemerisPageHooksPort, [this](EphemerisPageHooks& h) {
    h.viewPixelRatio = [this] { return ratio; };
  }};
};

TEST_F(TideStationMarkersTest, StationsAreListedInOrderWithTheChosenOneSelected) {
  struct Case {
    const char* name;
    std::shared_ptr<const TideMapGroup> selection;
    std::vector<std::string> ids;
    std::vector<int> zIndices;
    std::vector<bool> tappable;
  };
  std::vector<std::string> sink;
  // The chosen marker lies one step above the others, 891 over 890, takes the selected picture and
  // has no tap handler. The sink is here just to give the station groups a handler; nothing is
  // tapped.
  const Case cases[] = {
      {"chosen among the nearby", stations("b", {"a", "b", "c"}, &sink),
       {"tide_station_a", "tide_station_b", "tide_station_c"}, {890, 891, 890}, {true, false, true}},
      // The chosen station missing from the list is still shown, after the others.
      {"chosen not nearby", stations("z", {"a", "b"}, &sink),
       {"tide_station_a", "tide_station_b", "tide_station_z"}, {890, 890, 891}, {true, true, false}},
      {"model point", modelPoint(), {"tide_model_point"}, {891}, {false}},
  };
  for (const Case& c : cases) {
    const std::vector<TideStationMarker> markers = tideStationMarkersFor(*c.selection);
    ASSERT_EQ(markers.size(), c.ids.size()) << c.name;
    for (std::size_t i = 0; i < markers.size(); ++i) {
      EXPECT_EQ(markers[i].markerId, c.ids[i]) << c.name;
      EXPECT_EQ(markers[i].zIndex, c.zIndices[i]) << c.name;
      EXPECT_EQ(markers[i].imageKey, c.zIndices[i] == 891 ? "marker_tide_station_selected" : "marker_tide_station")
          << c.name;
      EXPECT_EQ(static_cast<bool>(markers[i].onTap), c.tappable[i]) << c.name;
    }
  }
}

TEST_F(TideStationMarkersTest, TappingAnotherStationChoosesItAndTheChosenOneDoesNothing) {
  std::vector<std::string> taps;
  run(stations("b", {"a", "b"}, &taps));
  const map::MapMarker* other = placedMarker("tide_station_a");
  const map::MapMarker* chosen = placedMarker("tide_station_b");
  ASSERT_TRUE(other && chosen);
  EXPECT_FALSE(static_cast<bool>(chosen->onTap));
  // The handler passes on the station's own id, a, and not the marker id tide_station_a.
  other->onTap();
  EXPECT_EQ(taps, std::vector<std::string>{"a"});
}

TEST_F(TideStationMarkersTest, MarkersArePlacedWithTheirPicturesAndSwitchingToTheModelRemovesTheStations) {
  // A marker the overlay did not place has to survive the three runs: the overlay may remove just
  // the ids it keeps in markerIds.
  map::homeMapItems().putMarker({.id = "someone_else"});
  run(stations("b", {"a", "b"}));
  EXPECT_EQ(mapIds(), (std::vector<std::string>{"someone_else", "tide_station_a", "tide_station_b"}));
  const map::MapMarker& placed = *placedMarker("tide_station_b");
  EXPECT_EQ(placed.title, "Station b");
  // An anchor of one half both ways centres the 28 × 28 picture on the station.
  EXPECT_EQ(placed.width, 28);
  EXPECT_EQ(placed.height, 28);
  EXPECT_EQ(placed.anchorX, 0.5);
  EXPECT_EQ(placed.anchorY, 0.5);
  EXPECT_EQ(placed.drawingOrder, 891);
  EXPECT_FALSE(placed.bitmap.empty());

  run(modelPoint());
  EXPECT_EQ(mapIds(), (std::vector<std::string>{"someone_else", "tide_model_point"}));
  EXPECT_EQ(tideMarkerOverlayState().markerIds, std::set<std::string>{"tide_model_point"});

  run(nullptr);
  EXPECT_EQ(mapIds(), std::vector<std::string>{"someone_else"});
  EXPECT_TRUE(tideMarkerOverlayState().markerIds.empty());
}

TEST_F(TideStationMarkersTest, TheMapIsFocusedOnlyWhenAnotherPointIsChosen) {
  run(stations("a", {"a", "b"}));
  run(stations("a", {"a", "b", "c"}));
  run(stations("b", {"a", "b"}));
  EXPECT_EQ(focused, (std::vector<std::string>{"a", "b"}));
  // Without a selection the focus is forgotten: the same station focuses again.
  run(nullptr);
  run(stations("b", {"b"}));
  EXPECT_EQ(focused, (std::vector<std::string>{"a", "b", "b"}));
}

TEST_F(TideStationMarkersTest, PicturesAreDecodedForThePixelRatioAndCachedUnderIt) {
  struct Case {
    std::optional<double> viewRatio;
    int width;
    const char* suffix;
  };
  // The picture is 28 wide on the map, so it is decoded at 28 × 2.0 = 56 pixels, and at 28 × 3.0 =
  // 84 when the view gives no ratio and 3 is used.
  for (const Case& c : {Case{2.0, 56, "|2.00"}, Case{std::nullopt, 84, "|3.00"}}) {
    // Empties the cache, or the pictures of the ratio before would be counted too. The focus hook
    // is set again after the reset, as in SetUp.
    resetTideMarkerOverlayForTesting();
    tideMarkerOverlayState().focusPoint = [](const TideMapPoint&) {};
    ratio = c.viewRatio;
    run(stations("b", {"a", "b"}));
    const TideMarkerOverlayState& state = tideMarkerOverlayState();
    // Two stations with one of them chosen need two pictures, the plain and the selected.
    ASSERT_EQ(state.pictureCache.size(), 2u);
    for (const auto& [key, bytes] : state.pictureCache) {
      EXPECT_TRUE(key.ends_with(c.suffix)) << key;
      const QImage image = QImage::fromData(QByteArray::fromStdString(bytes), "PNG");
      EXPECT_EQ(image.width(), c.width) << key;
    }
    EXPECT_EQ(placedMarker("tide_station_a")->pixelRatio,
              c.viewRatio.value_or(3.0));
  }
  EXPECT_EQ(tideMarkerCacheKey("marker_tide_station", 2), "marker_tide_station|2.00");
}

TEST_F(TideStationMarkersTest, AMissingPictureIsLoggedAndItsMarkerPlacedWithoutOne) {
  tideMarkerOverlayState().assetRoot = "/nonexistent/";
  testing::LogCapture log;
  run(stations("b", {"a", "b"}));
  EXPECT_TRUE(log.contains("tide overlay: marker marker_tide_station failed to load: "));
  EXPECT_TRUE(log.contains("tide overlay: marker marker_tide_station_selected failed to load: "));
  const map::MapMarker* placed = placedMarker("tide_station_a");
  ASSERT_NE(placed, nullptr);
  EXPECT_TRUE(placed->bitmap.empty());
  // A failure leaves nothing in the cache, which is what lets the next run load the picture.
  EXPECT_TRUE(tideMarkerOverlayState().pictureCache.empty());

  // The next run tries again, and finds the pictures once they are there.
  tideMarkerOverlayState().assetRoot = ":/";
  run(stations("b", {"a", "b"}));
  EXPECT_FALSE(placedMarker("tide_station_a")->bitmap.empty());
}

TEST_F(TideStationMarkersTest, OnlyTheLastStartedRunChangesTheMap) {
  // A QCoro task starts with the call, so this run is the older one although it is finished last.
  // Once the model's run has begun, it must leave the map alone.
  QCoro::Task<> older = updateTideStationMarkers(stations("a", {"a", "b"}));
  run(modelPoint());
  testing::runTask(std::move(older));
  EXPECT_EQ(mapIds(), std::vector<std::string>{"tide_model_point"});
}

TEST_F(TideStationMarkersTest, TheOverlayFollowsTheSelectionOnceInstalled) {
  installTideMarkerOverlay();
  installTideMarkerOverlay();  // a second call adds no second listener
  map::tideMapGroup().setValue(stations("a", {"a"}));
  // setValue does not wait for the update, so the test lets the event loop run until the markers
  // change.
  EXPECT_TRUE(QTest::qWaitFor([] { return !mapIds().empty(); }, 30000));
  EXPECT_EQ(mapIds(), std::vector<std::string>{"tide_station_a"});
  map::tideMapGroup().setValue(nullptr);
  EXPECT_TRUE(QTest::qWaitFor([] { return mapIds().empty(); }, 30000));
  EXPECT_TRUE(mapIds().empty());
  EXPECT_EQ(focused, std::vector<std::string>{"a"});
}

}  // namespace
}  // namespace orvane::planning
