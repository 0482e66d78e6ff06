#include "aerospace/corridors/aircraft_corridor_drawing.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QThreadPool>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/backend/ports.h"
#include "common/format/core/color_ramps.h"
#include "common/widgets/view_test_support.h"
#include "platform/core/microtask_queue.h"
#include "support/log_capture.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/home_map_camera/home_map_camera_state.h"

namespace orvane::aerospace {
namespace {

using common::GeoPoint;

CorridorPath pathAt(double latitude, double altitudeFeet) {
  return {{{latitude, 8.0}, altitudeFeet}, {{latitude, 8.5}, altitudeFeet}};
}

CorridorList threeCorridors() {
  auto list = std::make_shared<std::vector<AircraftCorridor>>();
  list->push_back({{pathAt(47.0, 5000)}});
  list->push_back({{pathAt(47.2, 26000), pathAt(47.3, 27000)}});
  list->push_back({{pathAt(47.4, 36000)}});
  return list;
}

QImage pngImage(const std::string& bytes) {
  return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "PNG");
}

// The layer and the home map's overlay model with a staff user signed in,
// and computations that record what they were given: a line per drawn
// corridor (its id names the corridor and the selection), an anchor at each
// drawn corridor's first point.
class AircraftCorridorDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset();
    account.emplace(common::backendUserDataPort, [this](common::BackendUserDataPort& port) {
      port.signedInUser = [this] { return user; };
    });
    layer.computations.computeGeometry = [this](const CorridorDrawInput& input) {
      std::lock_guard lock(mutex);
      inputs.push_back(input);
      CorridorGeometry geometry;
      for (std::size_t i = 0; i < input.drawPaths.size(); ++i) {
        geometry.drawPaths.push_back(input.drawPaths[i]);
        if (input.drawPaths[i].empty()) {
          geometry.anchors.push_back(std::nullopt);
          continue;
        }
        const CorridorPoint& first = input.drawPaths[i].front().front();
        geometry.polylines.push_back({"aircraft_corridors_" + std::to_string(i) + "_0_line_sel" +
                                          std::to_string(input.selectedIndex),
                                      {first.point},
                                      corridorColour(first.altitudeFeet),
                                      2,
                                      0});
        geometry.anchors.push_back(CorridorLabelAnchor{first.point, first.altitudeFeet});
      }
      return geometry;
    };
    layer.computations.computeLabelAnchors = [](const std::vector<std::vector<CorridorPath>>& paths,
                                                GeoPoint observer) {
      CorridorAnchors anchors;
      for (const auto& drawn : paths) {
        if (drawn.empty()) {
          anchors.push_back(std::nullopt);
        } else {
          anchors.push_back(CorridorLabelAnchor{observer, drawn.front().front().altitudeFeet});
        }
      }
      return anchors;
    };
    layer.computations.placeMarkers = [](const CorridorAnchors& anchors, double zoom, int) {
      std::vector<std::optional<GeoPoint>> points;
      for (const auto& anchor : anchors) {
        if (anchor) {
          points.push_back(GeoPoint{anchor->point.latitude + zoom, anchor->point.longitude});
        } else {
          points.push_back(std::nullopt);
        }
      }
      return points;
    };
  }
  void TearDown() override {
    settle();
    reset();
    account.reset();
  }

  void reset() {
    layer.resetForTesting();
    controller.resetForTesting();
    user_data::homeMapCameraState().cameraPinPoint.setValue(std::nullopt);
    platform::drainMicrotasks();
  }

  // Runs the loop until the redraws in flight and their background work end.
  void settle() {
    for (int round = 0; round < 8; ++round) {
      QThreadPool::globalInstance()->waitForDone(2000);
      QCoreApplication::processEvents();
      platform::drainMicrotasks();
    }
  }

  void showLayer(CorridorList list) {
    layer.setCorridors(std::move(list));
    layer.addHolder(this);
    layer.setSwitchedOn(true);
    settle();
  }

  std::vector<std::string> lineIds() const {
    std::vector<std::string> ids;
    const auto owner = controller.items().overlayShapes().find(kCorridorOverlayOwner);
    if (owner == controller.items().overlayShapes().end()) return ids;
    for (const auto& line : owner->second.polylines) ids.push_back(line.id);
    return ids;
  }

  std::vector<std::string> markerIds() const {
    std::vector<std::string> ids;
    for (const auto& [id, marker] : controller.items().markers()) ids.push_back(id);
    return ids;
  }

  std::size_t geometryRuns() {
    std::lock_guard lock(mutex);
    return inputs.size();
  }

  AircraftCorridorLayer& layer = AircraftCorridorLayer::instance();
  map::HomeMapController& controller = map::HomeMapController::instance();
  std::optional<common::SignedInUser> user = common::SignedInUser{"u1", "r:token", 30};
  std::optional<orvane::testing::ScopedPortFill<common::BackendUserDataPort>> account;
  std::mutex mutex;
  std::vector<CorridorDrawInput> inputs;
};

