// The script calls of the Google page: their texts, the fan geometry and the
// vector JSON.
#include "map/engines/google_map_calls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

namespace orvane::map {
namespace {

TEST(GoogleMapCalls, TextsAreQuotedAndWholeRealsKeepTheirPoint) {
  // The apostrophe is escaped because it would otherwise end the script's string. The whole zoom
  // 11 is written as 11.0, and a missing style as the bare word null, not as quoted text.
  EXPECT_EQ(initGoogleMapCall("k'ey", {35.5, 139.25}, 11, "roadmap", std::nullopt),
            "initGoogleMap('k\\'ey', 35.5, 139.25, 11.0, 'roadmap', null)");
  EXPECT_EQ(initGoogleMapCall("k", {1, 2}, 3.5, "hybrid", std::string(R"([{"a":"b"}])")),
            R"(initGoogleMap('k', 1.0, 2.0, 3.5, 'hybrid', '[{"a":"b"}]'))");
  EXPECT_EQ(setMapStyleCall(std::nullopt), "setMapStyle(null)");
  EXPECT_EQ(setMapTypeCall("satellite"), "setMapType('satellite')");
  EXPECT_EQ(moveToCall({10, 20.25}), "moveTo(10.0, 20.25, null)");
  EXPECT_EQ(clearEphemerisLinesCall(), R"(setEphemerisLines(null, 0, 0, "[]"))");
}

TEST(GoogleMapCalls, TheFanIsOffWithoutPinOrFan) {
  const CameraFan fan{10, 20, 100};
  // Pin and fan are both required; if either is missing the call is the same fixed text that
  // switches the fan off.
  EXPECT_EQ(setFanCall(std::nullopt, 0, fan, "#ffffff"), "setFan(false,0,0,0,0,0,'')");
  EXPECT_EQ(setFanCall(common::GeoPoint{1, 2}, 0, std::nullopt, "#ffffff"), "setFan(false,0,0,0,0,0,'')");
  // The 30 passed beside the pin goes between the fan's first two values, so the order in the
  // script differs from that of the parameters.
  EXPECT_EQ(setFanCall(common::GeoPoint{1, 2}, 30, fan, "#00aa11"),
            "setFan(true, 1.0, 2.0, 10.0, 30.0, 20.0, 100.0, '#00aa11')");
}

TEST(CameraFanGeometry, HalfTheAngleOfViewAndALogarithmicLength) {
  // Both results are limited. At 1 mm the half angle atan(36 / 2) would be 86.8° but stops at 85°,
  // and the length stays at the 74 px it already has at 10 mm. Past 3000 mm the length no longer
  // grows, while the angle still narrows.
  const struct {
    double focal;
    double halfAngle;
    double length;
  } cases[] = {
      {10, 60.9453959009229, 74},              // 36 mm across at 10 mm: 2·atan(1.8) = 121.9°
      {3000, 0.3437705518714731, 250},                 // the narrowest lenses stop at 250 px
      {5000, 0.2062639151900622, 250},                  // longer lenses keep the 3000 mm length
      {1, 85, 74},                             // the full angle stops at 170°
  };
  for (const auto& c : cases) {
    const CameraFan fan = cameraFanGeometry(100, 30, c.focal, 36);
    EXPECT_NEAR(fan.halfAngleDeg, std::max(c.halfAngle, 0.15), 1e-6) << c.focal;
    EXPECT_NEAR(fan.lengthPx, c.length, 1e-9) << c.focal;
    EXPECT_DOUBLE_EQ(fan.screenDirectionDeg, 70) << "direction less the map bearing";
  }
}

TEST(CameraFanGeometry, TheDraggedHalfAngleGivesBackTheFocalLength) {
  // These lenses stay inside the limits, which the way back needs: once an angle has been cut to
  // the limit, its focal length cannot be recovered.
  for (double focal : {14.0, 35.0, 200.0}) {
    const CameraFan fan = cameraFanGeometry(0, 0, focal, 24);
    EXPECT_NEAR(focalForFanHalfAngle(fan.halfAngleDeg, 24), focal, 1e-9);
  }
  // 100° is cut to 85° first, giving 18 / tan 85° or about 1.57 mm; beyond 90° the tangent would
  // turn negative.
  EXPECT_NEAR(focalForFanHalfAngle(100, 36), 36 / (2 * std::tan(85 * M_PI / 180)), 1e-9) << "170° at most";
}

TEST(GoogleVectorsJson, KeysInOrderAndPointsThroughThePageDatum) {
  // Colours hold alpha in the top byte. 0x80FF0000 is split into #ff0000 and an opacity of 128 /
  // 255, about 0.5; the polygon's fill has alpha 0 and so opacity 0.
  const MapPolyline line{.id = "l", .points = {{1, 2}}, .colour = 0x80FF0000u, .width = 2.5, .drawingOrder = 3};
  const MapPolygon shape{.id = "p",
                         .outerRing = {{3, 4}},
                         .strokeColour = 0xFF00FF00u,
                         .strokeWidth = 1,
                         .fillColour = 0x000000FFu,
                         .drawingOrder = 1,
                         .holes = {{{5, 6}}}};
  // Moving latitudes by 10 makes a skipped conversion visible: the line's 1 must arrive as 11 and
  // the hole's 5 as 15.
  const PagePoint shifted = [](common::GeoPoint p) { return common::GeoPoint{p.latitude + 10, p.longitude}; };
  // ordered_json keeps the keys as written; the plain json type sorts them and would hide a
  // changed order.
  const auto json = nlohmann::ordered_json::parse(googleVectorsJson({line}, {shape}, shifted));
  EXPECT_EQ(json.begin().key(), "polylines");
  std::vector<std::string> lineKeys, shapeKeys;
  for (const auto& [key, value] : json["polylines"][0].items()) lineKeys.push_back(key);
  for (const auto& [key, value] : json["polygons"][0].items()) shapeKeys.push_back(key);
  EXPECT_EQ(lineKeys, (std::vector<std::string>{"id", "width", "zIndex", "color", "opacity", "points"}));
  EXPECT_EQ(shapeKeys, (std::vector<std::string>{"id", "strokeWidth", "zIndex", "strokeColor", "strokeOpacity",
                                                  "fillColor", "fillOpacity", "holes", "points"}));
  EXPECT_EQ(json["polylines"][0]["color"], "#ff0000");
  EXPECT_NEAR(json["polylines"][0]["opacity"].get<double>(), 128 / 255.0, 1e-12);
  EXPECT_EQ(json["polylines"][0]["points"][0]["lat"], 11.0);
  EXPECT_EQ(json["polygons"][0]["holes"][0][0]["lat"], 15.0);
  EXPECT_EQ(json["polygons"][0]["fillOpacity"], 0.0);
  EXPECT_EQ(nlohmann::json::parse(googlePolygonsJson({shape}, shifted)).size(), 1u);
}

TEST(GoogleMarkerCalls, TheAnchorAndTheDragHandleGoInPixels) {
  MapMarker pin{.id = "home_map_pin_camera", .position = {1, 2}, .bitmap = "png", .width = 48, .height = 56,
                .anchorX = 0.5, .anchorY = 1.0, .draggable = true, .drawingOrder = 1000};
  // The anchor is a fraction of the size and is sent in pixels: 0.5 · 48 = 24 and 1.0 · 56 = 56.
  // The last three numbers are zero for the marker below, which cannot be dragged.
  EXPECT_EQ(addGoogleMarkerCall(pin, {1, 2}, "data:x"),
            "addMarker('home_map_pin_camera', 1.0, 2.0, '', 'data:x', 48.0, 56.0, 24.0, 56.0, 1000, true, 0.0, "
            "-21.28, 20.64)");
  // Size and anchor are left out here, and the call then has 24 by 32 pixels anchored at the
  // bottom centre, 12 and 32.
  MapMarker quoted{.id = "it's\\", .position = {1, 2}, .drawingOrder = 4};
  quoted.title = "T";
  EXPECT_EQ(addGoogleMarkerCall(quoted, {1, 2}, "data:x"),
            "addMarker('it\\'s\\\\', 1.0, 2.0, 'T', 'data:x', 24.0, 32.0, 12.0, 32.0, 4, false, 0.0, 0.0, 0.0)")
      << "a quote gets a backslash, a backslash arrives doubled";
  // The line break must reach the script as a backslash and an n, since a real one would break its
  // quoted string.
  quoted.snippet = "500 m · 45°";
  EXPECT_EQ(addGoogleMarkerCall(quoted, {1, 2}, "data:x"),
            "addMarker('it\\'s\\\\', 1.0, 2.0, 'T\\n500 m · 45°', 'data:x', 24.0, 32.0, 12.0, 32.0, 4, false, 0.0, "
            "0.0, 0.0)")
      << "the snippet goes on a second line of the hover text";
  EXPECT_EQ(moveGoogleMarkerCall("a", {1, 2}), "moveMarker('a', 1.0, 2.0)");
  EXPECT_EQ(removeGoogleMarkerCall("a"), "removeMarker('a')");
}

TEST(GoogleCameraCalls, ZoomsAreLimitedToThePagesRange) {
  // The last argument chooses animateTo over moveTo. Zooms are held between 0 and 21, so 25
  // becomes 21 and -3 below becomes 0, while a missing zoom is passed on as null.
  EXPECT_EQ(googleCameraCall({1, 2}, 25, true), "animateTo(1.0, 2.0, 21.0)");
  EXPECT_EQ(googleCameraCall({1, 2}, std::nullopt, false), "moveTo(1.0, 2.0, null)");
  EXPECT_EQ(setGoogleZoomCall(-3), "setZoom(0.0)");
  EXPECT_EQ(setZoomAroundCall(12.5, common::GeoPoint{3, 4}, true), "setZoomAround(12.5, 3.0, 4.0, true)");
  // Without a point to zoom around, both coordinates are null.
  EXPECT_EQ(setZoomAroundCall(30, std::nullopt, false), "setZoomAround(21.0, null, null, false)");
}

TEST(GoogleTileOverlayCalls, TemplateMaximumZoomAndOpacity) {
  EXPECT_EQ(addTileOverlayCall("ov", "https://t/{z}/{x}/{y}.png", 0, 0.75, 3),
            "addTileOverlay('ov', 'https://t/{z}/{x}/{y}.png', 0, 0.75, 3)");
  // Opacity is cut to 1.0, but a negative last argument passes unchanged.
  EXPECT_EQ(addFetchTileOverlayCall("ov", 1.5, -2), "addFetchTileOverlay('ov', 1.0, -2)");
}

}  // namespace
}  // namespace orvane::map
