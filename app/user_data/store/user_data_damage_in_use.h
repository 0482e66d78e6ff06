#pragma once

#include <filesystem>
#include <functional>

namespace orvane::user_data {

// Damage that a statement meets while the store is in use. The marker left
// beside the file has the next start repair it; until then the damaged file
// takes no more writes (they could spread the damage or be lost with it),
// and the user is told at once through the hook that start-up fills.
// Thread-safe: background connections meet damage too.

// Records that the database at `databasePath` was found damaged. The first
// time for a path, calls the hook (when one is set) on the calling thread.
void noteUserDataDamageInUse(const std::filesystem::path& databasePath);

// Whether the database at `databasePath` was found damaged since the store
// was last opened there.
bool isUserDataDamagedInUse(const std::filesystem::path& databasePath);

// Forgets the damage of `databasePath`: the opening has repaired the file, or
// found it sound.
void forgetUserDataDamageInUse(const std::filesystem::path& databasePath);

// Told of each newly damaged database, with its path.
using UserDataDamageHook = std::function<void(const std::filesystem::path& databasePath)>;

// Sets the hook; answers the one it replaces.
UserDataDamageHook setUserDataDamageHook(UserDataDamageHook hook);

}  // namespace orvane::user_data
