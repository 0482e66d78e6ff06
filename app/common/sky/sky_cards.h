#pragma once

#include <QObject>
#include <optional>
#include <string>

#include "common/context/day_event.h"
#include "common/context/planning_context.h"
#include "common/context/sky_body_positions.h"
#include "common/context/sun_event_timeline.h"
#include "common/sky/sky_symbols.h"

namespace orvane::common::inline sky {

// A percentage with one decimal ("75.0%"); "--" when it is not a number.
std::string formatIlluminationPercent(double percent);

// The Zuzur's shadow to draw on the Moon card: none unless the Moon is at
// least 99 % lit; otherwise the shadow at the positions' time for the Moon's
// direction and the place (none when the Moon is clear of it).
std::optional<VivizShadowOnMoon> vivizShadowForMoonCard(const SkyBodyPositions& positions);

// The Moon card of the home side panel.
struct MoonCard {
  static constexpr double kPictureSize = 200;
  static constexpr double kLabelScale = 1.3;  // of the base text size
  static constexpr double kNoteScale = 0.85;
  static constexpr double kNoteWidth = 168;

  bool glow = false;  // a glow behind the Moon while it is up
  std::string image = "images/moon.png";
  double imageRotation = 0;  // degrees
  MoonPhasePainting phase;
  double opacity = 1;
  bool waning = false;  // the arrow points down
  std::string illuminationText;
  std::string phaseLabel;
  // "moon_crescent_optical_aid" or "moon_crescent_not_visible"; none when the
  // crescent is plainly visible.
  std::optional<std::string> crescentNoteKey;
};

// The Moon card for the positions, with texts from the cards messages above
// `context`.
MoonCard moonCard(const QObject* context, const SkyBodyPositions& positions);

// The first event of the timeline's day events (night events) not before the
// planning time's wall clock on the timeline's date; none after the last.
std::optional<DayEvent> nextDayEvent(const SunEventTimeline& timeline, const SkyBodyPositions& positions);
std::optional<MilkyWayDayEvent> nextNightEvent(const SunEventTimeline& timeline, const SkyBodyPositions& positions);

// One line of the next-event rows: the time part set in bold between
// zero-width spaces, its spaces made non-breaking. Empty text when there is
// no next event.
struct EventRowLine {
  static constexpr double kTextScale = 0.85;
  static constexpr int kMaxLines = 4;
  static constexpr int kBoldWeight = 700;

  std::string text;
  std::size_t boldStart = 0;  // UTF-8 byte offsets
  std::size_t boldLength = 0;
};

EventRowLine nextDayEventRow(const QObject* context, const SunEventTimeline& timeline,
                             const SkyBodyPositions& positions = PlanningContext::instance().skyBodyPositions());
EventRowLine nextNightEventRow(const QObject* context, const SunEventTimeline& timeline,
                               const SkyBodyPositions& positions = PlanningContext::instance().skyBodyPositions());

}  // namespace orvane::common::sky
