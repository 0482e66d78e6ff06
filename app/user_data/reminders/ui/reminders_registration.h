#pragma once

namespace orvane::user_data {

// The reminder clock reads the planning time, the reminder list stores
// itself in the preferences, and the plan rows open the reminder editors.
// Part of registerUserDataModule().
void registerReminders();

}  // namespace orvane::user_data
