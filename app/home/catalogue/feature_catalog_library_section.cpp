/*
 * Builds the library branch of the catalogue tree as one expression with three leaf entries, for
 * plans, markers and tracks.
 */
#include "home/catalogue/feature_catalog_sections.h"

namespace orvane::home {

// Designated initialisers must follow the field order of FeatureCatalogEntry, so keywords comes
// after icon; a field left out keeps its empty default, which for visibleWhen means shown. Only
// tracks add search words, the file formats GPX and KML.
FeatureCatalogEntry buildLibrarySection() {
  return {.id = "library",
          .label = vivizMessage("home_menu_section_library"),
          .description = vivizMessage("fi_desc_section_library"),
          .icon = "collections_bookmark_outlined",
          .children = {{.id = "library.plans",
                        .label = vivizMessage("user_data_plans_menu"),
                        .description = vivizMessage("fi_desc_library_plans"),
                        .icon = "event_note_outlined"},
                       {.id = "library.markers",
                        .label = vivizMessage("text_markers"),
                        .description = vivizMessage("fi_desc_library_markers"),
                        .icon = "place_outlined"},
                       {.id = "library.tracks",
                        .label = vivizMessage("user_data_tracks_menu"),
                        .description = vivizMessage("fi_desc_library_tracks"),
                        .icon = "timeline_rounded",
                        .keywords = {"GPX", "KML"}}}};
}

}  // namespace orvane::home
