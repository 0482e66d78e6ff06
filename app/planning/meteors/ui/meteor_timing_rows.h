#pragma once

#include "base/date_time.h"
#include "common/l10n/app_localizations.h"
#include "planning/meteors/core/meteor_shower.h"

class QWidget;

namespace orvane::planning {

class StatTileGrid;

// The shower's timing tiles for the year of `dateShown`: start (peak minus
// the half-width for half the rate), peak (`dateShown`, in the accent
// colour), end, ZHR, entry speed (in the unit system of DisplaySettings) and
// the Moon at the peak. Tapping a date sets the planning time there (only
// once the home screen exists) and returns the root navigator to its first
// screen.
StatTileGrid* meteorTimingRows(const common::AppLocalizations& messages, const MeteorShowerRecord& shower,
                               const base::DateTime& dateShown, QWidget* parent = nullptr);

}  // namespace orvane::planning
