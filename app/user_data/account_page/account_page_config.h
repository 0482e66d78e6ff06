#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/value_notifier.h"
#include "user_data/account_page/core/email_language.h"

class QWidget;

namespace orvane::user_data {

// Every text of the account page and its sheets and dialogs, in the UI
// language of the view the page was opened from.
struct AccountStrings {
  QString title;
  QString loginMode;
  QString registerMode;
  QString loginDescription;
  QString registerDescription;
  QString changeUsername;
  QString changeEmail;
  QString logout;
  QString deleteAccount;
  QString required;
  // The profile card and the profile sheets.
  QString receiveAppNews;
  QString emailLanguageLabel;
  QString emailLanguageHint;
  QString usernameLabel;
  QString saveUsername;
  QString emailLabel;
  QString emailVerificationHint;
  QString saveEmail;
  // The password reset sheet.
  QString forgotPassword;
  QString resetIdentifierHint;
  QString resetIdentifierLabel;
  QString sendReset;
  QString resetSignInHint;
  QString done;
  std::function<QString(const std::string& username, const std::string& email)> resetSentTo;
};

// The nine colours of the account pages, by role.
struct AccountPalette {
  QColor pageBackground;  // also of the bottom sheets
  QColor raisedSurface;   // the selected mode, dialogs
  QColor cardFill;
  QColor primaryText;
  QColor secondaryText;
  QColor outline;
  QColor accent;
  QColor positive;
  QColor error;
};

// What the account page and its controls show, built once per opening.
struct AccountPageConfig {
  AccountStrings strings;
  AccountPalette palette;
  // The email languages in the application's list order.
  std::vector<EmailLanguage> emailLanguages;
  DeviceLocale deviceLocale;
  // The UI locale's text form ("en", "zh_Hant").
  std::string uiLocale;
  // The section for the other sign-in providers, built with whether it
  // takes input; none leaves it out.
  std::function<QWidget*(bool enabled)> extraSection;
  int maxContentWidth = 640;
  // The number of provider keys backed up to the account, followed by the
  // sync card; none while the keys' store is not part of the application.
  platform::ValueNotifier<int>* syncedKeyCount = nullptr;

  // The language's own name: of the tag's entry, else of its language code's
  // (after the legacy-code mapping, "iw" -> "he"); the tag itself for one not
  // listed.
  QString languageName(const std::string& tag) const;
  // The stored email language, or the device's default for a missing or
  // unsupported one.
  std::string resolveEmailLanguage(const std::optional<std::string>& stored) const;
};

// The configuration for a page opened from `context`: its texts in the
// view's language, the theme's colours, the application's locales and the
// count of backed-up keys.
AccountPageConfig buildAccountPageConfig(const QWidget* context);

}  // namespace orvane::user_data
