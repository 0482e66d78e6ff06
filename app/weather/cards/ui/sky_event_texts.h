#pragma once

#include <QColor>
#include <QString>
#include <optional>

#include "base/date_time.h"
#include "common/context/day_event.h"
#include "common/widgets/cards/next_event_caption.h"

class QWidget;

namespace orvane::common::inline context {
class SkyBodyPositions;
class SunEventTimeline;
}  // namespace orvane::common::inline context

namespace orvane::weather {

using common::DayEvent;
using common::EventType;
using common::NextEventCaption;

// The short and the full name of an event type in the cards messages above
// `view` ("--" for a type without a name).
QString eventTypeShortLabel(const QWidget* view, EventType type);
QString eventTypeLabel(const QWidget* view, EventType type);

// The colour of an event's time in the sky cards: the Sun's and the Moon's
// rises and sets in their own warm and blue tones, other events in the
// light grey of the dark themes (the text colour on a light theme).
QColor eventTimeColour(const QWidget* view, EventType type);

// The caption of one event seen at `now` (both display-zone wall clocks): the
// time until it and its name ("2h 5m until sunset", the time set off) when it
// is at least a minute away, else its name alone; first letter upper-cased.
NextEventCaption eventCaptionFor(const QWidget* view, const DayEvent& event, const base::DateTime& now);

// The captions of the Sun and Moon card and of the Milky Way card: the first
// event of the timeline's day events (night events) at or after the planning
// time of day on the timeline's date; none when none is left.
std::optional<NextEventCaption> nextSunMoonEvent(const QWidget* view, const common::SkyBodyPositions& positions,
                                                 const common::SunEventTimeline& timeline);
std::optional<NextEventCaption> nextMilkyWayEvent(const QWidget* view, const common::SkyBodyPositions& positions,
                                                  const common::SunEventTimeline& timeline);

// The instant an event's display-zone wall clock means, for the planning time.
base::DateTime eventInstant(const DayEvent& event);

}  // namespace orvane::weather
