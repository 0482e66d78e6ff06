/*
 * Connects the card pages' share button to the share flow: registerCardSharing() fills the port
 * with a function that turns card ids into cards and starts shareCards() with the planning
 * positions and the device's place name.
 */
#include "user_data/sharing/ui/card_sharing_registration.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/context/location_service.h"
#include "common/context/planning_context.h"
#include "common/widgets/cards/ports.h"
#include "platform/core/async.h"
#include "user_data/sharing/ports.h"
#include "user_data/sharing/ui/card_share_page.h"

namespace orvane::user_data {
namespace {

void shareCatalogueCards(const QWidget* context, const std::vector<std::string>& ids) {
  const auto& cardOf = shareCardCataloguePort.get().shareCard;
  // The catalogue port is optional; while it has no lookup function, a tap on share does nothing.
  if (!cardOf) return;
  std::vector<ShareCard> cards;
  // Keeps the order of the ids and drops those the catalogue does not know. If none is left,
  // shareCards() ends at once.
  for (const std::string& id : ids) {
    if (std::optional<ShareCard> card = cardOf(id)) cards.push_back(std::move(*card));
  }
  // Without a known place name the banner gets an empty one.
  const QString place =
      QString::fromStdString(common::LocationService::instance().devicePlaceName.value_or(std::string()));
  // The flow only looks up the view tree from the page that asked.
  platform::runDetached(shareCards(QPointer<QWidget>(const_cast<QWidget*>(context)), std::move(cards),
                                   common::PlanningContext::instance().skyBodyPositions(), place));
}

}  // namespace

void registerCardSharing() {
  // The port's other member is another area's: it is kept as filled.
  common::CardsHomePort port = common::cardsHomePort.get();
  port.shareCards = [](const QWidget* context, const std::vector<std::string>& ids, const std::string&) {
    shareCatalogueCards(context, ids);
  };
  common::cardsHomePort.fill(std::move(port));
}

}  // namespace orvane::user_data
