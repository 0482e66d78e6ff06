/*
 * Holds what the tile loaders share: finding a service's address, asking whether the network is
 * there, and keeping tiles in files. Trouble with the cache is answered with nothing or a log
 * line, so a loader can go on without it.
 */
#include "geodata/elevation/elevation_services.h"

#include <QSaveFile>
#include <fstream>
#include <system_error>

#include "common/net/online_flag.h"
#include "platform/core/app_directories.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::geodata {

ElevationServiceDefaults& elevationServiceDefaults() {
  // One object for the whole process, handed out by reference, so a changed field applies to every
  // later address lookup.
  static ElevationServiceDefaults defaults;
  return defaults;
}

std::string elevationServiceAddress(const char* key, const std::string& fallback) {
  std::string address = platform::Preferences::instance().getString(key).value_or("");
  // A preference stored as empty counts as unset. The fallback may be empty too, hence the second
  // test before back().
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
    // The throwing form of is_directory is used here; the surrounding catch turns its exception
    // into the same empty answer.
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

std::optional<std::string> readTileCacheFile(const std::filesystem::path& file, std::size_t maxBytes) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size == 0) return std::nullopt;
  // The size is checked before the buffer is allocated, so an oversized file costs no memory.
  if (size > maxBytes) {
    platform::logLine("[elevation] " + file.string() + " is too large for a tile");
    return std::nullopt;
  }
  std::string bytes(size, '\0');
  std::ifstream in(file, std::ios::binary);
  if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
  return bytes;
}

void writeTileCacheFile(const std::filesystem::path& file, const std::string& bytes) {
  // QSaveFile writes to a temporary file and replaces the target only in commit(). A short write
  // skips the commit, and the old tile stays.
  QSaveFile out(QString::fromStdString(file.string()));
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) ||
      !out.commit()) {
    platform::logLine("[elevation] cannot write " + file.string() + ": " + out.errorString().toStdString());
  }
}

}  // namespace orvane::geodata
