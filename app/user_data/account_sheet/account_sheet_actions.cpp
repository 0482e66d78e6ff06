#include "user_data/account_sheet/account_sheet_actions.h"

#include <QString>
#include <utility>

#include "platform/core/log.h"
#include "user_data/account/account_error_text.h"
#include "user_data/account_page/account_page_hooks.h"
#include "user_data/sync/sync_failure_text.h"

namespace orvane::user_data {
namespace {

constexpr std::size_t kMinUsernameLength = 4;

std::string trimmed(const std::string& text) { return QString::fromStdString(text).trimmed().toStdString(); }

// A failure the sheet turns into text; logged, since the user sees only the
// short form.
std::string failureText(const AccountActionView& view, const std::exception_ptr& error, const char* action) {
  const std::string text = accountErrorText(view, error);
  platform::logLine(std::string("[account] ") + action + " failed: " + accountErrorLogText(error));
  return text;
}

}  // namespace

std::string accountErrorText(const AccountActionView& view, const std::exception_ptr& error) {
  return describeAccountError(error, accountErrorTexts([&view](const char* key) { return view.message(key); }));
}

std::string emailLanguageForReset(const std::optional<CloudUser>& user, const std::string& localeTag) {
  if (user && user->preferredLanguage) {
    std::string language = trimmed(*user->preferredLanguage);
    if (!language.empty()) return language;
  }
  return localeTag;
}

QCoro::Task<> submitPasswordReset(std::shared_ptr<AccountFieldDialog> dialog, std::shared_ptr<AccountActionView> view,
                                  AccountSheetBackend& backend, std::string localeTag) {
  const std::string identifier = trimmed(dialog->fieldText());
  if (identifier.empty() || dialog->busy) co_return;
  dialog->busy = true;
  dialog->error.reset();
  dialog->refresh();

  std::exception_ptr failure;
  try {
    QCoro::Task<std::optional<PasswordResetTarget>> request =
        backend.requestPasswordReset(identifier, emailLanguageForReset(backend.currentUser(), localeTag));
    const std::optional<PasswordResetTarget> target = co_await std::move(request);
    if (!dialog->isShown()) co_return;
    if (!target) {
      dialog->close();
      if (view->isShown()) view->showMessage(view->message("account_password_reset_sent"));
    } else {
      lastPasswordResetTarget() = *target;
      dialog->target = *target;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (!dialog->isShown()) co_return;
  if (failure) dialog->error = failureText(*view, failure, "password reset");
  dialog->busy = false;
  dialog->refresh();
}

QCoro::Task<> submitEmailChange(std::shared_ptr<AccountFieldDialog> dialog, std::shared_ptr<AccountActionView> view,
                                AccountSheetBackend& backend) {
  const std::string email = trimmed(dialog->fieldText());
  if (email.empty() || dialog->busy) co_return;
  // This dialog only checks for the "@"; the backend judges the rest.
  if (email.find('@') == std::string::npos) {
    dialog->error = view->message("account_email_invalid");
    dialog->refresh();
    co_return;
  }
  dialog->busy = true;
  dialog->error.reset();
  dialog->refresh();

  std::exception_ptr failure;
  try {
    QCoro::Task<> request = backend.updateEmail(email);
    co_await std::move(request);
    if (!dialog->isShown()) co_return;
    dialog->close();
    if (view->isShown()) view->showMessage(view->message("account_email_changed"));
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  if (!dialog->isShown()) co_return;
  dialog->error = failureText(*view, failure, "email change");
  dialog->busy = false;
  dialog->refresh();
}

QCoro::Task<> submitUsernameChange(std::shared_ptr<AccountFieldDialog> dialog,
                                   std::shared_ptr<AccountActionView> view, AccountSheetBackend& backend) {
  if (dialog->busy) co_return;
  const QString name = QString::fromStdString(dialog->fieldText()).trimmed();
  if (name.toStdU32String().size() < kMinUsernameLength) {
    dialog->error = view->message("account_username_too_short");
    dialog->refresh();
    co_return;
  }
  dialog->busy = true;
  dialog->error.reset();
  dialog->refresh();

  std::exception_ptr failure;
  try {
    QCoro::Task<> request = backend.updateUsername(name.toStdString());
    co_await std::move(request);
    if (!dialog->isShown()) co_return;
    dialog->close();
    if (view->isShown()) view->showMessage(view->message("account_username_changed"));
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  if (!dialog->isShown()) co_return;
  dialog->error = failureText(*view, failure, "username change");
  dialog->busy = false;
  dialog->refresh();
}

QCoro::Task<> saveAccountPreferences(std::shared_ptr<AccountActionView> view, AccountSheetBackend& backend,
                                     std::string emailLanguage, bool receiveAppNews) {
  if (view->preferencesBusy) co_return;
  view->preferencesBusy = true;
  view->refresh();
  std::exception_ptr failure;
  try {
    QCoro::Task<> request = backend.updateAccountPreferences(std::move(emailLanguage), receiveAppNews);
    co_await std::move(request);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!view->isShown()) co_return;
  if (failure) view->showMessage(failureText(*view, failure, "account preferences"));
  view->preferencesBusy = false;
  view->refresh();
}

QCoro::Task<> signOutFromSheet(std::shared_ptr<AccountActionView> view, AccountSheetBackend& backend) {
  view->accountBusy = true;
  view->refresh();
  // Signing out cannot fail: a backend out of reach still leaves this
  // device signed out.
  co_await backend.signOut();
  if (!view->isShown()) co_return;
  view->accountBusy = false;
  view->refresh();
  view->showMessage(view->message("account_logout_success"));
}

QCoro::Task<> deleteAccountFromSheet(std::shared_ptr<AccountActionView> view, AccountSheetBackend& backend,
                                     bool signOutOnBackend) {
  QCoro::Task<bool> asked = view->confirmAccountDeletion();
  const bool confirmed = co_await std::move(asked);
  if (!confirmed || !view->isShown()) co_return;
  view->accountBusy = true;
  view->refresh();

  std::exception_ptr failure;
  try {
    QCoro::Task<> revoke = revokeDeviceIdentity(backend);
    co_await std::move(revoke);
    QCoro::Task<nlohmann::json> remove = backend.callCloudFunction("orvaneDeleteAccount", nlohmann::json::object());
    co_await std::move(remove);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    platform::logLine("[account] account deletion failed: " +
                      stripSecretsFromMessage(accountErrorText(*view, failure)));
    if (!view->isShown()) co_return;
    view->accountBusy = false;
    view->refresh();
    view->showMessage(view->message("account_delete_error"));
    co_return;
  }

  if (signOutOnBackend) {
    co_await backend.signOut();
  } else {
    co_await backend.dropSession();
  }
  if (!view->isShown()) co_return;
  view->accountBusy = false;
  view->refresh();
  view->showMessage(view->message("account_delete_success"));
}

}  // namespace orvane::user_data
