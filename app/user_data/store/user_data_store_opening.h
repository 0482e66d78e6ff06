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

// Opens the store at `path`, creating it when there is no file, and
// repairing a damaged one (recoverCorruptUserDataStore): the old files are
// kept aside, what can be read is rescued into the new store, and the store's
// recovery() tells what was done. A repair runs before opening for a
// corruption marker left by an earlier run, a file of 0 bytes or a damaged
// write-ahead log, and after a corruption error while opening or preparing,
// which then opens once more (a second failure is passed on). A store on
// ":memory:" never recovers. The files are 0600.
UserDataStore openUserDataStoreAt(const std::filesystem::path& path);

// Opens the file (created when missing) and prepares its schema; closes it
// again when preparing fails. The database and its companions are set to
// 0600 (a file of another owner is logged and left). Throws UserDataStoreError (cannotOpen) with the file's state when
// SQLite cannot open the file at all.
UserDataStore openAndPrepareUserDataStore(const std::filesystem::path& path);

// A read connection for a background job: the existing file with a busy
// time-out of 2000 ms, no schema work, no journal change and no recovery.
// The job closes it when it ends, also when it fails.
UserDataStore openWorkerUserDataStore(const std::filesystem::path& path);

}  // namespace orvane::user_data
