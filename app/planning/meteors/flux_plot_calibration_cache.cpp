/*
 * Turns a picture address into a calibration with at most one run per address at a time.
 * loadPlotCalibration answers from the stored entries or queues a completer under the address; the
 * first caller also starts a detached run, which fetches, converts and calibrates the picture,
 * stores the result and then completes the queued waiters. Entries and runs share one
 * function-static cache that has no lock, so all calls belong on one thread.
 */
#include "planning/meteors/flux_plot_calibration_cache.h"

#include <cstring>
#include <exception>
#include <stdexcept>

#include "planning/meteors/meteor_network_settings.h"
#include "platform/core/async.h"
#include "platform/core/http_client.h"
#include "platform/core/log.h"

namespace orvane::planning {

namespace {

QCoro::Task<> runPlotCalibration(std::string address) {
  std::optional<FluxPlotCalibration> result;
  try {
    const QImage image = co_await fetchFluxPlotPicture(address);
    result = calibratePlotPicture(plotPictureOf(image));
  } catch (const std::exception& error) {
    platform::logLine(std::string("GMN plot calibration failed: ") + error.what());
  }
  // The result is stored and the waiter list taken out of the map before a waiter is completed. A
  // waiter that resumes at once and asks again then finds the entry, and cannot change the list
  // being walked.
  PlotCalibrationCache& cache = plotCalibrationCache();
  cache.entries[address] = result;
  const auto waiters = std::move(cache.runs[address]);
  cache.runs.erase(address);
  for (const auto& waiter : waiters) waiter.complete(result);
}

}  // namespace

PlotCalibrationCache& plotCalibrationCache() {
  static PlotCalibrationCache cache;
  return cache;
}

// Tells a stored failure from an address never tried, which cachedPlotCalibration answers alike.
bool hasCachedPlotCalibration(const std::string& address) {
  return plotCalibrationCache().entries.contains(address);
}

std::optional<FluxPlotCalibration> cachedPlotCalibration(const std::string& address) {
  const auto& entries = plotCalibrationCache().entries;
  const auto found = entries.find(address);
  return found == entries.end() ? std::nullopt : found->second;
}

QCoro::Task<QImage> fetchFluxPlotPicture(std::string address) {
  const platform::HttpResponse response =
      co_await platform::HttpClient().get(address, {}, meteorNetworkSettings().tallyTimeout);
  if (response.status != 200) throw std::runtime_error("HTTP " + std::to_string(response.status) + " for " + address);
  QImage image = QImage::fromData(QByteArray::fromStdString(response.body));
  if (image.isNull()) throw std::runtime_error("the picture at " + address + " could not be decoded");
  co_return image;
}

PlotPicture plotPictureOf(const QImage& image) {
  const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
  PlotPicture picture{rgba.width(), rgba.height(), {}};
  const std::size_t rowBytes = static_cast<std::size_t>(rgba.width()) * 4;
  picture.rgba.resize(rowBytes * rgba.height());
  // Each row is found by the image's own stride, while the target is packed: at width 100, pixel
  // (3, 2) starts at (2 * 100 + 3) * 4 = 812.
  for (int y = 0; y < rgba.height(); ++y) std::memcpy(&picture.rgba[rowBytes * y], rgba.constScanLine(y), rowBytes);
  return picture;
}

QCoro::Task<std::optional<FluxPlotCalibration>> loadPlotCalibration(std::string address) {
  PlotCalibrationCache& cache = plotCalibrationCache();
  if (const auto found = cache.entries.find(address); found != cache.entries.end()) {
    std::optional<FluxPlotCalibration> entry = found->second;
    co_return entry;
  }
  platform::Completer<std::optional<FluxPlotCalibration>> waiter;
  // Must be asked before the next line, whose operator[] creates the key: afterwards the address
  // would always seem to be running and no run would start.
  const bool start = !cache.runs.contains(address);
  cache.runs[address].push_back(waiter);
  if (start) platform::runDetached(runPlotCalibration(address));
  co_return co_await waiter;
}

}  // namespace orvane::planning
