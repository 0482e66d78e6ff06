/*
 * Checks the ids and the order of the shooting menu's items for both values of the staff flag,
 * which appends two items and leaves the first four as they are.
 */
#include "map/overlays/settings_and_about/shooting_menu_section.h"

#include <gtest/gtest.h>

namespace orvane::map {
namespace {

std::vector<std::string> ids(const std::vector<ShootingMenuItem>& items) {
  std::vector<std::string> out;
  for (const auto& item : items) out.push_back(item.id);
  return out;
}

TEST(ShootingMenuSectionTest, StaffToolsAddTheFilterWheelBeforeTheUsbDevices) {
  EXPECT_EQ(ids(buildShootingMenuSection(false)),
            (std::vector<std::string>{"shooting.remote", "shooting.astrocam_camera", "shooting.mount", "shooting.focuser"}));
  const auto staff = buildShootingMenuSection(true);
  EXPECT_EQ(ids(staff), (std::vector<std::string>{"shooting.remote", "shooting.astrocam_camera", "shooting.mount",
                                                  "shooting.focuser", "shooting.filter_wheel", "shooting.usb_bus"}));
  // The route is checked on its own because it does not follow from the item's id,
  // shooting.usb_bus.
  EXPECT_EQ(staff[5].route, "camera.usb_devices");
}

}  // namespace
}  // namespace orvane::map
