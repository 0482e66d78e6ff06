#include "common/backend/signed_in_user.h"

#include <cstdlib>

#include "common/backend/ports.h"

namespace orvane::common::inline backend {

std::optional<SignedInUser> signedInUser() {
  const auto& source = backendUserDataPort.get().signedInUser;
  return source ? source() : std::nullopt;
}

bool isStaffUser() {
  const auto user = signedInUser();
  return user && std::abs(user->level / 10 % 10) == 3;
}

}  // namespace orvane::common::backend
