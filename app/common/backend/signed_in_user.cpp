#include "common/backend/signed_in_user.h"


#include "common/backend/ports.h"

namespace orvane::common::inline backend {

std::optional<SignedInUser> signedInUser() {
  const auto& source = backendUserDataPort.get().signedInUser;
  return source ? source() : std::nullopt;
}

bool isStaffUser() {
  const auto user = signedInUser();
  if (!user) return false;
  // The role digit is the truncated tens modulo 10 taken into 0..9: a
  // negative level such as -35 has the digit 7, never 3.
  const int digit = ((user->level / 10) % 10 + 10) % 10;
  return digit == 3;
}

}  // namespace orvane::common::backend
