#pragma once

class QWidget;

namespace orvane::user_data {

class AccountService;

// The account page's sign-in methods, stretched to the full width: the
// linked identities (LinkedIdentitiesSection) and, under them while somebody
// is signed in, the account setup card (AccountSetupCard), both acting only
// while `enabled`.
QWidget* buildSignInMethodsSection(AccountService& account, bool enabled);

}  // namespace orvane::user_data
