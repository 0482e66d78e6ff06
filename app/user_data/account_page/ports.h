#pragma once

#include <functional>
#include <vector>

#include "common/state/core/port_registry.h"
#include "platform/core/value_notifier.h"
#include "user_data/account_page/core/email_language.h"

namespace orvane::user_data {

// What the account page needs of the application's locales. Left empty, the
// email-language choice lists nothing and the user's stored language is
// kept as it is.
struct AccountPageLocalesPort {
  // The application's locales in their list order.
  std::function<std::vector<EmailLanguage>()> emailLanguages{};
  // The device's locale now.
  std::function<DeviceLocale()> deviceLocale{};
};
inline common::Port<AccountPageLocalesPort> accountPageLocalesPort{"user_data/account_page/AccountPageLocales",
                                                                   common::PortNeed::optional};

// What the account page's sync card shows of the provider keys. Left empty,
// the card's "Keys" row shows that the count is not available.
struct AccountPageCredentialsPort {
  // The number of keys in the last backup to the account, followed as it
  // changes; the keys' store is loaded when it is not yet.
  std::function<platform::ValueNotifier<int>*()> syncedKeyCount{};
};
inline common::Port<AccountPageCredentialsPort> accountPageCredentialsPort{
    "user_data/account_page/AccountPageCredentials", common::PortNeed::optional};

}  // namespace orvane::user_data
