#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "user_data/items/user_data_items.h"
#include "user_data/lists/user_data_list_row.h"

namespace orvane::user_data {

// The plan rows of one load of the folder and plan list, in store order,
// with the children of every parent and, for the folder list, the plans
// whose folder is missing. Made once per load and shared read-only by the
// filter passes that run over it.
class PlanRowSet {
 public:
  // `folderList` says whether the orphans are looked for (a plan list has none).
  PlanRowSet(std::vector<UserDataListRow> rows, bool folderList);
  // The indexes point into the rows.
  PlanRowSet(const PlanRowSet&) = delete;
  PlanRowSet& operator=(const PlanRowSet&) = delete;

  const std::vector<UserDataListRow>& rows() const { return rows_; }
  // The rows whose non-empty parent sid is `sid`, in row order.
  const std::vector<const UserDataListRow*>& childrenOf(const std::string& sid) const;
  // Rows whose non-empty parent sid names no top-level row, in row order.
  const std::vector<std::string>& orphanSids() const { return orphanSids_; }
  // The row with that sid, or null.
  const UserDataListRow* find(const std::string& sid) const;

 private:
  std::vector<UserDataListRow> rows_;
  std::unordered_map<std::string, std::vector<const UserDataListRow*>> childrenByParent_;
  std::unordered_map<std::string, const UserDataListRow*> bySid_;
  std::vector<std::string> orphanSids_;
};

// Whether a row sits at the top level (no parent, or an empty one).
bool isTopLevelRow(const UserDataListRow& row);

}  // namespace orvane::user_data
