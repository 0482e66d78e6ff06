#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <SQLiteCpp/Exception.h>

namespace orvane::user_data {

// The state of a file or folder for a diagnostic: label + "=missing",
// label + "=" + type + " mode=" + permissions + " size=" + bytes, or
// label + "=stat-failed(" + errno + ")" when it cannot be examined.
std::string describeFileState(std::string_view label, const std::filesystem::path& entity);

// The line that explains why SQLite could not open the database at `path`:
// "user-data store cannot open " + SQLite's explanation + ": dir=... file=...
// openFds=" + the number of open file descriptors ("n/a" when unknown), since
// a missing folder, wrong permissions and descriptor exhaustion all look the
// same from SQLite's side.
std::string describeOpenFailure(const std::filesystem::path& path, const SQLite::Exception& error);

}  // namespace orvane::user_data
