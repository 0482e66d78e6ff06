/*
 * Finds the importable databases in a chosen folder and the picture folder that goes with them.
 * The search puts the current database first and then the backups, sorted while the folder is
 * being listed, and each entry carries the folder from which its database path is later rebuilt
 * and opened. A backup's date comes from its folder name alone, and a name that gives none still
 * leaves the backup in the list. Listing lets filesystem errors through, whereas the picture
 * folder lookup turns them into "not found".
 */
#include "user_data/mobile_import/core/mobile_data_sets.h"

#include <regex>
#include <stdexcept>
#include <system_error>

namespace orvane::user_data {

namespace {

constexpr const char* kDataFile = "data.mdb";

// Orders the backups newest first: by date when both have one, else by label,
// the greater first. Insertion keeps the order well defined even where the
// two rules disagree.
bool before(const MobileBackupEntry& a, const MobileBackupEntry& b) {
  // With only one date present the labels decide: an undated "misc" goes before "20240131093000",
  // because 'm' is greater than '2'.
  if (a.date && b.date) return a.date->isAfter(*b.date);
  return a.label > b.label;
}

}  // namespace

std::vector<MobileBackupEntry> findMobileDataSets(const MobileDataFolder& folder) {
  std::vector<MobileBackupEntry> sets;
  // The "data" subfolder is tried first and the loop stops at the first hit, so at most one entry
  // is marked current even when both places hold a database.
  for (const std::filesystem::path& candidate : {folder.path / "data", folder.path}) {
    const std::filesystem::path file = candidate / kDataFile;
    if (std::filesystem::is_regular_file(file)) {
      sets.push_back({"data", candidate, std::filesystem::file_size(file), std::nullopt, true});
      break;
    }
  }
  std::vector<MobileBackupEntry> backups;
  const std::filesystem::path backupsFolder = folder.path / "backups";
  if (std::filesystem::is_directory(backupsFolder)) {
    for (const auto& item : std::filesystem::directory_iterator(backupsFolder)) {
      if (!item.is_directory()) continue;
      const std::filesystem::path file = item.path() / kDataFile;
      if (!std::filesystem::is_regular_file(file)) continue;
      // The generic form has "/" separators on every platform, which is what lastPathComponent
      // splits on.
      const std::string label = lastPathComponent(item.path().generic_string());
      MobileBackupEntry entry{label, item.path(), std::filesystem::file_size(file), parseMobileBackupDate(label), false};
      // Walks past the entries the new one does not precede and inserts there. Directory iteration
      // has no defined order, so the sorting has to happen here.
      auto at = backups.begin();
      while (at != backups.end() && !before(entry, *at)) ++at;
      backups.insert(at, std::move(entry));
    }
  }
  sets.insert(sets.end(), backups.begin(), backups.end());
  return sets;
}

std::filesystem::path mobileDataFile(const MobileBackupEntry& entry) { return entry.folder / kDataFile; }

LmdbFile openMobileDataFile(const MobileBackupEntry& entry) { return openLmdbFile(mobileDataFile(entry)); }

std::optional<base::DateTime> parseMobileBackupDate(std::string_view name) {
  // Compiled once and kept for later calls. The "A" lies outside the six groups, so it is accepted
  // but does not change the date.
  static const std::regex kPattern(R"(^(\d{4})(\d{2})(\d{2})(\d{2})(\d{2})(\d{2})A?$)");
  std::match_results<std::string_view::const_iterator> match;
  if (!std::regex_match(name.begin(), name.end(), match, kPattern)) return std::nullopt;
  const auto field = [&match](int group) { return std::stoll(match[group].str()); };
  try {
    // "20240131093000A" gives 2024, 1, 31, 9, 30, 0. At most four digits reach each conversion, so
    // stoll cannot overflow.
    return base::DateTime::local(field(1), field(2), field(3), field(4), field(5), field(6));
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
}

std::optional<std::filesystem::path> findMobilePicturesFolder(const MobileDataFolder& folder) {
  std::filesystem::path chosen = folder.path;
  if (!chosen.has_filename()) chosen = chosen.parent_path();  // "…/data/" is "…/data"
  std::vector<std::filesystem::path> candidates{chosen / "pictures"};
  std::error_code error;
  // The sibling folder is considered only when the database lies directly in the chosen folder:
  // for "x/data" the candidates are "x/data/pictures", then "x/pictures".
  if (std::filesystem::is_regular_file(chosen / kDataFile, error)) candidates.push_back(chosen.parent_path() / "pictures");
  for (const std::filesystem::path& candidate : candidates) {
    // The error_code overload makes a folder that cannot be checked count as absent instead of
    // throwing.
    std::error_code checking;
    if (std::filesystem::is_directory(candidate, checking)) return candidate;
  }
  return std::nullopt;
}

bool hasMobilePicturesFolder(const MobileDataFolder& folder) { return findMobilePicturesFolder(folder).has_value(); }

std::string joinPath(std::string_view a, std::string_view b) {
  std::string joined(a);
  joined += '/';
  joined += b;
  return joined;
}

std::string lastPathComponent(std::string_view path) {
  // A path ending in "/" gives an empty text.
  const std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace orvane::user_data
