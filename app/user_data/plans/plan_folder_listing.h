#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <string>
#include <vector>

#include "user_data/store/core/user_data_item.h"

namespace orvane::user_data {

// A top-level plan of the library, which holds its sub-plans like a folder.
struct PlanFolderEntry {
  std::string sid;
  std::string title;
  int childCount = 0;

  friend bool operator==(const PlanFolderEntry&, const PlanFolderEntry&) = default;
};

// The top-level plans among `items` (the store's live plans, newest local
// change first), newest first by their "modifiedAt" (else their local change,
// held to `nowMs` when it lies more than five minutes ahead), each with the
// number of plans whose parent it is. The session autosave is never listed.
std::vector<PlanFolderEntry> planFoldersOf(const std::vector<UserDataItem>& items, std::int64_t nowMs);

// The plan folders of the user-data store; a failure of the store reaches
// the caller.
QCoro::Task<std::vector<PlanFolderEntry>> listPlanFolders();

}  // namespace orvane::user_data
