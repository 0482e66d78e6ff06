#include "root/startup/install_ar_capture.h"

#include "home/frames/shutter_flash_overlay.h"
#include "viewfinder/ar/ports.h"

namespace orvane::root {

void installArCapturePorts() {
  viewfinder::arCapturePort.fill({.playShutterCapture = [](QWidget* context, std::function<QCoro::Task<>()> capture) {
    return home::playShutterFlash(context, std::move(capture));
  }});
}

}  // namespace orvane::root