TEST_F(AircraftCorridorDrawingTest, ColoursAndStyleKeysFollowTheirRules) {
  struct Case {
    double feet;
    double rampFeet;
  };
  const Case cases[] = {{0, 5000}, {9999, 5000}, {10000, 17000}, {23999, 17000}, {24000, 27000},
                        {29999, 27000}, {30000, 35000}, {45000, 35000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.feet);
    EXPECT_EQ(corridorColour(c.feet), common::pickAltitudeColor(c.rampFeet));
  }
  EXPECT_EQ(corridorStyleKey({CorridorAltitudeBand::nearGround, CorridorAltitudeBand::lowerAirspace,
                              CorridorAltitudeBand::upperAirspace, CorridorAltitudeBand::cruise},
                             false, 0),
            "1,2,3,4_false_0");
  EXPECT_EQ(corridorStyleKey({CorridorAltitudeBand::cruise, CorridorAltitudeBand::nearGround}, true, 2), "1,4_true_2");
  EXPECT_EQ(corridorStyleKey({}, false, 1), "_false_1");
}

TEST_F(AircraftCorridorDrawingTest, DrawsEveryCorridorWithANumberedMarker) {
  showLayer(threeCorridors());

  ASSERT_EQ(geometryRuns(), 1u);
  EXPECT_EQ(inputs[0].drawPaths.size(), 3u);
  EXPECT_EQ(inputs[0].drawPaths[1].size(), 2u) << "a corridor with two paths gives both";
  EXPECT_EQ(lineIds(), (std::vector<std::string>{"aircraft_corridors_0_0_line_sel-1",
                                                 "aircraft_corridors_1_0_line_sel-1",
                                                 "aircraft_corridors_2_0_line_sel-1"}));
  ASSERT_EQ(markerIds(), (std::vector<std::string>{"aircraft_corridors_marker_0", "aircraft_corridors_marker_1",
                                                   "aircraft_corridors_marker_2"}));
  const map::MapMarker& second = controller.items().markers().at("aircraft_corridors_marker_1");
  EXPECT_EQ(second.position, (GeoPoint{47.2, 8.0})) << "without a zoom the marker stands at its anchor";
  EXPECT_EQ(second.pixelRatio, 2);
  EXPECT_EQ(second.width, 44);
  EXPECT_EQ(second.height, 44);
  EXPECT_EQ(second.anchorX, 0.5);
  EXPECT_EQ(second.anchorY, 0.5);
  EXPECT_EQ(second.drawingOrder, 5);
  EXPECT_FALSE(second.draggable);
  EXPECT_EQ(pngImage(second.bitmap).size(), QSize(88, 88));
}

TEST_F(AircraftCorridorDrawingTest, WithASelectionOnlyTheSelectedCorridorIsComputed) {
  showLayer(threeCorridors());
  int told = -2;
  layer.selectionListener = [&told](int index) { told = index; };

  // A tap on the second marker selects its corridor.
  controller.items().markers().at("aircraft_corridors_marker_1").onTap();
  settle();
  EXPECT_EQ(told, 1);
  EXPECT_EQ(layer.selectedIndex(), 1);
  ASSERT_EQ(geometryRuns(), 2u);
  EXPECT_TRUE(inputs[1].drawPaths[0].empty());
  EXPECT_EQ(inputs[1].drawPaths[1].size(), 2u);
  EXPECT_TRUE(inputs[1].drawPaths[2].empty());
  EXPECT_EQ(inputs[1].selectedIndex, 1);
  EXPECT_EQ(lineIds(), (std::vector<std::string>{"aircraft_corridors_1_0_line_sel1"}));
  EXPECT_EQ(markerIds(), (std::vector<std::string>{"aircraft_corridors_marker_1"}));

  // Back to no selection: the cached geometry is drawn without computing again.
  layer.selectCorridor(-1);
  settle();
  EXPECT_EQ(geometryRuns(), 2u);
  EXPECT_EQ(lineIds().size(), 3u);
  EXPECT_EQ(markerIds().size(), 3u);
}

