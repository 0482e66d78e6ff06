/*
 * Builds the map layers section as a single entry with an icon and no children below it.
 */
#include "home/catalogue/feature_catalog_sections.h"

namespace orvane::home {

FeatureCatalogEntry buildMapLayersSection() {
  return {.id = "map_layers",
          .label = vivizMessage("hmprefs_map_layers"),
          .description = vivizMessage("fi_desc_section_map_layers"),
          .icon = "layers_outlined"};
}

}  // namespace orvane::home
