#pragma once

#include <QWidget>
#include <functional>
#include <limits>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "platform/core/listenable.h"

namespace orvane::common::inline widgets {

// The preference that keeps the map camera in portrait orientation.
inline constexpr char kCameraPortraitPref[] = "PREF_HOME_MAP_CAMERA_PORTRAIT";

// What the focal-length entry panel shows and whom it tells.
struct FocalLengthPanelArgs {
  double focalLengthMm = 0;
  double minimumMm = 0;
  double maximumMm = std::numeric_limits<double>::infinity();
  double sensorWidthMm = 0;   // across the frame as it is held (swapped in portrait)
  double sensorHeightMm = 0;
  std::function<void(double focalLengthMm)> onChanged;
  std::function<void()> onClose;  // closes the popup
};

// The sensor across the frame as it is held: the selected camera body (the
// default body without one), width and height swapped when the portrait
// preference is on. Millimetres.
QSizeF heldSensorSizeMm(const QObject* context);

// Shows the focal-length entry panel in an overlay sheet without scrolling,
// in a box 0.75 of the window's height, with the current value, the limits
// and the held sensor; `listenable` (when given) rebuilds the panel whenever
// it notifies. Completes when the popup closes. Throws std::logic_error
// without the viewfinder's panel (DialogsViewfinderPort) or an overlay host.
QCoro::Task<nlohmann::json> showFocalLengthPopup(const QWidget* context, double focalLengthMm,
                                                 std::function<void(double)> onChanged,
                                                 platform::Listenable* listenable = nullptr, double minimumMm = 0,
                                                 double maximumMm = std::numeric_limits<double>::infinity());

}  // namespace orvane::common::widgets
