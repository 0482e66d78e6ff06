#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "aerospace/corridors/core/corridor_draw_request.h"
#include "aerospace/corridors/core/corridor_geometry.h"
#include "aerospace/corridors/core/corridor_marker_declutter.h"
#include "aerospace/corridors/core/corridor_records.h"
#include "common/geo/geo_point.h"
#include "map/overlays/core/map_shapes.h"

namespace orvane::aerospace {

class AircraftCorridorController;
using CorridorResultRef = std::shared_ptr<const CorridorResult>;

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
