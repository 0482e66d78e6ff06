#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <string>
#include <vector>

#include "common/state/core/port_registry.h"

namespace orvane::user_data {

// The profile requests of the account service that the account sheet runs,
// its post-sign-in work and the email languages. Start-up fills the members the account service
// offers; the sheet reports an empty member as not available (and a sign-up
// simply skips the post-sign-in work).
struct AccountSheetProfilePort {
  // PUT of the trimmed, lower-cased email (or username) to the user's record;
  // the service keeps and announces the updated user.
  std::function<QCoro::Task<>(std::string email)> updateEmail{};
  std::function<QCoro::Task<>(std::string username)> updateUsername{};
  // PUT of "receiveAppNews" and "preferredLanguage".
  std::function<QCoro::Task<>(std::string emailLanguage, bool receiveAppNews)> updateAccountPreferences{};
  // The service's own requests after a new session.
  std::function<QCoro::Task<>()> afterSignIn{};
  // The languages the backend writes emails in: language tag ("de",
  // "zh_Hant") and the language's own name, in the order the picker lists
  // them. Empty: the picker offers only the user's current language.
  std::function<std::vector<std::pair<std::string, std::string>>()> emailLanguages{};
};
inline common::Port<AccountSheetProfilePort> accountSheetProfilePort{"user_data/account_sheet/AccountSheetProfile",
                                                                     common::PortNeed::optional};

}  // namespace orvane::user_data
