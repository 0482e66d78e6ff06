/*
 * Builds the signed-out sign-in form, sends the typed credentials to the account service and
 * reports the outcome in a snack message. Its widgets are created by build() on the first show or
 * polish event under a localization scope; until then the field pointers are null and signIn()
 * returns at once. The button and the password field's submit both start signIn(), which
 * validates, marks the form busy, awaits the service and then picks a success text or
 * describeLoginError(). lastPasswordResetTarget() is state held outside the form: the error text
 * reads it for its reminder, and a successful sign-in clears it.
 */
#include "user_data/account/ui/sign_in_form.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>
#include <utility>

#include "base/text_trim.h"
#include "base/unicode_text.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/theme.h"
#include "user_data/account/account_error_text.h"
#include "user_data/account/account_service.h"
#include "user_data/account/cloud_request_exception.h"
#include "user_data/account/ui/form_buttons.h"
#include "user_data/account/ui/form_text_field.h"
#include "user_data/account_page/account_page_hooks.h"

namespace orvane::user_data {

// Rethrows the exception to learn its type, since an exception_ptr can't be inspected directly;
// `error` must not be null. Example: after a reset for username "ben", typing " ben " gives only
// the invalid-login text, while "Ben" adds the reminder, because usernames are compared exactly
// and only the e-mail comparison ignores case.
std::string describeLoginError(const std::exception_ptr& error, std::string_view identifier,
                               const std::optional<PasswordResetTarget>& lastReset, const LoginErrorTexts& texts) {
  bool wrongCredentials = false;
  try {
    std::rethrow_exception(error);
  } catch (const CloudRequestException& refusal) {
    wrongCredentials = refusal.hasCode(CloudErrorCode::objectNotFound);
  } catch (...) {
    // Described below.
  }
  if (!wrongCredentials) return describeAccountError(error, texts.account);
  const std::string typed(base::trimmedText(identifier));
  // No reminder without a recorded reset, for an identifier of only spaces, or when the text
  // already names the account that was reset.
  if (!lastReset || typed.empty() || typed == lastReset->username ||
      base::lowerCaseText(typed) == base::lowerCaseText(lastReset->email)) {
    return texts.invalidLogin;
  }
  return texts.invalidLogin + "\n" + texts.otherAccountHint(lastReset->username);
}

SignInForm::SignInForm(AccountService& account, SignInFormHooks hooks, QWidget* parent)
    : QWidget(parent), account_(account), hooks_(std::move(hooks)) {
  setObjectName(QStringLiteral("signInForm"));
}

// A null identifier_ doubles as the "not built yet" mark, so build() runs once although Show can
// arrive many times.
bool SignInForm::event(QEvent* event) {
  // Texts need the messages above the form, which it has once it is placed.
  if (identifier_ == nullptr && (event->type() == QEvent::Show || event->type() == QEvent::Polish) &&
      common::LocalizationScope::nearest(this) != nullptr) {
    build();
  }
  return QWidget::event(event);
}

void SignInForm::build() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  identifier_ = new FormTextField(common::viewMessage(this, "account_username_label"), false);
  identifier_->setObjectName(QStringLiteral("signInIdentifier"));
  // A non-empty last username wins; the current user is asked only when it is missing or empty,
  // and with neither the field is left alone.
  std::string prefill = account_.lastUsername().value_or("");
  if (prefill.empty() && account_.currentUser()) prefill = account_.currentUser()->username;
  if (!prefill.empty()) identifier_->setText(QString::fromStdString(prefill));
  // password_ is still null at this point; the lambda reads it through `this` when the signal
  // fires, after build() has set it.
  connect(identifier_, &FormTextField::submitted, this, [this] { password_->input()->setFocus(); });
  column->addWidget(identifier_);
  column->addSpacing(12);

  password_ = new FormTextField(common::viewMessage(this, "text_password"), true);
  password_->setObjectName(QStringLiteral("signInPassword"));
  connect(password_, &FormTextField::submitted, this, [this] { platform::runDetached(signIn()); });
  column->addWidget(password_);
  column->addSpacing(12);

