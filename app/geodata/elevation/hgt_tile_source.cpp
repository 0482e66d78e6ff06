#include "geodata/elevation/hgt_tile_source.h"

#include <QSaveFile>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <deque>
#include <fstream>
#include <map>
#include <system_error>

#include "common/archive/archive_reader.h"
#include "geodata/elevation/core/elevation_data_error.h"
#include "geodata/elevation/core/gzip_tile.h"
#include "geodata/elevation/elevation_services.h"
#include "geodata/elevation/hgt_tile_loading.h"
#include "platform/core/app_directories.h"
#include "platform/core/async.h"
#include "platform/core/http_client.h"
#include "platform/core/http_error.h"
#include "platform/core/log.h"

namespace orvane::geodata {
namespace {

constexpr std::chrono::seconds kDownloadRetryPause{20};
constexpr std::chrono::milliseconds kDownloadTimeout{60000};
// The largest tile is 3601 x 3601 two-byte samples; files and archives are
// read up to a little more than that and refused beyond it.
constexpr std::size_t kMaxTileBytes = 32u << 20;
constexpr std::size_t kMaxPackedTileBytes = 48u << 20;

struct TileMemory {
  std::map<std::string, std::shared_ptr<const HgtTile>> entries;
  std::deque<std::string> loaded;  // names of held tiles, oldest first
  std::size_t sampleBytes = 0;
};

TileMemory& tileMemory() {
  static TileMemory memory;
  return memory;
}

std::optional<std::chrono::steady_clock::time_point>& lastFailedDownload() {
  static std::optional<std::chrono::steady_clock::time_point> when;
  return when;
}

std::string upperCased(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

bool endsWith(const std::string& text, std::string_view ending) {
  return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

std::string readFileUpTo(const std::filesystem::path& file, std::size_t limit) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) throw ElevationDataError(file.string() + ": " + error.message());
  if (size > limit) throw ElevationDataError(file.string() + ": " + std::to_string(size) + " bytes is too large for a tile");
  std::string bytes(size, '\0');
  std::ifstream in(file, std::ios::binary);
  if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) throw ElevationDataError(file.string() + ": cannot be read");
  return bytes;
}

// The tile's samples from a plain, gzip or zip file; throws
// ElevationDataError or ArchiveError naming the file.
std::string readTileFile(const std::filesystem::path& file) {
  const std::string name = upperCased(file.filename().string());
  const std::string source = file.string();
  if (endsWith(name, ".GZ")) return inflateGzipTile(readFileUpTo(file, kMaxPackedTileBytes), kMaxTileBytes, source);
  if (endsWith(name, ".ZIP")) {
    const std::vector<common::ArchiveEntry> entries =
        common::readArchiveEntries(readFileUpTo(file, kMaxPackedTileBytes), common::ArchiveFormat::zip, source,
                                   {.maxTotalBytes = kMaxTileBytes, .maxEntries = 64});
    for (const common::ArchiveEntry& entry : entries) {
      if (entry.isFile && endsWith(upperCased(entry.path), ".HGT")) return entry.content;
    }
    throw ElevationDataError(source + ": holds no .hgt file");
  }
  // A plain file larger than a tile holds the tile in its first bytes.
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) throw ElevationDataError(source + ": " + error.message());
  const std::optional<int> side = detectHgtSamplesPerSide(size / 2);
  if (!side) throw ElevationDataError(source + ": " + std::to_string(size) + " bytes is no tile size");
  std::string bytes(std::size_t(*side) * std::size_t(*side) * 2, '\0');
  std::ifstream in(file, std::ios::binary);
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) throw ElevationDataError(source + ": cannot be read");
  return bytes;
}

struct Download {
  bool transient = false;
  std::optional<std::string> bytes{};
};

QCoro::Task<Download> downloadTile(std::string tileName) {
  const std::string url = elevationServiceAddress(kHgtTileBaseUrlKey, elevationServiceDefaults().hgtTileBase) + "/" +
                          tileName.substr(0, 3) + "/" + tileName + ".hgt.gz";
  try {
    const platform::HttpClient http;
    QCoro::Task<platform::HttpResponse> sending = http.send({.url = url, .timeout = kDownloadTimeout, .maxResponseBytes = kMaxPackedTileBytes});
    platform::HttpResponse response = co_await std::move(sending);
    if (response.status == 404) co_return Download{};
    if (response.status != 200) {
      platform::logLine("[elevation] " + url + " answered " + std::to_string(response.status));
      lastFailedDownload() = std::chrono::steady_clock::now();
      co_return Download{.transient = true};
    }
    auto unpacking = platform::runInBackground([body = std::move(response.body), url] {
      return inflateGzipTile(body, kMaxTileBytes, url);
    });
    std::string bytes = co_await std::move(unpacking);
    if (bytes.size() < kMinDownloadedHgtBytes) {
      platform::logLine("[elevation] " + url + " holds only " + std::to_string(bytes.size()) + " bytes");
      co_return Download{};
    }
    if (const auto folder = hgtTileFolder()) {
      const std::filesystem::path file = *folder / (tileName + ".hgt");
      auto saving = platform::runInBackground([file, bytes] {
        QSaveFile out(QString::fromStdString(file.string()));
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) ||
            !out.commit()) {
          platform::logLine("[elevation] cannot save " + file.string() + ": " + out.errorString().toStdString());
        }
      });
      co_await std::move(saving);
    }
    co_return Download{.bytes = std::move(bytes)};
  } catch (const platform::HttpError& error) {
    platform::logLine("[elevation] cannot download " + url + ": " + error.what());
  } catch (const ElevationDataError& error) {
    platform::logLine(std::string("[elevation] ") + error.what());
  }
  lastFailedDownload() = std::chrono::steady_clock::now();
  co_return Download{.transient = true};
}

}  // namespace

