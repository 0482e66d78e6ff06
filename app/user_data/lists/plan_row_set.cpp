/*
 * Indexes one load of rows by sid and by parent in a single pass, then finds orphans in a second.
 * The indexes hold pointers into rows_, so that vector must not grow, shrink or be reordered after
 * construction.
 */
#include "user_data/lists/plan_row_set.h"

#include <unordered_set>

namespace orvane::user_data {

bool isTopLevelRow(const UserDataListRow& row) { return !row.parentSid || row.parentSid->empty(); }

PlanRowSet::PlanRowSet(std::vector<UserDataListRow> rows, bool folderList) : rows_(std::move(rows)) {
  std::unordered_set<std::string> topLevel;
  for (const UserDataListRow& row : rows_) {
    // With duplicate sids emplace keeps the first row, so find answers that one.
    bySid_.emplace(row.sid, &row);
    if (isTopLevelRow(row)) {
      topLevel.insert(row.sid);
    } else {
      childrenByParent_[*row.parentSid].push_back(&row);
    }
  }
  if (!folderList) return;
  // Needs its own pass, as a child may come before its parent in the rows.
  for (const UserDataListRow& row : rows_) {
    if (!isTopLevelRow(row) && !topLevel.contains(*row.parentSid)) orphanSids_.push_back(row.sid);
  }
}

const std::vector<const UserDataListRow*>& PlanRowSet::childrenOf(const std::string& sid) const {
  // A shared empty list, so that a reference can be returned for a sid without children.
  static const std::vector<const UserDataListRow*> kNone;
  const auto found = childrenByParent_.find(sid);
  return found == childrenByParent_.end() ? kNone : found->second;
}

const UserDataListRow* PlanRowSet::find(const std::string& sid) const {
  const auto found = bySid_.find(sid);
  return found == bySid_.end() ? nullptr : found->second;
}

}  // namespace orvane::user_data
