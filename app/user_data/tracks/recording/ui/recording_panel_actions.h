#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

namespace orvane::user_data {

class TrackRecorder;

// Asks whether to discard the recording ("Keep" or "Discard"; a dismissed
// dialog keeps it) and discards it on yes.
QCoro::Task<> askAndDiscardRecording(QWidget* context, TrackRecorder& recorder);

// Finishes the recording: a track activity is stored and reported ("Saved
// …", or too short to keep); a measure activity's place is shown on the home
// map or its failure said. Nothing without a recording; no message once the
// context is gone.
QCoro::Task<> finishRecording(QWidget* context, TrackRecorder& recorder);

}  // namespace orvane::user_data
