/*
 * Draws the horizon rings and forecast clouds around the camera pin and publishes their status.
 * Input changes and follow() both end in one short timer, whose timeout runs refreshCloudRings.
 * That rebuild first draws rings from the heights already known, then waits for the forecast,
 * redraws, shades the bands in the background and swaps in a new tile overlay. After those waits
 * it compares its number with generation_ and stops if a newer rebuild has begun. Tiles are
 * rendered on request from scenes_, which the last finished rebuild left behind.
 */
#include "weather/camera_cloud/camera_cloud_rings_layer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "astronomy/engine/sun_shortcuts.h"
#include "base/zoned_date_time.h"
#include "weather/camera_cloud/cloud_tile_worker_client.h"
#include "weather/camera_cloud/cloud_terrain_cache.h"
#include "weather/camera_cloud/core/camera_cloud_shapes.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_items.h"
#include "map/state/home_map_layer_flags.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "weather/forecast/weather_model_choice.h"

namespace orvane::weather {
namespace {

// Ordered from low to high. The active bands and their levels inherit this order, and
// refreshCloudRings walks it backwards to put the highest band first.
constexpr CloudBand kBands[] = {CloudBand::low, CloudBand::mid, CloudBand::high};
// Length of one degree of latitude on a sphere of about 6371 km radius.
constexpr double kMetresPerDegree = 111'195;
constexpr double kClearAreaMargin = 20'000;

using Levels = std::vector<std::pair<CloudBand, CloudLevelGeometry>>;

CameraCloudLoadStatus loadStatusOf(CameraCloudStatus status) {
  switch (status) {
    case CameraCloudStatus::idle:
      return CameraCloudLoadStatus::idle;
    case CameraCloudStatus::loading:
      return CameraCloudLoadStatus::loading;
    case CameraCloudStatus::ready:
      return CameraCloudLoadStatus::ready;
    case CameraCloudStatus::partial:
      return CameraCloudLoadStatus::partial;
    case CameraCloudStatus::failed:
      return CameraCloudLoadStatus::failed;
    case CameraCloudStatus::quota:
      return CameraCloudLoadStatus::quota;
  }
  // Reached only by a value outside the enumerators.
  return CameraCloudLoadStatus::idle;
}

std::optional<double> numeric(double value) { return std::isnan(value) ? std::nullopt : std::optional(value); }

// A band's height from a forecast: the one it stores, else its value at the camera.
double forecastHeight(const CloudLayerForecast& forecast, CloudBand band, const common::GeoPoint& camera) {
  const auto stored = forecast.bandHeights.find(band);
  return cloudLevelHeightMeters(stored == forecast.bandHeights.end() ? std::nullopt : std::optional(stored->second),
                                numeric(cloudValueAtLevels(forecast.grid, camera, band)), band);
}

// Starts from a box that holds the largest top radius in every direction, then widens it to hold
// the footprints. A reach of 111,195 m at latitude 60 gives 1° to the north and south and 2° to
// the east and west.
CameraCloudGridRequest gridRequestAround(const common::GeoPoint& camera, const Levels& levels) {
  double reach = 0;
  for (const auto& [band, level] : levels) reach = std::max(reach, level.topRadius);
  const double latSpan = reach / kMetresPerDegree;
  // The floor of 0.05 keeps the division finite near the poles, where the cosine goes to zero; the
  // longitude span is at most 20 times the latitude span.
  const double lngSpan = latSpan / std::max(0.05, std::cos(camera.latitude * std::numbers::pi / 180));
  CameraCloudGridRequest request{.camera = camera,
                                 .south = camera.latitude - latSpan,
                                 .west = camera.longitude - lngSpan,
                                 .north = camera.latitude + latSpan,
                                 .east = camera.longitude + lngSpan};
  // A footprint may reach beyond the circle of the top radius, so each of its points can push an
  // edge outwards.
  for (const auto& [band, level] : levels) {
    for (const common::GeoPoint& p : level.footprint) {
      request.south = std::min(request.south, p.latitude);
      request.north = std::max(request.north, p.latitude);
      request.west = std::min(request.west, p.longitude);
      request.east = std::max(request.east, p.longitude);
    }
  }
  request.south = std::max(request.south, -90.0);
  request.north = std::min(request.north, 90.0);
  std::vector<std::vector<common::GeoPoint>> rings;
  for (const auto& [band, level] : levels) rings.push_back(level.footprint);
  request.cells = selectForecastCells(camera, rings, reach);
  return request;
}

// Share of the cells asked that carry a value for the band; a cell without a
// sample counts as one without.
// The cells within `radius` of the camera with a value for the band.
std::vector<double> valuesNear(const CloudGrid& grid, CloudBand band, const common::GeoPoint& camera, double radius) {
  std::vector<double> values;
  for (const auto& [key, cell] : grid.cells) {
    const auto& value = cell.values[static_cast<std::size_t>(band)];
    if (!value || std::isnan(*value)) continue;
    // A key is "row:column", with rows of 0.25° and columns of the grid's longitudeStep: "200:40"
    // with a step of 0.25 is the point 50, 10. A key without a colon is passed over.
    const std::size_t split = key.find(':');
    if (split == std::string::npos) continue;
    const common::GeoPoint centre{std::stod(key.substr(0, split)) * 0.25,
                                  std::stod(key.substr(split + 1)) * grid.longitudeStep};
    if (distanceAndBearing(camera, centre).distance <= radius) values.push_back(*value);
  }
  return values;
}

std::array<std::unique_ptr<CloudTileWorkerClient>, 2> makeTileWorkers() {
  return {std::make_unique<CloudTileWorkerClient>("camera-cloud-tiles-1"),
          std::make_unique<CloudTileWorkerClient>("camera-cloud-tiles-2")};
}

}  // namespace

std::string cameraCloudModelLabel(const std::string& model, const std::string& forecastModelName) {
  if (model == "ecmwf_ifs025") return "ECMWF";
  if (model == "ecmwf_ifs") return "ECMWF 9 km";
  if (model == "gfs_seamless") return "GFS";
  if (model == "icon_seamless") return "ICON";
  return forecastModelName;
}

void loadCameraCloudBands() {
  const std::optional<std::string> stored =
      platform::Preferences::instance().getString(map::kPrefHomeMapCameraCloudBand);
  if (!stored) return;
  std::set<CloudBand> bands;
  std::size_t start = 0;
  // At the last name find() returns npos, which min() turns into the text's length, so start ends
  // one past it and the loop stops. For "a,b" the names are cut at 0 and 2, and start then becomes
  // 4. Names that are not recognised are skipped.
  while (start <= stored->size()) {
    const std::size_t comma = std::min(stored->find(',', start), stored->size());
    if (const auto band = cloudBandFromName(std::string_view(*stored).substr(start, comma - start))) bands.insert(*band);
    start = comma + 1;
  }
  if (!bands.empty() || stored->empty()) cameraCloudShownBands().setValue(bands);
}

CameraCloudRingsLayer::CameraCloudRingsLayer() : tileWorkers_(makeTileWorkers()) {}
CameraCloudRingsLayer::~CameraCloudRingsLayer() = default;

// The instance is never deleted, so its timer and workers take no part in the destruction order at
// process exit.
CameraCloudRingsLayer& CameraCloudRingsLayer::instance() {
  static auto* layer = new CameraCloudRingsLayer();
  return *layer;
}

void CameraCloudRingsLayer::loadCameraCloudSettings() {
  platform::Preferences& store = platform::Preferences::instance();
  // The switch is the home map's layer flag, read with the other flags.
  loadCameraCloudBands();
  // A stored model that is no longer a valid choice leaves the override as it is.
  if (const auto model = store.getString(kPrefHomeMapCameraCloudModel); model && isCameraCloudModelChoice(*model)) {
    cameraCloudModelOverride().setValue(*model);
  }
  const auto schedule = [this] { scheduleCloudRingsRefresh(); };
  // Dropping the old handles first keeps a repeated call from registering every source twice. A
  // filled list is also the sign for follow() that the settings have been read.
  listeners_.clear();
  // The pin's own holder, with the eye height and ground the snapshot does not carry.
  for (platform::Listenable* source : std::initializer_list<platform::Listenable*>{
           &cameraCloudShownBands(), &cameraCloudBandHeights(), &map::cameraPinLocation(), &map::cameraHeight(),
           &map::appliedCameraElevation(), &map::cameraGroundElevationOverride(), &weather::weatherModelChoice(),
           &cameraCloudModelOverride()}) {
    listeners_.push_back(source->addListener(schedule));
  }
  scheduleCloudRingsRefresh();
}

// The values are stored on each call, but a rebuild is scheduled only for a real change and only
// once loadCameraCloudSettings has run; its own closing schedule then picks up what was stored
// earlier. Times are compared as instants, so an unchanged snapshot costs nothing.
void CameraCloudRingsLayer::follow(bool on, const base::DateTime& time) {
  const bool changed =
      on != on_ || !time_ || time.microsecondsSinceEpoch() != time_->microsecondsSinceEpoch();
  on_ = on;
  time_ = time;
  if (changed && !listeners_.empty()) scheduleCloudRingsRefresh();
}

void CameraCloudRingsLayer::scheduleCloudRingsRefresh() {
  if (!refreshTimer_) {
    refreshTimer_ = std::make_unique<QTimer>();
    refreshTimer_->setSingleShot(true);
    QObject::connect(refreshTimer_.get(), &QTimer::timeout, [this] { platform::runDetached(refreshCloudRings()); });
  }
  // Starting a running timer begins the wait again, so changes at 0, 100 and 200 ms cause a single
  // refresh at 450 ms.
  refreshTimer_->start(kRefreshDelayMs);
}

// Does not raise generation_. refreshCloudRings does so before it calls this, which keeps an older
// suspended rebuild from putting its clouds back.
void CameraCloudRingsLayer::clearCloudRings() {
  // The previous forecast is the one of the scenes: it goes with them.
  scenes_.reset();
  forecast_.reset();
  map::homeMapItems().removeOverlayShapes(kCameraCloudRingsOwner);
  if (tileOverlayId_) map::homeMapItems().removeTileOverlay(*tileOverlayId_);
  tileOverlayId_.reset();
}

// The active rows repeat the levels and sources passed in, while the rows of all bands are worked
// out here from the manual heights, forecast_ and the defaults. The result therefore depends on
// whether forecast_ is set at the time of the call. Each level's band needs an entry in sources,
// because at() throws without one.
CameraCloudSnapshot CameraCloudRingsLayer::statusRecord(CameraCloudStatus status, const common::GeoPoint& camera,
                                                        double eye, const Levels& levels,
                                                        const std::map<CloudBand, CloudHeightSource>& sources) const {
  CameraCloudSnapshot record{.status = status};
  for (const auto& [band, level] : levels) {
    record.activeRows.push_back({band, level.height, sources.at(band), level.anchorRadius});
    record.hasFootprint = record.hasFootprint || !level.footprint.empty();
    record.hasSunlitEdge = record.hasSunlitEdge || hasSunlitEdge(camera, level);
  }
  const std::map<CloudBand, double>& manual = cameraCloudBandHeights().value();
  // Covers the bands that are switched off too, so their heights can be shown before they are
  // turned on.
  for (const CloudBand band : kBands) {
    double height = defaultCloudBandHeight(band);
    CloudHeightSource source = CloudHeightSource::defaultEstimate;
    if (const auto it = manual.find(band); it != manual.end()) {
      height = it->second;
      source = CloudHeightSource::manual;
    } else if (forecast_) {
      height = forecastHeight(*forecast_, band, camera);
      source = forecast_->heightSource(band);
    }
    record.allRows.push_back({band, height, source, horizonRange(height, eye)});
  }
  return record;
}

QCoro::Task<> CameraCloudRingsLayer::refreshCloudRings() {
  // Marks this rebuild as the newest. If it is number 7 and another starts while it waits,
  // generation_ is 8 on resuming and number 7 leaves without publishing anything.
  const int g = ++generation_;
  const std::optional<common::GeoPoint> pin = map::cameraPinLocation().value();
  std::vector<CloudBand> active;
  if (on_) {
    for (const CloudBand band : kBands) {
      if (cameraCloudShownBands().value().contains(band)) active.push_back(band);
    }
  }
  // The switch being off, no band being chosen and no pin being set all end here, with an empty
  // map and idle states.
  if (active.empty() || !pin) {
    clearCloudRings();
    snapshot_.setValue(CameraCloudSnapshot{});
    cameraCloudLoadState().setValue({});
    co_return;
  }
  // The inputs are copied before the first wait, so the whole rebuild uses one consistent set even
  // if the pin or the heights change meanwhile.
  const common::GeoPoint camera = *pin;
  const double cameraAboveGround = map::cameraEyeElevation();
  // An unknown ground counts as sea level for now; the forecast's ground elevation may raise the
  // eye later.
  const double ground = map::cameraGroundElevation().value_or(0);
  double eye = ground + cameraAboveGround;
  const base::DateTime time = time_.value_or(base::DateTime::now());
  const std::string model = cameraCloudModelId();
  const auto [sunAltitude, sunAzimuth] = astro::sunAltAzAt(base::ZonedDateTime(time.toUtc()), camera.latitude,
                                                           camera.longitude);
  const Vector3 sun = sunDirectionAt(camera, sunAzimuth, sunAltitude);
  const std::map<CloudBand, double> manual = cameraCloudBandHeights().value();

  Levels levels;
  std::map<CloudBand, CloudHeightSource> sources;
  // First heights: the manual one, else the one from the previous forecast, else the band's
  // default. Using the previous forecast avoids a jump of the rings to the defaults at each
  // refresh.
  for (const CloudBand band : active) {
    double height = defaultCloudBandHeight(band);
    sources[band] = CloudHeightSource::defaultEstimate;
    if (const auto it = manual.find(band); it != manual.end()) {
      height = it->second;
      sources[band] = CloudHeightSource::manual;
    } else if (forecast_) {
      height = forecastHeight(*forecast_, band, camera);
    }
    levels.emplace_back(band, cloudLevelGeometry(camera, height, eye, sun));
  }
  CameraCloudShapes shapes = buildCameraCloudShapes(camera, levels);
  // The rings go on the map before the forecast is asked for, so they follow the pin without
  // waiting for the network.
  map::homeMapItems().setOverlayShapes(kCameraCloudRingsOwner, std::move(shapes.polylines), std::move(shapes.polygons));
  snapshot_.setValue(statusRecord(CameraCloudStatus::loading, camera, eye, levels, sources));
  cameraCloudLoadState().setValue({.status = CameraCloudLoadStatus::loading,
                                   .requestedBands = {active.begin(), active.end()}});

  CameraCloudForecastResult result;
  // When the port holds no function, result keeps its empty forecast and the branch for a missing
  // forecast below handles it.
  if (const auto& fetch = cameraCloudForecastPort.get().fetchForecast) {
    try {
      result = co_await fetch(gridRequestAround(camera, levels), manual, model, time);
    } catch (const std::exception& error) {
      platform::logLine(std::string("Camera cloud forecast failed: ") + error.what());
      result = {};
    }
  }
  // Has to come before anything is written: past this point forecast_, the overlay and the status
  // are replaced.
  if (g != generation_) co_return;
  if (!result.forecast) {
    // Quota is kept apart for the user; any other completion without a forecast counts as failed,
    // even a complete one in which no cell had a sample.
    const CameraCloudStatus status =
        result.completion == CameraCloudCompletion::quota ? CameraCloudStatus::quota : CameraCloudStatus::failed;
    // The rows stay those shown while loading.
    const CameraCloudSnapshot record = statusRecord(status, camera, eye, levels, sources);
    // Unlike clearCloudRings this leaves the ring shapes in place: they rest on heights that need
    // no new forecast, while the clouds do not.
    scenes_.reset();
    forecast_.reset();
    if (tileOverlayId_) map::homeMapItems().removeTileOverlay(*tileOverlayId_);
    tileOverlayId_.reset();
    snapshot_.setValue(record);
    cameraCloudLoadState().setValue({.status = loadStatusOf(status), .requestedBands = {active.begin(), active.end()}});
    co_return;
  }

  // Shared and constant, because the background jobs and the scenes go on reading it after
  // forecast_ has moved to a newer one.
  auto forecast = std::make_shared<const CloudLayerForecast>(std::move(*result.forecast));
  forecast_ = forecast;
  // The eye is only ever raised. With ground 100 m and the camera 2 m above it, a forecast ground
  // of 250 m lifts the eye from 102 to 252 m, while one of 50 m leaves it at 102.
  if (forecast->groundElevation) eye = std::max(eye, *forecast->groundElevation + cameraAboveGround);
  // The eye the first geometry was computed with, needed to tell whether that geometry still
  // holds.
  const double firstEye = ground + cameraAboveGround;
  Levels updated;
  for (const auto& [band, first] : levels) {
    const double height = manual.contains(band) ? manual.at(band) : forecastHeight(*forecast, band, camera);
    sources[band] = manual.contains(band) ? CloudHeightSource::manual : forecast->heightSource(band);
    // A height within a metre of the first one and the same eye keep the geometry.
    if (std::abs(height - first.height) < 1 && eye == firstEye) {
      updated.emplace_back(band, first);
    } else {
      updated.emplace_back(band, cloudLevelGeometry(camera, height, eye, sun));
    }
  }
  shapes = buildCameraCloudShapes(camera, updated);
  map::homeMapItems().setOverlayShapes(kCameraCloudRingsOwner, std::move(shapes.polylines), std::move(shapes.polygons));

  // Runs after the final heights are known, since the shading has to match the rings just drawn.
  auto shading = litCloudGrids(g, camera, eye, sun, forecast, updated);
  std::map<CloudBand, std::shared_ptr<const LitCloudGrid>> lit = co_await std::move(shading);
  if (g != generation_) co_return;

  // The scenes the tiles draw, highest band first; their cover grids are
  // built off the UI loop too.
  auto building = platform::runInBackground([camera, eye, sun, forecast, updated, lit] {
    // Points at the grid inside the forecast and shares ownership of the whole forecast, so the
    // scenes keep it alive without copying the cells.
    const std::shared_ptr<const CloudGrid> cells(forecast, &forecast->grid);
    std::vector<CloudBandScene> scenes;
    for (auto it = updated.rbegin(); it != updated.rend(); ++it) {
      const auto& [band, level] = *it;
      const auto raster = lit.find(band);
      // A band whose shading failed has no entry in lit and gets a null raster; its scene is still
      // built.
      scenes.emplace_back(band, camera, lightPathHull(camera, sun, level.height, eye), cells,
                          raster == lit.end() ? nullptr : raster->second, level.topRadius, level.height, sun);
    }
    return std::make_shared<const std::vector<CloudBandScene>>(std::move(scenes));
  });
  CloudSceneList scenes = co_await std::move(building);
  if (g != generation_) co_return;
  // Set before the overlay is added, because the overlay's provider reads scenes_ when a tile is
  // asked for.
  scenes_ = std::move(scenes);
  // The generation makes the id new for each rebuild, so the old and the new overlay can be on the
  // map together during the swap.
  const std::string overlayId = "camera_cloud_" + std::to_string(g);
  map::homeMapItems().addTileOverlay({.id = overlayId,
                             .provider = [this](int x, int y, int zoom) { return cloudRingsTile(x, y, zoom); },
                             .tileSize = 256,
                             .opacity = 1,
                             .zIndex = -7});
  // The previous clouds stay until the new overlay is in, so the map never shows none.
  if (tileOverlayId_ && *tileOverlayId_ != overlayId) map::homeMapItems().removeTileOverlay(*tileOverlayId_);
  tileOverlayId_ = overlayId;

  // Once there is a forecast, every completion other than complete is shown as partial, quota and
  // failed included.
  CameraCloudSnapshot record = statusRecord(
      result.completion == CameraCloudCompletion::complete ? CameraCloudStatus::ready : CameraCloudStatus::partial,
      camera, eye, updated, sources);
  record.modelLabel = cameraCloudModelLabel(model, forecast->modelName);
  record.forecastTime = forecast->runTime;
  record.dataCompleteness = 1;
  for (const auto& [band, level] : updated) {
    // The weakest band decides: fractions of 1 and 0.6 give 0.6.
    record.dataCompleteness = std::min(record.dataCompleteness, forecast->coverageFraction(band));
    const std::vector<double> near = valuesNear(forecast->grid, band, camera, level.anchorRadius + kClearAreaMargin);
    // One band is enough to set the flag: the highest value among its near cells must lie below 5.
    // An empty list says nothing and sets neither flag.
    if (!near.empty() && *std::max_element(near.begin(), near.end()) < 5) record.nearlyClearFlag = true;
    // Covered means that more than a tenth of the near cells lie above 33.3. Of 20 cells, 3 set
    // the flag and 2 do not. Different bands can set both flags.
    const auto covered = std::count_if(near.begin(), near.end(), [](double v) { return v > 100.0 / 3; });
    if (!near.empty() && static_cast<double>(covered) > 0.1 * static_cast<double>(near.size())) {
      record.coveredFlag = true;
    }
  }
  // Without cells there is nothing to take a share of, so the completeness is forced to 0.
  if (forecast->cellCount == 0 || forecast->grid.cells.empty()) record.dataCompleteness = 0;
  record.computed = true;
  snapshot_.setValue(record);
  cameraCloudLoadState().setValue({.status = loadStatusOf(record.status),
                                   .requestedBands = {active.begin(), active.end()},
                                   .loadedBands = {active.begin(), active.end()}});
}

QCoro::Task<std::map<CloudBand, std::shared_ptr<const LitCloudGrid>>> CameraCloudRingsLayer::litCloudGrids(
    int generation, common::GeoPoint camera, double eye, Vector3 sun, std::shared_ptr<const CloudLayerForecast> forecast,
    std::vector<std::pair<CloudBand, CloudLevelGeometry>> levels) {
  std::map<CloudBand, std::shared_ptr<const LitCloudGrid>> grids;
  std::optional<CloudTerrainGrid> terrain;
  try {
    auto loading = platform::withTimeout(loadCloudTerrainGrid(camera), std::chrono::milliseconds(kGridWaitMs));
    terrain = co_await std::move(loading);
  } catch (const platform::TimeoutError&) {
    // After the timeout terrain stays empty and the levels are shaded without it, while this
    // detached task waits for the grid and asks for another rebuild.
    platform::runDetached(refreshWhenTerrainArrives(generation, camera));
  }
  // The empty map is harmless, since refreshCloudRings makes the same check on return and stops.
  if (generation != generation_) co_return grids;
  // The shading lights each band at the height its rings stand for.
  CloudLayerForecast shading = *forecast;
  for (const auto& [band, level] : levels) shading.bandHeights[band] = level.height;
  std::vector<std::pair<CloudBand, QCoro::Task<LitCloudGrid>>> jobs;
  for (const auto& [band, level] : levels) {
    LitCloudJob job{camera, eye, band, shading, sun, level.topRadius, terrain};
    jobs.emplace_back(band, platform::runInBackground([job = std::move(job)] { return computeLitCloudGrid(job); }));
  }
  // The jobs were all handed out in the loop above, so waiting for them one by one does not make
  // them run in sequence. A job that throws is logged and leaves its band out; the other bands
  // keep their grids.
  for (auto& [band, job] : jobs) {
    try {
      grids[band] = std::make_shared<const LitCloudGrid>(co_await std::move(job));
    } catch (const std::exception& error) {
      platform::logLine(std::string("Camera cloud shading of the ") + std::string(cloudBandName(band)) +
                        " level failed: " + error.what());
    }
  }
  co_return grids;
}

QCoro::Task<> CameraCloudRingsLayer::refreshWhenTerrainArrives(int generation, common::GeoPoint camera) {
  auto loading = loadCloudTerrainGrid(camera);
  const std::optional<CloudTerrainGrid> terrain = co_await std::move(loading);
  // Schedules nothing if no grid came or if a newer rebuild has started, as that one does its own
  // terrain wait.
  if (terrain && generation == generation_) scheduleCloudRingsRefresh();
}

QCoro::Task<std::optional<QByteArray>> CameraCloudRingsLayer::cloudRingsTile(int x, int y, int zoom) {
  // A tile can be asked for while no scenes exist, for instance after the clouds were cleared; it
  // then has no image.
  if (!scenes_ || scenes_->empty()) co_return std::nullopt;
  try {
    // The workers take the requests in turn.
    CloudTileWorkerClient& client = *tileWorkers_[nextTileWorker_++ % tileWorkers_.size()];
    QCoro::Task<std::optional<QByteArray>> render = client.requestCloudTile(scenes_, x, y, zoom);
    // Awaited inside the try block, so that a failure in the worker ends as a missing tile and not
    // as an exception in the map's provider.
    co_return co_await std::move(render);
  } catch (const std::exception& error) {
    platform::logLine(std::string("Camera cloud tile failed: ") + error.what());
    co_return std::nullopt;
  }
}

std::size_t CameraCloudRingsLayer::pendingTileRequests() const {
  std::size_t pending = 0;
  for (const auto& client : tileWorkers_) pending += client->pendingReplyCount();
  return pending;
}

void CameraCloudRingsLayer::resetForTesting() {
  // With the list empty follow() still stores its values but schedules nothing until
  // loadCameraCloudSettings runs again. The shown bands, manual heights and model override live
  // outside the layer and keep their values.
  listeners_.clear();
  if (refreshTimer_) refreshTimer_->stop();
  clearCloudRings();
  forecast_.reset();
  scenes_.reset();
  // Fresh clients replace the old ones, so pendingTileRequests no longer counts requests made
  // before the reset.
  tileWorkers_ = makeTileWorkers();
  nextTileWorker_ = 0;
  generation_ = 0;
  on_ = false;
  time_.reset();
  snapshot_.setValue(CameraCloudSnapshot{});
  cameraCloudLoadState().setValue({});
}

}  // namespace orvane::weather
