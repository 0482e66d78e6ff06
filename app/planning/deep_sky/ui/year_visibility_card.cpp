/*
 * Keeps a loading state and shows it through a body widget that is replaced as a whole on each
 * rebuild. The state's callback, a new target, a language change and the first events after
 * creation all lead to rebuild(), which does nothing until a localization scope is found above the
 * card.
 */
#include "planning/deep_sky/ui/year_visibility_card.h"

#include <QEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "planning/deep_sky/ui/year_visibility_card_body.h"
#include "planning/deep_sky/ui/year_visibility_sheet.h"
#include "planning/deep_sky/year_visibility_card_state.h"
#include "planning/deep_sky/year_visibility_requests.h"
#include "platform/core/async.h"

namespace orvane::planning {

YearVisibilityCard::YearVisibilityCard(SkyTargetRef ref, QString title, QStringList aliases, QWidget* parent)
    : QWidget(parent),
      title_(std::move(title)),
      aliases_(std::move(aliases)),
      state_(std::make_unique<YearVisibilityCardState>(std::move(ref), [this] { rebuild(); })),
      column_(new QVBoxLayout(this)) {
  column_->setContentsMargins(0, 0, 0, 0);
  // Started here, not in the initializer list, because the state's callback is rebuild(), which
  // needs column_.
  state_->start();
  rebuild();
}

YearVisibilityCard::~YearVisibilityCard() = default;

void YearVisibilityCard::setTarget(SkyTargetRef ref, QString title, QStringList aliases) {
  title_ = std::move(title);
  aliases_ = std::move(aliases);
  updateYearVisibilityCard(*state_, ref);
  rebuild();
}

bool YearVisibilityCard::event(QEvent* event) {
  // With no body yet, these events are the chances that a scope has come within reach; once a body
  // exists they no longer rebuild.
  if (!body_ && (event->type() == QEvent::ParentChange || event->type() == QEvent::Polish ||
                 event->type() == QEvent::Show)) {
    rebuild();
  }
  return QWidget::event(event);
}

void YearVisibilityCard::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // New messages: the texts are written again.
  if (event->type() == QEvent::LanguageChange && body_) rebuild();
}

void YearVisibilityCard::rebuild() {
  if (!common::LocalizationScope::nearest(this)) return;
  // Title, aliases and target are read at the tap, not copied here, and the guarded pointer turns
  // a tap after the card's end into nothing.
  auto open = [card = QPointer<YearVisibilityCard>(this)] {
    if (!card) return;
    platform::runDetached(openYearVisibilitySheet(card, card->aliases_, card->title_, card->state_->target()));
  };
  auto* body = new YearVisibilityCardBody(state_->visibility(), currentYear(), state_->failed(), std::move(open), this);
  if (body_) {
    // The old body may be running the tap that led here: it goes on a later turn.
    column_->removeWidget(body_);
    body_->hide();
    body_->deleteLater();
  }
  body_ = body;
  column_->addWidget(body_);
}

}  // namespace orvane::planning
