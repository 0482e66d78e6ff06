#pragma once

#include <qcoro/qcorotask.h>

#include "user_data/tracks/recording/track_recorder.h"

class QWidget;

namespace orvane::map {

// "Unfinished recording": what was cut off and when, with Discard and Keep.
// True for Keep; Discard and any other way of closing it give false.
QCoro::Task<bool> askToKeepRecording(const QWidget* context, user_data::InterruptedRecording recording);

// Asks about a recording that an earlier run of the app left behind, if any,
// while `page` is still shown: Keep recovers it as a track, anything else
// discards it.
QCoro::Task<> promptInterruptedRecording(QWidget* page);

}  // namespace orvane::map
