#pragma once

#include <qcoro/qcorotask.h>

#include <optional>

#include "user_data/tracks/core/track.h"

class QWidget;

namespace orvane::map {

// Asks the nose-to-tail length of the track's vehicle, prefilled with the
// stored length in feet (US units) or metres with one decimal. Answers the
// entered length in metres (0 when the field is empty or no number), or none
// when cancelled; the caller decides what 0 means.
QCoro::Task<std::optional<double>> showVehicleLengthSheet(QWidget* context, user_data::Track track);

}  // namespace orvane::map
