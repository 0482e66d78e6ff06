#include "root/startup/install_i20.h"

#include "common/format/length_formatters.h"
#include "common/markers/ports.h"

namespace orvane::root {

void installSelectionSheetPinServices() {
  common::PinMapServices services =
      common::pinMapServicesPort.filled() ? common::pinMapServicesPort.get() : common::PinMapServices{};
  services.formatPinDistance = [](double metres) {
    return QString::fromStdString(common::formatDistanceMeters(metres));
  };
  common::pinMapServicesPort.fill(std::move(services));
}

}  // namespace orvane::root
