/*
 * Turns the time text of a link into a UTC instant. The text is first read as either a millisecond
 * count or a wall-clock reading, and only a reading needs a zone, which linkZone picks.
 */
#include "map/overlays/controller/link_time.h"

#include <stdexcept>

#include "astronomy/time_zones/services/place_time_zones.h"
#include "base/zone_rules.h"
#include "map/overlays/controller/core/link_time_text.h"
#include "platform/core/log.h"
#include "platform/core/qt_zone_rules.h"

namespace orvane::map {
namespace {

// Null means that neither a name nor a point decided the zone, and the caller then uses the
// device's. An unknown name is logged and does not fail the link.
std::shared_ptr<const base::IanaZone> linkZone(const std::optional<common::GeoPoint>& point,
                                               const std::optional<std::string>& zoneName) {
  if (zoneName && !zoneName->empty()) {
    try {
      return platform::systemZoneRules()->findZone(*zoneName);
    } catch (const base::ZoneRulesError& error) {
      // A zone the rules do not know falls back to the place's zone.
      platform::logLine("[deep link] time zone " + *zoneName + " is not known: " + error.what());
    }
  }
  if (point) return astro::lookupTimeZoneId(point->latitude, point->longitude);
  return nullptr;
}

}  // namespace

std::optional<base::DateTime> resolveLinkTime(const std::string& text, const std::optional<common::GeoPoint>& point,
                                              const std::optional<std::string>& zoneName) {
  const std::optional<LinkTimeText> read = readLinkTimeText(text);
  if (!read) return std::nullopt;
  try {
    // A millisecond count is already an instant, so the point and the zone name are ignored.
    if (const auto* ms = std::get_if<std::int64_t>(&*read)) return base::DateTime::fromMillisecondsSinceEpoch(*ms, true);
    const base::WallClock& reading = std::get<base::WallClock>(*read);
    if (const auto zone = linkZone(point, zoneName)) {
      return base::DateTime::fromMicrosecondsSinceEpoch(zone->utcFromWallClock(reading), true);
    }
    return base::DateTime::local(reading.year, reading.month, reading.day, reading.hour, reading.minute,
                                 reading.second, reading.millisecond, reading.microsecond)
        .toUtc();
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
}

}  // namespace orvane::map
