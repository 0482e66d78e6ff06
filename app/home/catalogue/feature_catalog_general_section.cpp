/*
 * Builds the general branch of the catalogue tree. Entries that need more than texts and an icon
 * are made first as locals, given their rules, search words or children, and then moved into the
 * section's list; the rest are made in place. Rules are stored as functions, so building the tree
 * asks nothing about the user.
 */
#include "home/catalogue/feature_catalog_sections.h"

#include "common/backend/signed_in_user.h"

namespace orvane::home {

namespace {

// The icon is optional here: std::nullopt leaves the entry without a glyph, as for the menu
// header, the release history and privacy.
FeatureCatalogEntry menuRow(std::string id, FeatureMessage label, FeatureMessage description,
                            std::optional<std::string> icon) {
  return {.id = std::move(id), .label = label, .description = description, .icon = std::move(icon)};
}

}  // namespace

FeatureCatalogEntry buildGeneralSection() {
  FeatureCatalogEntry modelReview = menuRow("general.model_review", vivizMessage("madmin_title"),
                                            vivizMessage("madmin_note"), "fact_check_outlined");
  // Calls isStaffUser whenever the rule runs instead of fixing the answer at build time, so a
  // long-lived tree can follow a change of user.
  modelReview.visibleWhen = [] { return std::optional<bool>(common::isStaffUser()); };

  // The scanner stays in the tree for its search word but is never offered
  // on the desktop, so its drawn picture is never shown.
  FeatureCatalogEntry scan = menuRow("general.menu_header.scan", vivizMessage("menu_scan_qr"),
                                     vivizMessage("fi_desc_general_scan"), std::nullopt);
  scan.keywords = {"QR"};
  // A missing rule would mean shown, so hiding the entry takes a rule that answers false.
  scan.visibleWhen = [] { return std::optional<bool>(false); };

  FeatureCatalogEntry menuHeader = menuRow("general.menu_header", vivizMessage("fi_menu_header"),
                                           vivizMessage("fi_desc_general_menu_header"), std::nullopt);
  // The scanner needs its search word and rule by now, since edits to the local after this move
  // would not reach the tree.
  menuHeader.children.push_back(std::move(scan));
  menuHeader.children.push_back(menuRow("general.menu_header.account", vivizMessage("account_title"),
                                        vivizMessage("fi_desc_general_account"), "account_circle_outlined"));

  // Child order is push order. The header goes in with both its children already attached.
  std::vector<FeatureCatalogEntry> children;
  children.push_back(std::move(modelReview));
  children.push_back(std::move(menuHeader));
  children.push_back(menuRow("general.share", cardsMessage("label_ar_share"), vivizMessage("fi_desc_general_share"),
                             "ios_share_rounded"));
  children.push_back(menuRow("general.paste", cardsMessage("action_paste"), vivizMessage("fi_desc_general_paste"),
                             "content_paste_rounded"));
  children.push_back(
      menuRow("general.help", vivizMessage("menu_about"), vivizMessage("fi_desc_general_help"), "help_outline_rounded"));
  children.push_back(menuRow("general.pro_import", vivizMessage("proimp_menu"),
                             vivizMessage("fi_desc_general_pro_import"), "drive_folder_upload_outlined"));
  children.push_back(menuRow("general.website", vivizMessage("home_menu_website"),
                             vivizMessage("fi_desc_general_website"), "language_rounded"));
  children.push_back(menuRow("general.translation", cardsMessage("translation_editor_menu"),
                             vivizMessage("fi_desc_general_translation"), "translate_rounded"));
  children.push_back(
      menuRow("general.rate", cardsMessage("label_rate"), vivizMessage("fi_desc_general_rate"), "star_border_rounded"));
  children.push_back(menuRow("general.release_history", cardsMessage("title_release_history"),
                             vivizMessage("fi_desc_general_release_history"), std::nullopt));
  children.push_back(menuRow("general.privacy", cardsMessage("privacy_title"), vivizMessage("fi_desc_general_privacy"),
                             std::nullopt));

  // Message keys are string views onto literals, so the returned entry stays valid after this
  // function's locals are gone.
  return {.id = "general",
          .label = cardsMessage("home_menu_section_general"),
          .description = vivizMessage("fi_desc_section_general"),
          .icon = "keyboard_control_rounded",
          .children = std::move(children)};
}

}  // namespace orvane::home