TEST_F(AircraftCorridorDrawingTest, AnUnchangedLayerIsNotRedrawn) {
  showLayer(threeCorridors());
  const std::int64_t generation = layer.generation;
  orvane::testing::runTask(redrawAircraftCorridors(layer));
  EXPECT_EQ(layer.generation, generation);

  // The same corridors in a new list are a new result.
  layer.setCorridors(std::make_shared<std::vector<AircraftCorridor>>(*layer.corridors()));
  settle();
  EXPECT_GT(layer.generation, generation);
  EXPECT_EQ(geometryRuns(), 2u);
}

TEST_F(AircraftCorridorDrawingTest, TheCameraPinAndTheZoomPlaceTheMarkers) {
  showLayer(threeCorridors());
  user_data::homeMapCameraState().cameraPinPoint.setValue(GeoPoint{46.0, 7.0});
  settle();
  EXPECT_EQ(controller.items().markers().at("aircraft_corridors_marker_2").position, (GeoPoint{46.0, 7.0}));

  controller.camera().setCameraZoom(9);
  settle();
  EXPECT_EQ(controller.items().markers().at("aircraft_corridors_marker_2").position, (GeoPoint{55.0, 7.0}));
  EXPECT_EQ(geometryRuns(), 1u) << "the geometry does not depend on the pin or the zoom";
}

TEST_F(AircraftCorridorDrawingTest, SwitchingOffLosingTheHolderOrStaffToolsRemovesTheDrawing) {
  struct Case {
    const char* name;
    std::function<void()> hide;
  };
  const Case cases[] = {
      {"switched off", [this] { layer.setSwitchedOn(false); }},
      {"last holder gone", [this] { layer.removeHolder(this); }},
      {"not staff",
       [this] {
         user->level = 20;
         layer.setDisplay(true, 0);
       }},
      {"signed out",
       [this] {
         user.reset();
         layer.setDisplay(true, 1);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CorridorComputations computations = layer.computations;
    reset();
    layer.computations = computations;
    user = common::SignedInUser{"u1", "r:token", 30};
    showLayer(threeCorridors());
    ASSERT_EQ(markerIds().size(), 3u);
    c.hide();
    settle();
    EXPECT_TRUE(controller.items().overlayShapes().empty());
    EXPECT_TRUE(markerIds().empty());
    EXPECT_EQ(layer.lastDrawn.list, nullptr);
  }
}

TEST_F(AircraftCorridorDrawingTest, OfTwoQuickRedrawsOnlyTheLaterIsPublished) {
  layer.setCorridors(threeCorridors());
  layer.addHolder(this);
  std::vector<std::vector<std::string>> published;
  const auto listening = controller.addListener([&] {
    const auto owner = controller.items().overlayShapes().find(kCorridorOverlayOwner);
    if (owner == controller.items().overlayShapes().end()) return;
    std::vector<std::string> ids;
    for (const auto& line : owner->second.polylines) ids.push_back(line.id);
    published.push_back(ids);
  });
  layer.setSwitchedOn(true);
  layer.selectCorridor(2);
  settle();
  EXPECT_EQ(geometryRuns(), 2u) << "both were computed";
  ASSERT_EQ(published.size(), 1u);
  EXPECT_EQ(published[0], (std::vector<std::string>{"aircraft_corridors_2_0_line_sel2"}));
  EXPECT_EQ(markerIds(), (std::vector<std::string>{"aircraft_corridors_marker_2"}));
}

TEST_F(AircraftCorridorDrawingTest, AFailedDrawingIsLoggedKeepsTheShapesAndIsRetried) {
  showLayer(threeCorridors());
  orvane::testing::LogCapture log;
  layer.computations.computeLabelAnchors = {};
  user_data::homeMapCameraState().cameraPinPoint.setValue(GeoPoint{46.0, 7.0});
  settle();
  EXPECT_TRUE(log.contains("[aircraft corridors] Drawing failed: orvane::aerospace::CorridorDrawingUnavailable"));
  EXPECT_EQ(lineIds().size(), 3u) << "the shapes already drawn stay";
  EXPECT_EQ(layer.lastDrawn.list, nullptr) << "the next redraw starts afresh";

  const std::int64_t generation = layer.generation;
  orvane::testing::runTask(redrawAircraftCorridors(layer));
  EXPECT_GT(layer.generation, generation);
}

TEST_F(AircraftCorridorDrawingTest, TheIconShowsTheNumberInTheCorridorsColour) {
  const std::uint32_t colour = corridorColour(27000);
  const QImage plain = pngImage(orvane::testing::runTask(renderCorridorNumberIcon(colour, false, 7)));
  const QImage selected = pngImage(orvane::testing::runTask(renderCorridorNumberIcon(colour, true, 7)));
  ASSERT_EQ(plain.size(), QSize(88, 88));
  // The ring at radius 16 (32 pixels right of the centre) in the colour; 4
  // wide (8 pixels) when selected it covers 34 to 35 pixels out, 2.5 wide not.
  EXPECT_EQ(plain.pixelColor(76, 44).rgb(), QColor::fromRgba(colour).rgb());
  EXPECT_NE(plain.pixelColor(79, 44).rgb(), QColor::fromRgba(colour).rgb());
  EXPECT_EQ(selected.pixelColor(78, 44).rgb(), QColor::fromRgba(colour).rgb());
  EXPECT_EQ(plain.pixelColor(44, 20).rgb(), QColor(0x17, 0x21, 0x2B).rgb()) << "the inner disc";
  EXPECT_EQ(plain.pixelColor(1, 1).alpha(), 0);

  // The number's height: from 100 on the text is smaller.
  const auto textHeight = [](const QImage& image) {
    int top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 20; x < 68; ++x) {
        const QColor pixel = image.pixelColor(x, y);
        if (pixel.red() > 200 && pixel.green() > 200 && pixel.blue() > 200) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
      }
    }
    return bottom - top;
  };
  const QImage hundred = pngImage(orvane::testing::runTask(renderCorridorNumberIcon(colour, false, 100)));
  const int small = textHeight(hundred);
  const int large = textHeight(pngImage(orvane::testing::runTask(renderCorridorNumberIcon(colour, false, 99))));
  EXPECT_GT(small, 10);
  EXPECT_LT(small * 10, large * 8) << small << " vs " << large;

  // The three side by side on the map's dark ground, to look at.
  QImage sheet(3 * 88, 88, QImage::Format_ARGB32);
  sheet.fill(QColor(0x2B, 0x33, 0x50));
  QPainter painter(&sheet);
  painter.drawImage(0, 0, plain);
  painter.drawImage(88, 0, selected);
  painter.drawImage(176, 0, hundred);
  painter.end();
  EXPECT_TRUE(sheet.save(common::testing::snapshotDir() + "/aircraft_corridor_marker_icons.png"));
}

