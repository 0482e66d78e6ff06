#include "user_data/sync/user_data_change_notifier.h"

#include <utility>

namespace orvane::user_data {

void UserDataChangeNotifier::publishChangedKinds(std::set<OrvaneUserDataKind> kinds) {
  if (kinds.empty()) return;
  ++revision_;
  changedKinds_ = std::move(kinds);
  notifyChanged();
}

}  // namespace orvane::user_data
