#include "user_data/account/identity_revision.h"

namespace orvane::user_data {

platform::ValueNotifier<int>& identityRevision() {
  static platform::ValueNotifier<int> revision(0);
  return revision;
}

void raiseIdentityRevision() { identityRevision().setValue(identityRevision().value() + 1); }

}  // namespace orvane::user_data
