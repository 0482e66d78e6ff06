#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace orvane::user_data {

// What the opening found wrong with the store.
enum class UserDataDamage {
  foundInUse,         // a statement of an earlier run met a corruption error (the marker)
  interruptedRepair,  // an earlier repair stopped before it ended (the journal)
  foundOnOpen,        // opening or preparing the file met a corruption error
  emptyFile,          // a file of 0 bytes stood where the store was (a first start has no file)
  damagedLog,         // the write-ahead log holds committed changes that SQLite would drop
  unfollowableJournal,  // an earlier repair left a journal that cannot be followed (not one, or its folder is gone)
};

// The damage as the log line says it.
std::string_view userDataDamageText(UserDataDamage damage);

// What the repair of a damaged store did; the user is told.
struct UserDataStoreRecovery {
  UserDataDamage damage = UserDataDamage::foundInUse;
  // Where the old files were kept.
  std::filesystem::path backupFolder;
  // The items rescued into the new store.
  std::int64_t salvagedItems = 0;
  // Every item the old files held was rescued; false when some could not be
  // read, when the damage itself lost data (an empty file, a damaged log) or
  // when that is not known (a repair resumed after its new store was in place).
  bool complete = false;
  // The database was found whole and stays in use: only an unfollowable
  // journal was kept aside, in backupFolder.
  bool storeKept = false;

  friend bool operator==(const UserDataStoreRecovery&, const UserDataStoreRecovery&) = default;
};

}  // namespace orvane::user_data
