#include "root/startup/viewfinder_to_planning.h"

#include "map/pins/home_map_pin_settings.h"
#include "map/selection/home_selection.h"
#include "planning/eclipse_planner/viewfinder_frame.h"
#include "planning/ephemeris/transit_preview/ports.h"
#include "planning/measure/measure_photo.h"
#include "planning/meteors/meteor_sky_selection.h"
#include "platform/core/async.h"
#include "viewfinder/capture/vr_pictures.h"
#include "viewfinder/page/ui/embedded_sky_view.h"
#include "viewfinder/page/viewfinder_page_state.h"
#include "viewfinder/page/viewfinder_setting_values.h"

namespace orvane::root {
namespace {

// The eclipse planner frames its shots in the camera the open viewfinder
// page publishes; with no page open every direction counts as framed.
void connectEclipseViewfinder() {
  planning::eclipseViewfinderPort.fill({.publishedViewfinderCamera = []() -> std::optional<planning::ViewfinderCamera> {
    const std::optional<viewfinder::PublishedViewfinderView> view = viewfinder::publishedViewfinderView().value();
    if (!view) return std::nullopt;
    return planning::ViewfinderCamera{
        .yaw = view->azimuthDegrees, .pitch = view->altitudeDegrees, .focalLength35 = view->focalLength35};
  }});
}

// The transit preview's sky view: the viewfinder reduced to the sky at the
// active pin, aimed at a sky target or following the aircraft.
void connectTransitSkyView() {
  planning::ephemeris::TransitPreviewServicesPort services = planning::ephemeris::transitPreviewServicesPort.get();
  services.buildSkyView = [](const std::string& key, std::optional<common::SkyDirection> aim, double focalLength,
                             QWidget* parent) {
    std::optional<viewfinder::EmbeddedSkyAim> direction;
    if (aim) direction = viewfinder::EmbeddedSkyAim{.azimuthDegrees = aim->azimuth, .altitudeDegrees = aim->altitude};
    return viewfinder::buildEmbeddedSkyView({.key = key,
                                             .location = map::activePinLocation(),
                                             .aim = direction,
                                             .focalLengthMm = focalLength,
                                             .showLiveAircraft = true},
                                            parent);
  };
  planning::ephemeris::transitPreviewServicesPort.fill(std::move(services));
}

}  // namespace

void connectViewfinderToPlanning() {
  connectEclipseViewfinder();
  connectTransitSkyView();
  planning::meteorsSkyShowerPort.fill({
      .selectedShower = [] { return viewfinder::viewfinderSettingValues().selectedMeteorShower.value(); },
      .selectShower =
          [](std::optional<std::string> code) {
            viewfinder::viewfinderSettingValues().selectedMeteorShower.setValue(std::move(code));
          },
      .accumulate = &viewfinder::viewfinderSettingValues().meteorAccumulate,
      .accumulationHours = &viewfinder::viewfinderSettingValues().meteorAccumulationHours,
      .aimCameraAt =
          [](double altitude, double azimuth) {
            platform::runDetached(map::homeMapPinSettings().aimCameraAt(azimuth, altitude));
          },
  });
  planning::measurePhotoServices() = {
      .pickIntoPhotoFolder = viewfinder::pickPictureForBackground,
      .photoFolderFile = viewfinder::vrPictureFile,
  };
}

}  // namespace orvane::root
