#pragma once

namespace orvane::user_data {

// Gives plan opening, the plan records and the plan export what the plan
// records themselves answer (the active plan, the exposure it restores, the
// shared document of a plan, the new plan's hotspot report), and the sync
// the marker photo codec: marker data sent carries its photos embedded,
// marker data received has them written to the pictures folder, and the
// photo migration writes embedded photos out the same way. Part of
// registerUserDataModule().
void registerPlans();

}  // namespace orvane::user_data
