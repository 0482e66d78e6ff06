#include "home/catalogue/feature_catalog_sections.h"

namespace orvane::home {

FeatureCatalogEntry buildLearnSection() {
  return {.id = "learn",
          .label = vivizMessage("home_menu_section_learn"),
          .description = vivizMessage("fi_desc_section_learn"),
          .icon = "school_outlined"};
}

}  // namespace orvane::home
