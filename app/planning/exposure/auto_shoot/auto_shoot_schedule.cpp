/*
 * Stateless helpers that turn a schedule time, a run's progress or the shoot settings into what
 * the page shows. The time and the run come in as arguments, so the same input gives the same
 * text. The exposure curve is built from the map of fired shots and so shares its rule for which
 * shot counts when a planned time has several.
 */
#include "planning/exposure/auto_shoot/auto_shoot_schedule.h"

#include <cmath>

#include "astronomy/engine/sky_point.h"
#include "astronomy/engine/sun_shortcuts.h"
#include "base/zoned_date_time.h"
#include "common/format/short_seconds.h"
#include "common/format/value_formatters.h"
#include "l10n/generated/cards_messages.h"

namespace orvane::planning {
namespace {

bool isSelected(const common::ExposureSubjectSet& selected, common::ExposureSubject subject) {
  for (common::ExposureSubject s : selected) {
    if (s == subject) return true;
  }
  return false;
}

// Civil twilight still drowns the Milky Way; from nautical's end it shows.
constexpr double kMilkyWayMaxSunAltitude = -12.0;

}  // namespace

std::optional<common::ExposureSubject> visibleRowSubject(std::int64_t timeMs,
                                                         const common::ExposureSubjectSet& selected, double latitude,
                                                         double longitude) {
  using S = common::ExposureSubject;
  // Altitudes must be above 0, so a body exactly on the horizon counts as down. Returning here
  // also spares the Sun's calculation when the Moon wins.
  if (isSelected(selected, S::moon) && astro::moonAltitudeAt(timeMs, latitude, longitude) > 0) return S::moon;
  const double sun = astro::sunAltitudeAt(timeMs, latitude, longitude);
  if (isSelected(selected, S::sun) && sun > 0) return S::sun;
  // The darkness test comes before the galactic centre's position, which is then worked out only
  // when it can matter. A Sun at exactly -12° passes; at -11.9° the row falls through to none.
  if (isSelected(selected, S::milkyWay) && sun <= kMilkyWayMaxSunAltitude) {
    astro::SkyPoint centre = astro::galacticCenterPoint();
    const astro::AltAz core =
        astro::skyPointAltAzAtDateTime(centre, base::ZonedDateTime::fromMillisecondsSinceEpoch(timeMs), latitude,
                                       longitude);
    if (core.altitude > 0) return S::milkyWay;
  }
  return std::nullopt;
}

std::optional<std::string> formatShootProgress(const l10n::cards::Messages& texts,
                                               const std::optional<ShootRunProgress>& run, std::int64_t nowMs) {
  if (!run) return std::nullopt;
  std::string text = std::to_string(run->firedCount) + "/" + std::to_string(run->totalCount);
  if (run->nextPlannedMs) {
    // Cut toward zero, so a time less than a second past still reads 0.
    const double seconds = std::trunc(static_cast<double>(*run->nextPlannedMs - nowMs) / 1000.0);
    // With 12,900 ms to go this shows 12. At 400 ms past, -0.4 is cut to a negative zero, which
    // still passes the test and prints 0; at 1,000 ms past it is -1 and the part is dropped.
    if (seconds >= 0) text += " · " + texts.eclipseShootNextIn(static_cast<std::int64_t>(seconds));
  }
  return text;
}

std::map<std::int64_t, CameraExposure> firedShotsByTime(const std::optional<ShootRunProgress>& run) {
  std::map<std::int64_t, CameraExposure> fired;
  if (!run) return fired;
  for (const FiredPhotoRecord& photo : run->photos) {
    // Keeps the first exposure when a planned time repeats. A record with nothing sent is skipped
    // before it can take the key, so a later one for the same time still gets in.
    if (photo.sentExposure) fired.try_emplace(photo.plannedMs, *photo.sentExposure);
  }
  return fired;
}

std::vector<std::pair<std::int64_t, double>> firedExposureCurve(const std::optional<ShootRunProgress>& run) {
  std::vector<std::pair<std::int64_t, double>> curve;
  // The map iterates by ascending key, so the curve comes out sorted with one point per planned
  // time, whatever the order of the photos.
  for (const auto& [time, exposure] : firedShotsByTime(run)) curve.emplace_back(time, exposureEv100(exposure));
  return curve;
}

std::string scheduleIntervalChipText(const l10n::cards::Messages& texts, std::string_view localeName,
                                     double intervalSeconds) {
  const std::string_view locale = localeName;
  std::string interval;
  // 45.5 stays in seconds, 120 is whole and becomes a duration, and 90.5 becomes about 1.508
  // minutes before the number is trimmed.
  if (intervalSeconds < 60) {
    interval = common::formatShortSeconds(locale, intervalSeconds);
  } else if (intervalSeconds == std::floor(intervalSeconds)) {
    interval = common::formatDurationHms(locale, intervalSeconds);
  } else {
    interval = texts.autoShootIntervalMinutes(common::formatNumberTrimmed(intervalSeconds / 60.0));
  }
  return texts.scheduleShootPillInterval(interval);
}

std::string scheduleBracketChipText(const l10n::cards::Messages& texts, bool bracketsOn, int bracketShots) {
  return texts.scheduleShootBracketPill(bracketsOn ? texts.scheduleShootBracketMax(bracketShots)
                                                   : texts.scheduleShootBracketOff());
}

}  // namespace orvane::planning
