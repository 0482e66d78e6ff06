/*
 * Builds the measure tools' cards and the Moon card and registers them for the front page. Each
 * card is a function-local static, made on the first call and returned by reference, so callers
 * share one entry. Five cards come from featurePageCard, which finds the page builder by card id
 * when a page is asked for; the two-station and VR fit cards name their page builders directly.
 * The ids therefore have to match the keys under which the page builders are installed.
 */
#include "root/startup/install_measure_tools.h"

#include <string>
#include <utility>

#include "home/front_page/card_panel_hooks.h"
#include "home/front_page/feature_tool_cards.h"
#include "home/front_page/ui/card_unavailable_view.h"
#include "planning/measure/ui/two_station_page.h"
#include "planning/measure/ui/vr_fit_height_page.h"

namespace orvane::root {

const home::ToolCardEntry& twoStationHeightCard() {
  // The static keeps the returned reference valid after the call; a plain local would leave it
  // dangling.
  static const home::ToolCardEntry card{
      .id = "two_station_height",
      .page = []() -> QWidget* { return new planning::TwoStationPage(); },
      .icon = "polyline",
      .title = [](const common::AppLocalizations& messages) { return messages.message("title_two_station_height"); },
      .subtitle =
          [](const common::AppLocalizations& messages) {
            return messages.message("front_page_card_two_station_height_desc");
          },
      .releaseStatus = home::ReleaseStage::ready,
      .audienceLevel = home::SkillLevel::advanced,
      .isAvailable = [] { return true; },
      .pinned = false,
  };
  return card;
}

namespace {

// A card whose page its feature's builder makes; the card-unavailable view
// while the feature has left it empty.
home::ToolCardEntry featurePageCard(std::string id, std::string icon, std::string titleKey, std::string descriptionKey,
                                    home::SkillLevel audience) {
  // The id is copied into the entry and into the page lambda, not moved like the icon.
  // Initialisers run in order, so moving it into .id first would leave the lambda with a
  // moved-from key for its lookup.
  return {
      .id = id,
      .page = [id]() -> QWidget* {
        // The lookup happens when the page is opened, not when the card is made, so a builder
        // installed after the card was registered still counts. For "shadow_height", a filled
        // factory makes the page and an empty one gives the unavailable view.
        const home::CardPanelFactory& build = home::featureCardPageFactory(id);
        return build ? build() : home::cardUnavailableView();
      },
      .icon = std::move(icon),
      .title = [titleKey](const common::AppLocalizations& messages) { return messages.message(titleKey); },
      .subtitle = [descriptionKey](const common::AppLocalizations& messages) { return messages.message(descriptionKey); },
      .releaseStatus = home::ReleaseStage::ready,
      .audienceLevel = audience,
      .isAvailable = [] { return true; },
      .pinned = false,
  };
}

}  // namespace

// "angle_height" is both the card's id and its factory key. It must stay equal to the key that
// installMeasureHeightPages assigns, or the card shows the unavailable view; the same holds for
// the shadow, photo and reference cards.
const home::ToolCardEntry& angleHeightCard() {
  static const home::ToolCardEntry card = featurePageCard("angle_height", "architecture_outlined", "title_angle_height",
                                                          "front_page_card_angle_height_desc",
                                                          home::SkillLevel::intermediate);
  return card;
}

const home::ToolCardEntry& shadowHeightCard() {
  static const home::ToolCardEntry card = featurePageCard("shadow_height", "wb_twilight", "title_shadow_height",
                                                          "front_page_card_shadow_height_desc",
                                                          home::SkillLevel::intermediate);
  return card;
}

const home::ToolCardEntry& photoHeightCard() {
  static const home::ToolCardEntry card = featurePageCard("photo_height", "photo_size_select_large", "title_photo_height",
                                                          "front_page_card_photo_height_desc",
                                                          home::SkillLevel::advanced);
  return card;
}

const home::ToolCardEntry& referenceHeightCard() {
  static const home::ToolCardEntry card = featurePageCard("reference_height", "straighten", "title_reference_height",
                                                          "front_page_card_reference_height_desc",
                                                          home::SkillLevel::basic);
  return card;
}

const home::ToolCardEntry& liveMoonCard() {
  static const home::ToolCardEntry card = featurePageCard("live_moon", "brightness_2_outlined", "title_live_moon",
                                                          "front_page_card_live_moon_desc",
                                                          home::SkillLevel::basic);
  return card;
}

// This entry takes its title and page builder as plain functions from the VR fit page's header, so
// it has no factory lookup and no fallback view of its own.
const home::ToolCardEntry& vrFitHeightCard() {
  static const home::ToolCardEntry card{
      .id = "vr_fit_height",
      .page = planning::buildVrFitHeightPage,
      .icon = "vrpano",
      .title = planning::vrFitHeightTitle,
      .subtitle =
          [](const common::AppLocalizations& messages) {
            return messages.message("front_page_card_vr_fit_height_desc");
          },
      .releaseStatus = home::ReleaseStage::ready,
      .audienceLevel = home::SkillLevel::advanced,
      // Without the VR viewfinder the card is never offered.
      .isAvailable = [] { return false; },
      .pinned = false,
  };
  return card;
}

// The cards' statics are made here if nothing has read them before. Page builders may be installed
// before or after this call, since the looked-up cards read their factory only when their page is
// called.
void installMeasureToolPorts() {
  home::registerFeatureToolCard(twoStationHeightCard());
  home::registerFeatureToolCard(angleHeightCard());
  home::registerFeatureToolCard(shadowHeightCard());
  home::registerFeatureToolCard(photoHeightCard());
  home::registerFeatureToolCard(referenceHeightCard());
  home::registerFeatureToolCard(liveMoonCard());
  home::registerFeatureToolCard(vrFitHeightCard());
}

}  // namespace orvane::root
