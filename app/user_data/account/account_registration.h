#pragma once

namespace orvane::user_data {

// Gives the account service its session scope, the backend requests the
// signed-in user (so that they carry its session), and the account sheet and
// page the languages the backend writes its emails in. Part of
// registerUserDataModule().
void registerAccount();

}  // namespace orvane::user_data
