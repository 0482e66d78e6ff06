/*
 * Finds, downloads and remembers the data of HGT tiles. A fetch looks through the local folders
 * first, unpacks what it finds and accepts it only at a tile size; failing that it downloads,
 * unpacks and saves the tile, unless offline or in the pause after a failed download. Results
 * carry a transient flag that tells the caller whether a miss may be remembered. The tile memory
 * and the time of the last failure are static and have no lock; disk and unpacking work runs in
 * the background and must not touch them.
 */
#include "geodata/elevation/hgt_tile_source.h"

#include <QSaveFile>
#include <algorithm>
#include <chrono>
#include <deque>
#include <fstream>
#include <map>
#include <system_error>
#include <utility>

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

// sampleBytes is the sum of two bytes per sample over the non-null entries, and each of those has
// its name in loaded exactly once. Misses are null entries and count in neither.
struct TileMemory {
  std::map<std::string, std::shared_ptr<const HgtTile>> entries;
  std::deque<std::string> loaded;  // names of held tiles, oldest first
  std::size_t sampleBytes = 0;
};

TileMemory& tileMemory() {
  static TileMemory memory;
  return memory;
}

// One time for all tiles: a failure on one tile holds back the downloads of the others as well.
std::optional<std::chrono::steady_clock::time_point>& lastFailedDownload() {
  static std::optional<std::chrono::steady_clock::time_point> when;
  return when;
}

// A raw tile can begin with the gzip mark too: a first sample of 8075 metres is stored as 1f 8b.
// When unpacking such bytes fails, they are passed on unchanged.
bool looksPacked(const std::string& bytes) {
  if (bytes.size() < 5) return false;
  return (bytes[0] == 'P' && bytes[1] == 'K') || (bytes[0] == '\x1f' && bytes[1] == '\x8b');
}

// Zip data gives its largest file entry, gzip data its content; bytes that
// cannot be unpacked stay as they are (logged, naming `source`).
std::string unpackTileBytes(std::string bytes, const std::string& source) {
  if (!looksPacked(bytes)) return bytes;
  try {
    if (bytes[0] == 'P') {
      std::vector<common::ArchiveEntry> entries = common::readArchiveEntries(
          bytes, common::ArchiveFormat::zip, source, {.maxTotalBytes = kMaxTileBytes, .maxEntries = 64});
      common::ArchiveEntry* largest = nullptr;
      for (common::ArchiveEntry& entry : entries) {
        if (entry.isFile && (!largest || entry.content.size() > largest->content.size())) largest = &entry;
      }
      return largest ? std::move(largest->content) : bytes;
    }
    return inflateGzipTile(bytes, kMaxTileBytes, source);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[elevation] ") + error.what());
    return bytes;
  }
}

// The bytes of a local tile file, unpacked; a plain file larger than a tile
// is read only as far as the tile goes. Throws ElevationDataError naming the file.
std::string readTileFile(const std::filesystem::path& file) {
  const std::string source = file.string();
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) throw ElevationDataError(source + ": " + error.message());
  std::ifstream in(file, std::ios::binary);
  char magic[2] = {};
  in.read(magic, 2);
  // A file of fewer than two bytes fails the read and counts as plain.
  const bool packed = in && ((magic[0] == 'P' && magic[1] == 'K') || (magic[0] == '\x1f' && magic[1] == '\x8b'));
  const std::uintmax_t limit = packed ? kMaxPackedTileBytes : std::min<std::uintmax_t>(size, kHgt3601Bytes);
  if (packed && size > limit) throw ElevationDataError(source + ": " + std::to_string(size) + " bytes is too large for a tile");
  std::string bytes(std::min<std::uintmax_t>(size, limit), '\0');
  // Such a short read leaves the stream failed, and seekg does nothing until the flags are
  // cleared.
  in.clear();
  in.seekg(0);
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) throw ElevationDataError(source + ": cannot be read");
  return unpackTileBytes(std::move(bytes), source);
}

// No bytes with transient unset means a final answer: the service has replied, but not with a
// usable tile.
struct Download {
  bool transient = false;
  std::optional<std::string> bytes{};
};

void saveTile(const std::filesystem::path& file, const std::string& bytes) {
  // QSaveFile writes to a temporary file and puts it in place on commit, so an interrupted save
  // leaves no partial tile under the final name.
  QSaveFile out(QString::fromStdString(file.string()));
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) ||
      !out.commit()) {
    platform::logLine("[elevation] cannot save " + file.string() + ": " + out.errorString().toStdString());
  }
}

