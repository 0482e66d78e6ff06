#pragma once

#include <optional>
#include <string>

namespace orvane::common::inline l10n {

// The region whose units a place's time zone suggests: the two-letter code of
// a zone of the United States and its territories, Liberia, Myanmar, the
// United Kingdom, the Bahamas, Belize, the Cayman Islands, Palau, Micronesia,
// the Marshall Islands, Antigua, Dominica, Grenada, Saint Kitts, Saint Lucia,
// Saint Vincent, the British Virgin Islands, Montserrat or the Falklands; "ZZ"
// for any other zone, as the offline time-zone lookup finds it. None when
// |latitude| > 90, |longitude| > 180 or no zone is found.
std::optional<std::string> regionForTimeZone(double latitude, double longitude);

}  // namespace orvane::common::l10n
