/*
 * Looks up the markers around a tapped point and checks which are found, in what order, and what
 * their actions do. A test fills a Layers value, fill() connects the map port to it, and
 * markersAtTap reads zoom and markers through that port. The port functions hold a reference, so
 * changing Layers between two calls changes the next result; Layers must outlive the fill.
 */
#include "user_data/markers/markers_at_tap.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/scoped_port_fill.h"
#include "user_data/markers/ports.h"

namespace orvane::user_data {
namespace {

constexpr double kZoom = 15;

// Moves a longitude east by screen pixels at kZoom. The world is 256 * 2^15 = 8388608 pixels wide
// there, so 5 pixels are about 0.000215 degrees; negative values go west.
double eastBy(double longitude, double pixels) { return longitude + pixels * 360.0 / (256.0 * std::pow(2.0, kZoom)); }

struct Layers {
  std::optional<double> zoom = kZoom;
  std::optional<std::vector<SharedTapMarker>> shared;
  std::optional<std::vector<LocalTapMarker>> local;
  bool both = false;
  std::vector<std::string> focused;
};

testing::ScopedPortFill<MarkerTapMapPort> fill(Layers& layers) {
  return testing::ScopedPortFill<MarkerTapMapPort>(markerTapMapPort, [&layers](MarkerTapMapPort& port) {
    port.currentCameraZoom = [&layers] { return layers.zoom; };
    port.sharedMarkers = [&layers] { return layers.shared; };
    port.localMarkers = [&layers] { return layers.local; };
    port.showBothMarkerCopies = [&layers] { return layers.both; };
    port.focusSharedMarker = [&layers](const std::string& id) { layers.focused.push_back("shared " + id); };
    port.focusLocalMarker = [&layers](const std::string& sid) { layers.focused.push_back("local " + sid); };
  });
}

std::vector<std::string> ids(const std::vector<MapTapCandidate>& candidates) {
  std::vector<std::string> out;
  for (const MapTapCandidate& c : candidates) out.push_back(c.id);
  return out;
}

TEST(MarkersAtTap, SharedAndLocalMarkersInTheListOrder) {
  Layers layers;
  // OBJ2 lies 40 pixels from the tap and is not found; the other markers of both layers lie within
  // 5.
  layers.shared = std::vector<SharedTapMarker>{
      {.objectId = "OBJ1", .title = "Published", .latitude = 10, .longitude = eastBy(20, 5), .height = 12.0},
      {.objectId = "OBJ2", .title = "Far", .latitude = 10, .longitude = eastBy(20, 40)},
      {.objectId = "OBJ3", .title = "Rated", .latitude = 10, .longitude = 20, .ratings = {4}},
  };
  // mine1 names OBJ1 in uploadedServer with spaces around it and still counts as its own copy.
  layers.local = std::vector<LocalTapMarker>{
      {.sid = "mine1", .title = "Own copy", .latitude = 10, .longitude = 20,
       .data = {{"uploadedServer", " OBJ1 "}, {"height", 30}}},
      {.sid = "mine2", .title = "Tower", .latitude = 10, .longitude = eastBy(20, -3), .data = {{"height", 12}}},
      {.sid = "mine3", .title = "Plain", .latitude = 10, .longitude = eastBy(20, 2), .data = nlohmann::json::object()},
  };
  // The fill needs a name: as an unnamed temporary it would end with this statement.
  const auto _ = fill(layers);
  const std::vector<MapTapCandidate> found = markersAtTap(10, 20);
  // The published own marker shows once, as its shared copy; equal heights put the local one first.
  EXPECT_EQ(ids(found), (std::vector<std::string>{"OBJ3", "mine2", "OBJ1", "mine3"}));
  found[1].action();
  found[0].action();
  EXPECT_EQ(layers.focused, (std::vector<std::string>{"local mine2", "shared OBJ3"}));

  layers.both = true;
  // With both copies shown, mine1 joins in; its height of 30 places it before mine2 with 12, but
  // after the rated OBJ3.
  EXPECT_EQ(ids(markersAtTap(10, 20)), (std::vector<std::string>{"OBJ3", "mine1", "mine2", "OBJ1", "mine3"}));
}

TEST(MarkersAtTap, NothingWithoutAZoomOrWithoutLayers) {
  Layers layers;
  layers.local = std::vector<LocalTapMarker>{{.sid = "mine", .latitude = 10, .longitude = 20}};
  const auto _ = fill(layers);
  EXPECT_EQ(ids(markersAtTap(10, 20)), std::vector<std::string>{"mine"});
  layers.zoom.reset();
  EXPECT_TRUE(markersAtTap(10, 20).empty()) << "before the map has a zoom";
  // The zoom is set again so that the missing layers alone explain the empty result.
  layers.zoom = kZoom;
  layers.local.reset();
  EXPECT_TRUE(markersAtTap(10, 20).empty());
}

}  // namespace
}  // namespace orvane::user_data
