#pragma once

#include <functional>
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

// Tells who is signed in; the account service installs it at start-up.
using SignedInUserSource = std::function<std::optional<SignedInUser>()>;

// Installs the source and returns the previous one.
SignedInUserSource setSignedInUserSource(SignedInUserSource source);

// The signed-in user; none when nobody is, or before the account service has
// installed its source.
std::optional<SignedInUser> signedInUser();

// Whether a user is signed in whose level has the tens digit 3 (staff).
bool isStaffUser();

}  // namespace orvane::common::backend
