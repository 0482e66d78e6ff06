/*
 * Tests the capture zone drawn for a selected map item: a circle made from a width, or the lines
 * and areas of loaded geometry. showCaptureZone runs detached, and the fixture's port records each
 * geometry request and holds it until the test completes it, so the test decides when an answer
 * arrives. Results are read back from the overlay shapes under one owner key and from
 * currentCaptureCircle(). This state is shared by the process, so the fixture resets it around the
 * tests.
 */
#include "map/state/home_map_controller.h"
#include "map/surface/capture_zone.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "common/geo/geodesy.h"
#include "map/surface/core/capture_zone_shapes.h"
#include "map/surface/home_map_selection.h"
#include "map/surface/ports.h"
#include "platform/core/async.h"
#include "support/log_capture.h"
#include "support/scoped_port_fill.h"

namespace orvane::map {
namespace {

const common::GeoPoint kPosition{35.0, 139.0};

const CaptureGeometry kOutline{
    .lines = {{{35.0, 139.0}, {35.001, 139.001}}},
    .areas = {{.outerRing = {{35.0, 139.0}, {35.0, 139.002}, {35.002, 139.002}}, .holes = {}}},
};

// The geometry port answering each request from a completer the test settles.
class CaptureZoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HomeMapController::instance().resetForTesting();
    resetHomeMapSelectionForTesting();
  }
  void TearDown() override {
    clearCameraCaptureZone();
    HomeMapController::instance().resetForTesting();
  }

  // Returns null when nothing is drawn under the owner key. The pointer leads into the shared
  // shapes, so the tests fetch it afresh after a step that may change them.
  const HomeMapItems::OverlayShapes* zone() const {
    const auto& shapes = homeMapItems().overlayShapes();
    const auto found = shapes.find(kCameraCaptureZoneOwner);
    return found == shapes.end() ? nullptr : &found->second;
  }

  struct Request {
    std::string text;
    std::string modelId;
    platform::Completer<std::optional<CaptureGeometry>> answer;
  };
  std::vector<Request> requests;
  // Declared after requests and so destroyed before it, as its lambda writes to that vector.
  orvane::testing::ScopedPortFill<CaptureGeometryPort> port{captureGeometryPort, [this](CaptureGeometryPort& p) {
    p.loadCaptureGeometry = [this](std::string text,
                                   std::string modelId) -> QCoro::Task<std::optional<CaptureGeometry>> {
      platform::Completer<std::optional<CaptureGeometry>> answer;
      // The stored copy shares its state with the completer awaited below, which lets the test
      // settle the request from outside.
      requests.push_back({text, modelId, answer});
      co_return co_await answer;
    };
  }};
};

TEST(CaptureZoneColour, FollowsTheIconFamilies) {
  // Many ids sit on either side of a limit between families: 12 and 13, 199 and 200, 215 and 216,
  // 220 and 221. Ids beyond the families, such as 500 and -1, get the grey 0xFF666666.
  const std::map<int, std::uint32_t> cases = {
      {0, 0xFFE8421F},   {5, 0xFF0071BC},   {12, 0xFF808000},  {13, 0xFF666666},  {99, 0xFF666666},
      {100, 0xFF0071BC}, {199, 0xFF0071BC}, {200, 0xFFFF9800}, {201, 0xFFFF9800}, {202, 0xFFC2185B},
      {215, 0xFFC2185B}, {216, 0xFFFF9800}, {220, 0xFFFF9800}, {221, 0xFFC2185B}, {250, 0xFFC2185B},
      {300, 0xFF00B7EB}, {400, 0xFF009245}, {499, 0xFF009245}, {500, 0xFF666666}, {-1, 0xFF666666},
  };
  for (const auto& [iconId, colour] : cases) EXPECT_EQ(captureZoneColour(iconId), colour) << iconId;
  // The fill keeps the RGB part and swaps the alpha FF for 29, which is 41 of 255 or about 16%.
  EXPECT_EQ(captureZoneFill(0xFFC2185B), 0x29C2185Bu);
}

