/*
 * Builds the shooting section: a list of device entries, one of which has a child and one of which
 * depends on the signed-in user. Entries that need more than the device helper sets are completed
 * as local variables first and then moved into the list, whose order is the display order.
 */
#include "home/catalogue/feature_catalog_sections.h"

#include "common/backend/signed_in_user.h"

namespace orvane::home {

namespace {

// Takes the strings and keywords by value and moves them in; children and visibleWhen stay at
// their defaults for the caller to fill.
FeatureCatalogEntry device(std::string id, FeatureMessage label, FeatureMessage description, std::string icon,
                           std::vector<std::string> keywords) {
  return {.id = std::move(id),
          .label = label,
          .description = description,
          .icon = std::move(icon),
          .keywords = std::move(keywords)};
}

}  // namespace

FeatureCatalogEntry buildShootingSection() {
  FeatureCatalogEntry remote =
      device("shooting.remote", cardsMessage("text_camera"), vivizMessage("fi_desc_shooting_remote"),
             "settings_remote_outlined", {"PTP", "tether", "Sony", "Canon"});
  // Has to happen before remote is moved into the list below. The child sets no icon.
  remote.children.push_back({.id = "shooting.remote.sharpcap",
                             .label = vivizMessage("fi_shoot_sharpcap"),
                             .description = cardsMessage("ridizu_sharpcap_subtitle"),
                             .keywords = {"SharpCap"}});

  FeatureCatalogEntry usbDevices =
      device("shooting.usb_bus", cardsMessage("text_usb_devices"), vivizMessage("fi_desc_shooting_usb_bus"),
             "usb_rounded", {"USB", "OTG"});
  // The predicate asks for the user each time it is called, not once while the catalogue is built,
  // so a later change of user can take effect without a rebuild.
  usbDevices.visibleWhen = [] { return std::optional<bool>(common::isStaffUser()); };

  std::vector<FeatureCatalogEntry> children;
  children.push_back(std::move(remote));
  children.push_back(device("shooting.mount", cardsMessage("text_mount"), cardsMessage("mount_direct_subtitle"),
                            "open_with_rounded", {"LX200", "ZWO", "AM5", "ASCOM", "INDIGO"}));
  children.push_back(device("shooting.focuser", vivizMessage("home_menu_tool_focuser"),
                            vivizMessage("fi_desc_shooting_focuser"), "filter_center_focus",
                            {"EAF", "ZWO", "autofocus"}));
  children.push_back(device("shooting.astrocam_camera", cardsMessage("text_astro_camera"),
                            vivizMessage("fi_desc_shooting_asi_camera"), "blur_circular_outlined",
                            {"ASI", "ZWO", "USB"}));
  children.push_back(std::move(usbDevices));

  // The section's own predicate answers true on every call, so staff status decides about the USB
  // entry and not about the section around it.
  return {.id = "shooting",
          .label = cardsMessage("home_menu_section_shooting"),
          .description = vivizMessage("fi_desc_section_shooting"),
          .icon = "photo_camera_outlined",
          .children = std::move(children),
          .visibleWhen = [] { return std::optional<bool>(true); }};
}

}  // namespace orvane::home
