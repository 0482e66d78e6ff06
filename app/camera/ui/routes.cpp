#include "camera/ui/routes.h"

#include "camera/remote/ui/camera_remote_page.h"
#include "camera/usb/ui/usb_devices_page.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"

namespace orvane::camera {

void registerCameraRoutes(platform::ui::RouteRegistry& registry) {
  registry.add("camera.usb_devices", [](const nlohmann::json&) -> std::unique_ptr<platform::ui::Route> {
    return std::make_unique<platform::ui::PageRoute>(new UsbDevicesPage,
                                                     platform::ui::RouteSettings{.name = "camera.usb_devices"});
  });
  // The camera-remote page; {"openOnLiveView": true} shows a connected camera at once.
  registry.add("CameraRemotePage", [](const nlohmann::json& arguments) -> std::unique_ptr<platform::ui::Route> {
    const bool openOnLiveView = arguments.is_object() && arguments.value("openOnLiveView", false);
    return std::make_unique<platform::ui::PageRoute>(new CameraRemotePage(openOnLiveView),
                                                     platform::ui::RouteSettings{.name = "CameraRemotePage"});
  });
}

}  // namespace orvane::camera
