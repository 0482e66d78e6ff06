/*
 * Gives a body the colour from its own entry, or the current palette's Moon colour when the entry
 * has none.
 */
#include "planning/planets/ui/night_sky_body_colour.h"

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"

namespace orvane::planning {

QColor nightSkyBodyColour(const NightSkyBody& body) {
  if (!body.colour) return common::toQColor(common::currentPalette().moon);
  return QColor(body.colour->red, body.colour->green, body.colour->blue);
}

}  // namespace orvane::planning
