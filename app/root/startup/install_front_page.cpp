/*
 * Hands the home area's front-page services to the settings, makes isToolVisible the cards'
 * availability check, and answers the feature catalogue's card lookups from the tool card list.
 */
#include "root/startup/install_front_page.h"

#include "common/settings/ports.h"
#include "home/catalogue/ports.h"
#include "home/front_page/card_set.h"
#include "home/front_page/stored_front_pages.h"
#include "home/front_page/tool_card_catalogue.h"
#include "home/front_page/tool_visibility.h"

namespace orvane::root {

void installFrontPagePorts() {
  common::frontPageServicesPort.fill(home::frontPageServices());
  home::cardAvailabilityHook() = &home::isToolVisible;
  // The feature catalogue shows each tool card's glyph.
  home::featureCatalogToolCardsPort.fill({.toolCard = [](std::string_view key) -> std::optional<home::FeatureToolCard> {
    const home::ToolCardEntry* card = home::findToolCard(key);
    // An unknown key gives no card at all. A known card with an empty icon is still returned, with
    // its icon unset, so callers can tell the two cases apart.
    if (card == nullptr) return std::nullopt;
    return home::FeatureToolCard{
        .icon = card->icon.empty() ? std::nullopt : std::optional<std::string>(card->icon),
        .isVisible = card->isAvailable};
  }});
}

}  // namespace orvane::root
