#include "user_data/sync/user_data_change_notifier.h"

#include <utility>

namespace orvane::user_data {

void UserDataChangeNotifier::publishChangedKinds(std::set<OrvaneUserDataKind> kinds) {
  if (kinds.empty()) return;
  ++revision_;
  // Writes of one turn reach the listeners in one delivery: its kinds are all
  // of theirs, not only the last write's.
  if (requestedRevision() > deliveredRevision()) {
    changedKinds_.insert(kinds.begin(), kinds.end());
  } else {
    changedKinds_ = std::move(kinds);
  }
  notifyChanged();
}

}  // namespace orvane::user_data
