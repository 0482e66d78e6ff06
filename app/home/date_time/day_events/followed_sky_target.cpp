/*
 * Turns a selection made in an ephemeris tool into a target that has a key, a label and a position
 * for one place. The selection builders capture a name or coordinates by value in a closure, so
 * the position can be computed long after the builder has returned. followedSkyTargetFrom asks its
 * callback kind by kind and gives the first answer to the FollowedSkyTarget constructor. Later,
 * positionAt converts a wall clock to an instant and passes it to the closure with the stored
 * place.
 */
#include "home/date_time/day_events/followed_sky_target.h"

#include <utility>

#include "astronomy/engine/horizontal_frame.h"
#include "astronomy/engine/sky_point.h"
#include "astronomy/engine/sun_shortcuts.h"
#include "astronomy/time_zones/services/selected_time_zone.h"
#include "base/number_text.h"
#include "base/text_trim.h"
#include "home/date_time/day_events/ports.h"

namespace orvane::home {

std::string_view followedSkyKeyPrefix(FollowedSkyKind kind) {
  switch (kind) {
    case FollowedSkyKind::comet:
      return "comet:";
    case FollowedSkyKind::meteorShower:
      return "meteor:";
    case FollowedSkyKind::planet:
      return "planet:";
    case FollowedSkyKind::deepSky:
      return "deepSky:";
    case FollowedSkyKind::asteroid:
      return "asteroid:";
    case FollowedSkyKind::star:
      return "star:";
    case FollowedSkyKind::constellation:
      return "constellation:";
  }
  return "";
}

FollowedSkySelection planetSelection(const std::string& name) {
  auto position = [name](const base::DateTime& instant, double latitude,
                         double longitude) -> std::optional<HorizontalPosition> {
    const base::ZonedDateTime z(instant.toUtc());
    // The result is matched by name instead of taking its first entry; an empty or unmatched
    // result falls through to none.
    for (auto& [planet, found] : astro::planetPositions(z, std::vector<std::string>{name})) {
      if (planet != name) continue;
      astro::SkyPoint point = found.point;
      const astro::AltAz altAz = astro::skyPointAltAzAtDateTime(point, z, latitude, longitude);
      return HorizontalPosition{altAz.altitude, altAz.azimuth};
    }
    return std::nullopt;
  };
  return {name, name, std::move(position)};
}

FollowedSkySelection equatorialSelection(std::string id, std::string label, double raDegrees, double decDegrees) {
  auto position = [raDegrees, decDegrees](const base::DateTime& instant, double latitude,
                                          double longitude) -> std::optional<HorizontalPosition> {
    // The engine's pair unpacks azimuth first, while HorizontalPosition starts with altitude.
    // Declination also goes in before the place and right ascension last. All are doubles, so a
    // swapped pair would still compile.
    const auto [azimuth, altitude] =
        astro::horizontalFromEquatorial(base::ZonedDateTime(instant.toUtc()), decDegrees, latitude, longitude, raDegrees);
    return HorizontalPosition{altitude, azimuth};
  };
  return {std::move(id), std::move(label), std::move(position)};
}

std::string deepSkyLabel(const std::string& id, const std::vector<std::string>& aliases) {
  return aliases.empty() ? id : aliases.front();
}

std::string asteroidLabel(const std::string& id, const std::string& name, const std::string& provisionalDesignation) {
  if (!name.empty()) return name;
  // Id "12" with designation "2001 AB" gives "(12) 2001 AB". With an empty designation the trim
  // removes the space left after the bracket.
  return std::string(base::trimmedText("(" + id + ") " + provisionalDesignation));
}

// The kind prefix keeps equal identifiers of two kinds apart. Equality looks at the key alone, so
// a changed label or closure under the same kind, identifier and place still compares equal.
FollowedSkyTarget::FollowedSkyTarget(FollowedSkyKind kind, FollowedSkySelection selection, double latitude,
                                     double longitude)
    : kind_(kind),
      key_(std::string(followedSkyKeyPrefix(kind)) + selection.id + ":" + base::shortestDoubleText(latitude) + ":" +
           base::shortestDoubleText(longitude)),
      label_(std::move(selection.label)),
      position_(std::move(selection.positionAt)),
      latitude_(latitude),
      longitude_(longitude) {}

std::optional<HorizontalPosition> FollowedSkyTarget::positionAt(const base::DateTime& wallClock) const {
  // Calling an empty std::function would throw, so a selection without a position function answers
  // none.
  if (!position_) return std::nullopt;
  return position_(platform::toSelectedTimeZoneWallClock(wallClock), latitude_, longitude_);
}

std::optional<FollowedSkyTarget> followedSkyTargetFrom(
    const std::function<std::optional<FollowedSkySelection>(FollowedSkyKind)>& selection, double latitude,
    double longitude) {
  if (!selection) return std::nullopt;
  for (const FollowedSkyKind kind : kFollowedSkyKinds) {
    // The search stops at the first answer: with both a meteor shower and a planet on offer, the
    // shower wins and the planet is not asked for.
    if (std::optional<FollowedSkySelection> chosen = selection(kind)) {
      return FollowedSkyTarget(kind, std::move(*chosen), latitude, longitude);
    }
  }
  return std::nullopt;
}

std::optional<FollowedSkyTarget> followedSkyTarget(double latitude, double longitude) {
  return followedSkyTargetFrom(datePanelSkySelectionPort.get().selection, latitude, longitude);
}

}  // namespace orvane::home
