#pragma once

#include <qcoro/qcorotask.h>

#include <functional>

#include "common/state/core/port_registry.h"

class QWidget;

namespace orvane::viewfinder {

// What the AR view asks of the home shell when it takes a photo.
struct ArCapturePort {
  // Plays the shutter over the window of `context` while `capture` runs and
  // completes once the shutter has opened again.
  std::function<QCoro::Task<>(QWidget* context, std::function<QCoro::Task<>()> capture)> playShutterCapture{};
};
// Optional: without it the photo is taken without the shutter.
inline common::Port<ArCapturePort> arCapturePort{"viewfinder/ar/ArCapturePort", common::PortNeed::optional};

}  // namespace orvane::viewfinder
