#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "user_data/store/user_data_store_error.h"

namespace orvane::user_data {

// The files of a user-data store on disk: the database and its "-wal" and
// "-shm" companions. They hold the user's markers, plans and the credentials
// backup, so every file this system makes for a store is readable by its
// user only (0600), whatever the process's umask.

// The database's own suffix (none) and its companions', in the order they
// are moved.
inline constexpr std::string_view kStoreFileSuffixes[] = {"", "-wal", "-shm"};

std::filesystem::path withSuffix(const std::filesystem::path& path, std::string_view suffix);

// The folder that holds `path` ("." for a bare name).
std::filesystem::path folderOf(const std::filesystem::path& path);

// A fileSystem error: `what`, ": " and the system's text for `error`.
UserDataStoreError fileSystemError(const std::string& what, const std::filesystem::path& path, int error);

// Whether anything (a dangling link too) stands at `path`. Throws
// UserDataStoreError (existenceCheckFailed) when that cannot be told.
bool entryExists(const std::filesystem::path& path);

// A new empty file at `prefix` followed by a unique suffix, 0600.
std::filesystem::path createPrivateFile(const std::filesystem::path& prefix);
// A new folder at `prefix` followed by a unique suffix, 0700.
std::filesystem::path createPrivateFolder(const std::filesystem::path& prefix);

// Flushes the folder's entries (new, renamed and removed names) to disk.
void syncFolder(const std::filesystem::path& folder);

// Gives the finished file at `source` the name `target`, only when nothing
// stands there (never replacing it), flushed to disk; `source` is gone
// afterwards. Throws UserDataStoreError (fileSystem) when the name is taken
// or the move fails.
void moveIntoPlace(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace orvane::user_data
