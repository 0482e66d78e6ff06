#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <SQLiteCpp/Exception.h>

#include "user_data/store/user_data_store.h"
#include "user_data/store/user_data_store_recovery.h"

namespace orvane::user_data {

// The damaged-database handling of the user-data store. When a statement
// meets a corruption error, a marker file is left beside the database
// (noteUserDataCorruption, declared with the store). The next open keeps the
// old files, moving the database and its "-wal" and "-shm" files into a new
// backup folder beside it (named with the time, never overwriting anything),
// rescues what can still be read into a new store, and reports what it did,
// so that the user is told. While this runs, the marker holds a journal
// naming the backup folder, so an interrupted repair resumes with the same
// folder.

// Whether the error's primary result code says the file is damaged (11,
// corrupt) or is not a database (26).
bool isDatabaseCorruption(const SQLite::Exception& error);

// The marker and journal file: the database path followed by ".corrupt".
std::filesystem::path corruptionMarkerPath(const std::filesystem::path& databasePath);

// A journal as this system writes it: {"version": 1, "backupDirectory":
// <name>}, and once the old files are all in that folder, "salvaging": true.
struct RecoveryJournal {
  std::string backupDirectory;
  bool salvaging = false;
};

// The journal in `journalText`, checked: the folder name begins with the
// database file name and ".corrupt-" and holds no "/", "\" or "..". Throws
// UserDataStoreError (invalidRecoveryJournal, path `journalPath`) for
// anything else. The text comes from disk, so any bytes may arrive.
RecoveryJournal readRecoveryJournal(std::string_view journalText, std::string_view databaseName,
                                    const std::filesystem::path& journalPath);

// Repairs the damaged store at `databasePath` (found so for `damage`; a
// journal makes it an interrupted repair): moves the database and its
// "-wal" and "-shm" companions into a backup folder beside it (resuming the
// folder a journal names), rescues the readable items into a new store at
// the path, removes the marker and logs what it did. When the rescue itself
// fails, the new store starts empty; the old files are kept either way.
// A journal that cannot be followed (not a valid journal, or its folder is
// gone) is moved into a new backup folder under its own name; a database
// that is whole then stays in use as it is (storeKept), any other is
// repaired into that folder. Throws UserDataStoreError and leaves the files
// where they are when moving them fails; the journal stays for the next
// attempt.
UserDataStoreRecovery recoverCorruptUserDataStore(const std::filesystem::path& databasePath, UserDataDamage damage);

}  // namespace orvane::user_data
