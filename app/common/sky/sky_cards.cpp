/*
 * Assembles the Moon card and the next-event rows as plain data from the body positions, the event
 * timeline and hooks installed in ports. For a row, the planning time of day is moved onto the
 * timeline's date, the first event not before it is picked, and the hook's text is rebuilt around
 * its time part. The card decides first whether an eclipse shadow applies, because that changes
 * both the picture's rotation and the phase painting. The hooks must be installed before the
 * functions that use them run, or std::logic_error is thrown.
 */
#include "common/sky/sky_cards.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "base/number_text.h"
#include "common/context/planning_dates.h"
#include "common/sky/ports.h"

namespace orvane::common::inline sky {

namespace {

constexpr double kEclipseIllumination = 99;
constexpr const char* kZeroWidthSpace = "\u200B";
constexpr const char* kNoBreakSpace = "\u00A0";

// Hands the hook back so it can be called in the same expression; an empty one throws an error
// that names it.
template <typename Hook>
const Hook& requireService(const Hook& hook, const char* what) {
  if (!hook) throw std::logic_error(std::string("The sky cards' service is not installed: ") + what);
  return hook;
}

// The planning time's wall-clock time of day on the timeline's date.
base::DateTime nowOnTimelineDate(const SunEventTimeline& timeline, const SkyBodyPositions& positions) {
  const base::DateTime wall = planningWallClock(positions.time());
  const base::DateTime& date = timeline.date();
  // Fractions of a second are not carried over, so at 18:30:15.7 an event at 18:30:15.4 still
  // counts as not before now.
  return base::DateTime::local(date.year(), date.month(), date.day(), wall.hour(), wall.minute(), wall.second());
}

// Returns the first match in list order, which is the earliest one just when the events are sorted
// by time. An event exactly at `now` matches.
template <typename Event>
std::optional<Event> firstNotBefore(const std::vector<Event>& events, const base::DateTime& now) {
  for (const Event& event : events) {
    if (event.time.millisecondsSinceEpoch() >= now.millisecondsSinceEpoch()) return event;
  }
  return std::nullopt;
}

EventRowLine rowOf(const QObject* context, const std::optional<DayEvent>& event, const base::DateTime& now) {
  if (!event) return {};
  const EventRowText row = requireService(skyCardEventRowPort.get().eventRowText, "eventRowText")(context, *event, now);
  // substr throws std::out_of_range when timeStart lies beyond the text, whereas an overlong
  // timeLength is cut at the end.
  const std::string bold = row.text.substr(row.timeStart, row.timeLength);
  std::string spaced;
  for (const char c : bold) {
    // Comparing single bytes works in UTF-8, because a space byte does not occur inside a
    // multi-byte character. Each replacement takes two bytes, so the bold length must be measured
    // on `spaced`.
    if (c == ' ') {
      spaced += kNoBreakSpace;
    } else {
      spaced += c;
    }
  }
  EventRowLine line;
  line.text = row.text.substr(0, row.timeStart) + kZeroWidthSpace;
  // The zero-width space before the bold part takes three bytes. For "Sunset 6:30 PM today" with
  // timeStart 7 and timeLength 7, boldStart is 10 and boldLength is 8.
  line.boldStart = line.text.size();
  line.boldLength = spaced.size();
  // The min keeps the start of the tail within the text when the marked part runs past its end;
  // the tail is then empty.
  line.text += spaced + kZeroWidthSpace + row.text.substr(std::min(row.text.size(), row.timeStart + row.timeLength));
  return line;
}

}  // namespace

std::string formatIlluminationPercent(double percent) {
  if (std::isnan(percent)) return "--";
  return base::fixedTextTiesEven(percent, 1) + "%";
}

std::optional<VivizShadowOnMoon> vivizShadowForMoonCard(const SkyBodyPositions& positions) {
  const double illumination = positions.moonIllumination();
  // NaN needs its own test, as NaN < 99 is false and would go on to the service. The hook is
  // demanded after this line, so its absence stays unnoticed while the Moon is less lit.
  if (std::isnan(illumination) || illumination < kEclipseIllumination) return std::nullopt;
  const astro::sky::SkyBodyNumbers& bodies = positions.numbers();
  return requireService(skyCardServicesPort.get().vivizShadowOnMoonAt, "vivizShadowOnMoonAt")(
      positions.time().toUtc(), bodies.moonAltitude, bodies.moonAzimuth, positions.latitude(), positions.longitude());
}

MoonCard moonCard(const QObject* context, const SkyBodyPositions& positions) {
  const std::optional<VivizShadowOnMoon> shadow = vivizShadowForMoonCard(positions);
  const astro::sky::SkyBodyNumbers& bodies = positions.numbers();
  // During an eclipse the shadow's rotation replaces the bright-limb angle in the painting and
  // also turns the picture, there without the waning half turn. At phase angle 181 a limb angle of
  // 40 turns the picture by 220, but a shadow rotation of 40 turns it by 40.
  const double limb = shadow ? shadow->rotation : bodies.moonBrightLimbAngle;
  const bool up = bodies.moonAltitude >= 0;

  MoonCard card;
  card.glow = up;
  card.imageRotation = shadow ? limb : moonImageRotation(bodies.moonPhaseAngle, limb);
  card.phase.radiusFactor = 0.475;
  card.phase.phaseAngle = bodies.moonPhaseAngle;
  card.phase.brightLimbAngle = limb;
  card.phase.shadow = shadow;
  card.phase.shadowColor = ArgbColor{0xC2070707};
  card.phase.terminatorSoftness = 0.01;
  card.phase.shadowAlpha = true;
  card.opacity = up ? 1.0 : 0.5;
  card.waning = bodies.moonPhaseAngle >= 180;
  card.illuminationText = formatIlluminationPercent(positions.moonIllumination());
  card.phaseLabel = moonPhaseLabel(context, positions);
  // Unlike the shadow hook, this one is required for each card, whatever the phase. Classes other
  // than the four tested below leave the note unset.
  const char visibility = requireService(skyCardServicesPort.get().crescentVisibilityClass, "crescentVisibilityClass")(
      positions.time(), positions.latitude(), positions.longitude());
  if (visibility == 'c' || visibility == 'd') card.crescentNoteKey = "moon_crescent_optical_aid";
  if (visibility == 'e' || visibility == 'f') card.crescentNoteKey = "moon_crescent_not_visible";
  return card;
}

std::optional<DayEvent> nextDayEvent(const SunEventTimeline& timeline, const SkyBodyPositions& positions) {
  return firstNotBefore(timeline.dayEvents(), nowOnTimelineDate(timeline, positions));
}

std::optional<MilkyWayDayEvent> nextNightEvent(const SunEventTimeline& timeline, const SkyBodyPositions& positions) {
  return firstNotBefore(timeline.nightEvents(), nowOnTimelineDate(timeline, positions));
}

EventRowLine nextDayEventRow(const QObject* context, const SunEventTimeline& timeline,
                             const SkyBodyPositions& positions) {
  return rowOf(context, nextDayEvent(timeline, positions), nowOnTimelineDate(timeline, positions));
}

EventRowLine nextNightEventRow(const QObject* context, const SunEventTimeline& timeline,
                               const SkyBodyPositions& positions) {
  const std::optional<MilkyWayDayEvent> event = nextNightEvent(timeline, positions);
  // An absent event has to stay nullopt here, since dereferencing an empty optional is undefined
  // behaviour.
  return rowOf(context, event ? std::optional<DayEvent>(*event) : std::nullopt,
               nowOnTimelineDate(timeline, positions));
}

}  // namespace orvane::common::sky
