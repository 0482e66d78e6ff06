#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "aerospace/corridors/core/corridor_records.h"
#include "common/geo/geo_point.h"
#include "map/overlays/core/map_shapes.h"

namespace orvane::aerospace {

class AircraftCorridorController;
using CorridorResultRef = std::shared_ptr<const CorridorResult>;

// A section as drawn (a copy without observations) and whether it is shown.
using CorridorDrawSection = std::pair<CorridorSection, bool>;

// What is drawn of one displayed corridor: per effective path, its sections.
struct CorridorDrawPath {
  int index = 0;  // position in the displayed corridors
  std::vector<std::vector<CorridorDrawSection>> polylines{};
};

// The geometry's input: one draw path per displayed corridor, in order, and
// the selected index (−1 for none).
struct CorridorDrawRequest {
  std::vector<CorridorDrawPath> drawPaths{};
  int selectedIndex = -1;
};

// The drawn form of the corridors: band polygons and centre lines, the
// default label of each draw path (none for a corridor without one) and the
// draw paths the labels are placed again from.
struct CorridorGeometry {
  std::vector<map::MapPolyline> polylines{};
  std::vector<map::MapPolygon> polygons{};
  std::vector<std::optional<CorridorSection>> labels{};
  std::vector<CorridorDrawPath> drawPaths{};
};

// The marker points' input: a label per displayed corridor, the map zoom and
// the index placed first.
struct CorridorDeclutterRequest {
  std::vector<std::optional<CorridorSection>> points{};
  double zoom = 0;
  int preferredIndex = -1;
};

// The computations the publisher runs, installed by the corridor layer. All
// but drawSection run in background workers on copies, so they must be pure.
// While one is needed and empty, the drawing fails with
// CorridorDrawingUnavailable.
struct CorridorComputations {
  // The drawn copy of section `section` (path `path`, position `index`) of a
  // displayed corridor and whether it is shown (filters and highlight flags).
  std::function<CorridorDrawSection(const AircraftCorridorController& controller, const CorridorResultRef& corridor,
                                    std::size_t path, std::size_t index, const CorridorSection& section)>
      drawSection{};
  std::function<CorridorGeometry(const CorridorDrawRequest& request)> buildCorridorGeometry{};
  // The labels for an observer at the camera pin.
  std::function<std::vector<std::optional<CorridorSection>>(const std::vector<CorridorDrawPath>& drawPaths,
                                                            common::GeoPoint observer)>
      placeCorridorLabels{};
  // Marker points spread so that they do not cover each other; one per label.
  std::function<std::vector<std::optional<common::GeoPoint>>(const CorridorDeclutterRequest& request)>
      declutterCorridorMarkers{};
};

// A computation of the corridor drawing that nothing installed.
class CorridorDrawingUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace orvane::aerospace
