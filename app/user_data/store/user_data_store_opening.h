#pragma once

#include <filesystem>

#include <qcoro/qcorotask.h>

#include "user_data/store/user_data_store.h"

namespace orvane::user_data {

// The path that names an in-memory database instead of a file.
inline constexpr const char* kInMemoryUserDataPath = ":memory:";

// The user-data database of the running application: the application support
// directory + "/orvane_user_data.db". Throws UserDataStoreError
// (noSupportDirectory, "Unable to get application support directory") when
// the platform has no such directory.
std::filesystem::path userDataDatabasePath();

// Opens the application's store (off the UI loop): see openUserDataStoreAt.
// The sync service opens it once and keeps it.
QCoro::Task<UserDataStore> openUserDataStore();

// Opens the store at `path`, repairing a damaged file: a corruption marker
// left by an earlier run moves the old files aside first, and a corruption
// error while opening or preparing moves them aside and opens once more (a
// second failure is passed on). A store on ":memory:" never recovers.
UserDataStore openUserDataStoreAt(const std::filesystem::path& path);

// Opens the file (created when missing) and prepares its schema; closes it
// again when preparing fails. Throws UserDataStoreError (cannotOpen) with the
// file's state when SQLite cannot open the file at all.
UserDataStore openAndPrepareUserDataStore(const std::filesystem::path& path);

// A read connection for a background job: the existing file with a busy
// time-out of 2000 ms, no schema work, no journal change and no recovery.
// The job closes it when it ends, also when it fails.
UserDataStore openWorkerUserDataStore(const std::filesystem::path& path);

}  // namespace orvane::user_data
