#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <SQLiteCpp/Exception.h>

#include "user_data/store/user_data_store.h"

namespace orvane::user_data {

// The damaged-database handling of the user-data store. When a statement
// meets a corruption error, a marker file is left beside the database
// (noteUserDataCorruption, declared with the store). The next open moves the
// database and its "-wal" and "-shm" files into a new backup folder beside it
// and starts an empty store; nothing is deleted or overwritten. While files
// are being moved, the marker holds a journal naming the backup folder, so an
// interrupted recovery resumes with the same folder.

// Whether the error's primary result code says the file is damaged (11,
// corrupt) or is not a database (26).
bool isCorruptionError(const SQLite::Exception& error);

// The marker and journal file: the database path followed by ".corrupt".
std::filesystem::path corruptionMarkerPath(const std::filesystem::path& databasePath);

// The backup folder named by a journal's text, checked as this system writes
// it: {"version": 1, "backupDirectory": <name>} where the name begins with
// the database file name and ".corrupt-" and holds no "/", "\" or "..".
// Throws UserDataStoreError (invalidRecoveryJournal, path `journalPath`) for
// anything else. The text comes from disk, so any bytes may arrive.
std::string readRecoveryJournal(std::string_view journalText, std::string_view databaseName,
                                const std::filesystem::path& journalPath);

// Moves the database at `databasePath` and its "-wal" and "-shm" companions
// into a backup folder beside it (resuming the folder a journal names), then
// removes the marker. Throws UserDataStoreError and leaves the files where
// they are when a step fails; the journal stays for the next attempt.
void recoverCorruptUserDataStore(const std::filesystem::path& databasePath);

}  // namespace orvane::user_data
