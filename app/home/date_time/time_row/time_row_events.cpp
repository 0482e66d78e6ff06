/*
 * Finds the sky events around the shown time and moves the planning time from one to the next. A
 * jump takes the cached builder from eventsNowBuilder, lets adjacentSkyEvent load day after day of
 * rows, then sets the planning time, the panel's anchor and the toast from the row found. Times
 * are compared as wall-clock readings of the display zone and become an instant again just before
 * they are applied. The search suspends, so a jump checks that the panel and the view still exist
 * before it touches either.
 */
#include "home/date_time/time_row/time_row_events.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <exception>
#include <variant>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/planning_context.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/settings/ephemeris_settings.h"
#include "common/sky/core/event_type_labels.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "home/date_time/date_time_panel_state.h"
#include "home/date_time/strip/time_strip_operations.h"
#include "home/date_time/time_row/ui/event_toast.h"
#include "home/date_time/time_slider_state.h"
#include "home/menu/home_menu_actions.h"
#include "planning/sky_events/sky_event_titles.h"
#include "platform/core/log.h"
#include "platform/services/share_sheet.h"

namespace orvane::home {
namespace {

constexpr int kSearchDays = 60;
// 300 s in microseconds, the unit of micros() below.
constexpr std::int64_t kMomentMicroseconds = 300'000'000;

// Reads the clock fields as if they were UTC. The result serves to order and subtract readings of
// the same zone; it is not the real instant.
std::int64_t micros(const base::WallClock& time) { return time.asUtcMicroseconds(); }

// The day may run past either end of the month, and DateTime::utc is relied on to carry it: 31
// January with offset 1 passes day 32 and is read back as 1 February.
planning::DayRowDate dateOf(const base::WallClock& time, int dayOffset) {
  const base::DateTime day = base::DateTime::utc(time.year, time.month, time.day + dayOffset);
  return {day.year(), day.month(), day.day()};
}

}  // namespace

planning::SkyEventBuilder& eventsNowBuilder(TimeRowEventState& events) {
  const common::SkyBodyPositions& positions = common::PlanningContext::instance().skyBodyPositions();
  const std::int64_t revision = common::EphemerisSettings::instance().revision();
  // The cached builder serves as long as place and settings revision are both unchanged;
  // coordinates are compared exactly. The returned reference points into `events` and lasts until
  // the next rebuild, so code that suspends should hold a copy.
  if (!events.builder || events.builder->latitude() != positions.latitude() ||
      events.builder->longitude() != positions.longitude() || events.settingsRevision != revision) {
    events.builder = std::make_shared<planning::SkyEventBuilder>(positions.latitude(), positions.longitude(), true);
    events.settingsRevision = revision;
  }
  return *events.builder;
}

QString dayRowLabel(const planning::DayRow& row, const QObject* context) {
  const common::MessageLookup message = [context](std::string_view key) {
    return common::viewMessage(context, key).toStdString();
  };
  if (const auto* calendar = std::get_if<planning::CalendarEventRow>(&row)) {
    // Named as the calendar names it: "Full Moon", "Mars at Opposition".
    return QString::fromStdString(planning::skyEventTitle(calendar->record, calendar->latitude,
                                                          *common::appLocalizationsOf(context),
                                                          common::formatContextOf(context),
                                                          planning::currentEphemerisZone()));
  }
  const planning::EventType type = std::visit(
      [](const auto& r) -> planning::EventType {
        using R = std::decay_t<decltype(r)>;
        if constexpr (std::is_same_v<R, planning::TwilightIntervalRow>) {
          return r.type;
        } else if constexpr (std::is_same_v<R, planning::CalendarEventRow>) {
          // Calendar rows have already returned above, but the lambda is compiled for each
          // alternative of the variant and needs a branch for this one.
          return planning::EventType::None;
        } else {
          return r.entry.type;
        }
      },
      row);
  return QString::fromStdString(common::eventTypeLabel(type, message));
}

std::vector<planning::DayRow> rowsOfTheMoment(const std::vector<planning::DayRow>& rows,
                                              const base::WallClock& shown) {
  std::vector<planning::DayRow> out;
  const std::int64_t from = micros(shown);
  for (const planning::DayRow& row : rows) {
    // The window includes its start and excludes its end: for 21:00:00, a row at 21:00:00 or
    // 21:04:59 is kept, and one at 20:59:59 or 21:05:00 is not.
    const std::int64_t difference = micros(planning::dayRowTime(row)) - from;
    if (difference >= 0 && difference < kMomentMicroseconds) out.push_back(row);
  }
  return out;
}

bool isAnchoredRow(const planning::DayRow& row, const std::optional<planning::SkyEventKey>& anchor) {
  // A closing anchor matches no row, and closing keys of the row are passed over below, so the end
  // of an event is not taken for its beginning.
  if (!anchor || anchor->closing) return false;
  for (const planning::SkyEventKey& key : planning::dayRowKeys(row)) {
    if (!key.closing && key.kind == anchor->kind) return true;
  }
  return false;
}

// Builder and start are taken by value because the coroutine outlives the call: its frame needs
// its own copies while a day is loading.
QCoro::Task<std::optional<planning::DayRow>> adjacentSkyEvent(planning::SkyEventBuilder builder,
                                                              base::WallClock start, int direction) {
  const std::int64_t from = micros(start);
  const int step = direction >= 0 ? 1 : -1;
  // Day 0 is the start's own date, which may hold events on both sides of the start. From 22:00
  // with events at 18:00 and at 05:00 the next day, a forward search finds nothing on day 0 and
  // returns 05:00 on day 1.
  for (int day = 0; day < kSearchDays; ++day) {
    QCoro::Task<std::vector<planning::DayRow>> loading = builder.dayRows(dateOf(start, day * step));
    const std::vector<planning::DayRow> rows = co_await std::move(loading);
    std::optional<planning::DayRow> best;
    std::int64_t bestTime = 0;
    for (const planning::DayRow& row : rows) {
      const std::int64_t time = micros(planning::dayRowTime(row));
      if (step > 0 && time > from) co_return row;  // the rows are sorted by time
      // Strictly later only: of events at one time the first listed stays.
      if (step < 0 && time < from && (!best || time > bestTime)) {
        best = row;
        bestTime = time;
      }
    }
    // Days further back hold only earlier events, so the first day with a match ends the search.
    if (best) co_return best;
  }
  co_return std::nullopt;
}

void chooseSliderMode(DateTimePanelState& panel, SliderMode mode) {
  TimeSliderState& slider = panel.slider();
  // Lowers the step without ever raising it: 3 becomes 2, while 1 stays 1.
  slider.setTimeScaleStep(std::min(slider.scaleStep(), 2.0));
  slider.setTimeSliderPosition(0);
  setSliderMode(panel, mode);
}

QCoro::Task<> jumpToSkyEvent(DateTimePanelState& panel, TimeRowEventState& events, QWidget* context, int direction) {
  // Both guards are taken before the first suspension, while panel and view are known to exist.
  const std::shared_ptr<const bool> alive = panel.aliveFlag();
  const QPointer<QWidget> view(context);
  common::PlanningContext& planning = common::PlanningContext::instance();
  const base::WallClock start = platform::toSelectedTimeZone(planning.currentPlanningTime()).wallClock();
  // A copy, so that the search does not depend on `events`, which may be gone or hold another
  // builder by the time it resumes.
  const planning::SkyEventBuilder builder = eventsNowBuilder(events);
  std::optional<planning::DayRow> found;
  try {
    QCoro::Task<std::optional<planning::DayRow>> search = adjacentSkyEvent(builder, start, direction);
    found = co_await std::move(search);
  } catch (const std::exception& error) {
    // A failed search ends here, before the planning time or the anchor has been changed.
    platform::logLine(std::string("[time row] the sky-event search failed: ") + error.what());
    co_return;
  }
  // The row (and with it `events`) lives only as long as the view.
  if (!found || !*alive || view == nullptr) co_return;
  // The row's time is a wall clock of the display zone; the planning time needs the instant it
  // stands for.
  const base::DateTime time = platform::toSelectedTimeZoneWallClock(planning::dayRowTime(*found));
  planning.applyPlanningTime(time);
  const std::vector<planning::SkyEventKey> keys = planning::dayRowKeys(*found);
  std::optional<planning::SkyEventKey>& anchor = panel.anchoredEvent;
  // Anchor and anchor time are set or cleared together, so a row without keys leaves no stale time
  // behind. markChanged follows once both agree.
  anchor = keys.empty() ? std::nullopt : std::optional(keys.front());
  panel.anchoredEventTime = anchor ? std::optional(time.millisecondsSinceEpoch()) : std::optional<std::int64_t>();
  panel.markChanged();
  platform::services::playHaptic(platform::services::HapticKind::light);
  // The toast writes the time's own fields: those of the display zone.
  const base::WallClock& shown = planning::dayRowTime(*found);
  showEventToast(view, dayRowLabel(*found, view),
                 base::DateTime::utc(shown.year, shown.month, shown.day, shown.hour, shown.minute, shown.second,
                                     shown.millisecond, shown.microsecond));
}

QCoro::Task<> openSkyCalendar(QWidget* context, std::optional<bool> startInDayView) {
  common::PlanningContext& planning = common::PlanningContext::instance();
  AstroCalendarRequest request;
  request.planningTime = planning.currentPlanningTime();
  // The place comes from the same positions as the builder in eventsNowBuilder, so calendar and
  // time row work for one location.
  request.planningPlace =
      common::GeoPoint{planning.skyBodyPositions().latitude(), planning.skyBodyPositions().longitude()};
  // Without a caller's choice the page opens as the user left it: the day
  // view is forced only on devices with split window regions, which the
  // desktop never reports.
  request.startInDayView = startInDayView;
  QCoro::Task<> shown = openSkyEventCalendar(context, std::move(request), common::useWideLayout(context));
  co_await std::move(shown);
}

}  // namespace orvane::home
