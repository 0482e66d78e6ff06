#pragma once

#include <QColor>
#include <QPixmap>

#include "planning/sky_events/core/sky_event_record.h"

namespace orvane::planning {

// The category colour of a record's kind.
QColor skyEventColour(SkyEventKind kind);

// The record's event glyph (EventGlyph), `size` logical pixels square, with
// the palette in force; the quarters are mirrored south of the equator.
QPixmap skyEventIcon(const SkyEventRecord& record, int size, double latitude, double devicePixelRatio = 1.0);

// How many pictures the glyph cache holds now.
int skyEventIconCacheSize();

}  // namespace orvane::planning
