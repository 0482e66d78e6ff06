#pragma once

#include <optional>

#include "user_data/lists/user_data_list_row.h"

namespace orvane::user_data {

class PlanListPage;

// The folder and plan list as the home screen opens it: opening an item
// saves the working session first, and saving goes through the home shell's
// save-shot flow. `folder` none lists the top level.
PlanListPage* homePlanListPage(double latitude, double longitude, std::optional<UserDataListRow> folder);

// Gives the home plan pill its shot list (the active plan's folder as a
// plan list), the shots' open and overwrite actions and the undoable shot
// edit, and the markers on the map their hidden tags. Part of
// registerUserDataModule().
void registerLists();

}  // namespace orvane::user_data
