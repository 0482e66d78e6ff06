#include "root/startup/install_eclipse_overlay.h"

#include <QApplication>
#include <QWidget>

#include "home/shell/home_page_slot.h"
#include "home/timers/ports.h"
#include "planning/eclipse_overlay/eclipse_overlay_controller.h"
#include "map/surface/layers_after_first_frame.h"

namespace orvane::root {

void installEclipseOverlayPorts() {
  // Other features attach through the same port: only this member is set.
  home::PostFirstFrameAttachPort attachments = home::postFirstFrameAttachPort.get();
  // The planning area's layer of the run (eclipse_overlay_registration.h).
  attachments.attachEclipseOverlay = [] { map::startLayerAfterFirstFrame("eclipse"); };
  home::postFirstFrameAttachPort.fill(std::move(attachments));
  planning::setEclipseOverlayMessageContexts({
      .homeScreenContextProvider = [] { return home::currentHomePage(); },
      .rootContext = [] { return QApplication::activeWindow(); },
  });
}

}  // namespace orvane::root
