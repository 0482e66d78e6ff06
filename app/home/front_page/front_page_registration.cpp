/*
 * Connects the front page to other modules at start-up by filling their ports and the availability
 * hook. The port callbacks look a card up when they are called, not when they are installed. They
 * use findToolCard, which knows the visible catalogue cards alone; the cards added by
 * registerFeatureToolCards are reached through findGroupToolCard.
 */
#include "home/front_page/front_page_registration.h"

#include <QString>

#include "common/l10n/message_lookup.h"
#include "common/settings/ports.h"
#include "home/catalogue/ports.h"
#include "home/front_page/card_set.h"
#include "home/front_page/feature_tool_cards.h"
#include "home/front_page/measure_tool_cards.h"
#include "home/front_page/stored_front_pages.h"
#include "home/front_page/tool_card_catalogue.h"
#include "home/front_page/tool_visibility.h"
#include "user_data/sharing/ports.h"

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
  // A card page shares its tool cards by their titles and pages.
  user_data::shareCardCataloguePort.fill({.shareCard = [](const std::string& id) -> std::optional<user_data::ShareCard> {
    const ToolCardEntry* card = findToolCard(id);
    // A card without a page is treated like an unknown one, so a ShareCard always has a builder to
    // call.
    if (card == nullptr || !card->page) return std::nullopt;
    return user_data::ShareCard{
        .id = id,
        .label =
            [card](const QWidget* messagesFrom) {
              // The captured pointer leads into a static list that does not change once built, so
              // it stays valid after this callback returns.
              return QString::fromStdString(card->title(*common::appLocalizationsOf(messagesFrom)));
            },
        .builder = card->page};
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
