/*
 * Rounds a time down by rebuilding it from its calendar fields, staying UTC or local, and up by
 * adding an hour to that floor unless already on it.
 */
#include "weather/forecast/core/hour_rounding.h"

namespace orvane::weather {

base::DateTime floorToHour(const base::DateTime& t) {
  return t.isUtc() ? base::DateTime::utc(t.year(), t.month(), t.day(), t.hour())
                   : base::DateTime::local(t.year(), t.month(), t.day(), t.hour());
}

base::DateTime ceilToHour(const base::DateTime& t) {
  const base::DateTime floor = floorToHour(t);
  return floor.isAtSameMomentAs(t) ? floor : floor + base::Duration::hours(1);
}

}  // namespace orvane::weather
