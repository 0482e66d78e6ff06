// Fuzzes the reading of the user-data store's recovery journal, the file
// beside the database that names the folder a damaged database is being moved
// into. The file may be damaged too, or written by someone else: whatever it
// holds, the reader either rejects it with invalidRecoveryJournal or answers
// a plain folder name beside the database, never a path that leads elsewhere.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "support/finding.h"
#include "user_data/store/user_data_corruption.h"
#include "user_data/store/user_data_store_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using orvane::fuzz::finding;
  using orvane::user_data::readRecoveryJournal;
  using orvane::user_data::UserDataStoreError;
  using orvane::user_data::UserDataStoreErrorKind;

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string databaseName = "orvane_user_data.db";
  try {
    const std::string folder =
        readRecoveryJournal(text, databaseName, "/store/orvane_user_data.db.corrupt").backupDirectory;
    if (!folder.starts_with(databaseName + ".corrupt-")) finding("an accepted folder lacks the database's prefix");
    if (folder.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos || folder.find("..") != std::string::npos) {
      finding("an accepted folder name can leave the database's folder");
    }
    if (std::filesystem::path(folder).filename().string() != folder) finding("an accepted name is not one segment");
  } catch (const UserDataStoreError& error) {
    if (error.kind() != UserDataStoreErrorKind::invalidRecoveryJournal) finding("a journal failed with another kind");
  }
  return 0;
}
