#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orvane::user_data {

// Why the user-data store could not be opened, repaired or used. SQLite's
// own errors reach callers as SQLite::Exception instead.
enum class UserDataStoreErrorKind {
  noSupportDirectory,       // the platform has no application support directory
  cannotOpen,               // SQLite could not open the file; message() describes the file's state
  closed,                   // the store was used after it was closed
  damagedInUse,             // a write to a file found damaged in this run, refused until the repair
  invalidRecoveryJournal,   // the recovery journal beside the file is not one this system wrote
  recoveryBackupMissing,    // the journal names a backup folder that does not exist
  backupTargetExists,       // a file to move aside already exists in the backup folder
  renameFailed,             // a file could not be moved into the backup folder
  existenceCheckFailed,     // whether a file exists could not be determined
  noPreservedMainDatabase,  // recovery ended without the database file in the backup folder
  fileSystem,               // the marker, the journal or the backup folder could not be written
};

// The kind's name as written above, for log lines and test output.
std::string_view userDataStoreErrorKindName(UserDataStoreErrorKind kind);

// A failure of the user-data store. message() is the text the user or the
// log sees; path() the file or folder it concerns, when there is one.
class UserDataStoreError : public std::runtime_error {
 public:
  UserDataStoreError(UserDataStoreErrorKind kind, std::string message,
                     std::optional<std::filesystem::path> path = std::nullopt);

  UserDataStoreErrorKind kind() const noexcept { return kind_; }
  const std::string& message() const noexcept { return message_; }
  const std::optional<std::filesystem::path>& path() const noexcept { return path_; }

 private:
  UserDataStoreErrorKind kind_;
  std::string message_;
  std::optional<std::filesystem::path> path_;
};

}  // namespace orvane::user_data
