/*
 * Renders camera-cloud tiles on two background workers that share no memory for the layers with
 * the owner thread. The forecast grid and band layers are turned into one JSON value, which a
 * worker decodes once and keeps for the tiles that follow. For a tile, each kept layer becomes a
 * sampler that gives colour, alpha and shadow at a point, and the rasteriser turns the samplers
 * into a PNG that travels back as base64. A revision counter tells which worker still has old
 * layers, so new layers must be set before the tiles that should show them are requested.
 */
#include "weather/camera_cloud/camera_cloud_tile_workers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "weather/camera_cloud/camera_cloud_rings_layer.h"
#include "weather/camera_cloud/cloud_tile_png.h"
#include "weather/camera_cloud/core/camera_cloud_geometry.h"
#include "platform/core/async.h"
#include "platform/core/worker.h"

namespace orvane::weather {
namespace {

// What the tiles draw of a lit-cloud grid: its lattice, colours and clearance
// (NaN as null).
nlohmann::json litGridJson(const LitCloudGrid& grid) {
  nlohmann::json clearance = nlohmann::json::array();
  // JSON has no NaN, so an unknown clearance is written as null, and litGridFromJson turns it back
  // into NaN.
  for (const float value : grid.clearance) clearance.push_back(std::isnan(value) ? nlohmann::json() : nlohmann::json(value));
  return {{"firstLatitude", grid.firstLatitude}, {"firstLongitude", grid.firstLongitude},
          {"rowStep", grid.rowStep},             {"columnStep", grid.columnStep},
          {"rows", grid.rows},                   {"columns", grid.columns},
          {"colours", grid.colours},             {"clearance", std::move(clearance)}};
}

std::shared_ptr<const LitCloudGrid> litGridFromJson(const nlohmann::json& json) {
  auto grid = std::make_shared<LitCloudGrid>();
  grid->firstLatitude = json.at("firstLatitude").get<double>();
  grid->firstLongitude = json.at("firstLongitude").get<double>();
  grid->rowStep = json.at("rowStep").get<double>();
  grid->columnStep = json.at("columnStep").get<double>();
  grid->rows = json.at("rows").get<int>();
  grid->columns = json.at("columns").get<int>();
  grid->colours = json.at("colours").get<std::vector<std::uint32_t>>();
  for (const auto& value : json.at("clearance")) {
    grid->clearance.push_back(value.is_number() ? value.get<float>() : std::numeric_limits<float>::quiet_NaN());
  }
  // Negative counts become 0 before the cast, which would otherwise wrap them to a huge size. A
  // grid of 3 rows and 4 columns needs exactly 12 colours and 12 clearances, since litCellIndex
  // results are used on both lists without another bounds check. The negated step test also turns
  // away NaN steps.
  const std::size_t cells = static_cast<std::size_t>(std::max(grid->rows, 0)) * static_cast<std::size_t>(std::max(grid->columns, 0));
  // A grid that does not hold its cells is not drawn from.
  if (!(grid->rowStep > 0 && grid->columnStep > 0) || grid->colours.size() != cells || grid->clearance.size() != cells) {
    return nullptr;
  }
  return grid;
}

// The decoded band layers a worker draws from.
struct TileLayers {
  std::shared_ptr<CloudGrid> grid;
  std::vector<CameraCloudBandLayer> layers;
};

// Reverses cameraCloudLayersJson. A missing required key or a wrong type throws out of here,
// before a caller has replaced the layers it holds.
TileLayers decodeLayers(const nlohmann::json& json) {
  auto grid = std::make_shared<CloudGrid>();
  grid->referenceLongitude = json.at("referenceLongitude").get<double>();
  grid->longitudeStep = json.at("longitudeStep").get<double>();
  grid->searchRadius = json.at("searchRadius").get<int>();
  for (const auto& [key, values] : json.at("cells").items()) {
    CloudGridCell& cell = grid->cells[key];
    // Reads at most three bands and copes with a shorter list; a null leaves that band's value
    // unset.
    for (std::size_t band = 0; band < 3 && band < values.size(); ++band) {
      if (values[band].is_number()) cell.values[band] = values[band].get<double>();
    }
  }
  TileLayers decoded{.grid = std::move(grid), .layers = {}};
  for (const auto& layer : json.at("layers")) {
    CameraCloudBandLayer band{.band = static_cast<CloudBand>(layer.at("band").get<int>()), .geometry = {}};
    band.geometry.height = layer.at("height").get<double>();
    band.geometry.ringCentre = layer.at("ringCentre").get<Vector3>();
    // The shading stays null both when the key is absent and when the grid is refused, and the
    // sampler then colours by the sun's altitude alone.
    if (const auto lit = layer.find("lit"); lit != layer.end()) band.lit = litGridFromJson(*lit);
    decoded.layers.push_back(std::move(band));
  }
  return decoded;
}

// The lit-cloud grid's cell under a point (the longitude taken near the
// grid's own), none outside the grid.
std::optional<std::size_t> litCellIndex(const LitCloudGrid& grid, const common::GeoPoint& point) {
  // Rounds to the nearest lattice point: with a first latitude of 50 and a step of 0.5, latitude
  // 50.8 gives 1.6 and so row 2.
  const double row = std::round((point.latitude - grid.firstLatitude) / grid.rowStep);
  double longitude = point.longitude;
  const double middle = grid.firstLongitude + grid.columnStep * (grid.columns - 1) / 2;
  // Shifts by whole turns towards the grid's middle, so grids across the date line work. With a
  // first longitude of 170, a step of 1 and 21 columns, the middle is 180; a point at -175 becomes
  // 185 and falls in column 15.
  longitude -= 360 * std::round((longitude - middle) / 360);
  const double column = std::round((longitude - grid.firstLongitude) / grid.columnStep);
  // Checked as doubles before the casts, as converting a negative or NaN value to an unsigned type
  // is undefined. The negated form makes NaN fail too.
  if (!(row >= 0 && row < grid.rows && column >= 0 && column < grid.columns)) return std::nullopt;
  // Cells lie row by row: row 2, column 15 of 21 columns is index 57.
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(grid.columns) + static_cast<std::size_t>(column);
}

// The sampler copies the band and geometry and shares the grids, so it does not depend on `layer`
// once returned.
CloudLayerSampler samplerFor(std::shared_ptr<const CloudGrid> grid, const CameraCloudBandLayer& layer) {
  return [grid = std::move(grid), band = layer.band, geometry = layer.geometry, shading = layer.lit](
             const common::GeoPoint& point, double) {
    const double value = cloudValueAtLevels(*grid, point, band);
    if (std::isnan(value) || value <= 0) return CloudLayerSample{};
    // Cloud cover is a percentage, so 60 gives an alpha of 0.6 and values above 100 count as fully
    // covered.
    double alpha = std::clamp(value / 100, 0.0, 1.0);
    const double sunAltitude = sunAltitudeFrom(point, geometry.ringCentre);
    // High clouds still catch the sun after it has set below them: the limit is the negative dip
    // angle for the band's height, not zero. With a dip of 3, a sun at -2 lights the cloud and one
    // at -4 does not.
    const bool lit = sunAltitude > -cloudDipAngle(geometry.height);
    UnitColour tint = lit ? sunlitCloudTint(sunAltitude) : skyScatterBase();
    // The shading model's colour where the grid has the cell, faded by how
    // much of the patch the camera sees.
    if (const std::optional<std::size_t> cell = shading ? litCellIndex(*shading, point) : std::nullopt) {
      // Takes the low three bytes as red, green and blue and ignores the top one: 0xFF8040C0 gives
      // about 0.50, 0.25 and 0.75.
      const std::uint32_t argb = shading->colours[*cell];
      tint = {((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0};
      const float clearance = shading->clearance[*cell];
      // Alpha 0.6 with a clearance of 0.5 becomes 0.3; an unknown clearance leaves alpha as it
      // was.
      if (!std::isnan(clearance)) alpha *= std::clamp(static_cast<double>(clearance), 0.0, 1.0);
    }
    // The colour is premultiplied: red 0.5 at alpha 0.3 is stored as 0.15. The shadow depends on
    // the sun test even where the shading grid gave the colour, and uses the faded alpha, so 0.3
    // gives 0.15 on the unlit side.
    return CloudLayerSample{.red = tint[0] * alpha,
                            .green = tint[1] * alpha,
                            .blue = tint[2] * alpha,
                            .alpha = alpha,
                            .shadow = lit ? 0.0 : alpha * 0.5};
  };
}

std::optional<QByteArray> renderDecoded(const TileLayers& decoded, int x, int y, int zoom) {
  std::vector<CloudLayerSampler> samplers;
  for (const CameraCloudBandLayer& layer : decoded.layers) {
    // Keeps the order of the layers, which is highest band first.
    samplers.push_back(samplerFor(decoded.grid, layer));
  }
  return rasteriseCloudTile(samplers, x, y, zoom);
}

platform::Worker::Handler tileHandler() {
  // Held through a shared pointer so that the layers outlast a single message and copies of the
  // handler see the same ones.
  auto current = std::make_shared<std::optional<TileLayers>>();
  return platform::Worker::requestHandler(
      [current](const std::string& method, const nlohmann::json& args, platform::WorkerPort&) -> nlohmann::json {
        if (method == "layers") {
          *current = decodeLayers(args);
          return nullptr;
        }
        if (method != "tile") throw std::invalid_argument("unknown camera-cloud worker method " + method);
        // A tile asked for before any layers were decoded is answered null, which requestCloudTile
        // reports as none.
        if (!*current) return nullptr;
        const auto tile = renderDecoded(**current, args.at(0).get<int>(), args.at(1).get<int>(), args.at(2).get<int>());
        if (!tile) return nullptr;
        // The answer is JSON, whose strings hold text and not raw bytes, so the PNG is sent as
        // base64 and decoded in requestCloudTile.
        return tile->toBase64().toStdString();
      });
}

}  // namespace

nlohmann::json cameraCloudLayersJson(const CameraCloudForecast& forecast,
                                     const std::vector<CameraCloudBandLayer>& layers) {
  nlohmann::json cells = nlohmann::json::object();
  for (const auto& [key, cell] : forecast.grid.cells) {
    nlohmann::json values = nlohmann::json::array();
    for (const auto& value : cell.values) {
      // Missing and NaN values both become null, so the position in the list still names the band.
      values.push_back(value && !std::isnan(*value) ? nlohmann::json(*value) : nlohmann::json(nullptr));
    }
    cells[key] = std::move(values);
  }
  nlohmann::json bands = nlohmann::json::array();
  for (const CameraCloudBandLayer& layer : layers) {
    nlohmann::json band{{"band", static_cast<int>(layer.band)},
                        {"height", layer.geometry.height},
                        {"ringCentre", layer.geometry.ringCentre}};
    if (layer.lit) band["lit"] = litGridJson(*layer.lit);
    bands.push_back(std::move(band));
  }
  return {{"referenceLongitude", forecast.grid.referenceLongitude},
          {"longitudeStep", forecast.grid.longitudeStep},
          {"searchRadius", forecast.grid.searchRadius},
          {"cells", std::move(cells)},
          {"layers", std::move(bands)}};
}

std::optional<QByteArray> renderCloudTile(const nlohmann::json& layers, int x, int y, int zoom) {
  // Decodes the whole layer set on every call, whereas a worker decodes it once per "layers"
  // message.
  return renderDecoded(decodeLayers(layers), x, y, zoom);
}

CameraCloudTileWorkers::CameraCloudTileWorkers() {
  for (std::size_t i = 0; i < workers_.size(); ++i) {
    workers_[i] = std::make_unique<platform::Worker>("camera-cloud-tiles-" + std::to_string(i + 1), tileHandler());
  }
}

CameraCloudTileWorkers::~CameraCloudTileWorkers() = default;

void CameraCloudTileWorkers::setBandLayers(const CameraCloudForecast& forecast,
                                           const std::vector<CameraCloudBandLayer>& layers) {
  layers_ = cameraCloudLayersJson(forecast, layers);
  // Makes both entries of sentRevision_ out of date. Nothing is sent yet; a worker gets the new
  // layers with its next tile.
  ++revision_;
}

QCoro::Task<std::optional<QByteArray>> CameraCloudTileWorkers::requestCloudTile(int x, int y, int zoom) {
  // Alternates 0, 1, 0, 1. The unsigned counter may wrap without harm, because its range is a
  // multiple of two.
  const std::size_t index = next_++ % workers_.size();
  platform::Worker& worker = *workers_[index];
  if (sentRevision_[index] != revision_) {
    // Noted when sending and not when answered, so later tiles for this worker do not send the
    // same layers again.
    sentRevision_[index] = revision_;
    // Handled before the tile request below: the worker takes messages in order.
    platform::runDetached(worker.request("layers", layers_));
  }
  QCoro::Task<nlohmann::json> request = worker.request("tile", nlohmann::json::array({x, y, zoom}));
  const nlohmann::json result = co_await std::move(request);
  if (!result.is_string()) co_return std::nullopt;
  co_return QByteArray::fromBase64(QByteArray::fromStdString(result.get<std::string>()));
}

}  // namespace orvane::weather