QCoro::Task<Download> downloadTile(std::string tileName, std::optional<std::filesystem::path> target) {
  const std::string base = elevationServiceAddress(kHgtTileBaseUrlKey, elevationServiceDefaults().hgtTileBase);
  // No failure time is recorded here, so a service address set later is used at the next request.
  if (base.empty()) co_return Download{.transient = true};
  const std::string url = base + "/API/index.php?api=getHTFD&fname=" + tileName;
  try {
    const platform::HttpClient http;
    QCoro::Task<platform::HttpResponse> sending =
        http.send({.url = url, .timeout = kDownloadTimeout, .maxResponseBytes = kMaxPackedTileBytes});
    platform::HttpResponse response = co_await std::move(sending);
    // Any other status, 404 included, is treated as passing: it starts the pause for all tiles,
    // and the tile is not remembered as absent.
    if (response.status != 200) {
      platform::logLine("[elevation] " + url + " answered " + std::to_string(response.status));
      lastFailedDownload() = std::chrono::steady_clock::now();
      co_return Download{.transient = true};
    }
    // The size test has to come first, as it guards the two index reads. A wrong format is a final
    // answer and starts no pause.
    if (response.body.size() < 3 || response.body[0] != '\x1f' || response.body[1] != '\x8b') {
      platform::logLine("[elevation] " + url + ": the answer is not gzip data");
      co_return Download{};
    }
    auto unpacking = platform::runInBackground([body = std::move(response.body), url]() -> std::optional<std::string> {
      try {
        return extractTarPayload(inflateGzipTile(body, kMaxTileBytes, url));
      } catch (const ElevationDataError& error) {
        platform::logLine(std::string("[elevation] ") + error.what());
        return std::nullopt;
      }
    });
    std::optional<std::string> bytes = co_await std::move(unpacking);
    // The limit equals 1201 x 1201 samples of two bytes, 2884802 bytes, so a 1201 tile just
    // passes.
    if (!bytes || bytes->size() < kMinDownloadedHgtBytes) {
      if (bytes) platform::logLine("[elevation] " + url + " holds only " + std::to_string(bytes->size()) + " bytes");
      co_return Download{};
    }
    if (target) {
      // Saving works on a copy because the bytes are also the result; a failed save is only logged
      // and the tile is still returned.
      auto saving = platform::runInBackground([file = *target, bytes = *bytes] { saveTile(file, bytes); });
      co_await std::move(saving);
    }
    co_return Download{.bytes = std::move(bytes)};
  } catch (const platform::HttpError& error) {
    platform::logLine("[elevation] cannot download " + url + ": " + error.what());
  }
  lastFailedDownload() = std::chrono::steady_clock::now();
  co_return Download{.transient = true};
}

// Moves every file of `from` into `to` and removes `from`. Any thread.
void moveTiles(const std::filesystem::path& from, const std::filesystem::path& to) {
  try {
    for (const auto& entry : std::filesystem::directory_iterator(from)) {
      const std::filesystem::path target = to / entry.path().filename();
      if (std::filesystem::exists(target)) {
        std::filesystem::remove(entry.path());
        continue;
      }
      // A rename cannot cross file systems, so the fallback copies the entry; a copy that throws
      // leaves the source in place because the removal comes after it.
      std::error_code renameError;
      std::filesystem::rename(entry.path(), target, renameError);
      if (renameError) {
        std::filesystem::copy(entry.path(), target, std::filesystem::copy_options::recursive);
        std::filesystem::remove_all(entry.path());
      }
    }
    // Runs only when no entry has thrown, so an interrupted move keeps its remaining files.
    std::filesystem::remove_all(from);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[elevation] moving the old HGT tiles stopped: ") + error.what());
  }
}

}  // namespace

std::optional<std::filesystem::path> hgtTileFolder() {
  try {
    const std::filesystem::path folder = platform::documentsDirectory() / "hgt";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
      platform::logLine("[elevation] cannot create " + folder.string() + ": " + error.message());
      return std::nullopt;
    }
    return folder;
  } catch (const std::exception& error) {
    platform::logLine(std::string("[elevation] no documents folder: ") + error.what());
    return std::nullopt;
  }
}

std::optional<std::filesystem::path> oldHgtTileFolder() {
  try {
    const std::filesystem::path folder = platform::supportDirectory() / "user_data" / "elevation" / "srtm90";
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return folder;
  } catch (const std::exception& error) {
    platform::logLine(std::string("[elevation] no support folder: ") + error.what());
  }
  return std::nullopt;
}

std::vector<std::filesystem::path> hgtTileFolders() {
  std::vector<std::filesystem::path> folders;
  if (auto folder = hgtTileFolder()) folders.push_back(std::move(*folder));
  if (auto old = oldHgtTileFolder(); old && (folders.empty() || folders.front() != *old)) folders.push_back(std::move(*old));
  return folders;
}

