/*
 * Leads an account through setup in two backend steps, with a wait for the mail between them. The
 * first load fills in the known name and address; prepare() submits them, loadProfile(false) asks
 * whether the address has been verified, and finish() sends the password and signs in with the
 * returned session. The flags prepared_ and emailVerified_ decide which step the primary button
 * starts, while busy_ keeps a second one from starting. Each coroutine tests a QPointer after
 * waiting, before it touches the page again, then changes the flags and calls refresh() to bring
 * the widgets in line.
 */
#include "user_data/account/ui/account_setup_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <exception>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/decorated_input.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/messages/snack_messages.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "platform/ui/focus_node.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"
#include "user_data/account/account_service.h"
#include "user_data/account/account_setup_rules.h"
#include "user_data/account/cloud_request_exception.h"
#include "user_data/account/device_identity.h"
#include "user_data/account/federated_sign_in.h"
#include "user_data/account/ui/form_buttons.h"
#include "user_data/account/ui/password_field.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using platform::ui::Theme;

constexpr int kMaxColumnWidth = 480;

// A missing key, a null or the string "true" all count as false, so a malformed reply can't pass
// for a verified address.
bool exactlyTrue(const json& reply, const char* key) {
  const auto found = reply.find(key);
  return found != reply.end() && found->is_boolean() && found->get<bool>();
}

QString textOf(const json& reply, const char* key) {
  const auto found = reply.find(key);
  return found != reply.end() && found->is_string() ? QString::fromStdString(found->get<std::string>()) : QString();
}

// The font comes from the theme of `themed`, because the new label has no parent yet through which
// a theme could be found.
QLabel* wrappedLabel(const QString& text, const QWidget* themed, QColor color) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  label->setFont(Theme::of(themed).font(0.95));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  return label;
}

}  // namespace

