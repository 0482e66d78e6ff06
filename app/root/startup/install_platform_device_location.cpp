/*
 * Creates one shared Qt device location and sets it as the platform's location service.
 */
#include "root/startup/install_platform_device_location.h"

#include <memory>

#include "platform/services/qt_device_location.h"

namespace orvane::root {

void installDeviceLocation() {
  platform::services::setDeviceLocation(std::make_shared<platform::services::QtDeviceLocation>());
}

}  // namespace orvane::root
