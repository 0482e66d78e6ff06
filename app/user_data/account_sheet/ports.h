#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <string>
#include <vector>

#include "common/state/core/port_registry.h"

namespace orvane::user_data {

// What the account sheet needs beyond the account service: the service's
// post-sign-in work after a sign-up (skipped while empty) and the email
// languages.
struct AccountSheetProfilePort {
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