  forgot_ = textFormButton(common::viewMessage(this, "account_forgot_password_action"), "forgotPasswordButton");
  connect(forgot_, &QPushButton::clicked, this, [this] {
    if (hooks_.forgotPassword) hooks_.forgotPassword(this);
  });
  column->addWidget(forgot_, 0, Qt::AlignRight);
  column->addSpacing(10);

  signIn_ = primaryFormButton(common::viewMessage(this, "account_login_action"), "signInButton");
  connect(signIn_, &QPushButton::clicked, this, [this] { platform::runDetached(signIn()); });
  column->addWidget(signIn_);
  column->addSpacing(4);

  qr_ = textFormButton(common::viewMessage(this, "qr_login_action"), "qrLoginButton", "qr_code_scanner");
  connect(qr_, &QPushButton::clicked, this, [this] {
    if (hooks_.qrLogin) hooks_.qrLogin(this);
  });
  column->addWidget(qr_, 0, Qt::AlignHCenter);

  if (hooks_.extraSection) {
    column->addSpacing(24);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(1);
    QColor line = platform::ui::Theme::of(this).colors().dimText;
    line.setAlphaF(0.25);
    divider->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(line.name(QColor::HexArgb)));
    column->addWidget(divider);
    column->addSpacing(12);
    extra_ = hooks_.extraSection(true);
    column->addWidget(extra_);
  }
  // The form keeps its height where the page gives it more.
  column->addStretch(1);
}

// The text fields are not disabled here, so their text can change during a request. The buttons
// exist only after build(), which signIn() checks first.
void SignInForm::setBusy(bool busy) {
  busy_ = busy;
  setPrimaryFormButtonBusy(signIn_, busy);
  forgot_->setEnabled(!busy);
  qr_->setEnabled(!busy);
  if (extra_ != nullptr) extra_->setEnabled(!busy);
}

QCoro::Task<> SignInForm::signIn() {
  if (identifier_ == nullptr) co_return;
  // Both fields are validated before either result is tested, so an invalid identifier doesn't
  // skip the password's check.
  const bool identifierValid = identifier_->validate();
  const bool passwordValid = password_->validate();
  // A second submit during a request still validates but sends nothing. setBusy(true) follows
  // before the first suspension, so two attempts can't overlap.
  if (!identifierValid || !passwordValid || busy_) co_return;
  setBusy(true);

  QPointer<SignInForm> self(this);
  AccountService& account = account_;
  // Copied before suspending, so the messages below refer to the identifier that was sent, even if
  // the field was edited meanwhile.
  const std::string identifier = identifier_->text().toStdString();
  std::exception_ptr failure;
  std::optional<CloudUser> user;
  try {
    QCoro::Task<CloudUser> request = account.signInWithPassword(identifier, password_->text().toStdString());
    user = co_await std::move(request);
    // Cleared before the check that the form still exists, so a successful sign-in drops the
    // reminder even when the form is gone.
    lastPasswordResetTarget().reset();
  } catch (...) {
    failure = std::current_exception();
  }
  // From here on members are used; without this return a form destroyed during the request would
  // be accessed after its end.
  if (!self) co_return;

  if (user) {
    const std::string typed(base::trimmedText(identifier));
    // Signing in by e-mail, for example, leaves a username that differs from the typed text, so
    // the message names the account.
    const bool named = !user->username.empty() && user->username != typed;
    common::showSnackMessage(this, named ? QString::fromStdString(signedInMessage(*common::appMessagesOf(this), user->username))
                                         : common::viewMessage(this, "account_login_success"));
  } else {
    const LoginErrorTexts texts{
        .account = accountErrorTexts([this](const char* key) { return common::viewMessage(this, key).toStdString(); }),
        .invalidLogin = common::viewMessage(this, "account_invalid_login").toStdString(),
        .otherAccountHint =
            [this](const std::string& username) {
              return common::viewMessage(this, "account_login_other_account_hint", {{"username", username}})
                  .toStdString();
            },
    };
    const std::string text = describeLoginError(failure, identifier, lastPasswordResetTarget(), texts);
    // The identifier is a user name or address, never a secret; the password stays out.
    platform::logLine("[account] sign-in failed: " + accountErrorLogText(failure));
    common::showSnackMessage(this, QString::fromStdString(text));
  }
  setBusy(false);
}

}  // namespace orvane::user_data
