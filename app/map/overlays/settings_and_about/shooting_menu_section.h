#pragma once

#include <string>
#include <vector>

namespace orvane::map {

// One item of the home menu's "shooting" section: id, title message key,
// Material symbol and the route of the page it opens.
struct ShootingMenuItem {
  std::string id;
  std::string titleKey;
  std::string icon;
  std::string route;
  bool operator==(const ShootingMenuItem&) const = default;
};

// The shooting section's items in order: camera remote, astronomy camera,
// mount, focuser, and with staff tools the filter wheel and the USB devices.
std::vector<ShootingMenuItem> buildShootingMenuSection(bool staffTools);

}  // namespace orvane::map
