#include "root/startup/install_eclipse_overlay.h"

#include <QApplication>
#include <QWidget>

#include "home/shell/home_page_slot.h"
#include "home/timers/ports.h"
#include "map/overlays/eclipse/eclipse_overlay_controller.h"
#include "map/overlays/eclipse/eclipse_overlay_inputs.h"

namespace orvane::root {

void installEclipseOverlayPorts() {
  // Other features attach through the same port: only this member is set.
  home::PostFirstFrameAttachPort attachments = home::postFirstFrameAttachPort.get();
  attachments.attachEclipseOverlay = [] {
    map::loadEclipsePathLayerPreference(map::EclipseOverlayInputs::instance());
    map::EclipseOverlayController::instance().startEclipseOverlay();
  };
  home::postFirstFrameAttachPort.fill(std::move(attachments));
  map::setEclipseOverlayMessageContexts({
      .homeScreenContextProvider = [] { return home::currentHomePage(); },
      .rootContext = [] { return QApplication::activeWindow(); },
  });
}

}  // namespace orvane::root
