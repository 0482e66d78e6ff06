#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

namespace orvane::camera {

// Asks, over `context`, whether to measure the scene's exposure limits,
// saying that shutter and ISO change for a while and come back: true only
// for Measure; false when cancelled or dismissed.
QCoro::Task<bool> confirmExposureProbe(const QWidget* context);

}  // namespace orvane::camera
