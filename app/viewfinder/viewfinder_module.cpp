#include "viewfinder/viewfinder_module.h"

#include <utility>

#include "common/widgets/dialogs/ports.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/overlays/controller/ports.h"
#include "map/pins/ports.h"
#include "platform/services/share_sheet.h"
#include "viewfinder/ar/ui/routes.h"
#include "viewfinder/capture/ui/capture_feedback.h"
#include "viewfinder/capture/ui/picture_sheet.h"
#include "viewfinder/capture/vr_capture_controller.h"
#include "viewfinder/models/user_data_registration.h"
#include "user_data/landmark_plans/ports.h"
#include "viewfinder/overlays/home_map_camera_pitch.h"
#include "viewfinder/overlays/overlay_preferences.h"
#include "viewfinder/overlays/ui/focal_length_picker.h"
#include "viewfinder/page/aerial_settings_store.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/painter/ui/routes.h"

namespace orvane::viewfinder {
namespace {

// The map's pin sheet aims the viewfinder and turns its frame through the
// viewfinder's settings, which the page opens with.
void registerMapPinAim() {
  map::pinSettingsViewfinderPort.fill({
      .setViewfinderAim = [](double pitchRad, double yawRad) -> QCoro::Task<> {
        saveViewfinderAim(pitchRad, yawRad);
        co_return;
      },
      .setViewfinderRotationMode =
          [](bool portrait) {
            setRotationMode(portrait ? ViewfinderRotationMode::portrait : ViewfinderRotationMode::landscape);
          },
      .setHomeMapCameraPitch = setHomeMapCameraPitch,
  });
}

// A planning link's aperture becomes the depth-of-field preview's.
void registerDeepLinkAperture() { map::deepLinkViewfinderPort.fill({.setDofAperture = setDofAperture}); }

// The plan preview's view: the viewfinder at the plan's camera, looking in
// the plan's direction with its lens and height; the Sun and Moon drawn as
// images without aircraft and rockets while it shows.
void registerPlanPreview() {
  user_data::planPreviewPort.fill(
      {.buildViewfinder =
           [](const user_data::PlanPreviewViewfinder& request, QWidget* parent) -> QWidget* {
             ViewfinderConfiguration params;
             params.key = request.key;
             params.location = request.camera;
             params.initialHeading = request.azimuth;
             params.initialPitch = request.elevation;
             if (request.focalLength > 0) params.focalLength = request.focalLength;
             params.cameraHeight = request.cameraHeight;
             params.groundElevation = request.cameraElevation;
             params.callbacks.close = request.close;
             return new ViewfinderPage(std::move(params), parent);
           },
       .holdPreviewOverlays = [] { return holdShotPreviewOverlays(OverlayPreferences::instance()); }});
}

// The focal-length popup of other pages shows the viewfinder's picker.
void registerFocalLengthPanel() {
  common::dialogsViewfinderPort.fill({.focalLengthPanel = [](const common::FocalLengthPanelArgs& args) -> QWidget* {
    return deferredFocalLengthPicker({.valueMm = args.focalLengthMm,
                                      .minimumMm = args.minimumMm,
                                      .maximumMm = args.maximumMm,
                                      .horizontalPadding = 4,
                                      .sensorHeightMm = args.sensorHeightMm,
                                      .sensorWidthMm = args.sensorWidthMm,
                                      .onChanged = args.onChanged,
                                      .onDone = args.onClose});
  }});
}

}  // namespace

void registerViewfinderAreaRoutes(platform::ui::RouteRegistry& registry) {
  viewfinder::registerViewfinderArRoutes(registry);
  viewfinder::registerViewfinderPainterRoutes(registry);
}

void registerViewfinderModule() {
  // Once per run, before any page, sheet or link reads the settings.
  loadViewfinderSettings();
  loadDroneChoice();
  registerUserDataModels();
  registerMapPinAim();
  registerDeepLinkAperture();
  registerPlanPreview();
  registerFocalLengthPanel();
  VrCaptureController::instance().presentation = {
      .flyToRect = [](QWidget* page, QByteArray picture, QRect target) {
        return flyPictureToRect(page, std::move(picture), target);
      },
      .openPictureSheet = [](QWidget* page, QByteArray picture) { openPictureSheet(page, std::move(picture)); },
      .showMessage = [](QWidget* page, QString message) { common::showSnackMessage(page, message); },
      .feedback = [](bool success) {
        platform::services::playHaptic(success ? platform::services::HapticKind::success
                                               : platform::services::HapticKind::light);
      },
  };
}

}  // namespace orvane::viewfinder
