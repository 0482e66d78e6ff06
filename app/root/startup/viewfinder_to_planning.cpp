#include "root/startup/viewfinder_to_planning.h"

#include "map/pins/home_map_pin_settings.h"
#include "planning/measure/measure_photo.h"
#include "planning/meteors/meteor_sky_selection.h"
#include "platform/core/async.h"
#include "viewfinder/capture/vr_pictures.h"
#include "viewfinder/page/viewfinder_setting_values.h"

namespace orvane::root {

void connectViewfinderToPlanning() {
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
