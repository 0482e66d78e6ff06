/*
 * Builds the explore branch of the catalogue tree as plain values. The viewfinder's backgrounds
 * are gathered first and moved into its entry, which then joins its siblings under the section
 * root, so each level must be complete before it is moved upwards. Entries hold message keys
 * instead of text, and visibility rules as functions, so language and availability are settled
 * when the tree is read, not here.
 */
#include "home/catalogue/feature_catalog_sections.h"

#include <QSysInfo>

namespace orvane::home {

namespace {

// Makes an entry with an icon but no children, search words or rule; one that needs more is
// amended afterwards or written out in full.
FeatureCatalogEntry view(std::string id, FeatureMessage label, FeatureMessage description, std::string icon) {
  return {.id = std::move(id), .label = label, .description = description, .icon = std::move(icon)};
}

// Street View is offered on every system but HarmonyOS.
std::optional<bool> streetViewAvailable() { return QSysInfo::productType().toLower() != QLatin1String("ohos"); }

}  // namespace

FeatureCatalogEntry buildExploreSection() {
  FeatureCatalogEntry streetView = view("explore.vr.streetview", vivizMessage("cred_svc_google_streetview_name"),
                                        vivizMessage("cred_svc_google_streetview_desc"), "streetview_outlined");
  // Stores the function itself, so the system is asked each time the rule runs; the name is
  // lower-cased before it is compared with ohos.
  streetView.visibleWhen = streetViewAvailable;

  // Filled by push_back because a braced list would copy the entries instead of moving them; push
  // order becomes child order.
  std::vector<FeatureCatalogEntry> backgrounds;
  backgrounds.push_back(view("explore.vr.terrain", vivizMessage("vr_background_synthetic"),
                             vivizMessage("fi_desc_explore_vr_terrain"), "filter_hdr"));
  backgrounds.push_back(std::move(streetView));
  backgrounds.push_back(view("explore.vr.tiles3d", vivizMessage("text_google_3d_tiles"),
                             vivizMessage("cred_cat_google_3d_tiles_desc"), "location_city_outlined"));
  backgrounds.push_back(view("explore.vr.picture", vivizMessage("vr_background_photo"),
                             vivizMessage("fi_desc_explore_vr_picture"), "image_outlined"));
  backgrounds.push_back(view("explore.vr.camera", vivizMessage("vr_background_camera"),
                             vivizMessage("fi_desc_explore_vr_camera"), "photo_camera_outlined"));

  std::vector<FeatureCatalogEntry> children;
  // Written out in full because view() sets an icon, and an entry carries at most one kind of
  // picture.
  children.push_back({.id = "explore.vr",
                      .label = vivizMessage("home_menu_viewfinder"),
                      .description = vivizMessage("fi_desc_explore_vr"),
                      .badgeText = "VR",
                      .children = std::move(backgrounds),
                      .keywords = {"VR", "viewfinder"}});
  // The rule answers false on every call, so the entry stays in the tree with its search word but
  // reports itself as not shown.
  children.push_back({.id = "explore.ar",
                      .label = vivizMessage("home_menu_ar_viewfinder"),
                      .description = vivizMessage("fi_desc_explore_ar"),
                      .badgeText = "AR",
                      .keywords = {"AR"},
                      .visibleWhen = [] { return std::optional<bool>(false); }});
  children.push_back(view("explore.compass", cardsMessage("label_3d_compass"), vivizMessage("fi_desc_explore_compass"),
                          "explore_outlined"));
  children.push_back(view("explore.calendar", cardsMessage("astro_calendar_title"),
                          vivizMessage("fi_desc_explore_calendar"), "calendar_month_outlined"));
  children.push_back(
      view("explore.events", cardsMessage("title_events"), vivizMessage("fi_desc_explore_events"), "article_outlined"));
  children.push_back(view("explore.offline", vivizMessage("hmprefs_offline_maps"), vivizMessage("fi_desc_explore_offline"),
                          "download_for_offline_outlined"));

  return {.id = "explore",
          .label = vivizMessage("home_menu_section_explore"),
          .description = vivizMessage("fi_desc_section_explore"),
          .icon = "explore_outlined",
          .children = std::move(children)};
}

}  // namespace orvane::home
