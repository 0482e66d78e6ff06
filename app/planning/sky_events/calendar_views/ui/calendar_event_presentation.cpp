/*
 * Supplies the callbacks through which the calendar view shows its own sky event records. One
 * groups a month's records by day key into icon painters, the other builds cards for the state's
 * current events on one day. Both find a record's day through the same helper, so cells and cards
 * agree on the date.
 */
#include "planning/sky_events/calendar_views/ui/calendar_event_presentation.h"

#include "planning/sky_events/calendar/astro_calendar_state.h"
#include "planning/sky_events/calendar_views/ports.h"
#include "planning/sky_events/calendar_views/ui/day_row_card.h"
#include "planning/sky_events/calendar_views/ui/day_row_presentation.h"
#include "planning/sky_events/core/sky_event_day_rows.h"
#include "planning/sky_events/sky_event_builder.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

// The environment's clock decides the day when one is set; otherwise the record's wall clock in
// the selected zone does. The time of day is dropped so that the result compares with a grid date.
base::CalendarDate dayOf(const AstroCalendarState& state, const SkyEventRecord& record) {
  const base::DateTime wall = state.environment().eventWallClock
                                  ? state.environment().eventWallClock(record)
                                  : [&] {
                                      const base::WallClock w = selectedZoneWallClockMs(record);
                                      return base::DateTime::local(w.year, w.month, w.day);
                                    }();
  return {wall.year(), wall.month(), wall.day()};
}

}  // namespace

CalendarEventPresentation calendarEventPresentation() {
  CalendarEventPresentation presentation;
  presentation.cellIcons = [](AstroCalendarState& state, const base::CalendarDate& month) {
    std::map<std::int64_t, std::vector<CellIconPainter>> icons;
    const SharedSkyEventList events = state.eventsOfMonth(month);
    if (!events) return icons;
    const double latitude = state.latitude();
    for (const SkyEventRecord& record : *events) {
      auto& day = icons[dayOf(state, record).dayKey()];
      // A day takes its first three records in list order: of five on one day, the last two get no
      // painter.
      if (day.size() >= 3) continue;
      const QColor colour = QColor::fromRgb(skyEventCategoryColour(skyEventCategoryOf(record.kind)));
      // The painter runs after this call has returned, so it holds copies of the record, latitude
      // and colour. Without an icon function in the port, a dot in the category colour stands in,
      // 8 across for a size of 12.
      day.push_back([record, latitude, colour](QPainter& painter, const QRectF& box, double size) {
        const auto& port = calendarRecordPresentationPort.get();
        if (port.paintIcon) {
          port.paintIcon(painter, box, record, size, latitude);
          return;
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(box.center(), size / 3.0, size / 3.0);
      });
    }
    return icons;
  };
  presentation.dayCards = [](AstroCalendarState& state, const base::CalendarDate& day, QWidget* parent) {
    std::vector<QWidget*> cards;
    const SharedSkyEventList events = state.events();
    if (!events) return cards;
    const base::WallClock highlight = base::WallClock::of(state.selectedDateTime());
    const QColor accent = platform::ui::Theme::of(parent).colors().accent;
    for (const SkyEventRecord& record : *events) {
      if (dayOf(state, record) != day) continue;
      const DayRow row = calendarEventRow(record, {state.latitude(), state.longitude(), currentEphemerisZone()});
      // The click handler keeps this pointer, so the state has to outlive the card.
      AstroCalendarState* target = &state;
      auto* card = new DayRowCard(dayRowCardContent(row, parent), highlight, accent,
                                  [target, record] { target->pickEvent(record); }, parent);
      cards.push_back(card);
    }
    return cards;
  };
  return presentation;
}

}  // namespace orvane::planning
