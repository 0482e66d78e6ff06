#pragma once

#include <QColor>
#include <QPixmap>

#include "planning/sky_events/core/sky_event_record.h"

namespace orvane::planning {

// The category colour of a record's kind.
QColor skyEventColour(SkyEventKind kind);

// The painted icon of a sky-event record, `size` logical pixels square, in
// its category's colour: Moon phases as lit discs (the quarters mirrored
// south of the equator, where the Moon is lit from the other side), eclipses
// as covered discs, seasons as the Sun over the horizon, apsides as the Moon
// near or far from the Earth, planets as a ringed disc, conjunctions as a
// pair, meteor showers as streaks, the Milky-Way kinds as an arch with the
// Moon, crescents as a thin crescent. Cached by kind, variant, size and
// colour, at most 128 pictures.
QPixmap skyEventIcon(const SkyEventRecord& record, int size, double latitude, double devicePixelRatio = 1.0);

// How many pictures the icon cache holds now.
int skyEventIconCacheSize();

}  // namespace orvane::planning
