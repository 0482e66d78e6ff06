#include "root/startup/install_eclipse_overlay.h"

#include <QApplication>
#include <QWidget>

#include "home/shell/home_page_slot.h"
#include "home/timers/post_first_frame_bootstrap.h"
#include "map/overlays/eclipse/eclipse_overlay_controller.h"
#include "map/overlays/eclipse/eclipse_overlay_inputs.h"

namespace orvane::root {

void installEclipseOverlayPorts() {
  home::postFirstFrameAttachments()[home::PostFirstFrameStep::eclipseOverlay] = [] {
    map::loadEclipsePathLayerPreference(map::EclipseOverlayInputs::instance());
    map::EclipseOverlayController::instance().startEclipseOverlay();
  };
  map::setEclipseOverlayMessageContexts({
      .homeScreenContextProvider = [] { return home::currentHomePage(); },
      .rootContext = [] { return QApplication::activeWindow(); },
  });
}

}  // namespace orvane::root
