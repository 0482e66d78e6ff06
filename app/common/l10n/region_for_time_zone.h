#pragma once

#include <functional>
#include <optional>
#include <string>

namespace orvane::common::inline l10n {

// The time-zone lookup's name of the zone at a place (latitude, longitude in
// degrees), e.g. "America/Chicago"; empty when it finds none. Start-up installs
// the offline zone map's lookup here; an empty function removes it.
using TimeZoneNameLookup = std::function<std::string(double latitude, double longitude)>;
void setTimeZoneNameLookup(TimeZoneNameLookup lookup);

// The region whose units a place's time zone suggests: the two-letter code of
// a zone of the United States and its territories, Liberia, Myanmar, the
// United Kingdom, the Bahamas, Belize, the Cayman Islands, Palau, Micronesia,
// the Marshall Islands, Antigua, Dominica, Grenada, Saint Kitts, Saint Lucia,
// Saint Vincent, the British Virgin Islands, Montserrat or the Falklands; "ZZ"
// for any other zone. None when |latitude| > 90, |longitude| > 180, no zone is
// found, or no lookup is installed (that is logged once).
std::optional<std::string> regionForTimeZone(double latitude, double longitude);

}  // namespace orvane::common::l10n
