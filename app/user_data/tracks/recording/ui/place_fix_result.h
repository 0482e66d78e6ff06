#pragma once

#include <qcoro/qcorotask.h>

#include <string>

#include "common/l10n/app_localizations.h"
#include "user_data/tracks/core/place_fix.h"

class QWidget;

namespace orvane::user_data {

class TrackRecorder;

// The message of a measurement that failed.
std::string placeFailureMessage(const common::AppLocalizations& messages, PlaceFixFailureReason reason);

// A failure as a short message; a measured place as the selected location of
// the home map, titled `label`, with the pages above the first closed and
// the camera moved to it.
void showPlaceFixResult(QWidget* context, const PlaceFixResult& result, const std::string& label);

// The recording display's marker action: saves a marker ("Marker") at the
// last recorded sample, or says that location access is needed when there is
// none.
QCoro::Task<> markLastRecordedPosition(QWidget* context, TrackRecorder& recorder);

}  // namespace orvane::user_data
