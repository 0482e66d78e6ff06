#include "root/startup/install_eclipse_overlay.h"

#include <QApplication>
#include <QWidget>

#include "home/shell/home_page_slot.h"
#include "map/overlays/eclipse/eclipse_overlay_controller.h"
#include "map/overlays/eclipse/eclipse_overlay_inputs.h"
#include "root/home_timers/ports.h"

namespace orvane::root {

void installEclipseOverlayPorts() {
  // Other features attach through the same port: only this member is set.
  PostFirstFrameAttachPort attachments = postFirstFrameAttachPort.get();
  attachments.attachEclipseOverlay = [] {
    map::loadEclipsePathLayerPreference(map::EclipseOverlayInputs::instance());
    map::EclipseOverlayController::instance().startEclipseOverlay();
  };
  postFirstFrameAttachPort.fill(std::move(attachments));
  map::setEclipseOverlayMessageContexts({
      .homeScreenContextProvider = [] { return home::currentHomePage(); },
      .rootContext = [] { return QApplication::activeWindow(); },
  });
}

}  // namespace orvane::root
