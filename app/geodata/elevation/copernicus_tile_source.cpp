/*
 * Downloads parts of remote elevation files with HTTP range requests: first the leading bytes,
 * parsed into a list of levels, then single internal tiles located by the offsets and byte counts
 * of one level. A caller takes a level out of the header result and passes it, with a tile index,
 * to the tile fetch. Headers are shared through one process-wide map, while decoded tiles go to
 * the caller without being kept here. HTTP errors end as a log line and a null result, so callers
 * test the pointer instead of catching them.
 */
#include "geodata/elevation/copernicus_tile_source.h"

#include <chrono>
#include <map>
#include <span>

#include "geodata/elevation/core/copernicus_tile_header.h"
#include "geodata/elevation/elevation_services.h"
#include "platform/core/async.h"
#include "platform/core/http_client.h"
#include "platform/core/http_error.h"
#include "platform/core/log.h"

namespace orvane::geodata {
namespace {

constexpr std::chrono::milliseconds kHeaderTimeout{30000};
constexpr std::chrono::milliseconds kBlockTimeout{40000};
// A server that ignores the range sends the whole file; tile files stay far
// below this.
constexpr std::size_t kMaxTileFileBytes = 96u << 20;
// The most bytes one stored internal tile may take.
constexpr std::uint64_t kMaxTileBytes = 64u << 20;

// Built on first use and guarded by no lock, so its users must stay on one thread. A key with a
// null value means the header was tried and could not be had, which differs from an absent key.
std::map<std::string, std::shared_ptr<const CogHeader>>& tileIndexes() {
  static std::map<std::string, std::shared_ptr<const CogHeader>> indexes;
  return indexes;
}

std::string tileUrl(const std::string& tileName) {
  return elevationServiceAddress(kCopernicusBaseUrlKey, elevationServiceDefaults().copernicusBase) + "/" + tileName +
         "/" + tileName + ".tif";
}

// The span points into the string's own storage, so the string must outlive it and stay unchanged.
std::span<const std::byte> bytesOf(const std::string& text) {
  return std::as_bytes(std::span(text.data(), text.size()));
}

// The body of a ranged request, or none for any status but 200 and 206.
QCoro::Task<std::optional<std::string>> fetchRange(std::string url, std::uint64_t first, std::uint64_t count,
                                                   std::chrono::milliseconds timeout) {
  const platform::HttpClient http;
  // The end of an HTTP range is inclusive: first 0 and count 131072 ask for bytes=0-131071. The
  // count must be at least 1, since 0 + 0 - 1 would wrap to the largest 64-bit number.
  platform::HttpRequest request{
      .url = url,
      .headers = {{"Range", "bytes=" + std::to_string(first) + "-" + std::to_string(first + count - 1)}},
      .timeout = timeout,
      .maxResponseBytes = kMaxTileFileBytes};
  QCoro::Task<platform::HttpResponse> sending = http.send(std::move(request));
  platform::HttpResponse response = co_await std::move(sending);
  if (response.status == 206) co_return std::move(response.body);
  if (response.status == 200) {
    // The whole file: the range is cut from it.
    if (response.body.size() <= first) co_return std::string();
    // substr throws when its start lies beyond the end, hence the size check before it. It stops
    // at the end of the body: first 100 and count 50 on a 120-byte body give 20 bytes.
    co_return response.body.substr(first, count);
  }
  platform::logLine("[elevation] " + url + " answered " + std::to_string(response.status));
  co_return std::nullopt;
}

}  // namespace

QCoro::Task<std::shared_ptr<const CogHeader>> fetchCopernicusHeader(std::string tileName) {
  // A stored null counts as a hit too, so a failed header is not requested again until the map is
  // cleared.
  if (const auto known = tileIndexes().find(tileName); known != tileIndexes().end()) {
    // A copy: co_return moves from a non-const lvalue, which would empty the cache.
    std::shared_ptr<const CogHeader> held = known->second;
    co_return held;
  }
  // Leaves before the map is written, so a call made offline adds no entry and a later one can
  // still fetch.
  if (!elevationNetworkAvailable()) co_return std::shared_ptr<const CogHeader>{};
  const std::string url = tileUrl(tileName);
  std::shared_ptr<const CogHeader> levels;
  try {
    QCoro::Task<std::optional<std::string>> fetching = fetchRange(url, 0, kCopernicusHeaderBytes, kHeaderTimeout);
    const std::optional<std::string> header = co_await std::move(fetching);
    if (header) {
      if (std::optional<CogHeader> read = readCogHeader(bytesOf(*header))) {
        levels = std::make_shared<const CogHeader>(std::move(*read));
      } else {
        platform::logLine("[elevation] " + url + ": the first " + std::to_string(header->size()) +
                          " bytes hold no little-endian tiled TIFF image");
      }
    }
  } catch (const platform::HttpError& error) {
    platform::logLine("[elevation] cannot fetch the header of " + url + ": " + error.what());
  }
  // Looked up afresh because the map may have changed during the wait. Overlapping calls for one
  // name each fetch, and the last to finish sets the entry.
  tileIndexes()[tileName] = levels;
  co_return levels;
}

QCoro::Task<CopernicusTileSamples> fetchCopernicusTile(std::string tileName, int tileIndex, CogLevel level) {
  if (!elevationNetworkAvailable()) co_return CopernicusTileSamples{};
  // The sign is tested first, as a negative index would turn huge in the cast. Both lists are
  // tested because the parser cuts each one separately and requires only the offsets to be
  // non-empty.
  if (tileIndex < 0 || static_cast<std::size_t>(tileIndex) >= level.tileOffsets.size() ||
      static_cast<std::size_t>(tileIndex) >= level.tileByteCounts.size()) {
    co_return CopernicusTileSamples{};
  }
  const std::uint64_t offset = level.tileOffsets[tileIndex];
  const std::uint64_t count = level.tileByteCounts[tileIndex];
  // A tile left out of the file (no bytes) holds no data.
  if (count == 0) co_return CopernicusTileSamples{};
  const std::string url = tileUrl(tileName);
  const std::string source = url + " tile " + std::to_string(tileIndex);
  // Both numbers come from the file and can reach nearly 4 GiB, so they are bounded before a
  // request is built from them.
  if (count > kMaxTileBytes || offset > kMaxTileFileBytes) {
    platform::logLine("[elevation] " + source + " claims " + std::to_string(count) + " bytes at " +
                      std::to_string(offset));
    co_return CopernicusTileSamples{};
  }
  try {
    QCoro::Task<std::optional<std::string>> fetching = fetchRange(url, offset, count, kBlockTimeout);
    std::optional<std::string> bytes = co_await std::move(fetching);
    if (!bytes) co_return CopernicusTileSamples{};
    // The closure owns the bytes and has copies of the two sizes, so the background work does not
    // touch this coroutine's frame.
    auto decoding = platform::runInBackground([bytes = std::move(*bytes), width = level.tileWidth,
                                               length = level.tileLength] {
      return decodeCopernicusTile(bytesOf(bytes), width, length);
    });
    std::optional<std::vector<float>> heights = co_await std::move(decoding);
    if (heights) co_return std::make_shared<const std::vector<float>>(std::move(*heights));
    platform::logLine("[elevation] " + source + " does not inflate to " + std::to_string(level.tileWidth) + " x " +
                      std::to_string(level.tileLength) + " heights");
  } catch (const platform::HttpError& error) {
    platform::logLine("[elevation] cannot fetch " + source + ": " + error.what());
  }
  co_return CopernicusTileSamples{};
}

// Drops only the map's references: a header still held by a caller stays alive, and a fetch under
// way stores its result after the clear.
void clearCopernicusHeaders() { tileIndexes().clear(); }

}  // namespace orvane::geodata
