/*
 * Wires the capture flow to its on-screen effects and the home menu to the AR page. The capture
 * port runs a given capture through the shutter flash, while the controller's presentation
 * callbacks serve the picture's flight, sheet, message and haptic cue. The menu port is read,
 * extended and filled again, so services registered there earlier survive.
 */
#include "root/startup/install_ar_capture.h"

#include "home/frames/shutter_flash_overlay.h"
#include "home/menu/ports.h"
#include "common/widgets/messages/snack_messages.h"
#include "platform/services/share_sheet.h"
#include "viewfinder/ar/ar_scene_store.h"
#include "viewfinder/capture/ui/capture_feedback.h"
#include "viewfinder/capture/ui/picture_sheet.h"
#include "viewfinder/capture/vr_capture_controller.h"
#include "viewfinder/ar/ports.h"
#include "viewfinder/ar/ui/ar_view_page.h"
#include "viewfinder/page/viewfinder_setting_values.h"

namespace orvane::root {

void installArCapturePorts() {
  viewfinder::arCapturePort.fill({.playShutterCapture = [](QWidget* context, std::function<QCoro::Task<>()> capture) {
    return home::playShutterFlash(context, std::move(capture));
  }});
  // What follows a capture on screen.
  viewfinder::VrCaptureController::instance().presentation = {
      .flyToRect = [](QWidget* page, QByteArray picture, QRect target) {
        return viewfinder::flyPictureToRect(page, std::move(picture), target);
      },
      .openPictureSheet = [](QWidget* page, QByteArray picture) { viewfinder::openPictureSheet(page, std::move(picture)); },
      .showMessage = [](QWidget* page, QString message) { common::showSnackMessage(page, message); },
      .feedback = [](bool success) {
        // Without success a cue is still played, in its light form.
        platform::services::playHaptic(success ? platform::services::HapticKind::success
                                               : platform::services::HapticKind::light);
      },
  };
  // The home menu's AR view, and the reset of its scene once it closed.
  home::HomeMenuPort menu = home::homeMenuPort.filled() ? home::homeMenuPort.get() : home::HomeMenuPort{};
  menu.arPage = []() -> QWidget* { return new viewfinder::ArViewPage; };
  // Ends the AR state in two steps: the scene is reset first, then arActive is set to false for
  // whoever reads the viewfinder's setting values.
  menu.resetArView = [] {
    viewfinder::resetArScene();
    viewfinder::viewfinderSettingValues().arActive.setValue(false);
  };
  home::homeMenuPort.fill(std::move(menu));
}

}  // namespace orvane::root
