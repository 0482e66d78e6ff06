/*
 * Extends the compact icon button with a list of cards and a value, which a press passes to the
 * sharing function of the home port.
 */
#include "common/widgets/cards/card_share_button.h"

#include "common/l10n/view_message.h"
#include "common/widgets/cards/ports.h"
#include "common/widgets/dialogs/app_tooltip.h"

namespace orvane::common::inline widgets {

// The base class is built before the two members, so the press handler captures only `this` and
// reads them when pressed. That is also why new values from setCards apply from the next press.
CardShareButton::CardShareButton(std::vector<std::string> cards, std::string value, QWidget* parent)
    : CompactIconButton("share_rounded", [this] { share(); }, {}, parent),
      cards_(std::move(cards)),
      value_(std::move(value)) {}

void CardShareButton::setCards(std::vector<std::string> cards, std::string value) {
  cards_ = std::move(cards);
  value_ = std::move(value);
}

void CardShareButton::showEvent(QShowEvent* event) {
  CompactIconButton::showEvent(event);
  // The messages are reachable only once the button sits in its view.
  if (toolTip().isEmpty()) setAppTooltip(this, viewMessage(this, "title_share"));
}

void CardShareButton::share() {
  if (cards_.empty()) return;
  if (const auto& shareCards = cardsHomePort.get().shareCards) shareCards(this, cards_, value_);
}

}  // namespace orvane::common::widgets
