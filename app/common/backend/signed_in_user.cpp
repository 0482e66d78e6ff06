#include "common/backend/signed_in_user.h"

#include <cstdlib>
#include <utility>

namespace orvane::common::inline backend {
namespace {

SignedInUserSource& slot() {
  static SignedInUserSource source;
  return source;
}

}  // namespace

SignedInUserSource setSignedInUserSource(SignedInUserSource source) {
  return std::exchange(slot(), std::move(source));
}

std::optional<SignedInUser> signedInUser() { return slot() ? slot()() : std::nullopt; }

bool isStaffUser() {
  const auto user = signedInUser();
  return user && std::abs(user->level / 10 % 10) == 3;
}

}  // namespace orvane::common::backend
