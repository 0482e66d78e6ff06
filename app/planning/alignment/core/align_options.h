#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "map/overlays/sky_and_alignment/core/sky_object_entry.h"
#include "map/painters/core/alignment_diagram_layout.h"

namespace orvane::planning {

using map::AlignmentSkyObjectKind;
using map::AlignmentTarget;

// Which question the alignment finder asks: from where (on a date) or when
// (from a camera spot) the body lines up with the target.
enum class AlignMode { byDate, byCamera };

// The body and phase of a spot search, in the order the body selector lists them.
enum class AlignEvent { sunrise, sunset, moonrise, moonset, skyRise, skySet, track };

// Where the disc sits against the target's top, in the order the framing selector lists them.
enum class AlignFraming {
  belowFull,
  belowHalf,
  belowThird,
  belowQuarter,
  bottom,
  lowerHalf,
  lowerThird,
  center,
  top
};

// The body of a date search.
enum class AlignDatesBody { sun, moon, planets, stars, milkyWay, comets, deepSky };

// How the lookout search page was left.
enum class AlignLookoutExit { back, confirm, dismissed };

struct AlignModeInfo {
  std::string_view name;
  std::string_view labelKey;
  std::string_view icon;  // Material Design icon name
};

struct AlignEventInfo {
  std::string_view name;  // the stored member name
  std::string_view text;
  std::string_view icon;
  AlignmentTarget target;
  bool rising;
  std::string_view labelKey;
};

struct AlignFramingInfo {
  std::string_view name;
  double offset;  // disc radii; negative puts the disc above the target's top
  std::string_view text;
  std::string_view labelKey;
  std::string_view detailKey;
};

struct AlignDatesBodyInfo {
  std::string_view name;
  std::string_view labelKey;
  std::string_view hintNameKey;  // the body's word inside hint sentences
  std::string_view icon;
};

inline constexpr std::array<AlignMode, 2> kAlignModes{AlignMode::byDate, AlignMode::byCamera};
inline constexpr std::array<AlignEvent, 7> kAlignEvents{AlignEvent::sunrise, AlignEvent::sunset,  AlignEvent::moonrise,
                                                        AlignEvent::moonset, AlignEvent::skyRise, AlignEvent::skySet,
                                                        AlignEvent::track};
inline constexpr std::array<AlignFraming, 9> kAlignFramings{
    AlignFraming::belowFull, AlignFraming::belowHalf, AlignFraming::belowThird,
    AlignFraming::belowQuarter, AlignFraming::bottom, AlignFraming::lowerHalf,
    AlignFraming::lowerThird, AlignFraming::center, AlignFraming::top};
inline constexpr std::array<AlignDatesBody, 7> kAlignDatesBodies{
    AlignDatesBody::sun,      AlignDatesBody::moon,   AlignDatesBody::planets, AlignDatesBody::stars,
    AlignDatesBody::milkyWay, AlignDatesBody::comets, AlignDatesBody::deepSky};

const AlignModeInfo& alignModeInfo(AlignMode mode);
const AlignEventInfo& alignEventInfo(AlignEvent event);
const AlignFramingInfo& alignFramingInfo(AlignFraming framing);
const AlignDatesBodyInfo& alignDatesBodyInfo(AlignDatesBody body);

// The member of a stored name, or none.
std::optional<AlignEvent> alignEventFromName(std::string_view name);
std::optional<AlignDatesBody> alignDatesBodyFromName(std::string_view name);
// A stored body event: its member, else sunrise for "sun", else moonrise.
AlignEvent restoredAlignEvent(std::string_view storedName);

// The framing whose offset is nearest to `offset`; scanned in declaration
// order from center, so a tie goes to the earlier member; NaN gives center.
AlignFraming nearestAlignFraming(double offset);

// The dates body a search of `event` implies when none is chosen: the Sun or
// Moon, or by the sky object's kind; none for a track, no event, or a sky
// event without an object. Comets are never implied.
std::optional<AlignDatesBody> derivedDatesBody(std::optional<AlignEvent> event,
                                               std::optional<AlignmentSkyObjectKind> skyObjectKind);

// Whether the spot search's body is complete: a sky event needs an object and
// the track event a track.
bool alignmentBodyChosen(std::optional<AlignEvent> event, bool hasSkyObject, bool hasTrack);

// 0: a target is to be picked; 1: a body; 3: ready.
int alignmentReadiness(bool hasTargetLabel, AlignMode mode, bool bodyChosen,
                       std::optional<AlignDatesBody> effectiveDatesBody);

// "0°" for 0 or less, else "±" with no, one or two decimals and "°" (±0.5°, ±1°, ±0.25°).
std::string formatPlusMinusDegrees(double degrees);
// "≤6°" (no decimals) below 90; none at 90 or more (the caller shows its "any" text).
std::optional<std::string> maxElevationDegreesText(double degrees);

}  // namespace orvane::planning
