#include "geodata/elevation/elevation_services.h"

#include <system_error>

#include "common/net/online_flag.h"
#include "platform/core/app_directories.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::geodata {

ElevationServiceDefaults& elevationServiceDefaults() {
  static ElevationServiceDefaults defaults;
  return defaults;
}

std::string elevationServiceAddress(const char* key, const std::string& fallback) {
  std::string address = platform::Preferences::instance().getString(key).value_or("");
  if (address.empty()) address = fallback;
  if (!address.empty() && address.back() == '/') address.pop_back();
  return address;
}

bool elevationNetworkAvailable() {
  common::refreshOnlineFlag();
  return common::onlineFlag().value();
}

std::optional<std::filesystem::path> elevationDataDirectory(const char* name) {
  try {
    const std::filesystem::path folder = platform::supportDirectory() / "user_data" / "elevation" / name;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
      platform::logLine("[elevation] cannot create " + folder.string() + ": " + error.message());
      return std::nullopt;
    }
    return folder;
  } catch (const std::exception& error) {
    platform::logLine(std::string("[elevation] no support folder: ") + error.what());
    return std::nullopt;
  }
}

}  // namespace orvane::geodata
