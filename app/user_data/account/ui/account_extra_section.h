#pragma once

class QWidget;

namespace orvane::user_data {

class AccountService;

// The section below the account page's form, stretched to the full width:
// the linked sign-in identities (LinkedIdentitiesSection) and, under them
// while somebody is signed in, the identity profile of the account
// (AccountSetupCard), both acting only while `enabled`. Built anew when the
// session changes.
QWidget* accountExtraSection(AccountService& account, bool enabled);

}  // namespace orvane::user_data
