/*
 * Gets night-light tiles as bytes, decodes them to their red channel and merges several dates into
 * one median tile. A date, column and row become an address, the file cache answers with the image
 * bytes, and a background thread turns those into one byte per pixel. Callers first ask which
 * recent dates exist for their place, then request medians for those dates. A missing address or
 * failed request travels as an error value, while an undecodable image becomes an empty optional.
 */
#include "planning/skyglow/night_light_source.h"

#include <QByteArray>
#include <QImage>
#include <chrono>
#include <utility>

#include "geodata/elevation/elevation_services.h"
#include "planning/skyglow/core/night_light_tiles.h"
#include "planning/skyglow/skyglow_tile_cache.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::planning {
namespace {

constexpr int kMostDates = 5;
constexpr int kDatesTried = 18;

// Decodes on a worker thread; QImage is safe there.
std::optional<std::vector<std::uint8_t>> redChannelOf(const std::string& bytes, const std::string& source) {
  // The byte array borrows the string's memory without copying it, so the string has to outlive
  // this decode.
  QImage image = QImage::fromData(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
  if (image.isNull()) {
    platform::logLine("[skyglow] " + source + " is no image");
    return std::nullopt;
  }
  // Red is then the first of four bytes per pixel whatever the image's own format, which the x * 4
  // index below relies on.
  image = image.convertToFormat(QImage::Format_RGBA8888);
  if (image.isNull()) {
    platform::logLine("[skyglow] the pixels of " + source + " cannot be read");
    return std::nullopt;
  }
  std::vector<std::uint8_t> red;
  red.reserve(static_cast<std::size_t>(image.width()) * image.height());
  for (int y = 0; y < image.height(); ++y) {
    const uchar* line = image.constScanLine(y);
    for (int x = 0; x < image.width(); ++x) red.push_back(line[x * 4]);
  }
  return red;
}

// Gives an empty address when no base is set; fetchNightLightTile turns that into notConfigured
// before the cache is asked.
std::string nightLightTileUrl(const base::CalendarDate& date, int column, int row) {
  const std::string base = geodata::elevationServiceAddress(kGibsBaseUrlKey, skyglowServiceDefaults().gibsBase);
  if (base.empty()) return {};
  return base + nightLightTilePath(date, column, row);
}

QCoro::Task<std::optional<std::vector<std::uint8_t>>> decodedNightLightTile(base::CalendarDate date, int column,
                                                                            int row) {
  common::SourceResult<std::string> bytes = co_await fetchNightLightTile(date, column, row);
  if (!bytes) co_return std::nullopt;
  // The address is rebuilt here just to name the tile in log lines.
  co_return co_await decodeRedChannel(std::move(bytes).value(), nightLightTileUrl(date, column, row));
}

}  // namespace

SkyglowServiceDefaults& skyglowServiceDefaults() {
  static SkyglowServiceDefaults defaults;
  return defaults;
}

QCoro::Task<common::SourceResult<std::string>> fetchNightLightTile(base::CalendarDate date, int column, int row) {
  std::string url = nightLightTileUrl(date, column, row);
  if (url.empty()) {
    co_return common::SourceError{
        .kind = common::SourceErrorKind::notConfigured, .source = kNightLightSource, .detail = "no service address"};
  }
  common::SourceResult<std::string> tile = co_await fetchSourceWithFileCache(skyglowTileCache(), std::move(url), false);
  if (tile) co_return tile;
  common::SourceError error = tile.error();
  // The caller sees the tile service as the source, with the other fields of the cache's error
  // unchanged.
  error.source = kNightLightSource;
  co_return error;
}

QCoro::Task<std::optional<std::vector<std::uint8_t>>> decodeRedChannel(std::string bytes, std::string source) {
  // The closure owns both strings, so the worker's view of the bytes stays valid while this
  // coroutine is suspended.
  co_return co_await platform::runInBackground(
      [bytes = std::move(bytes), source = std::move(source)] { return redChannelOf(bytes, source); });
}

QCoro::Task<common::SourceResult<std::vector<base::CalendarDate>>> listRecentNightLightDates(double latitude,
                                                                                            double longitude) {
  // The remainder of a negative number is negative in C++, hence the added side length: column -1
  // gives -1, then 127, and column 128 gives 0.
  const int column = ((nightLightTileColumn(longitude) % kNightLightTilesPerSide) + kNightLightTilesPerSide) %
                     kNightLightTilesPerSide;
  const int row = nightLightTileRow(latitude);
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto today = std::chrono::floor<std::chrono::days>(now).count();
  std::vector<base::CalendarDate> dates;
  std::optional<common::SourceError> failure;
  // Dates are asked one after another, so the search ends as soon as five are found.
  for (int back = 1; back <= kDatesTried && static_cast<int>(dates.size()) < kMostDates; ++back) {
    const base::CalendarDate date = base::CalendarDate::fromDaysSinceEpoch(today - back);
    const common::SourceResult<std::string> tile = co_await fetchNightLightTile(date, column, row);
    // A stored 404 gives way to the next failure, any other error stays: 404, 500, 404 ends with
    // the 500.
    if (tile) {
      dates.push_back(date);
    } else if (!failure || failure->status == 404) {
      failure = tile.error();
    }
  }
  if (dates.empty() && failure) co_return std::as_const(*failure);
  co_return dates;
}

QCoro::Task<std::optional<std::vector<std::uint8_t>>> medianNightLightTile(std::vector<base::CalendarDate> dates,
                                                                           int column, int row) {
  // The tasks start as they are made, so every date is in flight at once.
  std::vector<QCoro::Task<std::optional<std::vector<std::uint8_t>>>> fetches;
  fetches.reserve(dates.size());
  for (const base::CalendarDate& date : dates) fetches.push_back(decodedNightLightTile(date, column, row));
  std::vector<std::vector<std::uint8_t>> tiles;
  // Awaiting in date order costs no extra time, as the fetches already run. A date that fails is
  // left out, so the median may cover fewer dates than were asked for.
  for (auto& fetch : fetches) {
    if (std::optional<std::vector<std::uint8_t>> tile = co_await std::move(fetch)) tiles.push_back(std::move(*tile));
  }
  co_return medianTile(std::move(tiles));
}

}  // namespace orvane::planning