QCoro::Task<std::optional<std::filesystem::path>> findHgtFile(std::string tileName) {
  for (const std::filesystem::path& folder : hgtTileFolders()) {
    const std::filesystem::path plain = folder / (tileName + ".hgt");
    std::error_code error;
    // The expected path is tested directly before the listing, which may be up to 15 s old and
    // miss a tile saved since.
    const std::uintmax_t size = std::filesystem::file_size(plain, error);
    if (!error && detectHgtSamplesPerSide(size)) co_return plain;
    QCoro::Task<std::map<std::string, std::filesystem::path>> listing = scanHgtFolder(folder);
    const std::map<std::string, std::filesystem::path> files = co_await std::move(listing);
    if (const auto found = files.find(tileName); found != files.end()) co_return std::as_const(found->second);
  }
  co_return std::nullopt;
}

QCoro::Task<HgtTileBytes> fetchHgtTileBytes(std::string tileName) {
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
    // A local file that cannot be read or has no tile size after unpacking does not end the
    // request; it goes on to the download.
    if (bytes && detectHgtSamplesPerSide(bytes->size())) co_return HgtTileBytes{.bytes = std::move(bytes)};
    if (bytes) platform::logLine("[elevation] " + file->string() + ": " + std::to_string(bytes->size()) + " bytes is no tile size");
  }
  // Without a download folder the tile is still downloaded, only not kept.
  std::optional<std::filesystem::path> target;
  std::optional<std::filesystem::path> folder = hgtTileFolder();
  if (!folder) folder = elevationDataDirectory("srtm90");
  if (folder) target = *folder / (tileName + ".hgt");
  if (!elevationNetworkAvailable()) co_return HgtTileBytes{.transient = true};
  // With a failure 5 s ago the request ends here as transient; 25 s after it a download is tried
  // again.
  const auto failed = lastFailedDownload();
  if (failed && std::chrono::steady_clock::now() - *failed < kDownloadRetryPause) co_return HgtTileBytes{.transient = true};
  QCoro::Task<Download> downloading = downloadTile(tileName, target);
  Download download = co_await std::move(downloading);
  co_return HgtTileBytes{.transient = download.transient, .bytes = std::move(download.bytes)};
}

// Goes by file name and size alone; the file is not opened, so loading it later can still fail.
QCoro::Task<bool> hasElevationTile(int latitude, int longitude) {
  QCoro::Task<std::optional<std::filesystem::path>> finding = findHgtFile(formatHgtTileName(latitude, longitude));
  const std::optional<std::filesystem::path> file = co_await std::move(finding);
  co_return file.has_value();
}

QCoro::Task<> migrateHgtTiles() {
  const std::optional<std::filesystem::path> old = oldHgtTileFolder();
  if (!old) co_return;
  const std::optional<std::filesystem::path> folder = hgtTileFolder();
  if (!folder || *folder == *old) co_return;
  auto moving = platform::runInBackground([from = *old, to = *folder] { moveTiles(from, to); });
  co_await std::move(moving);
  // Held listings would go on naming paths in the removed folder until they expire.
  clearHgtFolderListings();
}

void rememberHgtTile(const std::string& name, std::shared_ptr<const HgtTile> tile) {
  TileMemory& memory = tileMemory();
  // Replacing a tile takes its old size and name out first. A name left twice in loaded would make
  // the loop below look up an entry that is already erased.
  if (const auto old = memory.entries.find(name); old != memory.entries.end() && old->second) {
    memory.sampleBytes -= old->second->samples.size() * 2;
    std::erase(memory.loaded, name);
  }
  if (tile) {
    memory.sampleBytes += tile->samples.size() * 2;
    memory.loaded.push_back(name);
  }
  memory.entries[name] = std::move(tile);
  // The newest tile is at the back and is kept even when it alone exceeds the budget. Three 3601
  // tiles take 3 x 25934402 = 77803206 bytes, above 67108864, so the oldest goes and two stay with
  // 51868804. A dropped tile lives on for whoever still holds its pointer.
  while (memory.sampleBytes > kHgtMemoryBudgetBytes && memory.loaded.size() > 1) {
    const auto oldest = memory.entries.find(memory.loaded.front());
    memory.sampleBytes -= oldest->second->samples.size() * 2;
    memory.entries.erase(oldest);
    memory.loaded.pop_front();
  }
}

// A lookup does not move the name in loaded, so tiles are dropped by age of loading, not by last
// use.
std::optional<std::shared_ptr<const HgtTile>> cachedHgtTile(const std::string& name) {
  const auto found = tileMemory().entries.find(name);
  if (found == tileMemory().entries.end()) return std::nullopt;
  return found->second;
}

// Ends only the pause; misses already remembered stay in the tile memory.
void forgetFailedHgtDownload() { lastFailedDownload().reset(); }

void clearHgtMemoryCaches() {
  tileMemory() = {};
  lastFailedDownload().reset();
  clearHgtFolderListings();
}

}  // namespace orvane::geodata
