#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <functional>
#include <stdexcept>
#include <string>

#include "common/state/core/port_registry.h"

namespace orvane::map {

// What the locate button needs of the place search: moving the home map to
// the device's position. Until start-up fills it, locating throws
// LocateUnavailable, which the button shows as a message.
struct LocateMapPort {
  // Clears the home selection, asks for the device position and moves the
  // map there (zoom at least 19).
  std::function<QCoro::Task<>(const QWidget* context)> goToMyLocation{};
};
inline common::Port<LocateMapPort> locateMapPort{"map/settings/LocateMap", common::PortNeed::optional};

class LocateUnavailable : public std::runtime_error {
 public:
  LocateUnavailable() : std::runtime_error("Moving the map to your location is not available") {}
};

}  // namespace orvane::map
