/*
 * Draws the outside identities that a backend status offers and lets the user link or unlink them.
 * load puts the answer into status_ and rebuild makes the heading, buttons and hint from it. A
 * click goes through tapped to the provider page or the unlink dialog, and a finished page or a
 * successful unlink loads again. A change of session empties the status first. The coroutines can
 * outlive the widget, so after their wait they test a guarded pointer before they touch a member.
 */
#include "user_data/account/ui/linked_identities_section.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"
#include "user_data/account/account_service.h"
#include "user_data/account/cloud_request_exception.h"
#include "user_data/account/federated_sign_in.h"
#include "user_data/account/identity_revision.h"
#include "user_data/account/ui/identity_provider_button.h"
#include "user_data/account/ui/identity_sign_in_page.h"
#include "user_data/account/ui/identity_unlink_dialog.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using platform::ui::Theme;

constexpr double kHeadingPixels = 14.0;
constexpr double kHintPixels = 12.0;
constexpr int kButtonGap = 6;

// Anything but a JSON true counts as false: a missing entry, an entry that is no object, and
// values such as 1 or "true". The is_boolean test has to come before get<bool>, which throws on
// another type.
bool exactlyTrue(const json& status, std::string_view provider, const char* field) {
  const auto entry = status.find(std::string(provider));
  if (entry == status.end() || !entry->is_object()) return false;
  const auto value = entry->find(field);
  return value != entry->end() && value->is_boolean() && value->get<bool>();
}

}  // namespace

// With only Google available, apple is false and the result is empty; with Apple and WeChat
// available it holds both. A status that is no object offers nothing.
std::vector<FederatedProvider> shownProviders(const json& status) {
  std::vector<FederatedProvider> shown;
  if (!status.is_object()) return shown;
  const bool apple = exactlyTrue(status, "apple", "available");
  for (const FederatedProvider provider : kFederatedProviders) {
    const bool available = exactlyTrue(status, providerMemberName(provider), "available");
    // Google and WeChat are never offered without Apple.
    if (available && (provider == FederatedProvider::apple || apple)) shown.push_back(provider);
  }
  return shown;
}

bool providerLinked(const json& status, FederatedProvider provider) {
  return status.is_object() && exactlyTrue(status, providerMemberName(provider), "linked");
}

