/*
 * Shows the account and its cloud sync state on one card, with a sync button beside the tap area.
 * The constructor builds the widgets without texts and listens to the account, the sync service
 * and the online flag; a change in any of them ends in redraw. There the current facts are turned
 * into the status line and the button's state. Message lookup needs a place in the menu, so redraw
 * does nothing without a parent and runs again on show.
 */
#include "home/menu/ui/account_header.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/net/online_flag.h"
#include "common/widgets/controls/fitted_label.h"
#include "home/menu/ui/home_menu_entry.h"
#include "home/menu/ui/menu_card.h"
#include "home/menu/ui/menu_glyph.h"
#include "platform/core/async.h"
#include "user_data/account/account_service.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::home {
namespace {

using platform::ui::ThemeColors;
using user_data::OrvaneUserDataSyncStage;

// The card does not tell kinds of transfer apart: uploading and the three downloading stages all
// become running.
AccountSyncStage stageOf(OrvaneUserDataSyncStage stage) {
  switch (stage) {
    case OrvaneUserDataSyncStage::idle:
      return AccountSyncStage::idle;
    case OrvaneUserDataSyncStage::failed:
      return AccountSyncStage::failed;
    case OrvaneUserDataSyncStage::uploading:
    case OrvaneUserDataSyncStage::downloadingMarkers:
    case OrvaneUserDataSyncStage::downloadingPlans:
    case OrvaneUserDataSyncStage::downloadingUserData:
      return AccountSyncStage::running;
  }
  return AccountSyncStage::idle;
}

}  // namespace

AccountHeader::AccountHeader(user_data::AccountService& account, user_data::UserDataSyncService& sync,
                             std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), account_(account), sync_(sync) {
  auto* fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
  auto* card = new MenuCard(this);
  fill->addWidget(card);
  auto* cardFill = new QHBoxLayout(card);
  cardFill->setContentsMargins(0, 0, 0, 0);
  cardFill->setSpacing(0);
  tap_ = new MenuTapArea(card);
  cardFill->addWidget(tap_, 1);
  if (onTap) QObject::connect(tap_, &QAbstractButton::clicked, tap_, std::move(onTap));

  auto* row = new QHBoxLayout(tap_);
  row->setContentsMargins(12, 10, 8, 10);
  row->setSpacing(10);
  glyph_ = new MenuGlyph("account_circle", {}, 28, tap_);
  row->addWidget(glyph_);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  name_ = new common::FittedLabel({}, 1.05, 600, &ThemeColors::text, tap_);
  status_ = new common::FittedLabel({}, 0.82, 400, &ThemeColors::dimText, tap_);
  texts->addWidget(name_);
  texts->addWidget(status_);
  row->addLayout(texts, 1);

  // The button sits in the card beside tap_, not inside it, so pressing it does not open the
  // account page. Its tooltip stays empty until redraw.
  syncButton_ = buildMenuIconButton("sync", {}, [this] {
    // The facts are read again at the press, because the enabled state only dates from the last
    // redraw.
    if (!accountSyncButtonEnabled(syncFacts())) return;
    // The service goes in as a parameter, which the coroutine keeps, so a running sync does not
    // depend on this header staying alive.
    platform::runDetached([](user_data::UserDataSyncService& service) -> QCoro::Task<> {
      co_await service.syncAll();
    }(sync_));
  });
  syncButton_->setParent(card);
  cardFill->addWidget(syncButton_, 0, Qt::AlignVCenter);
  cardFill->addSpacing(6);

  accountListener_ = account_.listeners().addListener([this] { redraw(); });
  syncListener_ = sync_.addListener([this] { redraw(); });
  // The flag holds the system's latest report; it starts as online when the
  // system cannot tell.
  platform::ValueNotifier<bool>& flag = common::onlineFlag();
  // syncFacts reads this copy and not the flag, so it needs a value before the first change is
  // reported.
  online_ = flag.value();
  connectivityListener_ = flag.addListener([this] {
    online_ = common::onlineFlag().value();
    redraw();
  });
}

AccountSyncFacts AccountHeader::syncFacts() const {
  const user_data::UserDataSyncSnapshot& snapshot = sync_.snapshot();
  return {.stage = stageOf(snapshot.stage),
          .syncEnabled = sync_.enabled(),
          .online = online_,
          .pending = snapshot.counts.pendingCount};
}

void AccountHeader::showEvent(QShowEvent* event) {
  // Changes that came before the header had a parent were skipped, so the texts are brought up to
  // date here.
  redraw();
  QWidget::showEvent(event);
}

void AccountHeader::redraw() {
  if (parentWidget() == nullptr) return;  // no messages before it stands in the menu
  const auto& user = account_.currentUser();
  glyph_->setIcon(user ? "verified_user" : "account_circle");
  status_->setVisible(user.has_value());
  // Signed out, the name line carries the invitation and the sync facts are not read.
  if (!user) {
    name_->setText(common::viewMessage(this, "account_login_action"));
    syncButton_->hide();
    tap_->setAccessibleName(name_->text());
    return;
  }
  name_->setText(QString::fromStdString(user->username));
  const AccountSyncFacts facts = syncFacts();
  const AccountSyncStatus status = accountSyncStatus(facts);
  common::MessageArguments arguments;
  if (status.count) arguments.emplace("count", *status.count);
  status_->setText(common::viewMessage(this, status.key, arguments));
  syncButton_->setVisible(accountSyncButtonShown(facts));
  syncButton_->setEnabled(accountSyncButtonEnabled(facts));
  syncButton_->setToolTip(common::viewMessage(this, "account_sync_now"));
  // This comes last because it joins the texts just set on both labels.
  tap_->setAccessibleName(name_->text() + ", " + status_->text());
}

}  // namespace orvane::home
