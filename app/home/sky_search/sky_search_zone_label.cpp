/*
 * Labels a zone by its fixed offset if it has one, else by its abbreviation at the given time,
 * else by the time's own zone name.
 */
#include "home/sky_search/sky_search_zone_label.h"

#include <cstdio>
#include <cstdlib>

namespace orvane::home {

std::string zoneLabelAt(const platform::SelectedTimeZone& zone, const base::DateTime& time) {
  if (const std::optional<base::Duration> offset = zone.displayZoneFixedOffset()) {
    // -210 minutes gives UTC-03:30; the sign is printed separately because the magnitude loses it.
    const std::int64_t minutes = offset->inMicroseconds() / 60'000'000;
    const std::int64_t magnitude = std::llabs(minutes);
    char text[24];
    std::snprintf(text, sizeof text, "UTC%c%02lld:%02lld", minutes < 0 ? '-' : '+',
                  static_cast<long long>(magnitude / 60), static_cast<long long>(magnitude % 60));
    return text;
  }
  if (zone.displayZone()) {
    std::string abbreviation = zone.displayZone()->abbreviationAt(time.microsecondsSinceEpoch());
    if (!abbreviation.empty()) return abbreviation;
  }
  return time.timeZoneName();
}

}  // namespace orvane::home
