#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <qcoro/qcorotask.h>

#include "planning/meteors/core/flux_plot_calibration.h"
#include "platform/core/completer.h"

namespace orvane::planning {

// The flux plot calibrations of this process, by picture address: a
// calibration, or none for a picture that could not be calibrated (it is not
// tried again), and the runs in progress with their waiters. UI thread only.
struct PlotCalibrationCache {
  std::map<std::string, std::optional<FluxPlotCalibration>> entries;
  std::map<std::string, std::vector<platform::Completer<std::optional<FluxPlotCalibration>>>> runs;
};
PlotCalibrationCache& plotCalibrationCache();

bool hasCachedPlotCalibration(const std::string& address);
// The cached calibration, or none (also when the address is not cached).
std::optional<FluxPlotCalibration> cachedPlotCalibration(const std::string& address);

// The picture at `address` (a full URL), decoded; throws with the reason when
// it cannot be downloaded or decoded.
QCoro::Task<QImage> fetchFluxPlotPicture(std::string address);

// A decoded picture as the calibration reads it.
PlotPicture plotPictureOf(const QImage& image);

// The calibration of the picture at `address`: the cached entry at once;
// else the run in progress for the address, started when there is none. A
// run downloads and decodes the picture, calibrates it, logs "GMN plot
// calibration failed: " with the error on any failure, and caches its result
// (none after a failure).
QCoro::Task<std::optional<FluxPlotCalibration>> loadPlotCalibration(std::string address);

}  // namespace orvane::planning
