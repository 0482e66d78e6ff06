#include "weather/cards/ui/sky_event_texts.h"

#include <QWidget>
#include <string>

#include "common/context/engine_date_time.h"
#include "common/context/planning_dates.h"
#include "common/format/small_values.h"
#include "common/l10n/view_message.h"
#include "common/sky/core/event_type_labels.h"
#include "common/sky/sky_cards.h"
#include "platform/ui/theme.h"

namespace orvane::weather {

namespace {

constexpr std::int64_t kOneMinuteMs = 60'000;

common::MessageLookup readerFor(const QWidget* view) {
  return [view](std::string_view key) { return common::viewMessage(view, key).toStdString(); };
}

QString capitalised(const QString& text) {
  QList<uint> codePoints = text.toUcs4();
  if (codePoints.isEmpty()) return text;
  codePoints.front() = QChar::toUpper(codePoints.front());
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(codePoints.constData()), codePoints.size());
}

// The wall clock of the planning time on the timeline's date, as the next-event rows take it.
base::DateTime nowOnDate(const common::SkyBodyPositions& positions, const common::SunEventTimeline& timeline) {
  const base::DateTime wall = common::planningWallClock(positions.time());
  const base::DateTime& date = timeline.date();
  return base::DateTime::local(date.year(), date.month(), date.day(), wall.hour(), wall.minute(), wall.second());
}

}  // namespace

QString eventTypeShortLabel(const QWidget* view, EventType type) {
  return QString::fromStdString(common::eventTypeShortLabel(type, readerFor(view)));
}

QString eventTypeLabel(const QWidget* view, EventType type) {
  return QString::fromStdString(common::eventTypeLabel(type, readerFor(view)));
}

QColor eventTimeColour(const QWidget* view, EventType type) {
  switch (type) {
    case EventType::Sunrise:
      return QColor::fromRgba(0xFFFFB71Du);
    case EventType::Sunset:
      return QColor::fromRgba(0xFFE67903u);
    case EventType::Moonrise:
      return QColor::fromRgba(0xFF7EBCFCu);
    case EventType::Moonset:
      return QColor::fromRgba(0xFF0071FCu);
    default:
      break;
  }
  const platform::ui::Theme& theme = platform::ui::Theme::of(view);
  return theme.brightness() == platform::ui::Brightness::light ? theme.colors().text : QColor::fromRgba(0xFFEEEEEEu);
}

NextEventCaption eventCaptionFor(const QWidget* view, const DayEvent& event, const base::DateTime& now) {
  const QString label = eventTypeLabel(view, event.type);
  const std::int64_t ahead = event.time.millisecondsSinceEpoch() - now.millisecondsSinceEpoch();
  if (ahead < kOneMinuteMs) return {capitalised(label), -1, 0};
  const QString duration =
      QString::fromStdString(common::formatDurationText(view, base::Duration::milliseconds(ahead)));
  const QString text = capitalised(common::viewMessage(
      view, "message_time_difference_till_event", {{"time", duration.toStdString()}, {"event", label.toStdString()}}));
  const int at = text.indexOf(duration);
  return {text, at, at < 0 ? 0 : static_cast<int>(duration.size())};
}

std::optional<NextEventCaption> nextSunMoonEvent(const QWidget* view, const common::SkyBodyPositions& positions,
                                                 const common::SunEventTimeline& timeline) {
  const std::optional<DayEvent> event = common::nextDayEvent(timeline, positions);
  if (!event) return std::nullopt;
  return eventCaptionFor(view, *event, nowOnDate(positions, timeline));
}

std::optional<NextEventCaption> nextMilkyWayEvent(const QWidget* view, const common::SkyBodyPositions& positions,
                                                  const common::SunEventTimeline& timeline) {
  const std::optional<common::MilkyWayDayEvent> event = common::nextNightEvent(timeline, positions);
  if (!event) return std::nullopt;
  return eventCaptionFor(view, *event, nowOnDate(positions, timeline));
}

base::DateTime eventInstant(const DayEvent& event) { return common::displayWallClockToEngine(event.time).toLocal(); }

}  // namespace orvane::weather
