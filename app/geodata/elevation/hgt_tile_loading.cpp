#include "geodata/elevation/hgt_tile_loading.h"

#include <chrono>
#include <span>
#include <system_error>

#include "geodata/elevation/elevation_services.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::geodata {
namespace {

struct FolderListing {
  std::chrono::steady_clock::time_point when;
  std::map<std::string, std::filesystem::path> files;
};

std::map<std::filesystem::path, FolderListing>& folderListings() {
  static std::map<std::filesystem::path, FolderListing> listings;
  return listings;
}

std::map<std::string, std::filesystem::path> listFolder(const std::filesystem::path& folder) {
  std::map<std::string, std::filesystem::path> files;
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return files;
  std::filesystem::directory_iterator entries(folder, error);
  for (const std::filesystem::directory_iterator end; !error && entries != end; entries.increment(error)) {
    std::error_code entryError;
    if (!entries->is_regular_file(entryError)) continue;
    const std::uintmax_t size = entries->file_size(entryError);
    if (entryError) continue;
    if (const auto name = hgtTileNameOfFile(entries->path().filename().string(), size)) {
      files[*name] = entries->path();
    }
  }
  if (error) platform::logLine("[elevation] listing " + folder.string() + " stopped: " + error.message());
  return files;
}

}  // namespace

QCoro::Task<std::map<std::string, std::filesystem::path>> scanHgtFolder(std::filesystem::path folder) {
  const auto now = std::chrono::steady_clock::now();
  if (const auto known = folderListings().find(folder);
      known != folderListings().end() && now - known->second.when < kHgtFolderListingLifetime) {
    // A copy: co_return moves from a non-const lvalue, which would empty the cache.
    std::map<std::string, std::filesystem::path> held = known->second.files;
    co_return held;
  }
  auto listing = platform::runInBackground([folder] { return listFolder(folder); });
  std::map<std::string, std::filesystem::path> files = co_await std::move(listing);
  folderListings()[folder] = FolderListing{now, files};
  co_return files;
}

void clearHgtFolderListings() { folderListings().clear(); }

QCoro::Task<std::shared_ptr<const HgtTile>> loadHgtTile(int latitude, int longitude) {
  const std::string name = formatHgtTileName(latitude, longitude);
  if (const auto known = cachedHgtTile(name)) co_return *known;

  std::shared_ptr<const HgtTile> tile;
  bool transient = false;
  try {
    QCoro::Task<HgtTileBytes> fetching = hgtTileBytes(name);
    HgtTileBytes answer = co_await std::move(fetching);
    transient = answer.transient;
    if (answer.bytes) {
      if (const std::optional<int> side = detectHgtSamplesPerSide(answer.bytes->size() / 2)) {
        auto decoding = platform::runInBackground([bytes = std::move(*answer.bytes), side = *side, name, latitude,
                                                   longitude] {
          return std::make_shared<const HgtTile>(
              HgtTile{latitude, longitude, decodeHgtSamples(std::as_bytes(std::span(bytes)), side, name), side - 1});
        });
        tile = co_await std::move(decoding);
      }
    }
  } catch (const std::exception& error) {
    platform::logLine("[elevation] cannot load HGT tile " + name + ": " + error.what());
    transient = true;
  }
  if (!tile && (transient || !elevationNetworkAvailable())) co_return std::shared_ptr<const HgtTile>{};
  cacheHgtTile(name, tile);
  co_return tile;
}

}  // namespace orvane::geodata