TEST_F(CaptureZoneTest, AWidthWithoutGeometryDrawsACircleOfHalfTheWidth) {
  // With nothing to load the task has no answer to wait for, so the zone can be checked as soon as
  // runDetached returns.
  platform::runDetached(showCaptureZone(3, "", "um_a", "", kPosition, [] { return true; }, 120.0, "lm_a"));
  ASSERT_NE(zone(), nullptr);
  ASSERT_EQ(zone()->polygons.size(), 1u);
  EXPECT_TRUE(zone()->polylines.empty());
  const MapPolygon& circle = zone()->polygons[0];
  EXPECT_EQ(circle.id, "capture_lm_a_circle");
  EXPECT_EQ(circle.strokeColour, 0xFF009245u);
  EXPECT_EQ(circle.fillColour, 0x29009245u);
  EXPECT_EQ(circle.drawingOrder, 3);
  EXPECT_EQ(circle.labelPoint, kPosition);
  EXPECT_EQ(circle.labelValue, "60");
  ASSERT_EQ(circle.outerRing.size(), 65u) << "64 points, closed";
  EXPECT_EQ(circle.outerRing.front(), circle.outerRing.back());
  for (const auto& point : circle.outerRing) EXPECT_NEAR(common::distanceBetween(kPosition, point), 60, 1.0);
  ASSERT_TRUE(currentCaptureCircle());
  // Two ids are in play: the shape's id is built from lm_a, while the circle's owner, by which a
  // drag finds it, is um_a.
  EXPECT_EQ(currentCaptureCircle()->ownerId, "um_a");
  EXPECT_TRUE(requests.empty()) << "nothing to load without text or model";
}

TEST_F(CaptureZoneTest, NoWidthRemovesAnEarlierZone) {
  // Zero, absent, negative and NaN count as no width. NaN needs its own case because comparisons
  // with it are false, so a check such as width <= 0 would let it through.
  for (const std::optional<double> width : {std::optional<double>(0), std::optional<double>(),
                                            std::optional<double>(-5), std::optional<double>(NAN)}) {
    platform::runDetached(showCaptureZone(1, "", "um_a", "", kPosition, [] { return true; }, 40.0, "lm_a"));
    ASSERT_NE(zone(), nullptr);
    platform::runDetached(showCaptureZone(1, "", "um_b", "", kPosition, [] { return true; }, width, "lm_b"));
    EXPECT_EQ(zone(), nullptr);
    EXPECT_FALSE(currentCaptureCircle());
  }
}

TEST_F(CaptureZoneTest, AnItemNoLongerSelectedDrawsNothing) {
  platform::runDetached(showCaptureZone(1, "", "um_a", "", kPosition, [] { return false; }, 40.0, "lm_a"));
  EXPECT_EQ(zone(), nullptr);
}

TEST_F(CaptureZoneTest, AModelShowsNoCircleWhileItLoadsThenItsOutline) {
  // The model id is trimmed before the request. The width of 120 brings no circle, since a model
  // is to supply the shape.
  platform::runDetached(showCaptureZone(250, "", "um_a", " model-7 ", kPosition, [] { return true; }, 120.0, "lm_a"));
  EXPECT_EQ(zone(), nullptr);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].text, "");
  EXPECT_EQ(requests[0].modelId, "model-7");
  // Completing the answer resumes the waiting task, and the checks below rely on the outline being
  // drawn before this call returns.
  requests[0].answer.complete(kOutline);
  ASSERT_NE(zone(), nullptr);
  ASSERT_EQ(zone()->polylines.size(), 1u);
  EXPECT_EQ(zone()->polylines[0].id, "capture_lm_a_kml_polyline_0");
  EXPECT_EQ(zone()->polylines[0].colour, 0xFFC2185Bu);
  EXPECT_EQ(zone()->polylines[0].width, 2);
  EXPECT_EQ(zone()->polylines[0].drawingOrder, 3);
  ASSERT_EQ(zone()->polygons.size(), 1u);
  EXPECT_EQ(zone()->polygons[0].id, "capture_lm_a_kml_polygon_0");
  EXPECT_EQ(zone()->polygons[0].fillColour, 0x29C2185Bu);
  EXPECT_EQ(zone()->polygons[0].outerRing, kOutline.areas[0].outerRing);
}

