#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/geo/geo_box.h"

namespace orvane::common::inline terrain {

// Building areas are user-drawn groups of building outlines with heights. The
// building-area store owns the full records; these are the fields that the
// box queries and outline readers work with.

// A point of an outline: [latitude, longitude] in degrees.
using OutlinePoint = std::array<double, 2>;

// Where an outline's height came from.
enum class BuildingHeightSource { osmHeight, osmLevels, fallback, user, mlEstimate, landmarkList };

// What kind of building an outline is; its members belong to the building-area store.
enum class BuildingKind : int;

// One building outline of an area.
struct BuildingOutline {
  std::string id;
  std::vector<OutlinePoint> outlinePoints;
  std::optional<std::vector<OutlinePoint>> editedPoints;  // used in place of outlinePoints when present
  double height = 0;                                      // metres
  BuildingHeightSource heightSource = BuildingHeightSource::fallback;
  bool excluded = false;
  std::optional<std::string> name;
  std::optional<BuildingKind> kind;
  std::optional<int> floors;
  double eastOffset = 0;   // metres
  double northOffset = 0;  // metres
  double rotation = 0;     // degrees
  bool operator==(const BuildingOutline&) const = default;
};

enum class BuildingAreaStatus { approved, draft, pending };

// A building area: its outlines, review status and upload state.
struct BuildingArea {
  std::string id;
  std::string name{};  // empty for the drafts pool
  BuildingAreaStatus status = BuildingAreaStatus::draft;
  bool dirty = false;                         // changed locally and not yet uploaded
  bool reviewPending = false;                 // uploaded changes wait for a review
  std::optional<std::string> serverObjectId;  // the backend object, once uploaded
  std::vector<BuildingOutline> outlines;
  bool operator==(const BuildingArea&) const = default;
};

// A building of an Overpass answer: its outline in way order, the height in
// metres and the number of levels, each when tagged.
struct OsmBuildingFootprint {
  std::vector<OutlinePoint> outlinePoints;
  std::optional<double> height;
  std::optional<double> levels;
};

// The area-weighted centroid of a ring (computed relative to its first point),
// or the mean of the points for a ring without area; none for no points.
std::optional<OutlinePoint> polygonCentroid(std::span<const OutlinePoint> points);

// The outline's points on the ground: its edited points when it has them,
// else its outline points, moved by the east and north offsets (metres) and
// turned by the rotation (degrees, clockwise) about their centroid.
std::vector<OutlinePoint> placedOutlinePoints(const BuildingOutline& outline);

// The box of the placed points of the area's outlines that are not excluded;
// none when there are no such points.
std::optional<GeoBox> buildingAreaOutlineBox(const BuildingArea& area);

}  // namespace orvane::common::terrain
