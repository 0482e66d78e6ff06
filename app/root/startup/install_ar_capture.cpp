#include "root/startup/install_ar_capture.h"

#include "home/frames/shutter_flash_overlay.h"
#include "home/menu/ports.h"
#include "viewfinder/ar/ar_scene_store.h"
#include "viewfinder/ar/ports.h"
#include "viewfinder/ar/ui/ar_view_page.h"
#include "viewfinder/page/viewfinder_setting_values.h"

namespace orvane::root {

void installArCapturePorts() {
  viewfinder::arCapturePort.fill({.playShutterCapture = [](QWidget* context, std::function<QCoro::Task<>()> capture) {
    return home::playShutterFlash(context, std::move(capture));
  }});
  // The home menu's AR view, and the reset of its scene once it closed.
  home::HomeMenuPort menu = home::homeMenuPort.filled() ? home::homeMenuPort.get() : home::HomeMenuPort{};
  menu.arPage = []() -> QWidget* { return new viewfinder::ArViewPage; };
  menu.resetArView = [] {
    viewfinder::resetArScene();
    viewfinder::viewfinderSettingValues().arActive.setValue(false);
  };
  home::homeMenuPort.fill(std::move(menu));
}

}  // namespace orvane::root