TEST_F(CaptureZoneTest, GeometryReplacesTheCircleOfTheSameItem) {
  // A plan with a width and its own text: the text is the geometry, so no circle first.
  platform::runDetached(showCaptureZone(4, "<kml/>", "pm_p", "", kPosition, [] { return true; }, 50.0, "pm_p"));
  EXPECT_EQ(zone(), nullptr);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].text, "<kml/>");
  requests[0].answer.complete(kOutline);
  ASSERT_NE(zone(), nullptr);
  EXPECT_EQ(zone()->polygons[0].id, "capture_pm_p_kml_polygon_0");
  // A loaded outline is no circle, so nothing is kept that a drag could move.
  EXPECT_FALSE(currentCaptureCircle());
}

TEST_F(CaptureZoneTest, TheGeometryOfAnItemDeselectedMeanwhileIsNotDrawn) {
  std::string selected = "a";
  platform::runDetached(
      showCaptureZone(1, "", "um_a", "m-a", kPosition, [&] { return selected == "a"; }, std::nullopt, "lm_a"));
  selected = "b";
  platform::runDetached(showCaptureZone(1, "", "um_b", "", kPosition, [&] { return selected == "b"; }, 30.0, "lm_b"));
  // The answer for the first item arrives late. Its selection check now returns false, so the
  // circle of the second item has to stay.
  requests[0].answer.complete(kOutline);
  ASSERT_NE(zone(), nullptr);
  ASSERT_EQ(zone()->polygons.size(), 1u);
  EXPECT_EQ(zone()->polygons[0].id, "capture_lm_b_circle");
  EXPECT_EQ(currentCaptureCircle()->ownerId, "um_b");
}

TEST_F(CaptureZoneTest, ALoadThatFailsOrFindsNothingLeavesTheZoneAndLogs) {
  orvane::testing::LogCapture log;
  platform::runDetached(showCaptureZone(1, "", "um_a", "m-a", kPosition, [] { return true; }, std::nullopt, "lm_a"));
  // The error has to end in the log, as nobody awaits the detached task.
  requests[0].answer.completeError(std::make_exception_ptr(std::runtime_error("HTTP 404")));
  EXPECT_EQ(zone(), nullptr);
  EXPECT_TRUE(log.contains("Failed to load selected marker capture geometry: HTTP 404"));

  // This is the second load, hence requests[1]. Its text counts as geometry, so even when nothing
  // is found the width of 10 brings no circle.
  platform::runDetached(showCaptureZone(1, "<kml/>", "um_a", "", kPosition, [] { return true; }, 10.0, "lm_a"));
  requests[1].answer.complete(std::nullopt);
  EXPECT_EQ(zone(), nullptr);
}

TEST_F(CaptureZoneTest, TheCircleFollowsItsDraggedOwnerOnly) {
  platform::runDetached(showCaptureZone(1, "", "um_a", "", kPosition, [] { return true; }, 100.0, "lm_a"));
  // A copy, because the shapes behind the pointer are what a move changes.
  const HomeMapItems::OverlayShapes before = *zone();
  moveCaptureCircle("um_other", {36, 140});
  EXPECT_EQ(*zone(), before);
  const common::GeoPoint moved{35.01, 139.02};
  moveCaptureCircle("um_a", moved);
  const MapPolygon& circle = zone()->polygons.at(0);
  // The kept circle and the drawn polygon have to change together.
  EXPECT_EQ(currentCaptureCircle()->polygon, circle);
  EXPECT_EQ(circle.id, "capture_lm_a_circle");
  EXPECT_EQ(circle.labelPoint, moved);
  EXPECT_EQ(circle.labelValue, "50");
  // The ring is laid anew around the new centre with the old radius, half of 100.
  EXPECT_NEAR(common::distanceBetween(moved, circle.outerRing[0]), 50, 1.0);
}

}  // namespace
}  // namespace orvane::map
