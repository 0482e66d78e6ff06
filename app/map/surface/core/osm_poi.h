#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane::map {

// The OpenStreetMap features of the viewpoints layer; the order is the
// kinds' index.
enum class OsmPoiKind { viewpoint, observationTower, lighthouse, waterfall, arch };

// The kind's name as written: "viewpoint", "observationTower", ...
std::string_view osmPoiKindName(OsmPoiKind kind);

// One OpenStreetMap point of interest: its id (element type, "/", element id,
// "node/123"), kind, position (degrees), "name" and "name:zh" (trimmed, none
// when absent or empty) and the view direction it records (degrees 0..360,
// both ends set or neither).
struct OsmPoi {
  std::string id{};
  OsmPoiKind kind = OsmPoiKind::viewpoint;
  double latitude = 0;
  double longitude = 0;
  std::optional<std::string> name{};
  std::optional<std::string> nameZh{};
  std::optional<double> viewFrom{};
  std::optional<double> viewTo{};
  friend bool operator==(const OsmPoi&, const OsmPoi&) = default;

  bool hasDirection() const { return viewFrom && viewTo; }
};

}  // namespace orvane::map
