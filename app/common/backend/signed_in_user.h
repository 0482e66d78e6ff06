#pragma once

#include <optional>
#include <string>

namespace orvane::common::inline backend {

// The signed-in user as the backend requests need it. The session token is a
// secret: it goes only into the session header, never into a log line.
struct SignedInUser {
  std::string objectId{};
  std::string sessionToken{};
  int level = 0;  // the account's level; its tens digit 3 marks staff
};

// The signed-in user, as the account tells (BackendUserDataPort); none when
// nobody is, or without the account.
std::optional<SignedInUser> signedInUser();

// Whether a user is signed in whose level has the tens digit 3 (staff).
bool isStaffUser();

}  // namespace orvane::common::backend
