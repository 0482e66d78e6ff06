#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace orvane::camera {

// Runs a driver's connect steps; when one fails, closes what they opened
// (unless the driver is gone, as `alive` tells) and passes the failure on,
// since a half-open session is not a connection.
QCoro::Task<> connectOrClose(std::weak_ptr<const void> alive, std::function<QCoro::Task<>()> steps,
                             std::function<QCoro::Task<>()> close);

}  // namespace orvane::camera
