/*
 * Builds the day view of one place by wiring a sky-event builder for its coordinates into the
 * view's configuration. The view asks the event source for a day, which starts a coroutine that
 * awaits the builder's rows; the caller's filter, plans and handlers are passed through.
 */
#include "planning/sky_events/calendar_views/ui/planning_place_agenda.h"

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "planning/sky_events/sky_event_builder.h"

namespace orvane::planning {

namespace {
// The builder is copied into the coroutine so that the rows arrive even if
// the view that asked is gone by then.
QCoro::Task<std::vector<DayRow>> rowsOf(SkyEventBuilder builder, base::CalendarDate day) {
  co_return co_await builder.dayRows(DayRowDate{day.year, day.month, day.day});
}
}  // namespace

DayAgendaView* makePlaceDayAgendaView(QWidget* parent, double latitude, double longitude,
                                      const base::DateTime& wallClock,
                                      std::optional<std::set<AgendaFilterKind>> filter,
                                      AgendaViewState::PlansOfDay plansOfDay,
                                      std::function<void(const DayRow& event)> onEventTap,
                                      std::function<void(const base::CalendarDate& day)> syncDayFromAgenda) {
  const SkyEventBuilder builder(latitude, longitude);
  DayAgendaConfig config;
  // Captures the builder by value, because the source is called after this function has returned
  // and its local builder is gone.
  config.eventSource = [builder](base::CalendarDate day) { return rowsOf(builder, day); };
  config.plansOfDay = std::move(plansOfDay);
  config.initialDate = base::WallClock::of(wallClock);
  config.onEventTap = std::move(onEventTap);
  config.agendaFilter = std::move(filter);
  config.syncDayFromAgenda = std::move(syncDayFromAgenda);
  // Read afresh at each call, so the result follows the clock and the zone selected at that
  // moment.
  config.now = [] { return platform::toSelectedTimeZone(base::DateTime::now()).wallClock(); };
  return new DayAgendaView(std::move(config), parent);
}

}  // namespace orvane::planning