AccountSetupPage::AccountSetupPage(AccountService& account, QWidget* parent) : QWidget(parent), account_(account) {
  setObjectName(QStringLiteral("accountSetupPage"));
  // Remembers who the page works for; checkUnchanged() compares each step against these two
  // values. With nobody signed in they stay empty.
  if (const auto& user = account_.currentUser()) {
    userId_ = user->objectId;
    token_ = user->sessionToken;
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Filling in the profile later triggers these listeners too, which is harmless because prepared_
  // is still false then.
  usernameListener_ = username_->addListener([this] { entriesEdited(); });
  emailListener_ = email_->addListener([this] { entriesEdited(); });
  platform::runDetached(loadProfile(true));
}

AccountSetupPage::~AccountSetupPage() = default;

// The token is compared as well as the user id, so signing out and in again as the same user with
// a new token also counts as a change. The callers run it inside their try blocks, where the
// exception becomes the message shown on the page.
void AccountSetupPage::checkUnchanged() const {
  const auto& user = account_.currentUser();
  if (!user || user->objectId != userId_ || user->sessionToken != token_) {
    throw CloudRequestException("Account changed.", CloudErrorCode::accountChanged);
  }
}

void AccountSetupPage::entriesEdited() {
  // A name or address other than the one prepared must be prepared again.
  if (!prepared_ || (username_->text() == preparedUsername_ && email_->text() == preparedEmail_)) return;
  // Typing the old text back does not undo this: after "ann" was prepared, "anna" clears both
  // flags and a return to "ann" leaves them cleared. Edits to the passwords don't come through
  // here.
  prepared_ = false;
  emailVerified_ = false;
  refresh();
}

// Checks all four entries for either step, so the passwords must already be acceptable before the
// name and address are sent. On an error it shows the message and the caller stops before setting
// busy_.
bool AccountSetupPage::validate() {
  const auto error =
      accountSetupValidationError(username_->text(), email_->text(), password_->text(), confirmation_->text());
  if (!error) return true;
  errorKey_ = std::string(*error);
  refresh();
  return false;
}

// With `prefill` this is the first load, covered by the spinner, and it writes the entries.
// Without it, it is the "check email" button: the user's entries are left alone and the reply
// updates the verification state.
QCoro::Task<> AccountSetupPage::loadProfile(bool prefill) {
  if (!prefill) {
    busy_ = true;
    errorKey_.reset();
    refresh();
  }
  const QPointer<AccountSetupPage> self(this);
  AccountService& account = account_;
  std::optional<json> reply;
  std::exception_ptr failure;
  try {
    std::string function = "orvaneIdentityProfile";
    json params = json::object();
    reply = co_await account.callCloudFunction(std::move(function), std::move(params));
  } catch (...) {
    // Kept for later instead of handled here, because the handling writes members and the page has
    // to be known to exist first.
    failure = std::current_exception();
  }
  if (!self) co_return;
  try {
    if (failure) std::rethrow_exception(failure);
    checkUnchanged();
    if (prefill) {
      username_->setText(textOf(*reply, "username"));
      email_->setText(textOf(*reply, "email"));
    }
    emailVerified_ = exactlyTrue(*reply, "emailVerified");
    if (!prefill) {
      // The entries are disabled while busy_, so the texts recorded here are those that stood on
      // the page when the button was pressed.
      prepared_ = true;
      preparedUsername_ = username_->text();
      preparedEmail_ = email_->text();
    }
  } catch (...) {
    platform::logLine("[account] identity profile failed: " + platform::describeError(std::current_exception()));
    errorKey_ = std::string(accountSetupErrorKey(std::current_exception()));
  }
  // Cleared after a failure too, so a failed first load still ends with the form and its error
  // instead of an endless spinner.
  loading_ = false;
  busy_ = false;
  refresh();
}

QCoro::Task<> AccountSetupPage::prepare() {
  if (!validate()) co_return;
  busy_ = true;
  errorKey_.reset();
  refresh();
  const QPointer<AccountSetupPage> self(this);
  AccountService& account = account_;
  // Trimmed copies go to the backend, while the texts recorded below stay untrimmed, as
  // entriesEdited() compares the raw text. For " ann" the request holds "ann" and
  // preparedUsername_ holds " ann"; recording the trimmed form would make the next edit elsewhere
  // look like a changed name.
  const QString username = username_->text().trimmed();
  const QString email = email_->text().trimmed();
  std::exception_ptr failure;
  try {
    checkUnchanged();
    std::string function = "orvaneIdentityPrepareAccount";
    json params = {{"username", username.toStdString()}, {"email", email.toStdString()}};
    const json reply = co_await account.callCloudFunction(std::move(function), std::move(params));
    // Must come before checkUnchanged(), which reads members of the page.
    if (!self) co_return;
    checkUnchanged();
    // Recorded before the user is refreshed: if only that refresh fails, the error is shown but
    // the page stays prepared and need not send the name and address again.
    prepared_ = true;
    preparedUsername_ = username_->text();
    preparedEmail_ = email_->text();
    emailVerified_ = exactlyTrue(reply, "emailVerified");
    co_await account.refreshCurrentUser();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (failure) {
    platform::logLine("[account] account setup failed: " + platform::describeError(failure));
    errorKey_ = std::string(accountSetupErrorKey(failure));
  }
  busy_ = false;
  refresh();
}

QCoro::Task<> AccountSetupPage::finish() {
  if (!validate()) co_return;
  busy_ = true;
  errorKey_.reset();
  refresh();
  const QPointer<AccountSetupPage> self(this);
  AccountService& account = account_;
  // Copies in the coroutine, so that the reply check and the callback below do not depend on
  // members of a page that may close meanwhile.
  const std::string userId = userId_;
  const std::optional<std::string> startToken = currentSessionToken(account);
  std::exception_ptr failure;
  try {
    checkUnchanged();
    json params = deviceSignInPayload(account, kDevicePlatformName);
    // Checked again once the payload is built, so the password is added for the account the page
    // was opened for.
    checkUnchanged();
    // Sent exactly as typed; spaces at either end belong to the password.
    params["password"] = password_->text().toStdString();
    std::string function = "orvaneIdentityFinishAccount";
    const json reply = co_await account.callCloudFunction(std::move(function), std::move(params));
    if (!self) co_return;
    checkUnchanged();
    const auto id = reply.find("userId");
    const auto token = reply.find("sessionToken");
    // A session of another user is never adopted.
    if (id == reply.end() || !id->is_string() || *id != userId || token == reply.end() || !token->is_string()) {
      throw CloudRequestException("Invalid account response.");
    }
    // Turns false when the page is destroyed or another user is signed in. It compares the user id
    // and not the token, because the token is what this sign-in replaces.
    std::function<bool()> stillWanted = [self, &account, userId] {
      return self && account.currentUser() && account.currentUser()->objectId == userId;
    };
    std::string sessionToken = token->get<std::string>();
    std::optional<std::string> expectedToken = startToken;
    co_await account.signInWithSessionToken(std::move(sessionToken), std::move(expectedToken), true,
                                            std::move(stillWanted));
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  // busy_ stays true on success, so the buttons remain disabled while the page goes away. The
  // message is shown first, while the page is still in place to look it up.
  if (!failure) {
    common::showSnackMessage(this, common::viewMessage(this, "identity_setup_done"));
    close(true);
    co_return;
  }
  platform::logLine("[account] account setup failed: " + platform::describeError(failure));
  errorKey_ = std::string(accountSetupErrorKey(failure));
  busy_ = false;
  refresh();
}

// Not prepared leads to prepare(), prepared and verified to finish(). Prepared but unverified does
// nothing, matching the disabled button.
void AccountSetupPage::primaryTapped() {
  if (busy_) return;
  if (!prepared_) {
    platform::runDetached(prepare());
  } else if (emailVerified_) {
    platform::runDetached(finish());
  }
}

// Removes the route this page sits on, by identity, so another route opened above it is not closed
// in its place. A route that is no longer active is left alone.
void AccountSetupPage::close(bool result) {
  auto* route = platform::ui::Route::of(this);
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, result);
}

bool AccountSetupPage::event(QEvent* event) {
  if (form_ == nullptr && (event->type() == QEvent::Show || event->type() == QEvent::Polish)) build();
  return QWidget::event(event);
}

void AccountSetupPage::build() {
  // Leaves form_ null, so a later show or polish tries again. A profile that arrives before then
  // is not lost: it is held in the controllers and flags, and the refresh() at the end of build()
  // applies it.
  if (common::LocalizationScope::nearest(this) == nullptr) return;
  const auto& colors = Theme::of(this).colors();
  const auto text = [this](const char* key) { return common::viewMessage(this, key); };
  spinner_ = new common::LoadingSpinner;
  usernameInput_ = new common::DecoratedInput(
      username_, std::make_shared<platform::ui::FocusNode>(),
      common::InputDecoration{.label = text("account_username_label"), .hint = text("account_username_label"),
                              .textScale = 1.0, .textWeight = 400});
  emailInput_ = new common::DecoratedInput(
      email_, std::make_shared<platform::ui::FocusNode>(),
      common::InputDecoration{.label = text("text_email"), .hint = text("text_email"), .textScale = 1.0,
                              .textWeight = 400});
  emailInput_->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
  passwordInput_ = new PasswordField(password_, text("huawei_orvane_password"));
  confirmationInput_ = new PasswordField(confirmation_, text("account_confirm_password_label"));
  progress_ = new QProgressBar;
  // An empty range makes Qt draw a moving bar without a percentage, as the length of a request is
  // unknown.
  progress_->setRange(0, 0);
  progress_->setTextVisible(false);
  progress_->setFixedHeight(4);
  error_ = wrappedLabel(QString(), this, colors.statusBad);
  error_->setObjectName(QStringLiteral("error"));
  checkEmail_ = providerPageButton(QString(), this, false, "checkEmail");
  checkEmail_->setText(text("identity_setup_check_email"));
  connect(checkEmail_, &QPushButton::clicked, this, [this] {
    if (!busy_) platform::runDetached(loadProfile(false));
  });
  verifyBox_ = new QWidget;
  auto* verify = new QVBoxLayout(verifyBox_);
  verify->setContentsMargins(0, 16, 0, 0);
  verify->addWidget(wrappedLabel(text("identity_setup_verify"), this, colors.dimText));
  verify->addWidget(checkEmail_);
  primary_ = providerPageButton(QString(), this, true, "primary");
  connect(primary_, &QPushButton::clicked, this, [this] { primaryTapped(); });
  notNow_ = providerPageButton(QString(), this, false, "notNow");
  notNow_->setText(text("text_not_now"));
  connect(notNow_, &QPushButton::clicked, this, [this] {
    if (!busy_) close(false);
  });

  form_ = new QWidget;
  auto* column = new QVBoxLayout(form_);
  column->setContentsMargins(20, 20, 20, 20);
  column->setSpacing(0);
  column->addWidget(wrappedLabel(text("identity_setup_hint"), this, colors.text));
  column->addSpacing(20);
  column->addWidget(usernameInput_);
  column->addSpacing(12);
  column->addWidget(emailInput_);
  column->addSpacing(12);
  column->addWidget(passwordInput_);
  column->addSpacing(12);
  column->addWidget(confirmationInput_);
  column->addSpacing(12);
  column->addWidget(progress_);
  column->addWidget(error_);
  column->addWidget(verifyBox_);
  column->addSpacing(20);
  column->addWidget(primary_);
  column->addWidget(notNow_);
  column->addStretch(1);
  form_->setMaximumWidth(kMaxColumnWidth);

  auto* centring = new QWidget;
  auto* row = new QHBoxLayout(centring);
  row->setContentsMargins(0, 0, 0, 0);
  row->addStretch(1);
  // The factor 1000 against 1 on each side gives the form nearly the whole width until it reaches
  // 480; the rest then goes to the two stretches. In a 1200 pixel row that leaves about 360 on
  // either side. The spinner shares the row, since refresh() shows either it or the form.
  row->addWidget(form_, 1000);
  row->addWidget(spinner_, 0, Qt::AlignCenter);
  row->addStretch(1);
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(centring);
  layout()->addWidget(new common::ToolPageScaffold(
      common::ToolPageScaffoldParams{.title = text("identity_setup_title"), .body = scroll}));
  refresh();
}

// Derives the state of every widget from the flags, so it can be called after any change and in
// any order. Before build() it does nothing.
void AccountSetupPage::refresh() {
  if (form_ == nullptr) return;
  spinner_->setVisible(loading_);
  form_->setVisible(!loading_);
  progress_->setVisible(busy_);
  error_->setVisible(errorKey_.has_value());
  if (errorKey_) error_->setText(common::viewMessage(this, *errorKey_));
  verifyBox_->setVisible(prepared_ && !emailVerified_);
  primary_->setText(common::viewMessage(this, prepared_ ? "identity_setup_action" : "identity_setup_verify_action"));
  // Prepared but not yet verified: nothing to do until the mail's link is opened.
  primary_->setEnabled(!busy_ && (!prepared_ || emailVerified_));
  // Locking the entries during a request keeps the text on the page equal to what was submitted,
  // which prepare() relies on when it records the prepared name and address after the reply.
  for (QWidget* control : std::initializer_list<QWidget*>{usernameInput_, emailInput_, passwordInput_,
                                                          confirmationInput_, checkEmail_, notNow_}) {
    control->setEnabled(!busy_);
  }
}

}  // namespace orvane::user_data
