/*
 * Shares one tide group and a count of focus requests; the last publisher of a group owns it until
 * it withdraws it or another publishes.
 */
#include "map/state/tide_map_group.h"

namespace orvane::map {
namespace {

const void*& owner() {
  static const void* current = nullptr;
  return current;
}

}  // namespace

platform::ValueNotifier<std::shared_ptr<const TideMapGroup>>& tideMapGroup() {
  static auto* group = new platform::ValueNotifier<std::shared_ptr<const TideMapGroup>>(nullptr);
  return *group;
}

void publishTideMapGroup(const void* publisher, std::shared_ptr<const TideMapGroup> group) {
  if (group) {
    owner() = publisher;
    tideMapGroup().setValue(std::move(group));
    return;
  }
  // A null from a former owner is ignored: if A publishes, then B, A's null leaves B's group up.
  if (owner() != publisher) return;
  owner() = nullptr;
  tideMapGroup().setValue(nullptr);
}

const void* tideMapGroupOwner() { return owner(); }

platform::ValueNotifier<int>& tideMapFocusRequests() {
  static auto* requests = new platform::ValueNotifier<int>(0);
  return *requests;
}

int requestTideMapFocus() {
  const int before = tideMapFocusRequests().value();
  tideMapFocusRequests().setValue(before + 1);
  // The count before this request: 4 is returned when it goes to 5.
  return before;
}

}  // namespace orvane::map
