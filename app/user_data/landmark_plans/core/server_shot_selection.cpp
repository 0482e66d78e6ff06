/*
 * Keeps a page's selected shots as pairs of key and item in a vector, searched linearly, so that
 * selection order needs no extra record. Items are compared by key() alone. Only toggle heeds the
 * busy flag; cancel and removeSaved change the entries even while it is set.
 */
#include "user_data/landmark_plans/core/server_shot_selection.h"

#include <algorithm>

namespace orvane::user_data {

bool ServerShotSelection::contains(const std::string& key) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const auto& entry) { return entry.first == key; });
}

std::vector<ServerPlanShotItem> ServerShotSelection::items() const {
  std::vector<ServerPlanShotItem> result;
  result.reserve(entries_.size());
  for (const auto& entry : entries_) result.push_back(entry.second);
  return result;
}

SelectionCheck ServerShotSelection::checkOf(const std::vector<ServerPlanShotItem>& items) const {
  std::size_t selected = 0;
  for (const ServerPlanShotItem& item : items) selected += contains(item.key()) ? 1 : 0;
  // Tested before the comparison of counts, so an empty list gives none and not all.
  if (selected == 0) return SelectionCheck::none;
  return selected == items.size() ? SelectionCheck::all : SelectionCheck::some;
}

bool ServerShotSelection::allSelected(const std::vector<ServerPlanShotItem>& shown) const {
  return !shown.empty() && checkOf(shown) == SelectionCheck::all;
}

bool ServerShotSelection::toggle(const std::vector<ServerPlanShotItem>& items) {
  if (busy_) return false;
  selecting_ = true;
  // True for an empty list as well, which then removes nothing but has still turned selection mode
  // on.
  const bool everySelected =
      std::all_of(items.begin(), items.end(), [&](const ServerPlanShotItem& item) { return contains(item.key()); });
  if (everySelected) {
    std::set<std::string> keys;
    for (const ServerPlanShotItem& item : items) keys.insert(item.key());
    std::erase_if(entries_, [&](const auto& entry) { return keys.contains(entry.first); });
    return true;
  }
  for (const ServerPlanShotItem& item : items) {
    std::string key = item.key();
    // Checked per item, so a key repeated in the list is added once, and items selected earlier
    // keep their place.
    if (!contains(key)) entries_.emplace_back(std::move(key), item);
  }
  return true;
}

void ServerShotSelection::cancel() {
  selecting_ = false;
  entries_.clear();
}

void ServerShotSelection::removeSaved(const std::set<std::string>& saved) {
  std::erase_if(entries_, [&](const auto& entry) { return saved.contains(entry.first); });
  // With nothing saved the mode stays on, even when no entry is left.
  if (!saved.empty() && entries_.empty()) selecting_ = false;
}

}  // namespace orvane::user_data
