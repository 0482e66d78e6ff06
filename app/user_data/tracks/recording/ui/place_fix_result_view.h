#pragma once

#include <qcoro/qcorotask.h>

#include <QString>

#include "user_data/tracks/core/place_fix.h"

class QWidget;

namespace orvane::user_data {

class TrackRecorder;

// The message of a failed place measurement.
QString placeFailureMessage(const QWidget* context, PlaceFixFailureReason reason);

// Says why a measurement failed, or shows the measured point as the selected
// location of the home map titled `label`: closes the pages above the first
// one, clears the map's selection and pin, and moves the map to the point.
void showPlaceFixResult(QWidget* context, const PlaceFixResult& result, const QString& label);

// The recording display's marker action: saves a marker named "Marker" at the
// last recorded sample and confirms it for 4 s; without a sample it says that
// location access is needed. Nothing is said once the context is gone.
QCoro::Task<> markLastRecordedPosition(QWidget* context, TrackRecorder& recorder);

}  // namespace orvane::user_data
