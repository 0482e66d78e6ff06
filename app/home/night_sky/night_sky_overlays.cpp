#include "home/night_sky/night_sky_overlays.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSaveFile>
#include <chrono>
#include <exception>

#include "common/context/planning_context.h"
#include "home/night_sky/core/night_sky_tiles.h"
#include "map/overlays/home_map_controller.h"
#include "platform/core/app_directories.h"
#include "platform/core/async.h"
#include "platform/core/http_client.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "weather/cards/image_bytes_cache.h"

namespace orvane::home {
namespace {

constexpr std::chrono::seconds kTileTimeout{6};

std::string setting(const char* key) { return platform::Preferences::instance().getString(key).value_or(""); }

TileBytesCache& tileBytes() {
  static TileBytesCache cache;
  return cache;
}

// The cut-and-scale requests running, by tile key; each removes itself when
// it ends, however it ends.
weather::InFlightImageFetches& upscaleRequests() {
  static weather::InFlightImageFetches requests;
  return requests;
}

std::optional<std::string>& installedAurora() {
  static std::optional<std::string> id;
  return id;
}

QString qtPath(const std::filesystem::path& file) { return QString::fromStdString(file.string()); }

QByteArray readTileFile(const std::filesystem::path& file) {
  QFile input(qtPath(file));
  if (!input.open(QIODevice::ReadOnly)) return {};
  return input.readAll();
}

void writeTileFile(const std::filesystem::path& file, const QByteArray& bytes) {
  QDir().mkpath(qtPath(file.parent_path()));
  QSaveFile output(qtPath(file));
  if (!output.open(QIODevice::WriteOnly) || output.write(bytes) != bytes.size() || !output.commit()) {
    platform::logLine("[lightpollution] cannot write " + file.filename().string() + ": " +
                      output.errorString().toStdString());
  }
}

QByteArray toBytes(const std::string& text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

// A tile the service publishes: disk copy, else download.
QCoro::Task<QByteArray> nativeTile(std::string layer, int x, int y, int z) {
  const std::filesystem::path file = lightPollutionTileFile(platform::supportDirectory(), layer, x, y, z);
  auto read = [file] { return readTileFile(file); };
  QByteArray stored = co_await platform::runInBackground(std::move(read));
  if (!stored.isEmpty()) co_return stored;

  if (setting(kLightPollutionHostKey).empty()) co_return QByteArray{};
  const platform::HttpClient http;
  QCoro::Task<platform::HttpResponse> download = http.get(lightPollutionTileUrl(layer, x, y, z), {}, kTileTimeout);
  const platform::HttpResponse response = co_await std::move(download);
  if (response.status != 200 || response.body.empty()) co_return QByteArray{};
  QByteArray bytes = toBytes(response.body);
  auto write = [file, bytes] { writeTileFile(file, bytes); };
  co_await platform::runInBackground(std::move(write));
  co_return bytes;
}

QByteArray cutAndScale(const QByteArray& ancestor, const AncestorCrop& crop) {
  const QImage image = QImage::fromData(ancestor, "PNG");
  if (image.isNull() || crop.side <= 0) return {};
  const QImage tile = image.copy(crop.left, crop.top, crop.side, crop.side)
                          .scaled(256, 256, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!tile.save(&buffer, "PNG")) return {};
  return bytes;
}

map::TileOverlay atlasOverlay(std::string idPrefix, std::string layerPrefix, std::optional<int> chosenYear) {
  const int planningYear = static_cast<int>(common::PlanningContext::instance().currentPlanningTime().year());
  const std::string year = std::to_string(resolveOverlayYear(chosenYear, planningYear));
  std::string layer = layerPrefix + year;
  map::TileOverlay overlay{.id = idPrefix + year};
  overlay.urlTemplate = lightPollutionTileUrl(layer, "{x}", "{y}", "{z}");
  overlay.provider = [layer](int x, int y, int z) { return lightPollutionTile(layer, x, y, z); };
  overlay.maxNativeZoom = 16;
  overlay.tileSize = 256;
  overlay.opacity = 0.45;
  overlay.zIndex = -9;
  return overlay;
}

std::string currentAuroraOverlayId() {
  const auto& clock = common::PlanningContext::instance().clock();
  std::optional<std::int64_t> planning;
  if (clock.pinnedTime()) planning = clock.pinnedTime()->millisecondsSinceEpoch();
  return auroraOverlayId(planning, base::DateTime::now().millisecondsSinceEpoch());
}

}  // namespace

platform::ValueNotifier<bool>& auroraLayerSwitch() {
  static auto* value = new platform::ValueNotifier<bool>(false);
  return *value;
}

platform::ValueNotifier<bool>& lightPollutionLayerSwitch() {
  static auto* value = new platform::ValueNotifier<bool>(false);
  return *value;
}

platform::ValueNotifier<bool>& nightLightsLayerSwitch() {
  static auto* value = new platform::ValueNotifier<bool>(false);
  return *value;
}

platform::ValueNotifier<std::optional<int>>& chosenOverlayYear() {
  static auto* value = new platform::ValueNotifier<std::optional<int>>();
  return *value;
}

std::string lightPollutionTileUrl(std::string_view layer, std::string_view x, std::string_view y,
                                  std::string_view z) {
  std::string host = setting(kLightPollutionHostKey);
  if (host.ends_with('/')) host.pop_back();
  return host + lightPollutionTilePath(layer, x, y, z) + "?flipY=true&key=" + setting(kLightPollutionAccessKeyKey);
}

std::string lightPollutionTileUrl(std::string_view layer, int x, int y, int z) {
  return lightPollutionTileUrl(layer, std::to_string(x), std::to_string(y), std::to_string(z));
}

map::TileOverlay lightPollutionOverlay(std::optional<int> chosenYear) {
  return atlasOverlay("light_pollution_", "SB_", chosenYear);
}

map::TileOverlay nightLightsOverlay(std::optional<int> chosenYear) {
  return atlasOverlay("visible_infrared_", "VIIRS_", chosenYear);
}

void rememberTileBytes(const std::string& key, QByteArray bytes) {
  tileBytes().remember(key, bytes.toStdString());
}

QCoro::Task<std::optional<QByteArray>> lightPollutionTile(std::string layer, int x, int y, int z) {
  const std::string key = lightPollutionTileKey(layer, x, y, z);
  if (const std::string* cached = tileBytes().find(key)) co_return toBytes(*cached);
  QByteArray bytes;
  try {
    if (z <= kLightPollutionNativeZoom) {
      QCoro::Task<QByteArray> fetch = nativeTile(layer, x, y, z);
      bytes = co_await std::move(fetch);
      if (!bytes.isEmpty()) rememberTileBytes(key, bytes);
    } else {
      weather::InFlightImageFetches::StartFetch start = [layer, x, y, z, key]() -> QCoro::Task<QByteArray> {
        const AncestorCrop crop = ancestorCrop(x, y, z);
        QCoro::Task<std::optional<QByteArray>> fetch =
            lightPollutionTile(layer, crop.ancestorX, crop.ancestorY, kLightPollutionNativeZoom);
        const std::optional<QByteArray> ancestor = co_await std::move(fetch);
        if (!ancestor) co_return QByteArray{};
        const QByteArray source = *ancestor;
        auto cut = [source, crop] { return cutAndScale(source, crop); };
        QByteArray tile = co_await platform::runInBackground(std::move(cut));
        if (!tile.isEmpty()) rememberTileBytes(key, tile);
        co_return tile;
      };
      QCoro::Task<QByteArray> joined = upscaleRequests().join(key, std::move(start));
      bytes = co_await std::move(joined);
    }
  } catch (const std::exception& error) {
    platform::logLine("[lightpollution] tile " + key + " failed: " + error.what());
    co_return std::nullopt;
  }
  if (bytes.isEmpty()) co_return std::nullopt;
  co_return bytes;
}

void refreshAuroraOverlayIfStale() {
  if (!auroraLayerSwitch().value()) return;
  if (currentAuroraOverlayId() != installedAurora()) refreshAuroraOverlay();
}

void refreshAuroraOverlay() {
  auto& controller = map::HomeMapController::instance();
  if (installedAurora()) {
    controller.removeTileOverlay(*installedAurora());
    installedAurora().reset();
  }
  if (!auroraLayerSwitch().value()) return;
  const auto& build = nightSkyAuroraPort.get().buildAuroraOverlay;
  if (!build) {
    platform::logLine("[aurora] aurora tiles are not available");
    return;
  }
  map::TileOverlay overlay = build(currentAuroraOverlayId());
  installedAurora() = overlay.id;
  controller.addTileOverlay(std::move(overlay));
}

const std::optional<std::string>& installedAuroraOverlayId() { return installedAurora(); }

}  // namespace orvane::home
