/*
 * Connects the account service to the rest of the application at start-up. It gives the service
 * its settings and fills ports with callbacks through which the backend requests, the account
 * sheet and the account page ask for the signed-in user and the email languages. The callbacks
 * read the service and the locale list when they are called, so their answers follow later
 * sign-ins and sign-outs.
 */
#include "user_data/account/account_registration.h"

#include <QString>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "common/backend/ports.h"
#include "common/l10n/app_locales.h"
#include "common/l10n/device_locale.h"
#include "common/l10n/legacy_language_codes.h"
#include "common/l10n/message_lookup.h"
#include "user_data/account/account_service.h"
#include "user_data/account_page/ports.h"
#include "user_data/account_sheet/ports.h"

namespace orvane::user_data {
namespace {

void registerEmailLanguages() {
  // The backend writes its emails in the application's languages, listed by
  // their own names in lower case.
  accountSheetProfilePort.fill({.emailLanguages = [] {
    std::vector<std::pair<std::string, std::string>> languages;
    for (const common::AppLocale& locale : common::appLocales()) languages.emplace_back(locale.localeName, locale.nativeName);
    // Compared as QString so that letters outside ASCII are lower-cased too; names equal in lower
    // case keep the order of appLocales().
    std::stable_sort(languages.begin(), languages.end(), [](const auto& a, const auto& b) {
      return QString::fromStdString(a.second).toLower() < QString::fromStdString(b.second).toLower();
    });
    return languages;
  }});
  accountPageLocalesPort.fill({
      .emailLanguages =
          [] {
            std::vector<EmailLanguage> languages;
            for (const common::AppLocale& locale : common::appLocales()) {
              // The tag keeps the full locale name, while the language goes through
              // canonicalLanguageCode, as deviceLocale does below, so that the two can be compared
              // even where one uses a legacy code.
              const common::LocaleParts parts = common::parseLocaleName(locale.localeName);
              languages.push_back({.tag = std::string(locale.localeName),
                                   .language = common::canonicalLanguageCode(parts.language),
                                   .nativeName = std::string(locale.nativeName)});
            }
            return languages;
          },
      .deviceLocale =
          [] {
            const common::LocaleParts device = common::parseLocaleName(common::platformLocaleName());
            return DeviceLocale{.tag = common::underscoreText(device),
                                .language = common::canonicalLanguageCode(device.language)};
          },
  });
}

}  // namespace

void registerAccount() {
  // Comes before account requests are made: installationId() reads the prefix and trimSessions()
  // sends the scope.
  accountService().setSettings({.sessionScope = "orvane_pro_app", .installationIdPrefix = "orvaneearth"});
  common::backendUserDataPort.fill({.signedInUser = []() -> std::optional<common::SignedInUser> {
    // Without a user the port answers nullopt; otherwise the fields are copied, so the caller's
    // value outlasts a sign-out.
    const auto& user = accountService().currentUser();
    if (!user) return std::nullopt;
    return common::SignedInUser{.objectId = user->objectId, .sessionToken = user->sessionToken, .level = user->level};
  }});
  registerEmailLanguages();
}

}  // namespace orvane::user_data
