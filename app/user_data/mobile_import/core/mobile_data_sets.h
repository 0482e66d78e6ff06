#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "user_data/mobile_import/core/lmdb_file.h"

namespace orvane::user_data {

// The folder the user chose: a copy of the mobile edition's folder ("data",
// "backups", "pictures") or its "data" folder itself.
struct MobileDataFolder {
  std::filesystem::path path;
};

// One importable data set: the current database ("data") or a backup.
struct MobileBackupEntry {
  std::string label;
  std::filesystem::path folder;  // holds its "data.mdb"
  std::uint64_t size = 0;        // of that "data.mdb"
  std::optional<base::DateTime> date;
  bool current = false;

  friend bool operator==(const MobileBackupEntry&, const MobileBackupEntry&) = default;
};

// The current database first ("data/data.mdb", else "data.mdb" of the folder
// itself), then the backups in "backups" holding a "data.mdb", newest first.
// Throws std::filesystem::filesystem_error when a folder cannot be checked
// or listed.
std::vector<MobileBackupEntry> findMobileDataSets(const MobileDataFolder& folder);

// The data set's database file, and it opened (see openLmdbFile).
std::filesystem::path mobileDataFile(const MobileBackupEntry& entry);
LmdbFile openMobileDataFile(const MobileBackupEntry& entry);

// The local date and time of a backup folder named by 14 digits
// (yyyyMMddHHmmss) and an optional "A"; none for any other name.
std::optional<base::DateTime> parseMobileBackupDate(std::string_view name);

// The folder's "pictures", else, when the user chose the "data" folder, the
// "pictures" beside it; none when neither is a folder. Never throws.
std::optional<std::filesystem::path> findMobilePicturesFolder(const MobileDataFolder& folder);
bool hasMobilePicturesFolder(const MobileDataFolder& folder);

// a + "/" + b.
std::string joinPath(std::string_view a, std::string_view b);
// The text after the last "/", or the whole text.
std::string lastPathComponent(std::string_view path);

}  // namespace orvane::user_data
