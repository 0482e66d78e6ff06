#include "planning/sky_services_registration.h"

#include <memory>
#include <optional>
#include <tuple>

#include "astronomy/sky/yallop_crescent_visibility.h"
#include "base/zoned_date_time.h"
#include "common/alignment/ports.h"
#include "common/format/ports.h"
#include "common/markers/backend_peak_query.h"
#include "common/sky/ports.h"
#include "planning/eclipse_catalogue/core/viviz_shadow_on_moon.h"
#include "planning/sky_events/core/hilal_day.h"
#include "planning/sky_events/sky_event_builder.h"

namespace orvane::planning {
namespace {

// The crescent of the time's own calendar day (UTC or device-local, as the
// time is kept) as Yallop's class 'a' to 'f'; a day without a young or old
// crescent has nothing to warn about and counts as 'a'. The card asks on
// every repaint, so the last day's answer is kept.
char crescentVisibilityClass(const base::DateTime& time, double latitude, double longitude) {
  using Day = std::tuple<std::int64_t, std::int64_t, std::int64_t, bool, double, double>;
  static std::optional<std::pair<Day, char>> last;
  const Day day{time.year(), time.month(), time.day(), time.isUtc(), latitude, longitude};
  if (last && last->first == day) return last->second;
  const base::DateTime start = time.isUtc() ? base::DateTime::utc(time.year(), time.month(), time.day())
                                            : base::DateTime::local(time.year(), time.month(), time.day());
  const std::optional<astro::sky::CrescentVisibility> crescent =
      astro::sky::yallopCrescentVisibility(start.millisecondsSinceEpoch(), latitude, longitude);
  const char visibility = crescent ? static_cast<char>('a' + static_cast<int>(crescent->zone)) : 'a';
  last = {day, visibility};
  return visibility;
}

std::optional<common::VivizShadowOnMoon> shadowOnMoonAt(const base::DateTime& utc, double moonAltitude,
                                                        double moonAzimuth, double latitude, double longitude) {
  return planning::vivizShadowOnMoonAt(base::ZonedDateTime(utc.microsecondsSinceEpoch(), 0), moonAltitude, moonAzimuth,
                                       latitude, longitude);
}

}  // namespace

void registerSkyServices() {
  common::skyCardServicesPort.fill({
      .vivizShadowOnMoonAt = shadowOnMoonAt,
      .crescentVisibilityClass = crescentVisibilityClass,
  });
  common::formatsSkyEventsPort.fill(
      common::FormatsSkyEventsPort{.isHilalDay = [](const base::DateTime& date, double latitude, double longitude) {
        return isHilalDay(date.year(), date.month(), date.day(), latitude, longitude, currentEphemerisZone());
      }});
  common::alignmentMapPort.fill({.peaksInBox = common::fetchPeaksInBox});
}

}  // namespace orvane::planning
