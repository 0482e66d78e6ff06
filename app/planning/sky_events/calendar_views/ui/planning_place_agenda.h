#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <set>

#include "base/date_time.h"
#include "planning/sky_events/calendar_views/ui/day_agenda_view.h"

namespace orvane::planning {

// The day view of a place: its day rows from a sky-event builder of the
// place, opened on `wallClock` (a display-zone wall clock held as a
// device-local date-time), "now" read in the selected display zone.
DayAgendaView* makePlaceDayAgendaView(QWidget* parent, double latitude, double longitude,
                                      const base::DateTime& wallClock,
                                      std::optional<std::set<AgendaFilterKind>> filter,
                                      AgendaViewState::PlansOfDay plansOfDay,
                                      std::function<void(const DayRow& event)> onEventTap,
                                      std::function<void(const base::CalendarDate& day)> syncDayFromAgenda = {});

}  // namespace orvane::planning
