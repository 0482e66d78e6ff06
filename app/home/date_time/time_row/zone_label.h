#pragma once

#include <QColor>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "base/date_time.h"

class QObject;

namespace orvane::home {

// The selected display zone's abbreviation at the instant: its fixed offset
// as "UTC+02:00" under the longitude estimate, the zone's abbreviation, else
// (no zone, or the rules give none) the device's abbreviation.
std::string selectedZoneAbbreviation(const base::DateTime& t);

// The label of the selected display zone at the instant in the UI locale
// (Longitude Estimated Time, the device abbreviation, the zone's long name,
// or its city). Computed afresh on every call.
std::string zoneDisplayName(const base::DateTime& t, std::string_view localeName);

// The label's colour by how the zone was found: caution for an unconfirmed
// zone near a border, bad for the longitude estimate, else 30 % of the way
// from the dim text colour to the text colour.
QColor zoneLabelColour(platform::EphemerisTimezoneStatus status);

// The warning shown beside the label (as its icon's tooltip), or none.
std::optional<QString> zoneStatusWarning(platform::EphemerisTimezoneStatus status, const QObject* context);

// The zone as support needs it to judge a report: the zone id (or "longitude
// estimate"), its offset at the instant, and the device's ("Europe/Paris,
// UTC+01:00; phone UTC+02:00").
std::string zoneDiagnosticText(const base::DateTime& t);

}  // namespace orvane::home
