#pragma once

#include <QColor>
#include <optional>
#include <string>

#include "planning/sky_events/calendar_views/ui/day_row_card.h"
#include "planning/sky_events/core/day_row.h"

class QWidget;

namespace orvane::planning {

// How day rows look in the calendar's cards, read for a view (its messages,
// formats and the ephemeris settings in force).

// The row's colour: Sun, Moon, twilight, blue and golden colours by event
// type, #EEEEEE for other types, the category's colour for a calendar event.
QColor dayRowColour(const DayRow& row);
// The Material icon name of a Sun, Moon or interval row's type.
std::string dayRowIconName(EventType type);
// The title (the event type's label, or the record's title), with the first
// letter upper-cased in English.
std::string dayRowTitle(const DayRow& row, const QWidget* context);
// The subtitle: directions and altitudes of the Sun, the Moon and the core;
// for an interval of the twilight band table its Sun altitudes ("Sun ∠-6° →
// ∠0°"); none where the row has none.
std::optional<std::string> dayRowSubtitle(const DayRow& row, const QWidget* context);
// The time on the right: the row's time, or an interval's start and end
// joined by "–", with seconds when the "eventSeconds" setting is 1.
std::string dayRowTimeText(const DayRow& row, const QWidget* context);
// The Sun altitudes (degrees) a twilight interval runs between; none for a
// type outside the table.
std::optional<std::pair<double, double>> twilightBandOf(EventType type);

// Everything a DayRowCard shows of the row.
DayRowCardContent dayRowCardContent(const DayRow& row, const QWidget* context);

}  // namespace orvane::planning
