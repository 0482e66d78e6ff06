/*
 * Answers the date labels' hilal question with the sky event code. Only the date's year, month and
 * day are passed on, and the zone is asked for anew at each call.
 */
#include "root/startup/install_common_date_label_sky_events.h"

#include "common/format/ports.h"
#include "planning/sky_events/core/hilal_day.h"
#include "planning/sky_events/sky_event_builder.h"

namespace orvane::root {

void installSkyEventFormatPorts() {
  common::formatsSkyEventsPort.fill(common::FormatsSkyEventsPort{
      .isHilalDay = [](const base::DateTime& date, double latitude, double longitude) {
        return planning::isHilalDay(date.year(), date.month(), date.day(), latitude, longitude,
                                    planning::currentEphemerisZone());
      }});
}

}  // namespace orvane::root
