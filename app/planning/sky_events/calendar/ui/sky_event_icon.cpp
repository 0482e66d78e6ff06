/*
 * Forwards colour and icon requests to the event glyph code; each icon comes from a temporary
 * EventGlyph whose picture outlives it in the shared cache.
 */
#include "planning/sky_events/calendar/ui/sky_event_icon.h"

#include "planning/sky_events/calendar/ui/event_glyph.h"

namespace orvane::planning {

QColor skyEventColour(SkyEventKind kind) { return categoryColourOfKind(kind); }

QPixmap skyEventIcon(const SkyEventRecord& record, int size, double latitude, double devicePixelRatio) {
  return EventGlyph(record, size, latitude).pixmap(devicePixelRatio);
}

int skyEventIconCacheSize() { return EventGlyph::cacheSize(); }

}  // namespace orvane::planning
