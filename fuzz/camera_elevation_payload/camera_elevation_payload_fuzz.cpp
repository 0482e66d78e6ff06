// Fuzzes the applying of a synced camera elevation item: the payload text
// comes from the user's cloud data. Whatever it holds, applying it either
// skips it, fails with std::runtime_error (a value of the wrong type), or
// leaves exactly one row for the sid; it never crashes.
#include <SQLiteCpp/Database.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/core/app_directories.h"
#include "support/finding.h"
#include "support/qt_fuzz_environment.h"
#include "user_data/camera_elevation/camera_elevation_store.h"
#include "user_data/camera_elevation/camera_elevation_sync.h"

using orvane::fuzz::finding;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvane::fuzz::startQtEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto store = orvane::user_data::openCameraElevationStoreAt(
      orvane::platform::temporaryDirectory() / "fuzz_camera_payload" / "home_map_camera.db");
  if (!store) finding("the scratch store does not open");
  const std::string payload(reinterpret_cast<const char*>(data), size);
  // Each input starts without the sid's row: one an earlier input left is not this one's.
  store->appliedPayloads.clear();
  store->connection().exec("DELETE FROM camera_elevations WHERE sid = 'fuzz00000001';");
  try {
    orvane::user_data::applySyncedCameraElevation(*store, "fuzz00000001", payload);
  } catch (const std::runtime_error&) {
    return 0;
  }
  const int rows =
      store->connection().execAndGet("SELECT count(*) FROM camera_elevations WHERE sid = 'fuzz00000001';").getInt();
  if (rows > 1) finding("a payload left two rows for one sid");
  if (rows == 1 && !store->appliedPayloads.contains("fuzz00000001")) finding("an applied row was not remembered");
  return 0;
}
