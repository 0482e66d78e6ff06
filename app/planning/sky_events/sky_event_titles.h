#pragma once

#include <string>

#include "common/format/format_context.h"
#include "common/l10n/app_localizations.h"
#include "planning/sky_events/core/ephemeris_zone_override.h"
#include "planning/sky_events/core/sky_event_record.h"

namespace orvane::planning {

// The title of a calendar sky event in the language of the cards messages:
// the Moon phases (a full moon by its traditional name in English where the
// date has one, marked as a supermoon), the eclipse kind and family, the
// season by its hemisphere (south of the equator the seasons swap), the
// planet and conjunction titles with the bodies' names in the language, a
// meteor shower by its code, and the fixed titles of the other kinds. In
// English the first letter is upper case. `zone` is the display zone that
// gives a full moon its date.
std::string skyEventTitle(const SkyEventRecord& record, double latitude, const common::AppLocalizations& cards,
                          const common::FormatContext& format, const EphemerisZoneOverride& zone);

// The legend line of a category in the language of the cards messages.
std::string skyEventLegendText(SkyEventCategory category, const common::AppLocalizations& cards);

}  // namespace orvane::planning
