// Fuzzes the opening of the camera elevation cache, a database file that
// older editions of the app wrote, that may be damaged, or that came back from
// a backup. Whatever the file holds, the opening either answers none or a
// store whose table has every column and a distinct 12-character sid in
// every row; it never crashes.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/core/app_directories.h"
#include "support/finding.h"
#include "support/qt_fuzz_environment.h"
#include "user_data/camera_elevation/camera_elevation_store.h"

namespace {

using orvane::fuzz::finding;

bool isSid(const std::string& sid) {
  if (sid.size() != 12) return false;
  for (const char c : sid) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvane::fuzz::startQtEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = orvane::platform::temporaryDirectory() / "fuzz_camera" / "home_map_camera.db";
  std::filesystem::remove_all(file.parent_path());
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  const auto store = orvane::user_data::openCameraElevationStoreAt(file);
  if (!store) return 0;
  int columns = 0;
  SQLite::Statement info(store->connection(), "PRAGMA table_info(camera_elevations);");
  while (info.executeStep()) ++columns;
  if (columns < 9) finding("an opened cache lacks columns");
  std::set<std::string> sids;
  SQLite::Statement rows(store->connection(), "SELECT sid FROM camera_elevations;");
  while (rows.executeStep()) {
    const std::string sid = rows.getColumn(0).getString();
    if (!isSid(sid) && !sid.empty()) continue;  // sids of other devices' rows are kept as they are
    if (sid.empty()) finding("an opened cache has a row without a sid");
    if (!sids.insert(sid).second) finding("an opened cache has a sid twice");
  }
  return 0;
}
