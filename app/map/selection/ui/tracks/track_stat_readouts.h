#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "map/selection/ui/sheet_action.h"
#include "user_data/tracks/core/track.h"
#include "user_data/tracks/core/track_stats.h"

class QObject;

namespace orvane::map {

// A read-only action that shows `value` in place of its icon, in the colour
// the bar gives.
SheetAction statReadout(std::string id, QString label, QString value);

// A speed (km/h) in the user's unit, "--" when missing or not finite.
QString trackSpeedText(std::optional<double> kmh);
// A length (metres) in the user's units, "--" when missing or not finite.
QString trackLengthText(std::optional<double> metres);

// The statistics of the track sheet, in order: start, end and duration for a
// path placed in time; then for a trail its speeds (when placed in time) and
// elevation gain and loss (when known); for a flight or rocket its top speed
// (when placed in time) and its top altitude. Texts from `context`'s messages.
std::vector<SheetAction> trackStatReadouts(const QObject* context, const user_data::Track& track,
                                           const std::optional<user_data::TrackStats>& stats);

}  // namespace orvane::map
