#include "home/front_page/front_page_registration.h"

#include "common/settings/ports.h"
#include "home/catalogue/ports.h"
#include "home/front_page/card_set.h"
#include "home/front_page/feature_tool_cards.h"
#include "home/front_page/measure_tool_cards.h"
#include "home/front_page/stored_front_pages.h"
#include "home/front_page/tool_card_catalogue.h"
#include "home/front_page/tool_visibility.h"

namespace orvane::home {

void registerFrontPage() {
  common::frontPageServicesPort.fill(frontPageServices());
  cardAvailabilityHook() = &isToolVisible;
  // The feature catalogue shows each tool card's glyph.
  featureCatalogToolCardsPort.fill({.toolCard = [](std::string_view key) -> std::optional<FeatureToolCard> {
    const ToolCardEntry* card = findToolCard(key);
    if (card == nullptr) return std::nullopt;
    return FeatureToolCard{
        .icon = card->icon.empty() ? std::nullopt : std::optional<std::string>(card->icon),
        .isVisible = card->isAvailable};
  }});
}

void registerFeatureToolCards() {
  registerFeatureToolCard(angleHeightCard());
  registerFeatureToolCard(shadowHeightCard());
  registerFeatureToolCard(photoHeightCard());
  registerFeatureToolCard(referenceHeightCard());
  registerFeatureToolCard(liveMoonCard());
  registerFeatureToolCard(constellationsCard());
  registerFeatureToolCard(twoStationHeightCard());
  registerFeatureToolCard(vrFitHeightCard());
}

}  // namespace orvane::home
