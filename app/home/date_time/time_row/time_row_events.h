#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "base/date_time.h"
#include "base/wall_clock.h"
#include "home/date_time/core/slider_mode.h"
#include "planning/sky_events/sky_event_builder.h"

class QObject;
class QWidget;

namespace orvane::home {

struct DateTimePanelState;

// The sky events the time row works with, kept with the row for as long as
// the panel shows it: the builder of the planning place (remade when the
// place changes, dropped when the ephemeris settings change) and the rows of
// the shown day. The anchored event is the panel's (its strip data), which
// the strip's calendar steps keep.
struct TimeRowEventState {
  std::shared_ptr<planning::SkyEventBuilder> builder{};
  std::optional<std::vector<planning::DayRow>> eventsNowList{};
  std::int64_t settingsRevision = -1;
};

// The builder of the planning place, made first when missing, made for
// another place, or made before the ephemeris settings last changed.
planning::SkyEventBuilder& eventsNowBuilder(TimeRowEventState& events);

// The label of a day row for the interface: the full name of its event type,
// or the calendar event's title as the calendar shows it ("Full Moon").
QString dayRowLabel(const planning::DayRow& row, const QObject* context);

// The rows of `rows` happening within 300 s from the shown wall clock on
// (never before it).
std::vector<planning::DayRow> rowsOfTheMoment(const std::vector<planning::DayRow>& rows,
                                              const base::WallClock& shown);

// Whether the row is the anchored event: it has an opening key of the
// anchor's kind, and the anchor itself opens; times are not compared.
bool isAnchoredRow(const planning::DayRow& row, const std::optional<planning::SkyEventKey>& anchor);

// The nearest event strictly after (direction +1) or before (-1) the start,
// searching day by day through up to 60 days from the start's date; backward,
// of events at one time the first listed. None when nothing is found.
QCoro::Task<std::optional<planning::DayRow>> adjacentSkyEvent(planning::SkyEventBuilder builder,
                                                              base::WallClock start, int direction);

// What a tap on a clock cell or a date field does: opens the panel at least
// to the slider row (scale step at most 2), shows the slider row and makes
// `mode` the strip's unit.
void chooseSliderMode(DateTimePanelState& panel, SliderMode mode);

// Moves the planning time to the adjacent sky event in `direction` (-1 or
// +1), anchors it, and announces it with the event toast above `context`.
// Nothing changes when no event is found or the panel has gone meanwhile.
QCoro::Task<> jumpToSkyEvent(DateTimePanelState& panel, TimeRowEventState& events, QWidget* context, int direction);

// Opens the astronomy calendar at the planning time and place; a day picked
// there becomes the planning time. On the root navigator in a wide layout.
QCoro::Task<> openSkyCalendar(QWidget* context, std::optional<bool> startInDayView = std::nullopt);

}  // namespace orvane::home
