/*
 * Fills the function table through which the corridor publisher reaches the geometry, label,
 * marker and section computations. Resetting the controller replaces its whole publisher, so the
 * table has to be installed again afterwards.
 */
#include "aerospace/corridors/aircraft_corridor_computations.h"

#include "aerospace/corridors/aircraft_corridor_controller.h"
#include "aerospace/corridors/core/corridor_geometry.h"
#include "aerospace/corridors/core/corridor_label_placement.h"
#include "aerospace/corridors/core/corridor_marker_declutter.h"
#include "aerospace/corridors/corridor_draw_section.h"

namespace orvane::aerospace {

void installCorridorComputations(AircraftCorridorController& controller) {
  // The assignment replaces the whole table, including entries set earlier.
  controller.publisher.computations = {
      .drawSection = &drawSection,
      .buildCorridorGeometry = [](const CorridorDrawRequest& request) { return buildCorridorGeometry(request); },
      .placeCorridorLabels =
          [](const std::vector<CorridorDrawPath>& drawPaths, common::GeoPoint observer) {
            // Packs the two arguments into the single request that the placement function takes.
            return placeCorridorLabels(CorridorLabelRequest{drawPaths, observer});
          },
      .declutterCorridorMarkers = [](const CorridorDeclutterRequest& request) { return declutterCorridorMarkers(request); },
  };
}

}  // namespace orvane::aerospace
