/*
 * Asks the backend whether the signed-in account still needs a user name, e-mail and password, and
 * shows a card leading to the setup page if so. Changes of session or linked identities and the
 * return from that page all go through check(), which hides the card first and shows it again on a
 * fresh positive answer. The outcome lives in offered_; refresh() carries it to the widgets, which
 * exist only after the first show or polish under a localization scope.
 */
#include "user_data/account/ui/account_setup_card.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"
#include "user_data/account/account_service.h"
#include "user_data/account/federated_sign_in.h"
#include "user_data/account/identity_revision.h"
#include "user_data/account/ui/account_setup_page.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using platform::ui::Theme;

}  // namespace

AccountSetupCard::AccountSetupCard(AccountService& account, bool enabled, QWidget* parent)
    : QWidget(parent), account_(account), enabled_(enabled) {
  setObjectName(QStringLiteral("accountSetupCard"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Both listeners lead to the same check, since a new session and a newly linked identity can
  // each change the answer.
  accountListener_ = account_.listeners().addListener([this] { check(); });
  revisionListener_ = identityRevision().addListener([this] { check(); });
  check();
}

AccountSetupCard::~AccountSetupCard() { ++generation_; }

void AccountSetupCard::setActionsEnabled(bool enabled) {
  enabled_ = enabled;
  refresh();
}

void AccountSetupCard::check() { platform::runDetached(runCheck()); }

QCoro::Task<> AccountSetupCard::runCheck() {
  // The previous answer may belong to another session, so the card disappears before the new
  // request rather than after it.
  if (offered_) {
    offered_ = false;
    refresh();
  }
  // Numbers the checks so that the latest one wins: if check 1 is still waiting when check 2
  // starts, generation_ is 2 and the answer to check 1 is dropped. Counting up before the token
  // test also drops pending checks after a sign-out.
  const int generation = ++generation_;
  const auto token = currentSessionToken(account_);
  if (!token) co_return;
  const QPointer<AccountSetupCard> self(this);
  // Taken before the first co_await, because the card may be destroyed while a request is pending
  // and account_ could then not be read through it.
  AccountService& account = account_;
  bool show = false;
  try {
    std::string profileFunction = "orvaneIdentityProfile";
    json none = json::object();
    const json profile = co_await account.callCloudFunction(std::move(profileFunction), std::move(none));
    const auto needsSetup = profile.find("needsSetup");
    const auto provider = profile.find("provider");
    // A missing or non-boolean needsSetup counts as no. An account whose provider is "apple" is
    // excluded here, without the second request.
    show = needsSetup != profile.end() && needsSetup->is_boolean() && needsSetup->get<bool>() &&
           !(provider != profile.end() && *provider == "apple");
    if (show) {
      std::string statusFunction = "orvaneIdentityStatus";
      json params = json::object();
      const json status = co_await account.callCloudFunction(std::move(statusFunction), std::move(params));
      const auto apple = status.find("apple");
      if (apple != status.end() && apple->is_object()) {
        const auto linked = apple->find("linked");
        if (linked != apple->end() && linked->is_boolean() && linked->get<bool>()) show = false;
      }
    }
  } catch (...) {
    platform::logLine("[account] account setup check failed: " + platform::describeError(std::current_exception()));
    // The card was already hidden above, so leaving is enough. No member is touched here, which
    // matters because the card may be gone.
    co_return;
  }
  // self is tested first, since generation_ is a member of a card that may no longer exist.
  if (!self || generation_ != generation || currentSessionToken(account) != token) co_return;
  offered_ = show;
  refresh();
}

QCoro::Task<> AccountSetupCard::openSetupPage() {
  auto* navigator = platform::ui::Navigator::of(this);
  if (navigator == nullptr) co_return;
  const QPointer<AccountSetupCard> self(this);
  try {
    std::string route = kAccountSetupRouteName;
    QCoro::Task<json> page = navigator->pushNamed(std::move(route));
    // Resumes when the pushed page is done. Its result is not used; the backend is asked again
    // after success, refusal and failure alike.
    co_await std::move(page);
  } catch (...) {
    platform::logLine("[account] the account setup page failed: " + platform::describeError(std::current_exception()));
  }
  if (self) check();
}

bool AccountSetupCard::event(QEvent* event) {
  if (card_ == nullptr && (event->type() == QEvent::Show || event->type() == QEvent::Polish)) build();
  return QWidget::event(event);
}

void AccountSetupCard::build() {
  // card_ stays null here, so the next show or polish event tries again.
  if (common::LocalizationScope::nearest(this) == nullptr) return;
  const auto& colors = Theme::of(this).colors();
  card_ = new QWidget;
  card_->setObjectName(QStringLiteral("setupCard"));
  card_->setAttribute(Qt::WA_StyledBackground);
  card_->setStyleSheet(QStringLiteral("#setupCard { background: %1; border-radius: 12px; }").arg(colors.surfaceAlt.name()));
  auto* column = new QVBoxLayout(card_);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(0);
  auto* title = new QLabel(common::viewMessage(this, "identity_setup_title"));
  title->setFont(Theme::of(this).font(1.1, 600));
  auto* hint = new QLabel(common::viewMessage(this, "identity_setup_hint"));
  hint->setWordWrap(true);
  hint->setFont(Theme::of(this).font(0.9));
  action_ = new QPushButton(common::viewMessage(this, "identity_setup_action"));
  action_->setObjectName(QStringLiteral("setupAction"));
  action_->setCursor(Qt::PointingHandCursor);
  action_->setMinimumHeight(40);
  action_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 12px;"
                                        " font-weight: 600; padding: 6px 16px; }"
                                        "QPushButton:disabled { background: %3; color: %4; }")
                             .arg(colors.accent.name(), colors.accentInk.name(), colors.surface.name(),
                                  colors.dimText.name()));
  connect(action_, &QPushButton::clicked, this, [this] {
    if (enabled_) platform::runDetached(openSetupPage());
  });
  column->addWidget(title);
  column->addSpacing(8);
  column->addWidget(hint);
  column->addSpacing(12);
  column->addWidget(action_);
  // The cast relies on the constructor having installed a QVBoxLayout. The spacer added next is
  // the one refresh() resizes.
  auto* outer = static_cast<QVBoxLayout*>(layout());
  outer->addSpacing(12);
  outer->addWidget(card_);
  refresh();
}

void AccountSetupCard::refresh() {
  if (card_ == nullptr) return;
  // Zero size while not offered: the spacing above goes with the card.
  for (int i = 0; i < layout()->count(); ++i) {
    if (QLayoutItem* item = layout()->itemAt(i); item->spacerItem() != nullptr) {
      item->spacerItem()->changeSize(0, offered_ ? 12 : 0);
    }
  }
  // Qt does not notice changeSize() on a spacer by itself; without this the old 12 pixel gap could
  // stay.
  layout()->invalidate();
  card_->setVisible(offered_);
  action_->setEnabled(enabled_);
}

}  // namespace orvane::user_data
