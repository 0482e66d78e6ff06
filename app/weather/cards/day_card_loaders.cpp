/*
 * Runs the day cards' Moon and night computations on a background worker and hands back their day
 * maps. The Moon load then goes on in the coroutine, adding crescent zones that depend on the
 * selected display zone.
 */
#include "weather/cards/day_card_loaders.h"

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "platform/core/async.h"
#include "weather/cards/core/moon_day.h"
#include "weather/cards/core/night_darkness.h"

namespace orvane::weather {

CrescentZoneKey selectedCrescentZoneKey() {
  const platform::SelectedTimeZone& selection = platform::SelectedTimeZone::instance();
  CrescentZoneKey key;
  if (const auto name = selection.displayZoneName()) key.zoneName = std::string(*name);
  if (const auto offset = selection.displayZoneFixedOffset()) key.fixedOffsetMinutes = static_cast<int>(offset->inMinutes());
  return key;
}

QCoro::Task<DayCardDataMap> loadMoonDays(base::CalendarDate first, base::CalendarDate last, double latitude,
                                         double longitude) {
  const DayCardRangeRequest request{first, last, latitude, longitude};
  // The lambda holds its own copy of the request, so the worker shares no data with this
  // coroutine.
  DayCardDataMap days = co_await platform::runInBackground([request] { return computeMoonDays(request); });
  // Read after the wait, so a zone selected while the worker ran is the one used.
  const CrescentZoneKey zone = selectedCrescentZoneKey();
  co_return addCrescentZones(days, [&](const base::CalendarDate& date) {
    return yallopCrescentVisibility(date, latitude, longitude, zone);
  });
}

QCoro::Task<DayCardDataMap> loadNightDarkness(DayCardRangeRequest request) {
  co_return co_await platform::runInBackground([request] { return computeNightDarkness(request); });
}

}  // namespace orvane::weather
