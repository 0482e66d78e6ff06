#pragma once

#include <functional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "user_data/store/core/user_data_item.h"

namespace orvane::user_data {

class UserDataSyncService;

// Progress of a bulk operation: items done, items in all.
using BulkProgress = std::function<void(int done, int total)>;

// Deletes the folders and every live plan in them in one store operation,
// removes their reminders and the opened plan when it was among them, and
// forgets the active plan when it was one of them.
QCoro::Task<> deleteFoldersWithPlans(UserDataSyncService& service, std::vector<std::string> sids,
                                     BulkProgress progress);

// Deletes plans of a folder in one store operation with their reminders
// and the opened plan when it was one of them, then refreshes the modified
// time of their folders.
QCoro::Task<> deletePlansInFolder(UserDataSyncService& service, std::vector<std::string> sids, BulkProgress progress);

// The title of a folder rebuilt for a group of plans listed newest first.
std::string suggestFolderTitle(const std::vector<UserDataItem>& items);

// Rebuilds the missing folders of plans whose folder is gone: one folder per
// distinct parent sid, under that sid, made from its newest plan's stored
// data without "parentSid", with a suggested title and "modifiedAt" now.
// All are written in one transaction; answers how many.
QCoro::Task<int> recreateMissingFolders(UserDataSyncService& service, std::vector<UserDataItem> items);

// The parent sid of an item: its parent column, else its data's trimmed
// "parentSid"; empty for none.
std::string parentSidOfItem(const UserDataItem& item);

}  // namespace orvane::user_data
