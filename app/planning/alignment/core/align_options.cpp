/*
 * Backs the alignment finder's choices with constant tables of names, message keys and icons, and
 * with the rules that turn choices into readiness, implied bodies and text. Each table is indexed
 * by the numeric value of its enum, so its row order must match the declaration in the header.
 * Name lookups, the framing search and the body rules read their data through the accessors
 * instead of the tables. Nothing here keeps mutable state, so calls may come in any order.
 */
#include "planning/alignment/core/align_options.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace orvane::planning {

namespace {

constexpr std::array<AlignModeInfo, 2> kModeInfo{{
    {"byDate", "align_find_spots", "place"},
    {"byCamera", "align_find_dates", "event"},
}};

// The target column decides what derivedDatesBody and alignmentBodyChosen require of an event. The
// name column is matched against stored text, so after a rename, text saved under the old name
// ends in the fallback of restoredAlignEvent.
constexpr std::array<AlignEventInfo, 7> kEventInfo{{
    {"sunrise", "Sunrise", "wb_sunny", AlignmentTarget::sun, true, "text_sunrise"},
    {"sunset", "Sunset", "wb_twilight", AlignmentTarget::sun, false, "text_sunset"},
    {"moonrise", "Moonrise", "brightness_3", AlignmentTarget::moon, true, "text_moonrise"},
    {"moonset", "Moonset", "nights_stay", AlignmentTarget::moon, false, "text_moonset"},
    {"skyRise", "Sky object rising", "star", AlignmentTarget::sky, true, "align_event_sky_rise"},
    {"skySet", "Sky object setting", "star_half", AlignmentTarget::sky, false, "align_event_sky_set"},
    {"track", "Track", "flight", AlignmentTarget::track, true, "align_event_track"},
}};

// The offsets are the rounded −1.33 and −0.33 that stored plans carry, not thirds.
constexpr std::array<AlignFramingInfo, 9> kFramingInfo{{
    {"belowFull", -2.0, "2 radii above", "align_framing_below_full", "align_framing_detail_below_full"},
    {"belowHalf", -1.5, "1½ radii above", "align_framing_below_half", "align_framing_detail_below_half"},
    {"belowThird", -1.33, "1⅓ radii above", "align_framing_below_third", "align_framing_detail_below_third"},
    {"belowQuarter", -1.25, "1¼ radii above", "align_framing_below_quarter", "align_framing_detail_below_quarter"},
    {"bottom", -1.0, "1 radius above", "align_framing_at_limb", "align_framing_detail_bottom"},
    {"lowerHalf", -0.5, "½ radius above", "align_framing_lower_half", "align_framing_detail_lower_half"},
    {"lowerThird", -0.33, "⅓ radius above", "align_framing_lower_third", "align_framing_detail_lower_third"},
    {"center", 0.0, "Centered", "align_framing_center", "align_framing_detail_center"},
    {"top", 1.0, "1 radius below", "align_framing_top", "align_framing_detail_top"},
}};

// Sun and moon have a separate word for hint sentences; the other rows use one key for both label
// and hint.
constexpr std::array<AlignDatesBodyInfo, 7> kDatesBodyInfo{{
    {"sun", "body_sun", "align_word_sun", "wb_sunny"},
    {"moon", "body_moon", "align_word_moon", "brightness_2"},
    {"planets", "title_planets", "title_planets", "public"},
    {"stars", "title_stars", "title_stars", "star"},
    {"milkyWay", "text_milky_way_core", "text_milky_way_core", "blur_on"},
    {"comets", "text_comets", "text_comets", "show_chart"},
    {"deepSky", "align_sky_deep_sky", "align_sky_deep_sky", "blur_circular"},
}};

}  // namespace

// The returned references point into static tables and stay valid for the whole run. The index is
// not range-checked, so the argument must be a declared enumerator.
const AlignModeInfo& alignModeInfo(AlignMode mode) { return kModeInfo[static_cast<std::size_t>(mode)]; }
const AlignEventInfo& alignEventInfo(AlignEvent event) { return kEventInfo[static_cast<std::size_t>(event)]; }
const AlignFramingInfo& alignFramingInfo(AlignFraming framing) {
  return kFramingInfo[static_cast<std::size_t>(framing)];
}
const AlignDatesBodyInfo& alignDatesBodyInfo(AlignDatesBody body) {
  return kDatesBodyInfo[static_cast<std::size_t>(body)];
}

std::optional<AlignEvent> alignEventFromName(std::string_view name) {
  for (AlignEvent event : kAlignEvents) {
    // The match is exact and case-sensitive: "sunset" is found, while the display text "Sunset" is
    // not.
    if (alignEventInfo(event).name == name) return event;
  }
  return std::nullopt;
}