TEST_F(AircraftCorridorDrawingTest, IconsAreSharedAndTheCacheIsClearedWhenFull) {
  showLayer(threeCorridors());
  EXPECT_EQ(layer.iconCache.size(), 3u);
  const std::string key = std::to_string(corridorColour(36000)) + "_false_3";
  ASSERT_TRUE(layer.iconCache.contains(key));
  const auto shared = layer.iconCache.at(key);
  auto again = orvane::testing::runTask(buildCorridorMarker(layer, 2, {{1, 2}, 36000}, layer.generation, {3, 4}));
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(layer.iconCache.at(key), shared) << "an icon once rendered is reused";

  for (int i = 0; i < 125; ++i) layer.iconCache["filler" + std::to_string(i)] = std::make_shared<SharedCorridorIcon>();
  ASSERT_EQ(layer.iconCache.size(), 128u);
  orvane::testing::runTask(buildCorridorMarker(layer, 2, {{1, 2}, 36000}, layer.generation, {3, 4}));
  EXPECT_EQ(layer.iconCache.size(), 128u) << "a cached key does not clear";
  orvane::testing::runTask(buildCorridorMarker(layer, 5, {{1, 2}, 36000}, layer.generation, {3, 4}));
  EXPECT_EQ(layer.iconCache.size(), 1u);

  // A marker of an outdated redraw is not built.
  EXPECT_EQ(orvane::testing::runTask(buildCorridorMarker(layer, 0, {{1, 2}, 100}, layer.generation - 1, {3, 4})),
            std::nullopt);
}

}  // namespace
}  // namespace orvane::aerospace
