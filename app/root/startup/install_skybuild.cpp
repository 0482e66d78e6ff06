#include "root/startup/install_skybuild.h"

#include "planning/sky_events/core/hilal_day.h"
#include "planning/sky_events/sky_event_builder.h"
#include "root/formats/ports.h"

namespace orvane::root {

void installSkyEventFormatPorts() {
  formatsSkyEventsPort.fill(FormatsSkyEventsPort{
      .isHilalDay = [](const base::DateTime& date, double latitude, double longitude) {
        return planning::isHilalDay(date.year(), date.month(), date.day(), latitude, longitude,
                                    planning::currentEphemerisZone());
      }});
}

}  // namespace orvane::root
