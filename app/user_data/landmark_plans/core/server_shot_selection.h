#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "user_data/landmark_plans/core/server_plan.h"

namespace orvane::user_data {

// How many of a set of items are selected.
enum class SelectionCheck { none, some, all };

// The landmark shots a page has selected for saving, by item key in the
// order they were selected, with the page's selection mode and its busy flag
// (a save is running). Selected items stay selected when a filter hides them.
class ServerShotSelection {
 public:
  bool selecting() const { return selecting_; }
  bool busy() const { return busy_; }
  std::size_t size() const { return entries_.size(); }
  bool contains(const std::string& key) const;
  // The selected items, in selection order.
  std::vector<ServerPlanShotItem> items() const;
  SelectionCheck checkOf(const std::vector<ServerPlanShotItem>& items) const;
  // Whether `shown` is not empty and every item of it is selected.
  bool allSelected(const std::vector<ServerPlanShotItem>& shown) const;

  // Turns selection mode on.
  void startSelecting() { selecting_ = true; }
  // Nothing while busy (false). Else selection mode on; when every item is
  // selected already (also for none), they are deselected, else all are
  // selected. True when the call was taken.
  bool toggle(const std::vector<ServerPlanShotItem>& items);
  // Leaves selection mode and forgets the selection.
  void cancel();
  void setBusy(bool busy) { busy_ = busy; }
  // Drops the saved keys; leaves selection mode when something was saved
  // and nothing is left.
  void removeSaved(const std::set<std::string>& saved);

 private:
  std::vector<std::pair<std::string, ServerPlanShotItem>> entries_;
  bool selecting_ = false;
  bool busy_ = false;
};

}  // namespace orvane::user_data
