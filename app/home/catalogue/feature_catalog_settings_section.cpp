/*
 * Builds the settings section as one nested literal: a root with a flat list of leaf entries, each
 * with its own icon. Nothing is computed here, and the order of the list is the order in which the
 * index shows the entries.
 */
#include "home/catalogue/feature_catalog_sections.h"

namespace orvane::home {

// Child ids extend the section's id after a dot, as in "settings" and "settings.units". Keywords
// are search words besides the label and description: the credentials entry lists Chinese words
// next to English ones, so a query in either language finds it whatever language the labels are
// shown in.
FeatureCatalogEntry buildSettingsSection() {
  return {.id = "settings",
          .label = cardsMessage("action_settings"),
          .description = vivizMessage("fi_desc_section_settings"),
          .icon = "settings_outlined",
          .children = {{.id = "settings.language",
                        .label = cardsMessage("settings_category_language"),
                        .description = cardsMessage("settings_category_language_desc"),
                        .icon = "language_rounded"},
                       {.id = "settings.appearance",
                        .label = cardsMessage("settings_category_appearance"),
                        .description = vivizMessage("fi_desc_settings_appearance"),
                        .icon = "palette_outlined"},
                       {.id = "settings.units",
                        .label = cardsMessage("settings_category_units"),
                        .description = cardsMessage("settings_coordinate_format"),
                        .icon = "straighten_rounded"},
                       {.id = "settings.camera",
                        .label = cardsMessage("text_camera"),
                        .description = cardsMessage("settings_camera_desc"),
                        .icon = "photo_camera_outlined"},
                       {.id = "settings.credentials",
                        .label = vivizMessage("main_credentials_title"),
                        .description = vivizMessage("main_credentials_subtitle"),
                        .icon = "vpn_key_outlined",
                        .keywords = {"API", "key", "密钥", "credentials", "凭据"}},
                       {.id = "settings.airplane_sources",
                        .label = vivizMessage("airplane_source_settings_title"),
                        .description = vivizMessage("airplane_source_settings_subtitle"),
                        .icon = "flight_rounded",
                        .keywords = {"ADS-B", "RTL-SDR"}}}};
}

}  // namespace orvane::home
