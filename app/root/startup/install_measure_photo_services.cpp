/*
 * Connects the measure tool's photo services to the viewfinder's picture import and file lookup,
 * assigning the services object as a whole.
 */
#include "root/startup/install_measure_photo_services.h"

#include "planning/measure/measure_photo.h"
#include "viewfinder/capture/vr_pictures.h"

namespace orvane::root {

void installMeasurePhotoServices() {
  planning::measurePhotoServices() = {
      .pickIntoPhotoFolder = viewfinder::importVrPicture,
      .photoFolderFile = viewfinder::vrPictureFile,
  };
}

}  // namespace orvane::root
