/*
 * Turns a day row into the texts, colours and icon painter that a card shows. dayRowCardContent
 * gathers the results of the other functions, each of which branches on the kind of row held in
 * the variant. Calendar events go through a presentation port whose functions are optional, with
 * plain fallbacks for the title and icon. The remaining kinds are described by their event type.
 * Texts follow the localization and format found from the context widget, while twilight limits
 * and the display of seconds come from the ephemeris settings.
 */
#include "planning/sky_events/calendar_views/ui/day_row_presentation.h"

#include <cmath>

#include "common/format/date_formatters.h"
#include "common/format/ephemeris_formats.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/ephemeris_settings.h"
#include "common/settings/theme_state.h"
#include "common/sky/core/event_type_labels.h"
#include "planning/sky_events/calendar_views/ports.h"
#include "planning/sky_events/sky_label_format.h"
#include "platform/ui/material_icons.h"

namespace orvane::planning {

namespace {

using MessageFn = std::function<std::string(std::string_view)>;

// The returned function holds the messages itself, so it can be used after this call ends.
MessageFn messagesOf(const QWidget* context) {
  auto messages = common::appLocalizationsOf(context);
  return [messages](std::string_view key) { return messages->message(key); };
}

bool isEnglish(const QWidget* context) {
  const std::string locale = common::appLocalizationsOf(context)->localeName();
  // Matches by prefix, so regional forms such as en_GB count as English.
  return locale.rfind("en", 0) == 0;
}

// Halves round away from zero, so -12.5 gives -13. Going through an integer also means -0.4 reads
// 0 and not -0.
std::string rounded(double value) { return std::to_string(static_cast<long long>(std::lround(value))); }

std::string altitudeText(double altitude) { return "∠" + rounded(altitude) + "°"; }

std::string directionText(const MessageFn& message, double azimuth) {
  // Brings any angle into 0 to 359 after rounding: -90 becomes 270, and 359.6 rounds to 360 and
  // becomes 0.
  const long long degrees = ((std::lround(azimuth) % 360) + 360) % 360;
  // Named from the reduced value, as the sky labels do, so that -90 is west.
  const std::string point = common::compassPointName([&](const std::string& key) { return message(key); },
                                                     static_cast<double>(degrees));
  return std::to_string(degrees) + "° " + point;
}

std::string joinParts(const std::vector<std::string>& parts, std::string_view separator) {
  std::string text;
  for (const auto& part : parts) {
    // Empty parts are skipped, so no separator is left at an end or doubled in the middle.
    if (part.empty()) continue;
    if (!text.empty()) text += separator;
    text += part;
  }
  return text;
}

// The Moon group of a subtitle: the Moon tag with its percent, then the
// altitude and direction where known.
std::string moonGroup(const std::function<std::string(std::string_view, double)>& moonTagOf, const MessageFn& message,
                      double percent, std::optional<double> altitude, std::optional<double> azimuth) {
  // Mind the order: formatSkyLabel takes the azimuth before the altitude, while this function
  // takes them the other way round.
  return formatSkyLabel([&message](const std::string& key) { return message(key); },
                        moonTagOf("event_tag_moon", percent), azimuth, altitude);
}

base::DateTime asFields(const base::WallClock& time) {
  // A UTC value whose own fields are the wall clock, so that formatters write
  // exactly those fields, also for readings the device's clocks skip.
  return base::DateTime::utc(time.year, time.month, time.day, time.hour, time.minute, time.second, time.millisecond);
}

std::string timeText(const common::FormatContext& format, const base::WallClock& time) {
  // Seconds are shown only when the setting is exactly 1.
  return common::ephemerisSetting("eventSeconds") == 1 ? common::formatTimeWithSeconds(format, asFields(time))
                                                       : common::formatClockTime(format, asFields(time));
}

// Calendar events have no event type and give none, so callers that dereference the result must
// rule that row kind out first.
std::optional<EventType> typeOf(const DayRow& row) {
  if (const auto* sm = std::get_if<SunMoonEventRow>(&row)) return sm->entry.type;
  if (const auto* tw = std::get_if<TwilightIntervalRow>(&row)) return tw->type;
  if (const auto* mw = std::get_if<MilkyWayEventRow>(&row)) return mw->entry.type;
  return std::nullopt;
}

QColor colourOfType(EventType type) { return QColor::fromRgba(common::eventTypeColour(type)); }

// The Moon tag with its placeholder: the message's "{pct}" filled with the
// rounded percent.
std::function<std::string(std::string_view, double)> moonTagFormatter(const QWidget* context) {
  auto messages = common::appLocalizationsOf(context);
  return [messages](std::string_view key, double percent) {
    // The percent is rounded to a whole number before it is filled in, so 49.6 shows as 50.
    return messages->formatMessage(key, {{"pct", static_cast<std::int64_t>(std::lround(percent))}});
  };
}

}  // namespace

QColor dayRowColour(const DayRow& row) {
  if (const auto* event = std::get_if<CalendarEventRow>(&row)) {
    const std::uint32_t rgb = skyEventCategoryColour(skyEventCategoryOf(event->record.kind));
    // fromRgb ignores any alpha bits and gives an opaque colour, unlike the fromRgba used for
    // event types.
    return QColor::fromRgb(rgb);
  }
  // The dereference holds because calendar events have already returned above.
  return colourOfType(*typeOf(row));
}

std::string dayRowIconName(EventType type) { return std::string(common::eventTypeIconName(type)); }

std::string dayRowTitle(const DayRow& row, const QWidget* context) {
  const MessageFn message = messagesOf(context);
  std::string title;
  if (const auto* event = std::get_if<CalendarEventRow>(&row)) {
    const auto& port = calendarRecordPresentationPort.get();
    // Without a title function in the port, the kind's own name serves as the title.
    title = port.title ? port.title(event->record, event->latitude, context) : std::string(skyEventKindName(event->record.kind));
  } else {
    title = common::eventTypeLabel(*typeOf(row), message);
  }
  // Only an ASCII first letter is raised, and only in English: "new moon" becomes "New moon",
  // while other languages keep their own case.
  if (!title.empty() && isEnglish(context) && title[0] >= 'a' && title[0] <= 'z') title[0] = char(title[0] - 'a' + 'A');
  return title;
}

// Gives the Sun's altitude at the start and end of the interval, in the order of time: morning
// bands climb, as from -18 to -12, and evening bands fall. The blue and golden limits are read
// from the settings on each call, so a changed setting shows the next time a text is made. Other
// event types have no band.
std::optional<std::pair<double, double>> twilightBandOf(EventType type) {
  const auto setting = [](const char* key) { return common::ephemerisSetting(key); };
  switch (type) {
    case EventType::AstronomicalRise: return std::pair{-18.0, -12.0};
    case EventType::NauticalRise: return std::pair{-12.0, -6.0};
    case EventType::CivilRise: return std::pair{-6.0, 0.0};
    case EventType::CivilSet: return std::pair{0.0, -6.0};
    case EventType::NauticalSet: return std::pair{-6.0, -12.0};
    case EventType::AstronomicalSet: return std::pair{-12.0, -18.0};
    case EventType::MorningBlue: return std::pair{setting("blueLow"), setting("blueHigh")};
    case EventType::MorningGolden: return std::pair{setting("goldenLow"), setting("goldenHigh")};
    case EventType::EveningGolden: return std::pair{setting("goldenHigh"), setting("goldenLow")};
    case EventType::EveningBlue: return std::pair{setting("blueHigh"), setting("blueLow")};
    default: return std::nullopt;
  }
}

// None means the card has no second line. Which bodies are described, and in which order, depends
// on the row kind.
std::optional<std::string> dayRowSubtitle(const DayRow& row, const QWidget* context) {
  const MessageFn message = messagesOf(context);
  const auto moonTagOf = moonTagFormatter(context);
  const std::string sun = message("event_tag_sun");
  if (const auto* interval = std::get_if<TwilightIntervalRow>(&row)) {
    const auto band = twilightBandOf(interval->type);
    if (!band) return std::nullopt;
    return sun + " " + altitudeText(band->first) + " → " + altitudeText(band->second);
  }
  if (const auto* sm = std::get_if<SunMoonEventRow>(&row)) {
    switch (sm->entry.type) {
      case EventType::Sunrise:
      case EventType::Sunset:
        // An azimuth of exactly 0 is taken as not known, and the subtitle is left out.
        if (sm->entry.azimuth == 0) return std::nullopt;
        return sun + " " + directionText(message, sm->entry.azimuth);
      case EventType::Moonrise:
      case EventType::Moonset: {
        // The row's own Moon azimuth is preferred, with the entry's as fallback, and a missing
        // percent counts as 0. No altitude is passed for a rise or set.
        std::vector<std::string> groups{moonGroup(moonTagOf, message, sm->moonIlluminatedPercent.value_or(0),
                                                  std::nullopt, sm->moonAzimuth ? sm->moonAzimuth : sm->entry.azimuth)};
        if (sm->sunAltitude) groups.push_back(sun + " " + altitudeText(*sm->sunAltitude));
        return joinParts(groups, " · ");
      }
      case EventType::Noon:
      case EventType::Midnight:
        // Noon and midnight have only the Sun's altitude to show, so without it there is no
        // subtitle.
        if (!sm->sunAltitude) return std::nullopt;
        return sun + " " + altitudeText(*sm->sunAltitude);
      default: return std::nullopt;
    }
  }
  if (const auto* mw = std::get_if<MilkyWayEventRow>(&row)) {
    const std::string core =
        formatSkyLabel([&message](const std::string& key) { return message(key); }, message("text_mwc"),
                       mw->entry.azimuth, mw->entry.altitude);
    return core + " · " + moonGroup(moonTagOf, message, mw->moonIlluminatedPercent, mw->moonAltitude, mw->moonAzimuth);
  }
  // The three other row kinds have returned by now; std::get would throw for any of them.
  const auto& event = std::get<CalendarEventRow>(row);
  std::vector<std::string> groups;
  const auto& port = calendarRecordPresentationPort.get();
  if (port.detail) {
    // The port's detail comes first in the line, and it may decline by returning none.
    if (auto detail = port.detail(event, message)) groups.push_back(*detail);
  }
  if (event.moonIlluminatedPercent) {
    groups.push_back(
        moonGroup(moonTagOf, message, *event.moonIlluminatedPercent, event.moonAltitude, event.moonAzimuth));
    // The Sun's altitude is added only alongside the Moon's percent; an event without that percent
    // shows neither.
    if (event.sunAltitude) groups.push_back(sun + " " + altitudeText(*event.sunAltitude));
  }
  if (groups.empty()) return std::nullopt;
  return joinParts(groups, " · ");
}

std::string dayRowTimeText(const DayRow& row, const QWidget* context) {
  const common::FormatContext format = common::formatContextOf(context);
  if (const auto* interval = std::get_if<TwilightIntervalRow>(&row)) {
    // An interval shows both its ends, so its time text is wider and leaves the title less room on
    // the card.
    return timeText(format, interval->start.time) + "–" + timeText(format, interval->end.time);
  }
  return timeText(format, dayRowTime(row));
}

DayRowCardContent dayRowCardContent(const DayRow& row, const QWidget* context) {
  DayRowCardContent content;
  const auto& palette = common::currentPalette();
  // Set before the icon is chosen, because the calendar event's painter copies it for its fallback
  // dot.
  content.rowColour = dayRowColour(row);
  if (const auto* sm = std::get_if<SunMoonEventRow>(&row)) {
    const EventType type = sm->entry.type;
    // Only these four event types tint the card; the tint stays empty for all others, noon and
    // midnight included.
    if (type == EventType::Sunrise || type == EventType::Sunset) content.tint = common::toQColor(palette.sun);
    if (type == EventType::Moonrise || type == EventType::Moonset) content.tint = common::toQColor(palette.moon);
  }
  if (const auto* event = std::get_if<CalendarEventRow>(&row)) {
    // The painter runs long after this call, so it captures copies and not references into the
    // row.
    const SkyEventRecord record = event->record;
    const double latitude = event->latitude;
    const QColor colour = content.rowColour;
    content.iconSize = 22;
    content.iconTakesColour = false;
    content.icon = [record, latitude, colour](QPainter& painter, const QRectF& box, const QColor&, double size) {
      // The port is looked up at each paint, so an icon function set after the card was made is
      // still used.
      const auto& port = calendarRecordPresentationPort.get();
      if (port.paintIcon) {
        port.paintIcon(painter, box, record, size, latitude);
        return;
      }
      painter.setPen(Qt::NoPen);
      painter.setBrush(colour);
      // The fallback is a dot with a radius of a quarter of the icon size: 5.5 for size 22, so 11
      // across.
      painter.drawEllipse(box.center(), size / 4.0, size / 4.0);
    };
  } else if (std::holds_alternative<MilkyWayEventRow>(row)) {
    // The colour is fixed when the content is made, so a palette change reaches this icon only
    // with new content.
    const QColor core = common::toQColor(palette.milkyWayCore);
    content.iconSize = 22;
    content.iconTakesColour = false;
    content.icon = [core](QPainter& painter, const QRectF& box, const QColor&, double size) {
      platform::ui::paintMaterialIcon(painter, box, "auto_awesome", core, size);
    };
  } else {
    // Neither a calendar event nor a Milky Way row gets here, so typeOf has a value.
    const std::string name = dayRowIconName(*typeOf(row));
    content.icon = [name](QPainter& painter, const QRectF& box, const QColor& colour, double size) {
      platform::ui::paintMaterialIcon(painter, box, name, colour, size);
    };
  }
  content.title = QString::fromStdString(dayRowTitle(row, context));
  // A missing subtitle becomes an empty string, which the card reads as having no second line.
  content.subtitle = QString::fromStdString(dayRowSubtitle(row, context).value_or(""));
  content.timeText = QString::fromStdString(dayRowTimeText(row, context));
  // The agenda takes its highlight from the same dayRowTime when a card is tapped, so the tapped
  // card lies at distance 0 from it.
  content.rowTime = dayRowTime(row);
  return content;
}

}  // namespace orvane::planning
