#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/test_isolation.h"
#include "user_data/store/core/user_data_kind.h"
#include "user_data/store/user_data_store.h"
#include "user_data/store/user_data_store_opening.h"

namespace orvane::user_data::testing {

namespace fs = std::filesystem;

// A folder of the test's own temporary home holding the database.
inline fs::path storeFolder() {
  const fs::path folder = orvane::testing::testHome() / "store";
  fs::create_directories(folder);
  return folder;
}

inline fs::path storePath() { return storeFolder() / "orvane_user_data.db"; }

inline UserDataStore openTestStore() { return openUserDataStoreAt(storePath()); }

inline void writeBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The folder names beside the database that begin with its ".corrupt-" prefix.
inline std::vector<fs::path> backupFolders(const fs::path& databasePath) {
  std::vector<fs::path> folders;
  const std::string prefix = databasePath.filename().string() + ".corrupt-";
  for (const auto& entry : fs::directory_iterator(databasePath.parent_path())) {
    if (entry.is_directory() && entry.path().filename().string().starts_with(prefix)) folders.push_back(entry.path());
  }
  return folders;
}

// The raw row of (kind, sid) with every column, none when there is none.
inline std::optional<UserDataRow> rawRow(UserDataStore& store, OrvaneUserDataKind kind, std::string_view sid) {
  const UserDataResultSet rows = queryUserData(store, "SELECT * FROM user_data_items WHERE kind = ? AND sid = ?",
                                               {kindCode(kind), std::string(sid)});
  if (rows.rows.empty()) return std::nullopt;
  return rows.rows.front();
}

}  // namespace orvane::user_data::testing
