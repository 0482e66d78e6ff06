/*
 * Gives each failure kind a fixed name and builds the exception, whose what() carries the path
 * while message() stays without it.
 */
#include "user_data/store/user_data_store_error.h"

#include <utility>

namespace orvane::user_data {
namespace {

// With the message "Cannot open" and the path /tmp/a.db this gives "Cannot open (path:
// /tmp/a.db)".
std::string describe(const std::string& message, const std::optional<std::filesystem::path>& path) {
  return path ? message + " (path: " + path->string() + ")" : message;
}

}  // namespace

std::string_view userDataStoreErrorKindName(UserDataStoreErrorKind kind) {
  // Without a default label compilers can warn about an enumerator missing here; a value outside
  // the enumeration falls through to "unknown".
  switch (kind) {
    case UserDataStoreErrorKind::noSupportDirectory: return "noSupportDirectory";
    case UserDataStoreErrorKind::cannotOpen: return "cannotOpen";
    case UserDataStoreErrorKind::closed: return "closed";
    case UserDataStoreErrorKind::damagedInUse: return "damagedInUse";
    case UserDataStoreErrorKind::invalidRecoveryJournal: return "invalidRecoveryJournal";
    case UserDataStoreErrorKind::recoveryBackupMissing: return "recoveryBackupMissing";
    case UserDataStoreErrorKind::backupTargetExists: return "backupTargetExists";
    case UserDataStoreErrorKind::renameFailed: return "renameFailed";
    case UserDataStoreErrorKind::existenceCheckFailed: return "existenceCheckFailed";
    case UserDataStoreErrorKind::noPreservedMainDatabase: return "noPreservedMainDatabase";
    case UserDataStoreErrorKind::fileSystem: return "fileSystem";
  }
  return "unknown";
}

// The base class is initialised first, so describe() reads the message and the path before the
// members below move them away.
UserDataStoreError::UserDataStoreError(UserDataStoreErrorKind kind, std::string message,
                                       std::optional<std::filesystem::path> path)
    : std::runtime_error(describe(message, path)),
      kind_(kind),
      message_(std::move(message)),
      path_(std::move(path)) {}

}  // namespace orvane::user_data
