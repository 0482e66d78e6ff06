#include "home/catalogue/feature_catalog_sections.h"

namespace orvane::home {

FeatureCatalogEntry buildShootingSection() {
  return {.id = "shooting",
          .label = cardsMessage("home_menu_section_shooting"),
          .description = vivizMessage("fi_desc_section_shooting"),
          .icon = "photo_camera_outlined",
          .visibleWhen = [] { return std::optional<bool>(true); }};
}

}  // namespace orvane::home
