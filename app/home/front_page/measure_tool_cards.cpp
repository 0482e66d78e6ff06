/*
 * Defines tool cards that stay outside the catalogue table, each as one static entry built on
 * first use and returned by reference. They share featurePageCard, which ties an id to its texts,
 * its icon and a page looked up through featureCardPageFactory. The id is therefore the link
 * between a card and its feature: the factory has to be installed under exactly the same string,
 * or the card shows the unavailable view.
 */
#include "home/front_page/measure_tool_cards.h"

#include <string>
#include <utility>

#include "home/front_page/card_panel_hooks.h"
#include "home/front_page/ui/card_unavailable_view.h"

namespace orvane::home {
namespace {

// A card whose page its feature's builder makes; the card-unavailable view
// while the feature has left it empty.
ToolCardEntry featurePageCard(std::string id, std::string icon, std::string titleKey, std::string descriptionKey,
                              SkillLevel audience) {
  // The id is copied into its field rather than moved because the page callback, initialised after
  // it, captures it too. The icon is needed once and can be moved.
  return {
      .id = id,
      .page = [id]() -> QWidget* {
        // The factory is looked up each time the page is opened, so a feature may install its
        // builder after the card was created or registered.
        const CardPanelFactory& build = featureCardPageFactory(id);
        return build ? build() : cardUnavailableView();
      },
      .icon = std::move(icon),
      .title = [titleKey](const common::AppLocalizations& messages) { return messages.message(titleKey); },
      .subtitle =
          [descriptionKey](const common::AppLocalizations& messages) { return messages.message(descriptionKey); },
      .releaseStatus = ReleaseStage::ready,
      .audienceLevel = audience,
      .isAvailable = [] { return true; },
      .pinned = false,
  };
}

}  // namespace

const ToolCardEntry& angleHeightCard() {
  static const ToolCardEntry card = featurePageCard("angle_height", "architecture_outlined", "title_angle_height",
                                                    "front_page_card_angle_height_desc", SkillLevel::intermediate);
  return card;
}

const ToolCardEntry& shadowHeightCard() {
  static const ToolCardEntry card = featurePageCard("shadow_height", "wb_twilight", "title_shadow_height",
                                                    "front_page_card_shadow_height_desc", SkillLevel::intermediate);
  return card;
}

const ToolCardEntry& photoHeightCard() {
  static const ToolCardEntry card = featurePageCard("photo_height", "photo_size_select_large", "title_photo_height",
                                                    "front_page_card_photo_height_desc", SkillLevel::advanced);
  return card;
}

const ToolCardEntry& referenceHeightCard() {
  static const ToolCardEntry card = featurePageCard("reference_height", "straighten", "title_reference_height",
                                                    "front_page_card_reference_height_desc", SkillLevel::basic);
  return card;
}

const ToolCardEntry& liveMoonCard() {
  static const ToolCardEntry card = featurePageCard("live_moon", "brightness_2_outlined", "title_live_moon",
                                                    "front_page_card_live_moon_desc", SkillLevel::basic);
  return card;
}

const ToolCardEntry& constellationsCard() {
  static const ToolCardEntry card = featurePageCard("constellations", "hexagon_outlined", "title_constellations",
                                                    "constellations_desc", SkillLevel::basic);
  return card;
}

const ToolCardEntry& twoStationHeightCard() {
  static const ToolCardEntry card = featurePageCard("two_station_height", "polyline", "title_two_station_height",
                                                    "front_page_card_two_station_height_desc", SkillLevel::advanced);
  return card;
}

const ToolCardEntry& vrFitHeightCard() {
  static const ToolCardEntry card = [] {
    // The entry is changed on a local copy inside this lambda, since the static card is const once
    // initialised. The override replaces the availability check that featurePageCard sets to true;
    // the card can still be found by its id.
    ToolCardEntry entry = featurePageCard("vr_fit_height", "vrpano", "title_vr_fit_height",
                                          "front_page_card_vr_fit_height_desc", SkillLevel::advanced);
    // Without the VR viewfinder the card is never offered.
    entry.isAvailable = [] { return false; };
    return entry;
  }();
  return card;
}

}  // namespace orvane::home
