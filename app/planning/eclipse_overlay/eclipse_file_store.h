#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "platform/core/http_client.h"

namespace orvane::planning {

// The download address in the backend's answer to an "Eclipse" query: the
// "url" text of the "file" object of the first of its "results"; none when
// any of them is missing or of another type.
std::optional<std::string> eclipseFileUrlOf(const nlohmann::json& answer);

// Finds the bytes of eclipse path files by name: in memory, then in the
// offline folder (user data "offline/eclipse"), then on the cloud backend
// (class "Eclipse": a "name" and an attached "file"), keeping what it
// downloads offline. Failures give no bytes and are never thrown; a file the
// backend does not have is remembered as missing for the life of the store.
// Names that are not plain file names are refused as missing without touching
// the disk or the network. UI loop.
class EclipseFileStore {
 public:
  // The process's store, on the shared offline folder of the user data
  // folder in use at each call.
  static EclipseFileStore& instance();
  explicit EclipseFileStore(std::filesystem::path offlineFolder, platform::HttpClient http = {});

  // The file's bytes, or none when it cannot be had now.
  QCoro::Task<std::optional<std::string>> fetchEclipseFile(std::string fileName);
  // Whether the offline copy exists and is not empty; any error gives false.
  QCoro::Task<bool> hasOfflineEclipseFile(std::string fileName) const;
  // Where the offline copy of the file lives (the folder is created).
  std::filesystem::path eclipseOfflineFile(const std::string& fileName) const;
  // The path file names of the eclipses between two instants (milliseconds
  // since the epoch), computed in the background.
  QCoro::Task<std::vector<std::string>> eclipseFileNamesBetween(std::int64_t fromMillis, std::int64_t toMillis) const;
  // How many of the names are available, one after the other: offline
  // copies count as they are, the others are fetched.
  QCoro::Task<int> countAvailableEclipseFiles(std::vector<std::string> fileNames);
  // Makes the files of the eclipses between two instants available offline;
  // answers how many are.
  QCoro::Task<int> prefetchEclipseFiles(std::int64_t fromMillis, std::int64_t toMillis);

  // Whether the name may be used as a file name in the offline folder.
  static bool isPlainFileName(const std::string& fileName);

 private:
  EclipseFileStore() = default;
  QCoro::Task<std::optional<std::string>> fetchFromBackend(std::string fileName);
  std::filesystem::path folder() const;

  // Empty for the process's store, which follows the user data folder.
  std::filesystem::path folder_;
  platform::HttpClient http_;
  // Bytes by name; none marks a file the backend does not have.
  std::map<std::string, std::optional<std::string>> memory_;
};

}  // namespace orvane::planning