// Remembers the session it starts with, so that the listener can tell a change of session from
// other notifications. Until the first answer arrives status_ is an empty object, which shows no
// provider.
LinkedIdentitiesSection::LinkedIdentitiesSection(AccountService& account, bool enabled, QWidget* parent)
    : QWidget(parent), account_(account), enabled_(enabled), token_(currentSessionToken(account)) {
  setObjectName(QStringLiteral("linkedIdentities"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  accountListener_ = account_.listeners().addListener([this] {
    const auto token = currentSessionToken(account_);
    if (token == token_) return;
    // Another account: nothing of the last one's status may show meanwhile.
    token_ = token;
    status_ = json::object();
    rebuild();
    reload();
  });
  reload();
}

LinkedIdentitiesSection::~LinkedIdentitiesSection() { ++generation_; }

void LinkedIdentitiesSection::setActionsEnabled(bool enabled) {
  enabled_ = enabled;
  rebuild();
}

QWidget* LinkedIdentitiesSection::providerButton(FederatedProvider provider) const {
  for (const auto& [shown, button] : providerButtons_) {
    if (shown == provider) return button;
  }
  return nullptr;
}

bool LinkedIdentitiesSection::event(QEvent* event) {
  const QEvent::Type type = event->type();
  // heading_ stays null until a rebuild has found the messages, so each Polish or Show tries again
  // until one succeeds.
  if (heading_ == nullptr && (type == QEvent::Polish || type == QEvent::Show)) rebuild();
  if (type == QEvent::LanguageChange) rebuild();
  return QWidget::event(event);
}

void LinkedIdentitiesSection::reload() { platform::runDetached(load()); }

// Loads can overlap, and only the newest may store its answer. If a second load starts while the
// first waits, generation_ goes from 1 to 2 and the first answer is dropped, whichever arrives
// earlier.
QCoro::Task<> LinkedIdentitiesSection::load() {
  const int generation = ++generation_;
  const auto token = currentSessionToken(account_);
  const QPointer<LinkedIdentitiesSection> self(this);
  std::optional<json> answer;
  try {
    std::string function = "orvaneIdentityStatus";
    json params = json::object();
    answer = co_await account_.callCloudFunction(std::move(function), std::move(params));
  } catch (...) {
    // The status stays as it was; the next change of session asks again.
    platform::logLine("[account] identity status unavailable: " + platform::describeError(std::current_exception()));
  }
  // self is tested first because the other tests read members of a section that may be gone. The
  // token test drops an answer that belongs to a session that has since changed.
  if (!self || !answer || generation_ != generation || currentSessionToken(account_) != token) co_return;
  status_ = std::move(*answer);
  rebuild();
}

// The wording follows three states: linked, signed out, and signed in but not linked. Apple has
// texts of its own in the last two.
QString LinkedIdentitiesSection::label(FederatedProvider provider, bool linked) const {
  const common::MessageArguments name{{"provider", std::string(providerDisplayName(provider))}};
  if (linked) {
    return common::viewMessage(this, "identity_login_method", name) + QStringLiteral(", ") +
           common::viewMessage(this, "identity_connected");
  }
  const bool apple = provider == FederatedProvider::apple;
  if (!account_.currentUser()) {
    return apple ? common::viewMessage(this, "identity_apple_sign_in")
                 : common::viewMessage(this, "identity_login_action", name);
  }
  return apple ? common::viewMessage(this, "identity_apple_continue")
               : common::viewMessage(this, "identity_link_action", name);
}

// Draws the whole section anew from status_ and the current user. Without messages above the
// widget it changes nothing, and status_ waits for the next rebuild.
void LinkedIdentitiesSection::rebuild() {
  if (common::LocalizationScope::nearest(this) == nullptr) return;
  auto* column = static_cast<QVBoxLayout*>(layout());
  while (QLayoutItem* item = column->takeAt(0)) {
    // deleteLater keeps a button alive until control is back in the event loop, even if the
    // rebuild runs inside its own clicked signal.
    if (QWidget* widget = item->widget()) widget->deleteLater();
    // The button row is a nested layout. Its buttons are children of the section and not of the
    // row, so deleting the row alone would leave them behind.
    if (QLayout* inner = item->layout()) {
      while (QLayoutItem* innerItem = inner->takeAt(0)) {
        if (QWidget* widget = innerItem->widget()) widget->deleteLater();
        delete innerItem;
      }
    }
    delete item;
  }
  providerButtons_.clear();
  heading_ = nullptr;
  hint_ = nullptr;
  buttons_ = nullptr;
  const std::vector<FederatedProvider> shown = shownProviders(status_);
  // Placeholder so that the first rebuild counts as done even when empty.
  heading_ = new QLabel;
  heading_->hide();
  if (shown.empty()) {
    // Even the hidden heading goes into the layout, since the clearing loop above deletes just
    // what it finds there.
    column->addWidget(heading_);
    return;
  }
  const Theme& theme = Theme::of(this);
  heading_->setText(common::viewMessage(this, "identity_sign_in_with"));
  // The size is passed as a ratio to the theme's base size: with a base of 16 it is 14 / 16 =
  // 0.875.
  heading_->setFont(theme.font(kHeadingPixels / theme.baseFontSize()));
  heading_->show();
  column->addSpacing(12);
  column->addWidget(heading_);
  column->addSpacing(16);
  buttons_ = new QHBoxLayout;
  buttons_->setSpacing(0);
  buttons_->addStretch(1);
  const bool signedIn = account_.currentUser().has_value();
  for (const FederatedProvider provider : shown) {
    // Without a user no button counts as linked, whatever the status says.
    const bool linked = signedIn && providerLinked(status_, provider);
    const QString text = label(provider, linked);
    QWidget* button = nullptr;
    if (provider == FederatedProvider::wechat) {
      auto* outlined = new QPushButton(text);
      outlined->setCursor(Qt::PointingHandCursor);
      outlined->setMinimumHeight(46);
      outlined->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: 1px solid %2; border-radius: 12px;"
                                             " padding: 6px 16px; background: transparent; }")
                                  .arg(theme.colors().text.name(), theme.colors().border.name()));
      connect(outlined, &QPushButton::clicked, this, [this, provider] { tapped(provider); });
      button = outlined;
    } else {
      const auto brand = provider == FederatedProvider::apple ? IdentityButtonBrand::apple : IdentityButtonBrand::google;
      button = new IdentityProviderButton(brand, text, [this, provider] { tapped(provider); }, linked, true);
    }
    // Only the start of the name is passed on, so it must end in a null character.
    button->setObjectName(QString::fromLatin1(providerMemberName(provider).data()));
    // The gap stands on both sides of each button, so neighbours are 6 + 6 = 12 pixels apart.
    buttons_->addSpacing(kButtonGap);
    buttons_->addWidget(button);
    buttons_->addSpacing(kButtonGap);
    providerButtons_.emplace_back(provider, button);
  }
  buttons_->addStretch(1);
  column->addLayout(buttons_);
  if (signedIn) {
    hint_ = new QLabel(common::viewMessage(this, "identity_enabled_methods_hint"));
    hint_->setWordWrap(true);
    hint_->setAlignment(Qt::AlignHCenter);
    hint_->setFont(theme.font(kHintPixels / theme.baseFontSize()));
    QPalette palette = hint_->palette();
    palette.setColor(QPalette::WindowText, theme.colors().dimText);
    hint_->setPalette(palette);
    column->addSpacing(12);
    column->addWidget(hint_);
  }
}

