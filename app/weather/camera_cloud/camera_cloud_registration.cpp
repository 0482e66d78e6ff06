/*
 * Turns the weather area's cloud-level fetch into the forecast the camera-cloud layer draws, and
 * hands that function over through a port. A request's cells become fetch keys, the fetched series
 * are sampled at the planning time, and each sample fills one grid cell. In the same pass the
 * samples compete by distance to the camera for the band heights and the ground elevation. Without
 * a single sample no forecast is returned, but the completion still tells why.
 */
#include "weather/camera_cloud/camera_cloud_registration.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <utility>

#include "weather/camera_cloud/ports.h"
#include "weather/forecast/cloud_level_fetcher.h"
#include "weather/forecast/core/forecast_model_table.h"

namespace orvane::weather {
namespace {

// A band that is absent and a band whose value is NaN or infinite both come back as none, so
// callers test one case.
std::optional<double> numeric(const std::map<CloudBand, double>& values, CloudBand level) {
  const auto it = values.find(level);
  return it != values.end() && std::isfinite(it->second) ? std::optional(it->second) : std::nullopt;
}

// Converts to UTC before formatting and drops the seconds: 07:09:42 UTC on 5 March 2024 gives
// "2024-03-05T07:09Z".
std::string minuteText(const base::DateTime& instant) {
  const base::DateTime utc = instant.toUtc();
  char text[32];
  std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:%02dZ", static_cast<long long>(utc.year()), utc.month(),
                utc.day(), utc.hour(), utc.minute());
  return text;
}

CameraCloudCompletion completionOf(weather::CloudLevelFetchStatus status) {
  switch (status) {
    case weather::CloudLevelFetchStatus::complete: return CameraCloudCompletion::complete;
    case weather::CloudLevelFetchStatus::partial: return CameraCloudCompletion::partial;
    case weather::CloudLevelFetchStatus::quota: return CameraCloudCompletion::quota;
    case weather::CloudLevelFetchStatus::failed: return CameraCloudCompletion::failed;
  }
  // Reached only by a value outside the enumerators; it counts as a failure.
  return CameraCloudCompletion::failed;
}

// The camera-cloud forecast of the cells at the time: per cell the three
// covers, per band the manual height or the forecast's at the cell nearest
// the camera, and that cell's ground elevation.
QCoro::Task<CameraCloudForecastResult> fetchCameraCloudForecast(CameraCloudGridRequest request,
                                                                      std::map<CloudBand, double> manualHeights,
                                                                      std::string model, base::DateTime time) {
  // One fetcher for the layers: its cell cache lives as long as the app.
  static weather::CloudLevelFetcher fetcher;
  // Kept in the order of request.cells.cells: the loop below pairs series i with cell i by index
  // alone.
  std::vector<weather::CloudCellKey> cells;
  for (const CloudForecastCell& cell : request.cells.cells) {
    cells.push_back({static_cast<int>(cell.row), static_cast<int>(cell.column), cell.columnStep});
  }
  // An empty model name means no particular model is asked for; the label below is made from the
  // same optional.
  const std::optional<std::string> asked = model.empty() ? std::nullopt : std::optional(model);
  const weather::CloudLevelCoverage fetched = co_await fetcher.fetch(cells, asked, time);

  CloudLayerForecast forecast;
  forecast.grid.referenceLongitude = request.camera.longitude;
  forecast.grid.longitudeStep = request.cells.columnStep;
  forecast.grid.searchRadius = std::max(1, request.cells.thinning);
  forecast.modelName = weather::forecastModelShortLabel(asked);
  forecast.runTime = minuteText(time);
  // Counts the cells asked for, while grid.cells receives only those with a sample, so the two
  // differ after a partial fetch.
  forecast.cellCount = cells.size();
  std::optional<weather::CloudCellSample> nearest;
  double nearestDistance = std::numeric_limits<double>::infinity();
  // Per band the height of the nearest sample that has one.
  struct NearestHeight {
    double distance = std::numeric_limits<double>::infinity();
    double height = 0;
  };
  std::map<CloudBand, NearestHeight> heights;
  std::size_t sampled = 0;
  for (std::size_t i = 0; i < cells.size() && i < fetched.series.size(); ++i) {
    if (!fetched.series[i]) continue;
    const std::optional<weather::CloudCellSample> sample = weather::cloudValuesAt(*fetched.series[i], time);
    if (!sample) continue;
    ++sampled;
    const CloudForecastCell& cell = request.cells.cells[i];
    CloudGridCell& gridCell = forecast.grid.cells[cloudGridKey(cell.row, cell.column)];
    for (const CloudBand band : {CloudBand::low, CloudBand::mid, CloudBand::high}) {
      gridCell.values[static_cast<std::size_t>(band)] = numeric(sample->cover, band);
    }
    gridCell.elevation = sample->elevation;
    const common::GeoPoint centre = cell.centre();
    const double dLat = centre.latitude - request.camera.latitude;
    // Longitude degrees shrink with latitude: at 60° one degree counts as 0.5, adding 0.25 to the
    // squared distance. The root is never taken, since the distances are only compared.
    const double dLng = (centre.longitude - request.camera.longitude) * std::cos(request.camera.latitude * M_PI / 180);
    const double distance = dLat * dLat + dLng * dLng;
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = sample;
    }
    // Heights are chosen per band, apart from the nearest sample: if the closest cell lacks a high
    // height, the next closest cell that has one supplies it.
    for (const CloudBand band : {CloudBand::low, CloudBand::mid, CloudBand::high}) {
      const std::optional<double> height = numeric(sample->heights, band);
      if (height && distance < heights[band].distance) heights[band] = {distance, *height};
    }
  }
  if (sampled == 0) co_return CameraCloudForecastResult{.forecast = std::nullopt, .completion = completionOf(fetched.status)};
  for (const CloudBand band : {CloudBand::low, CloudBand::mid, CloudBand::high}) {
    // A manual height wins over the sampled one. A band with neither gets no entry, and readers of
    // bandHeights must expect that.
    if (const auto manual = manualHeights.find(band); manual != manualHeights.end()) {
      forecast.bandHeights[band] = manual->second;
      forecast.manualBands.insert(band);
    } else if (const auto height = heights.find(band); height != heights.end()) {
      forecast.bandHeights[band] = height->second.height;
      forecast.pressureLevelBands.insert(band);
    }
  }
  if (nearest && std::isfinite(nearest->elevation)) forecast.groundElevation = nearest->elevation;
  co_return CameraCloudForecastResult{.forecast = std::move(forecast), .completion = completionOf(fetched.status)};
}

}  // namespace

// The layer's refreshCloudRings reaches the fetch through this port and tests fetchForecast before
// calling it.
void registerCameraCloudForecast() { cameraCloudForecastPort.fill({.fetchForecast = &fetchCameraCloudForecast}); }

}  // namespace orvane::weather
