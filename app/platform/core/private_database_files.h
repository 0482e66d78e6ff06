#pragma once

#include <filesystem>
#include <string_view>

namespace orvane::platform {

// The SQLite files of the app's stores and caches: the database and the
// "-wal" and "-shm" companions SQLite makes beside it. They hold the user's
// data or what the user looked at, so they are readable by this user only
// (0600), whatever the process's umask. SQLite gives the companions the mode
// of the database file when it makes them.

// Sets the database at `databasePath` and each companion that exists to
// 0600. A store runs this before opening its file (a file of an older
// edition) and after (the files SQLite has just made). A mode that cannot be
// set (a file of another owner) is logged under `owner` and left, since the
// store still works.
void restrictDatabaseFileModes(const std::filesystem::path& databasePath, std::string_view owner);

}  // namespace orvane::platform