std::optional<std::filesystem::path> hgtTileFolder() { return elevationDataDirectory("hgt"); }

std::vector<std::filesystem::path> hgtTileFolders() {
  std::vector<std::filesystem::path> folders;
  std::error_code error;
  // The older download folder is only read, never created.
  const std::optional<std::filesystem::path> older = platform::supportDirectory() / "user_data" / "elevation" / "srtm90";
  for (const auto& folder : {hgtTileFolder(), older}) {
    if (!folder || !std::filesystem::is_directory(*folder, error)) continue;
    if (std::find(folders.begin(), folders.end(), *folder) == folders.end()) folders.push_back(*folder);
  }
  return folders;
}

QCoro::Task<std::optional<std::filesystem::path>> findHgtFile(std::string tileName) {
  const auto folder = hgtTileFolder();
  if (!folder) co_return std::nullopt;
  const std::filesystem::path plain = *folder / (tileName + ".hgt");
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(plain, error);
  if (!error && detectHgtSamplesPerSide(size / 2)) co_return plain;
  QCoro::Task<std::map<std::string, std::filesystem::path>> listing = scanHgtFolder(*folder);
  const std::map<std::string, std::filesystem::path> files = co_await std::move(listing);
  if (const auto found = files.find(tileName); found != files.end()) co_return found->second;
  co_return std::nullopt;
}

QCoro::Task<HgtTileBytes> hgtTileBytes(std::string tileName) {
  QCoro::Task<std::optional<std::filesystem::path>> finding = findHgtFile(tileName);
  const std::optional<std::filesystem::path> file = co_await std::move(finding);
  if (file) {
    auto reading = platform::runInBackground([file = *file]() -> std::optional<std::string> {
      try {
        return readTileFile(file);
      } catch (const std::exception& error) {
        platform::logLine(std::string("[elevation] ") + error.what());
        return std::nullopt;
      }
    });
    std::optional<std::string> bytes = co_await std::move(reading);
    if (bytes && detectHgtSamplesPerSide(bytes->size() / 2)) co_return HgtTileBytes{.bytes = std::move(bytes)};
  }
  if (!elevationNetworkAvailable()) co_return HgtTileBytes{.transient = true};
  const auto failed = lastFailedDownload();
  if (failed && std::chrono::steady_clock::now() - *failed < kDownloadRetryPause) co_return HgtTileBytes{.transient = true};
  QCoro::Task<Download> downloading = downloadTile(tileName);
  Download download = co_await std::move(downloading);
  co_return HgtTileBytes{.transient = download.transient, .bytes = std::move(download.bytes)};
}

void cacheHgtTile(const std::string& name, std::shared_ptr<const HgtTile> tile) {
  TileMemory& memory = tileMemory();
  if (const auto old = memory.entries.find(name); old != memory.entries.end() && old->second) {
    memory.sampleBytes -= old->second->samples.size() * 2;
    std::erase(memory.loaded, name);
  }
  if (tile) {
    memory.sampleBytes += tile->samples.size() * 2;
    memory.loaded.push_back(name);
  }
  memory.entries[name] = std::move(tile);
  while (memory.sampleBytes > kHgtMemoryBudgetBytes && memory.loaded.size() > 1) {
    const auto oldest = memory.entries.find(memory.loaded.front());
    memory.sampleBytes -= oldest->second->samples.size() * 2;
    memory.entries.erase(oldest);
    memory.loaded.pop_front();
  }
}

std::optional<std::shared_ptr<const HgtTile>> cachedHgtTile(const std::string& name) {
  const auto found = tileMemory().entries.find(name);
  if (found == tileMemory().entries.end()) return std::nullopt;
  return found->second;
}

void clearHgtMemoryCaches() {
  tileMemory() = {};
  lastFailedDownload().reset();
  clearHgtFolderListings();
}

}  // namespace orvane::geodata
