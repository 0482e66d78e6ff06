/*
 * Registers the builder of the track tool's view. The track id is read from the page's slot when
 * the view is built; no id becomes an empty string.
 */
#include "root/startup/map_to_planning.h"

#include <QWidget>

#include "map/selection/ui/tracks/track_embed_view.h"
#include "planning/ephemeris/ephemeris_slots.h"
#include "planning/ephemeris/ephemeris_tool_views.h"

namespace orvane::root {

void connectMapToPlanning() {
  planning::ephemerisToolView(planning::EmbedKind::track) = [](const planning::EmbedArguments&, QWidget* parent) {
    return new map::TrackEmbedView(planning::EphemerisSlots::instance().trackEmbedId.value().value_or(""), parent);
  };
}

}  // namespace orvane::root
