#pragma once

#include <QColor>

#include "planning/planets/core/night_sky_body.h"

namespace orvane::planning {

// The body's colour; the palette's Moon colour for the Moon.
QColor nightSkyBodyColour(const NightSkyBody& body);

}  // namespace orvane::planning
