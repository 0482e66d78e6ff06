#pragma once

#include <cstdint>
#include <set>

#include "common/state/coalesced_notifier.h"
#include "user_data/store/core/user_data_kind.h"

namespace orvane::user_data {

// Tells the views that list user items which kinds were written since the
// last notification; a view reloads when its kind is among them.
class UserDataChangeNotifier : public common::CoalescedNotifier {
 public:
  // Raised by one with every notification.
  std::int64_t revision() const { return revision_; }
  const std::set<OrvaneUserDataKind>& changedKinds() const { return changedKinds_; }
  bool hasChangesOfKind(OrvaneUserDataKind kind) const { return changedKinds_.contains(kind); }

  // Records the kinds written and notifies; an empty set changes nothing.
  void publishChangedKinds(std::set<OrvaneUserDataKind> kinds);

 private:
  std::int64_t revision_ = 0;
  std::set<OrvaneUserDataKind> changedKinds_;
};

}  // namespace orvane::user_data
