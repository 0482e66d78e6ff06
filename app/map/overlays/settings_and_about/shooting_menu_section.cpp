/*
 * Builds the shooting section's menu data as a new list per call: four fixed items first, then two
 * more appended when staff tools are on, so the positions of the first four are the same in both
 * cases.
 */
#include "map/overlays/settings_and_about/shooting_menu_section.h"

namespace orvane::map {

std::vector<ShootingMenuItem> buildShootingMenuSection(bool staffTools) {
  std::vector<ShootingMenuItem> items{
      {"shooting.remote", "text_camera", "photo_camera", "CameraRemotePage"},
      {"shooting.astrocam_camera", "text_astro_camera", "camera_enhance", "AstroCameraPage"},
      {"shooting.mount", "text_mount", "open_with", "MountPage"},
      {"shooting.focuser", "home_menu_tool_focuser", "center_focus_strong", "FocuserPage"},
  };
  if (staffTools) {
    // The filter wheel comes before the USB devices.
    items.push_back({"shooting.filter_wheel", "filter_wheel_title", "tonality", "FilterWheelPage"});
    items.push_back({"shooting.usb_bus", "text_usb_devices", "usb", "camera.usb_devices"});
  }
  return items;
}

}  // namespace orvane::map
