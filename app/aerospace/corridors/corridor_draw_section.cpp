/*
 * Makes the map's copy of one corridor section and decides whether it is shown, from the
 * controller's highlight flags and filters.
 */
#include "aerospace/corridors/corridor_draw_section.h"

#include "aerospace/corridors/aircraft_corridor_controller.h"
#include "aerospace/corridors/core/corridor_display_segments.h"

namespace orvane::aerospace {

CorridorDrawSection drawSection(const AircraftCorridorController& controller,
                                const std::shared_ptr<const CorridorResult>& corridor, std::size_t path,
                                std::size_t index, const CorridorSection& section) {
  CorridorSection copy = section;
  copy.observations.clear();
  bool highlighted = true;
  if (const CorridorHighlightFlags* flags = controller.highlightFlagsOf(corridor)) {
    highlighted = path < flags->size() && index < (*flags)[path].size() && (*flags)[path][index];
  }
  // The filters get the original section, because the copy has lost its observations and is moved
  // away in this same expression.
  return {std::move(copy), highlighted && sectionShownUnderFilters(controller.visibleBands(), section)};
}

}  // namespace orvane::aerospace
