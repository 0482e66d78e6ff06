#pragma once

#include <QWidget>
#include <functional>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

namespace orvane::map {

// Closes an overlay dialog with a value (null for none).
using OverlayDialogClose = std::function<void(nlohmann::json)>;

// Shows the content `build` makes, centred in the window's overlay, 24 pixels
// from every edge, above a barrier of black at 54 %. Tapping the barrier, the
// close callback handed to `build` (also reachable through closeSheetOrPop
// from inside the content) or the app-wide popup dismissal closes it; the
// result is the value given to the close callback, or null. A second close
// does nothing. Throws std::logic_error when `context` lies in no overlay host.
QCoro::Task<nlohmann::json> showOverlayDialog(const QWidget* context,
                                              std::function<QWidget*(OverlayDialogClose close)> build);

}  // namespace orvane::map
