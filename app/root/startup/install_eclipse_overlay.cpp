/*
 * Registers the start of the eclipse layer under its step of the post-first-frame work and gives
 * the overlay's messages two context lookups. The lookups run when they are called, so they find
 * the page or window current at that moment.
 */
#include "root/startup/install_eclipse_overlay.h"

#include <QApplication>
#include <QWidget>

#include "home/shell/home_page_slot.h"
#include "home/timers/post_first_frame_bootstrap.h"
#include "map/surface/layers_after_first_frame.h"
#include "planning/eclipse_overlay/eclipse_overlay_controller.h"

namespace orvane::root {

void installEclipseOverlayPorts() {
  // The planning area's layer of the run (eclipse_overlay_registration.h).
  home::postFirstFrameAttachments()[home::PostFirstFrameStep::eclipseOverlay] = [] {
    map::startLayerAfterFirstFrame("eclipse");
  };
  planning::setEclipseOverlayMessageContexts({
      .homeScreenContextProvider = [] { return home::currentHomePage(); },
      .rootContext = [] { return QApplication::activeWindow(); },
  });
}

}  // namespace orvane::root