// Whether the provider is linked is decided at the click, from the current user and status. Both
// paths set busy_, so further taps are ignored until the page or dialog has ended.
void LinkedIdentitiesSection::tapped(FederatedProvider provider) {
  if (!enabled_ || busy_) return;
  const bool linked = account_.currentUser().has_value() && providerLinked(status_, provider);
  platform::runDetached(linked ? unlink(provider) : openProviderPage(provider));
}

QCoro::Task<> LinkedIdentitiesSection::openProviderPage(FederatedProvider provider) {
  auto* navigator = platform::ui::Navigator::of(this);
  if (navigator == nullptr) co_return;
  // While the section lives, busy_ must be reset on the way out or later taps would stay ignored.
  // The catch below keeps a failing page from skipping that.
  busy_ = true;
  const QPointer<LinkedIdentitiesSection> self(this);
  try {
    std::string route = kIdentitySignInRouteName;
    json arguments = {{"provider", std::string(providerMemberName(provider))}};
    QCoro::Task<json> page = navigator->pushNamed(std::move(route), std::move(arguments));
    co_await std::move(page);
  } catch (...) {
    platform::logLine("[account] the provider sign-in page failed: " +
                      platform::describeError(std::current_exception()));
  }
  if (!self) co_return;
  busy_ = false;
  reload();
}

QCoro::Task<> LinkedIdentitiesSection::unlink(FederatedProvider provider) {
  if (busy_) co_return;
  const std::optional<std::string> token = currentSessionToken(account_);
  busy_ = true;
  const QPointer<LinkedIdentitiesSection> self(this);
  AccountService& account = account_;
  // The unlink is for the session the user saw when tapping: another one
  // meanwhile makes it fail rather than act on the wrong account.
  IdentityUnlinkDialog::Unlink action = [&account, token, provider]() -> QCoro::Task<> {
    // Two empty tokens compare equal, so the first test is what makes an unlink without a session
    // fail.
    if (!token || currentSessionToken(account) != token) {
      throw CloudRequestException("Account changed.", CloudErrorCode::accountChanged);
    }
    std::string function = "orvaneIdentityUnlink";
    json params = {{"provider", std::string(providerMemberName(provider))}};
    co_await account.callCloudFunction(std::move(function), std::move(params));
  };
  bool unlinked = false;
  try {
    QString name = QString::fromLatin1(providerDisplayName(provider).data());
    QCoro::Task<bool> dialog = showIdentityUnlinkDialog(this, std::move(name), std::move(action));
    unlinked = co_await std::move(dialog);
  } catch (...) {
    platform::logLine("[account] the unlink dialog failed: " + platform::describeError(std::current_exception()));
  }
  if (!self) co_return;
  // Without a true answer from the dialog the revision and the status stay as they are.
  if (unlinked) {
    raiseIdentityRevision();
    reload();
  }
  busy_ = false;
}

}  // namespace orvane::user_data