std::optional<AlignDatesBody> alignDatesBodyFromName(std::string_view name) {
  for (AlignDatesBody body : kAlignDatesBodies) {
    if (alignDatesBodyInfo(body).name == name) return body;
  }
  return std::nullopt;
}

AlignEvent restoredAlignEvent(std::string_view storedName) {
  // Exact event names win, so "sunset" stays sunset. Only text that matches no event reaches the
  // next line, where "moon", like other unknown text, becomes moonrise.
  if (const auto event = alignEventFromName(storedName)) return *event;
  return storedName == "sun" ? AlignEvent::sunrise : AlignEvent::moonrise;
}

AlignFraming nearestAlignFraming(double offset) {
  if (std::isnan(offset)) return AlignFraming::center;
  AlignFraming best = AlignFraming::center;
  // An infinite offset ends at center, because its distance is never less than this infinite start
  // value.
  double bestDistance = std::numeric_limits<double>::infinity();
  for (AlignFraming framing : kAlignFramings) {
    const double distance = std::abs(alignFramingInfo(framing).offset - offset);
    // The strict comparison settles ties: −0.75 lies 0.25 from both bottom and lowerHalf and gives
    // bottom. An offset of −1.3 gives belowThird, 0.03 away against 0.05 for belowQuarter.
    if (distance < bestDistance) {
      best = framing;
      bestDistance = distance;
    }
  }
  return best;
}

std::optional<AlignDatesBody> derivedDatesBody(std::optional<AlignEvent> event,
                                               std::optional<AlignmentSkyObjectKind> skyObjectKind) {
  if (!event) return std::nullopt;
  // The target alone settles Sun, Moon and track events, so a sky object kind passed along with
  // them is ignored; only a sky event goes on to the second switch.
  switch (alignEventInfo(*event).target) {
    case AlignmentTarget::sun:
      return AlignDatesBody::sun;
    case AlignmentTarget::moon:
      return AlignDatesBody::moon;
    case AlignmentTarget::track:
      return std::nullopt;
    case AlignmentTarget::sky:
      break;
  }
  if (!skyObjectKind) return std::nullopt;
  switch (*skyObjectKind) {
    case AlignmentSkyObjectKind::planet:
      return AlignDatesBody::planets;
    case AlignmentSkyObjectKind::star:
      return AlignDatesBody::stars;
    case AlignmentSkyObjectKind::milkyWayCenter:
      return AlignDatesBody::milkyWay;
    case AlignmentSkyObjectKind::deepSky:
      return AlignDatesBody::deepSky;
  }
  return std::nullopt;
}

bool alignmentBodyChosen(std::optional<AlignEvent> event, bool hasSkyObject, bool hasTrack) {
  if (!event) return false;
  // A Sun or Moon event is complete by itself and ignores both flags; a sky event ignores
  // hasTrack, and a track event ignores hasSkyObject.
  switch (alignEventInfo(*event).target) {
    case AlignmentTarget::sky:
      return hasSkyObject;
    case AlignmentTarget::track:
      return hasTrack;
    case AlignmentTarget::sun:
    case AlignmentTarget::moon:
      return true;
  }
  return false;
}

int alignmentReadiness(bool hasTargetLabel, AlignMode mode, bool bodyChosen,
                       std::optional<AlignDatesBody> effectiveDatesBody) {
  if (!hasTargetLabel) return 0;
  // Each mode looks at its own body: byDate reads bodyChosen, byCamera reads effectiveDatesBody,
  // and the other argument has no effect.
  if (mode == AlignMode::byDate ? !bodyChosen : !effectiveDatesBody) return 1;
  return 3;
}

std::string formatPlusMinusDegrees(double degrees) {
  // Written as a negation so that NaN also gives "0°".
  if (!(degrees > 0)) return "0°";
  char buffer[48];
  // The first exact fit wins: 2.5 fails the whole-number test, but ten times it is 25, so one
  // decimal is used. For 0.25 the second test sees 2.5 and falls through to two decimals.
  if (degrees == std::floor(degrees)) {
    std::snprintf(buffer, sizeof buffer, "±%.0f°", degrees);
  } else if (degrees * 10 == std::floor(degrees * 10)) {
    std::snprintf(buffer, sizeof buffer, "±%.1f°", degrees);
  } else {
    std::snprintf(buffer, sizeof buffer, "±%.2f°", degrees);
  }
  return buffer;
}

std::optional<std::string> maxElevationDegreesText(double degrees) {
  if (degrees >= 90) return std::nullopt;
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "≤%.0f°", degrees);
  return std::string(buffer);
}

}  // namespace orvane::planning
