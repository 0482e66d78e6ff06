#include "camera/ui/routes.h"

#include "camera/usb/ui/usb_devices_page.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"

namespace orvane::camera {

void registerCameraRoutes(platform::ui::RouteRegistry& registry) {
  registry.add("camera.usb_devices", [](const nlohmann::json&) -> std::unique_ptr<platform::ui::Route> {
    return std::make_unique<platform::ui::PageRoute>(new UsbDevicesPage,
                                                     platform::ui::RouteSettings{.name = "camera.usb_devices"});
  });
}

}  // namespace orvane::camera
