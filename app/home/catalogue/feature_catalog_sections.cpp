#include "home/catalogue/feature_catalog_sections.h"

namespace orvane::home {

FeatureCatalogEntry buildMapLayersSection() {
  return {.id = "map_layers",
          .label = vivizMessage("hmprefs_map_layers"),
          .description = vivizMessage("fi_desc_section_map_layers"),
          .icon = "layers_outlined"};
}

FeatureCatalogEntry buildViewfinderSettingsSection() {
  return {.id = "vr_settings",
          .label = vivizMessage("fi_section_vr_settings"),
          .description = vivizMessage("fi_desc_section_vr_settings"),
          .badgeText = "VR"};
}

}  // namespace orvane::home
